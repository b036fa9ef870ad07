#include "level_query.h"

#include <cerrno>
#include <cstdint>

#include "console.h"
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
RunStatus input_ended(std::FILE *in, RunStatus ended)
{
    return std::ferror(in) != 0 ? RunStatus::read_failed : ended;
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Reads the count as "%d%*c" does, the byte after the digits thrown away (and
// kept in after_count), but refuses overflow instead of leaving it undefined
// and keeps no digit buffer.
RunStatus read_node_count(std::FILE *in, std::int32_t &node_count, char &after_count)
{
    int c = skip_c_space(in);
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = read_byte(in);
    }
    if (c == EOF) {
        return input_ended(in, RunStatus::count_ended);
    }
    if (!is_digit(c)) {
        return RunStatus::count_not_integer;
    }
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : std::int64_t{INT32_MAX};
    std::int64_t magnitude = 0;
    for (; is_digit(c); c = read_byte(in)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return RunStatus::count_out_of_range;
        }
    }
    if (c == EOF) {
        return input_ended(in, RunStatus::count_ended);
    }
    node_count = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    after_count = static_cast<char>(c);
    return RunStatus::ok;
}

RunStatus tree_status(SeqTreeReadStatus read_status, std::FILE *in)
{
    switch (read_status) {
    case SeqTreeReadStatus::complete:
        return RunStatus::ok;
    case SeqTreeReadStatus::input_ended:
        return input_ended(in, RunStatus::tree_ended);
    case SeqTreeReadStatus::too_deep:
        return RunStatus::tree_too_deep;
    }
    return RunStatus::tree_ended;
}

// A person must see the prompt before the program waits for the answer.
void write_prompt(Output &out, const char *prompt)
{
    write_string(out, prompt);
    show_output(out);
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

RunStatus lead_query(std::FILE *in, std::FILE *stream, TreeView view)
{
    Output out = output_to(stream);

    write_prompt(out, PROMPT_NODE_COUNT);
    std::int32_t node_count = 0;
    char after_count = 0;
    RunStatus status = read_node_count(in, node_count, after_count);
    if (status != RunStatus::ok) {
        return status;
    }
    if (node_count > SEQTREE_MAX_POSITIONS) {
        return RunStatus::count_too_large;
    }

    write_prompt(out, PROMPT_TREE);
    SeqTree tree{};
    status = tree_status(seqtree_read(tree, node_count, in, read_byte), in);
    if (status != RunStatus::ok) {
        return status;
    }
    if (read_byte(in) == EOF) {  // the line end after the tree
        return input_ended(in, RunStatus::value_ended);
    }

    write_prompt(out, PROMPT_VALUE);
    const int value = read_byte(in);
    if (value == EOF) {
        return input_ended(in, RunStatus::value_ended);
    }

    end_typed_line(out);
    write_result(out, value, seqtree_level_of(tree, static_cast<char>(value)));
    if (view == TreeView::levels) {
        write_levels(out, tree, after_count);
    } else if (view == TreeView::drawing) {
        draw_tree(out, tree, static_cast<char>(value));
    }
    return finish_output(out) ? RunStatus::ok : RunStatus::write_failed;
}

}  // namespace

RunResult run_level_query(std::FILE *in, std::FILE *out, TreeView view)
{
    const RunStatus status = lead_query(in, out, view);
    // The dialogue returns at once on a failure, so errno still tells why.
    const bool failed = status == RunStatus::read_failed || status == RunStatus::write_failed;
    return {status, failed ? errno : 0};
}
