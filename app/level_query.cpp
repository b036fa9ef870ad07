#include "level_query.h"

#include <cstdint>

#include "seqtree.h"
#include "terminal.h"

namespace {

// White space as "%d" skips it in the "C" locale, whatever locale is set.
bool is_c_space(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// Reads the count as "%d%*c" does, the byte after the digits thrown away, but
// refuses overflow instead of leaving it undefined and keeps no digit buffer.
QueryStatus read_node_count(std::FILE *in, std::int32_t &node_count)
{
    int c = std::getc(in);
    while (is_c_space(c)) {
        c = std::getc(in);
    }
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = std::getc(in);
    }
    if (c == EOF) {
        return QueryStatus::count_ended;
    }
    if (!is_digit(c)) {
        return QueryStatus::count_not_integer;
    }
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : std::int64_t{INT32_MAX};
    std::int64_t magnitude = 0;
    for (; is_digit(c); c = std::getc(in)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return QueryStatus::count_out_of_range;
        }
    }
    if (c == EOF) {
        return QueryStatus::count_ended;
    }
    node_count = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return QueryStatus::ok;
}

QueryStatus tree_status(SeqTreeReadStatus read_status)
{
    switch (read_status) {
    case SeqTreeReadStatus::complete:
        return QueryStatus::ok;
    case SeqTreeReadStatus::input_ended:
        return QueryStatus::tree_ended;
    case SeqTreeReadStatus::too_deep:
        return QueryStatus::tree_too_deep;
    }
    return QueryStatus::tree_ended;
}

// A person must see the prompt before the program waits for the answer. A
// failed write stays in the stream's error flag, which finish_output reads.
void write_prompt(const char *prompt, std::FILE *out)
{
    (void)std::fputs(prompt, out);
    (void)std::fflush(out);
}

// The final flush tells whether anything written to out was lost.
QueryStatus finish_output(std::FILE *out)
{
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        return QueryStatus::write_failed;
    }
    return QueryStatus::ok;
}

const char *error_text(QueryStatus status, const TextSet &texts)
{
    switch (status) {
    case QueryStatus::ok:
        break;
    case QueryStatus::count_ended:
        return texts.error_count_ended;
    case QueryStatus::count_not_integer:
        return texts.error_count_not_integer;
    case QueryStatus::count_out_of_range:
        return texts.error_count_out_of_range;
    case QueryStatus::count_too_large:
        return texts.error_count_too_large;
    case QueryStatus::tree_ended:
        return texts.error_tree_ended;
    case QueryStatus::tree_too_deep:
        return texts.error_tree_too_deep;
    case QueryStatus::value_ended:
        return texts.error_value_ended;
    case QueryStatus::write_failed:
        return texts.error_write_failed;
    }
    return "";
}

}  // namespace

QueryStatus run_level_query(std::FILE *in, std::FILE *out)
{
    const TextSet &texts = texts_in(stream_encoding(out));

    write_prompt(texts.prompt_node_count, out);
    std::int32_t node_count = 0;
    QueryStatus status = read_node_count(in, node_count);
    if (status != QueryStatus::ok) {
        return status;
    }
    if (node_count > SEQTREE_MAX_POSITIONS) {
        return QueryStatus::count_too_large;
    }

    write_prompt(texts.prompt_tree, out);
    SeqTree tree{};
    status = tree_status(seqtree_read(tree, node_count, in));
    if (status != QueryStatus::ok) {
        return status;
    }
    if (std::getc(in) == EOF) {  // the line end after the tree
        return QueryStatus::value_ended;
    }

    write_prompt(texts.prompt_value, out);
    const int value = std::getc(in);
    if (value == EOF) {
        return QueryStatus::value_ended;
    }

    const std::int32_t level = seqtree_level_of(tree, static_cast<char>(value));
    (void)std::fprintf(out, texts.result_format, value, static_cast<int>(level));
    return finish_output(out);
}

void report_query_error(QueryStatus status, std::FILE *err)
{
    const TextSet &texts = texts_in(stream_encoding(err));
    // Nothing is left to tell if the error stream itself fails.
    (void)std::fprintf(err, "level_query: %s\n", error_text(status, texts));
    (void)std::fflush(err);
}
