#include "level_query.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console.h"
#include "read_byte.h"
#include "seqtree.h"
#include "stand_ins.h"
#include "texts.h"
#include "tree_drawing.h"
#include "tree_levels.h"

namespace {

// Skips white space as "%d" does in the "C" locale, whatever locale is set,
// and returns the byte after it. Blanks are tested first: long runs of white
// space are mostly blanks. '\t' '\n' '\v' '\f' '\r' lie next to each other.
int skip_c_space(std::FILE *in)
{
    for (;;) {
        const int c = read_byte(in);
        if (c == ' ') {
            continue;
        }
        if (c < '\t' || c > '\r') {
            return c;
        }
    }
}

// A stream that gave no byte either ended or failed; the two are told apart.
QueryStatus input_ended(std::FILE *in, QueryStatus ended)
{
    return std::ferror(in) != 0 ? QueryStatus::read_failed : ended;
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Reads the count as "%d%*c" does, the byte after the digits thrown away (and
// kept in after_count), but refuses overflow instead of leaving it undefined
// and keeps no digit buffer.
QueryStatus read_node_count(std::FILE *in, std::int32_t &node_count, char &after_count)
{
    int c = skip_c_space(in);
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = read_byte(in);
    }
    if (c == EOF) {
        return input_ended(in, QueryStatus::count_ended);
    }
    if (!is_digit(c)) {
        return QueryStatus::count_not_integer;
    }
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : std::int64_t{INT32_MAX};
    std::int64_t magnitude = 0;
    for (; is_digit(c); c = read_byte(in)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return QueryStatus::count_out_of_range;
        }
    }
    if (c == EOF) {
        return input_ended(in, QueryStatus::count_ended);
    }
    node_count = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    after_count = static_cast<char>(c);
    return QueryStatus::ok;
}

QueryStatus tree_status(SeqTreeReadStatus read_status, std::FILE *in)
{
    switch (read_status) {
    case SeqTreeReadStatus::complete:
        return QueryStatus::ok;
    case SeqTreeReadStatus::input_ended:
        return input_ended(in, QueryStatus::tree_ended);
    case SeqTreeReadStatus::too_deep:
        return QueryStatus::tree_too_deep;
    }
    return QueryStatus::tree_ended;
}

// A person must see the prompt before the program waits for the answer. A
// failed write is remembered by out, which finish_output reads.
void write_prompt(Output &out, const char *prompt)
{
    write_text(out, prompt, std::strlen(prompt));
    (void)std::fflush(out.stream);
}

// The value's byte goes out on its own: on a terminal that converts, a byte
// that is no character alone must not join the text after it.
void write_result(Output &out, int value, std::int32_t level)
{
    char line[32];
    const int length = std::snprintf(line, sizeof line, RESULT_FORMAT, value, static_cast<int>(level));
    write_typed_byte(out, line[0]);
    write_text(out, line + 1, static_cast<std::size_t>(length) - 1);
}

const char *error_text(QueryStatus status)
{
    switch (status) {
    case QueryStatus::ok:
        break;
    case QueryStatus::count_ended:
        return ERROR_COUNT_ENDED;
    case QueryStatus::count_not_integer:
        return ERROR_COUNT_NOT_INTEGER;
    case QueryStatus::count_out_of_range:
        return ERROR_COUNT_OUT_OF_RANGE;
    case QueryStatus::count_too_large:
        return ERROR_COUNT_TOO_LARGE;
    case QueryStatus::tree_ended:
        return ERROR_TREE_ENDED;
    case QueryStatus::tree_too_deep:
        return ERROR_TREE_TOO_DEEP;
    case QueryStatus::value_ended:
        return ERROR_VALUE_ENDED;
    case QueryStatus::read_failed:
        return ERROR_READ_FAILED;
    case QueryStatus::write_failed:
        return ERROR_WRITE_FAILED;
    }
    return "";
}

}  // namespace

QueryStatus run_level_query(std::FILE *in, std::FILE *out, TreeView view)
{
    Output screen = output_to(out);

    write_prompt(screen, PROMPT_NODE_COUNT);
    std::int32_t node_count = 0;
    char after_count = 0;
    QueryStatus status = read_node_count(in, node_count, after_count);
    if (status != QueryStatus::ok) {
        return status;
    }
    if (node_count > SEQTREE_MAX_POSITIONS) {
        return QueryStatus::count_too_large;
    }

    write_prompt(screen, PROMPT_TREE);
    SeqTree tree{};
    status = tree_status(seqtree_read(tree, node_count, in), in);
    if (status != QueryStatus::ok) {
        return status;
    }
    if (std::getc(in) == EOF) {  // the line end after the tree
        return input_ended(in, QueryStatus::value_ended);
    }

    write_prompt(screen, PROMPT_VALUE);
    const int value = std::getc(in);
    if (value == EOF) {
        return input_ended(in, QueryStatus::value_ended);
    }

    end_typed_line(screen);
    write_result(screen, value, seqtree_level_of(tree, static_cast<char>(value)));
    if (view == TreeView::levels) {
        write_levels(screen, tree, after_count);
    } else if (view == TreeView::drawing) {
        draw_tree(screen, tree, static_cast<char>(value));
    }
    return finish_output(screen) ? QueryStatus::ok : QueryStatus::write_failed;
}

void report_query_error(QueryStatus status, int reason, std::FILE *err)
{
    const bool has_reason = status == QueryStatus::read_failed && reason != 0;
    report_error(error_text(status), has_reason ? std::strerror(reason) : nullptr,  // NOLINT(concurrency-mt-unsafe)
                 err);
}

void report_error(const char *message, const char *reason, std::FILE *err)
{
    Output screen = output_to(err);
    begin_line(screen);
    char line[256];
    const int length = std::snprintf(line, sizeof line, "level_query: %s%s%s\n", message, reason != nullptr ? ": " : "",
                                     reason != nullptr ? reason : "");
    const std::size_t size = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof line - 1);
    // Nothing is left to tell if the error stream itself fails.
    write_text(screen, line, size);
    (void)finish_output(screen);
}
