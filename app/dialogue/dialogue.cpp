#include "dialogue/dialogue.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "console.h"
#include "record/query_record.h"
#include "seqtree.h"
#include "texts/texts.h"
#include "wording/typed_bytes.h"

namespace {

// A file saved as UTF-8 with a byte-order mark (EF BB BF), or as UTF-16
// (FF FE, FE FF), looks like a count in an editor but is not one; first is
// the input's first byte, and the rest of the mark is read after it.
bool starts_with_byte_order_mark(int first, ByteSource &in)
{
    switch (first) {
    case 0xEF: {
        const int second = read_byte(in);
        return second == 0xBB && read_byte(in) == 0xBF;
    }
    case 0xFF:
        return read_byte(in) == 0xFE;
    case 0xFE:
        return read_byte(in) == 0xFF;
    default:
        return false;
    }
}

// A source that gave no byte either ended or failed; the two are told apart,
// and errno tells why it failed.
RunStatus input_ended(const ByteSource &in, RunStatus ended)
{
    if (in.failure == 0) {
        return ended;
    }
    errno = in.failure;
    return RunStatus::read_failed;
}

bool is_digit(int c)
{
    return c >= '0' && c <= '9';
}

// What arrived of a refused count's line, for the explanation to name.
void record_count_line(const ByteSource &in, QueryRecord &run)
{
    const std::size_t arrived = run.after_count != '\n' ? arrived_bytes(in, run.count_line, sizeof run.count_line) : 0;
    const char *line_end = std::find(run.count_line, run.count_line + arrived, '\n');
    auto length = static_cast<std::size_t>(line_end - run.count_line);
    length -= line_end != run.count_line + arrived && length > 0 && run.count_line[length - 1] == '\r' ? 1 : 0;
    run.count_line_length = static_cast<int>(length);
}

// Reads the count as "%d%*c" does, the byte after the digits thrown away (and
// kept in after_count), but refuses overflow instead of leaving it undefined
// and keeps no digit buffer.
RunStatus read_node_count(ByteSource &in, QueryRecord &run)
{
    const int first = read_byte(in);
    int c = skip_c_space(first, in);
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        c = read_byte(in);
    }
    if (c == EOF) {
        return input_ended(in, RunStatus::count_ended);
    }
    if (!is_digit(c)) {
        run.after_count = static_cast<char>(c);  // where a digit was wanted, which the explanation names
        record_count_line(in, run);              // before a mark's bytes are read past
        const bool marked = c == first && starts_with_byte_order_mark(first, in);
        return marked ? RunStatus::count_byte_order_mark : RunStatus::count_not_integer;
    }
    const std::int64_t limit = negative ? -std::int64_t{INT32_MIN} : std::int64_t{INT32_MAX};
    std::int64_t magnitude = 0;
    if (c == '0') {
        c = skip_repeats(in, '0');  // leading zeros add nothing to the value
    }
    for (; is_digit(c); c = read_byte(in)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return RunStatus::count_out_of_range;
        }
    }
    if (c == EOF) {
        return input_ended(in, RunStatus::count_ended);
    }
    run.node_count = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    run.after_count = static_cast<char>(c);
    return RunStatus::ok;
}

RunStatus tree_status(SeqTreeReadStatus read_status, const ByteSource &in)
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

// A person must see the prompt before the program waits for the answer;
// false when it is lost, and nobody is there to answer.
bool write_prompt(Output &out, const char *prompt)
{
    write_string(out, prompt);
    return show_output(out);
}

// The value's byte goes out on its own: on a terminal that converts, a byte
// that is no character alone must not join the text after it. There a line
// end as the value would split the answer's line: it shows as its stand-in.
void write_result(Output &out, char value, std::int32_t level)
{
    char line[32];
    const std::size_t length =
        format_text(line, sizeof line, RESULT_FORMAT, static_cast<unsigned char>(value), static_cast<int>(level));
    if (out.terminal && value == '\n') {
        write_text(out, stand_in_of(value).text, 2);
    } else {
        write_typed_byte(out, line[0]);
    }
    write_text(out, line + 1, length - 1);
}

// Follows the store's reading: the record keeps how far it went, and a
// line end, after which the program waits for more typing, gets its word
// when the dialogue gives words at waits.
struct TreeReading {
    QueryRecord &run;
    Output &out;
    WaitWord wait_word;  // none when the dialogue gives no words at waits
    bool own_window;
};

void follow_reading(TreeReading &reading, const SeqTreeProgress &progress)
{
    reading.run.positions_read = progress.position;
    reading.run.nodes_read = progress.nodes;
    if (progress.byte != '\n') {
        return;
    }
    if (reading.run.first_line_end == 0) {
        reading.run.first_line_end = progress.position;
    }
    if (reading.wait_word != nullptr) {
        reading.wait_word(reading.out, progress, reading.run, reading.own_window);
    }
}

RunStatus read_count(ByteSource &in, QueryRecord &run)
{
    const RunStatus status = read_node_count(in, run);
    if (status == RunStatus::ok && run.node_count > SEQTREE_MAX_POSITIONS) {
        return RunStatus::count_too_large;
    }
    run.count_read = status == RunStatus::ok;
    return status;
}

// The tree, then the byte thrown away after it, normally its line end.
RunStatus read_tree(ByteSource &in, QueryRecord &run, Output &out, WaitWord wait_word, bool own_window)
{
    TreeReading reading = {run, out, wait_word, own_window};
    const auto read = [&in] { return read_byte(in); };  // the store takes its bytes from the same source
    const auto kept = [&reading](const SeqTreeProgress &progress) { follow_reading(reading, progress); };
    const RunStatus status = tree_status(seqtree_read(run.tree, run.node_count, read, kept), in);
    if (status != RunStatus::ok) {
        return status;
    }
    const int after_tree = read_byte(in);
    if (after_tree == EOF) {
        return input_ended(in, RunStatus::value_ended);
    }
    run.after_tree = static_cast<char>(after_tree);
    run.after_tree_read = true;
    return RunStatus::ok;
}

// What arrived after the value, up to its line end, CR LF read as one, as
// the explanation counts the tree's line; nothing is taken.
void record_value_line(const ByteSource &in, QueryRecord &run)
{
    const std::size_t arrived = arrived_bytes(in, run.value_line, sizeof run.value_line);
    const char *line_end = std::find(run.value_line, run.value_line + arrived, '\n');
    const bool line_ended = line_end != run.value_line + arrived;
    std::size_t length = static_cast<std::size_t>(line_end - run.value_line) + (line_ended ? 1 : 0);
    if (line_ended && length >= 2 && run.value_line[length - 2] == '\r') {
        run.value_line[--length - 1] = '\n';
    }
    run.value_line_length = static_cast<int>(length);
}

RunStatus read_value(ByteSource &in, QueryRecord &run)
{
    const int value = read_byte(in);
    if (value == EOF) {
        return input_ended(in, RunStatus::value_ended);
    }
    run.value = static_cast<char>(value);
    run.first_value = run.value;
    run.value_number = 1;
    run.after_value = arrived_byte(in);  // names a character of which the value is half
    record_value_line(in, run);
    return RunStatus::ok;
}

// With --repeat, or at the hold: the rest of the value's line is thrown
// away, its first bytes kept in the record; false when input ended in it.
bool throw_rest_of_line(ByteSource &in, QueryRecord &run)
{
    run.thrown_count = 0;
    if (run.value == '\n') {
        return true;  // the value was the line end
    }
    for (int c = read_byte(in); c != '\n'; c = read_byte(in)) {
        if (c == EOF) {
            return false;
        }
        if (run.thrown_count < sizeof run.thrown) {
            run.thrown[run.thrown_count] = static_cast<char>(c);
        }
        ++run.thrown_count;
    }
    return true;
}

// The value's level, written as the answer, and the views after it.
void answer(Output &out, QueryRecord &run, const QueryViews &views)
{
    end_typed_line(out);
    const SeqTreeFound found = seqtree_find(run.tree, run.value);
    run.found = found.position;
    run.level = found.level;
    write_result(out, run.value, run.level);
    for (int i = 0; i < views.count; ++i) {
        views.after_answer[i](out, run);
    }
}

// Another value of the same tree, read and answered; false at an empty
// line or the end of input, which leave the record as it was.
bool answer_next_value(ByteSource &in, Output &out, QueryRecord &run, const QueryViews &views)
{
    const int value = write_prompt(out, PROMPT_VALUE) ? read_byte(in) : EOF;
    if (value == '\n' || value == EOF) {
        end_typed_line(out);
        return false;
    }
    run.value = static_cast<char>(value);
    ++run.value_number;
    run.after_value = arrived_byte(in);
    const bool line_ended = throw_rest_of_line(in, run);
    answer(out, run, views);
    return line_ended;
}

// The dialogue: each prompt and its reading in turn, the answer and the views.
RunStatus ask_and_answer(ByteSource &in, Output &out, const QueryViews &views, QueryRecord &run,
                         const QueryManner &manner)
{
    const WaitWord wait_word = out.terminal && input_is_terminal(in) ? views.wait_word : nullptr;
    run.asked = true;
    run.typed_at_terminal = input_is_terminal(in);
    if (!write_prompt(out, PROMPT_NODE_COUNT)) {
        return RunStatus::write_failed;
    }
    RunStatus status = read_count(in, run);
    if (status != RunStatus::ok) {
        return status;
    }
    if (!write_prompt(out, PROMPT_TREE)) {
        return RunStatus::write_failed;
    }
    status = read_tree(in, run, out, wait_word, manner.own_window);
    if (status != RunStatus::ok) {
        return status;
    }
    if (!write_prompt(out, PROMPT_VALUE)) {
        return RunStatus::write_failed;
    }
    status = read_value(in, run);
    if (status != RunStatus::ok) {
        return status;
    }
    const bool line_ended = !manner.repeat || throw_rest_of_line(in, run);
    answer(out, run, views);
    if (manner.repeat && line_ended) {
        while (answer_next_value(in, out, run, views)) {
        }
    }
    return manner.repeat ? input_ended(in, RunStatus::ok) : RunStatus::ok;
}

}  // namespace

RunResult run_level_query(ByteSource &in, std::FILE *out, const QueryViews &views, QueryRecord *record,
                          const QueryManner &manner)
{
    QueryRecord own{};
    QueryRecord &run = record != nullptr ? *record : own;
    run = QueryRecord{};
    Output shown = output_to(out);
    RunStatus status = ask_and_answer(in, shown, views, run, manner);
    if (!finish_output(shown) && status == RunStatus::ok) {
        status = RunStatus::write_failed;
    }
    run.ending = status;
    // The dialogue returns at once on a failure, so errno still tells why.
    const bool failed = status == RunStatus::read_failed || status == RunStatus::write_failed;
    return {status, failed ? errno : 0};
}

bool answer_another_value(ByteSource &in, std::FILE *out, QueryRecord &run, const QueryViews &views)
{
    Output shown = output_to(out);
    begin_line(shown);
    const bool answered = answer_next_value(in, shown, run, views);
    return finish_output(shown) && answered;
}
