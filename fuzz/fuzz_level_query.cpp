// Drives the whole dialogue, the store's read, both views of the store, and
// the converters both ways on arbitrary bytes, and traps on any broken
// property; the sanitizers catch the rest.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialogue/dialogue.h"
#include "drawing/tree_drawing.h"
#include "explain/explanation.h"
#include "file_source.h"
#include "gbk.h"
#include "practice/practice.h"
#include "reading_model.h"
#include "sample_text.h"
#include "seqtree.h"
#include "seqtree_stdio.h"
#include "texts/texts.h"
#include "views/tree_printing.h"

namespace {

void require(bool property)
{
    if (!property) {
        std::abort();
    }
}

bool is_level(std::int32_t level)
{
    return level == -1 || (level >= 1 && level <= SEQTREE_MAX_LEVELS);
}

// The result line for some level that a store can give, formatted as the
// dialogue formats it.
bool is_result_line(const std::string &line)
{
    if (line.empty()) {
        return false;
    }
    const int value = static_cast<unsigned char>(line[0]);
    for (std::int32_t level = -1; level <= SEQTREE_MAX_LEVELS; ++level) {
        if (is_level(level) && line == filled(RESULT_FORMAT, value, level)) {
            return true;
        }
    }
    return false;
}

// fmemopen takes a writable buffer but does not write through a "r" stream.
std::FILE *read_stream(const std::uint8_t *data, std::size_t size)
{
    return fmemopen(const_cast<std::uint8_t *>(data), size, "r");  // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

// What write writes to a stream, caught in a temporary file: the console
// layer writes to the stream's descriptor, which a stream in memory lacks.
template <typename Write> std::string written_by(Write write)
{
    std::FILE *out = std::tmpfile();
    require(out != nullptr);
    write(out);
    std::rewind(out);
    std::string text;
    char part[4096];
    std::size_t got = 0;
    while ((got = std::fread(part, 1, sizeof part, out)) > 0) {
        text.append(part, got);
    }
    (void)std::fclose(out);
    return text;
}

void check_dialogue(const std::uint8_t *data, std::size_t size)
{
    std::FILE *in = read_stream(data, size);
    require(in != nullptr);
    RunStatus status = RunStatus::ok;
    const std::string output =
        written_by([&](std::FILE *out) { status = run_level_query(FileSource(in), out).status; });
    (void)std::fclose(in);

    const std::string prompts = std::string(PROMPT_NODE_COUNT) + PROMPT_TREE + PROMPT_VALUE;
    if (status == RunStatus::ok) {
        require(output.compare(0, prompts.size(), prompts) == 0);
        require(is_result_line(output.substr(prompts.size())));
    } else {
        require(status != RunStatus::write_failed);
        require(output.size() <= prompts.size() && prompts.compare(0, output.size(), output) == 0);
    }
}

// With --repeat: the prompts, the first answer, then for each value asked
// again its prompt and its answer, perhaps a last prompt that an empty line
// or the end of input left unanswered; a failure before the first answer
// writes what the dialogue writes.
void check_repeat(const std::uint8_t *data, std::size_t size)
{
    std::FILE *in = read_stream(data, size);
    require(in != nullptr);
    RunStatus status = RunStatus::ok;
    const std::string output = written_by([&](std::FILE *out) {
        status = run_level_query(FileSource(in), out, {}, nullptr, {true, false}).status;
    });
    (void)std::fclose(in);

    const std::string prompts = std::string(PROMPT_NODE_COUNT) + PROMPT_TREE + PROMPT_VALUE;
    if (status != RunStatus::ok) {
        require(status != RunStatus::write_failed);
        require(output.size() <= prompts.size() && prompts.compare(0, output.size(), output) == 0);
        return;
    }
    require(output.compare(0, prompts.size(), prompts) == 0);
    const std::string line = filled(RESULT_FORMAT, 'x', 1);
    const std::string tail = line.substr(line.size() - 3);  // the level's character and the line end
    for (std::size_t at = prompts.size();;) {
        const std::size_t end = output.find(tail, at + 1);
        require(end != std::string::npos && is_result_line(output.substr(at, end + tail.size() - at)));
        at = end + tail.size();
        if (at == output.size()) {
            return;
        }
        require(output.compare(at, std::strlen(PROMPT_VALUE), PROMPT_VALUE) == 0);
        at += std::strlen(PROMPT_VALUE);
        if (at == output.size()) {
            return;
        }
    }
}

void check_store(const std::uint8_t *data, std::size_t size)
{
    if (size < sizeof(std::int32_t)) {
        return;
    }
    std::int32_t node_count = 0;
    std::memcpy(&node_count, data, sizeof node_count);
    std::FILE *in = read_stream(data + sizeof node_count, size - sizeof node_count);
    require(in != nullptr);
    SeqTree tree;
    tree.fill('#');
    const SeqTreeReadStatus status = seqtree_read(tree, node_count, in);
    (void)std::fclose(in);

    const int stored = seqtree_stored_size(tree);
    require(stored == 0 || stored == 1 || stored == 3 || stored == 7 || stored == 15 || stored == 31 || stored == 63);
    for (int p = SEQTREE_MAX_POSITIONS + 1; p < SEQTREE_CAPACITY; ++p) {
        require(tree[p] == '#');
    }
    if (status == SeqTreeReadStatus::complete) {
        int nodes = 0;
        for (int p = 1; p <= stored; ++p) {
            nodes += tree[p] != EMPTY_MARK;
        }
        require(nodes >= node_count);
    }
    for (int value = 0; value < 256; ++value) {
        require(is_level(seqtree_find(tree, static_cast<char>(value)).level));
    }
}

// A store read from the input after two bytes: the node count, and the byte
// that a view takes as the value or the byte before the root.
SeqTree store_after_two_bytes(const std::uint8_t *data, std::size_t size)
{
    std::FILE *in = read_stream(data + 2, size - 2);
    require(in != nullptr);
    SeqTree tree{};
    (void)seqtree_read(tree, data[0] % (SEQTREE_MAX_POSITIONS + 1), in);
    (void)std::fclose(in);
    return tree;
}

// Every line within 80 columns: in GBK a Chinese character takes two bytes
// and two columns, so a line's bytes are its columns.
bool lines_fit(const std::string &text)
{
    std::size_t line_start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', line_start)) {
        if (end - line_start > 80) {
            return false;
        }
        line_start = end + 1;
    }
    return line_start == text.size();
}

// The drawing of any store: ASCII pictures and GBK headings, every line
// within 80 columns (a heading's Chinese characters take two columns for
// their two bytes).
void check_drawing(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) {
        return;
    }
    const SeqTree tree = store_after_two_bytes(data, size);
    const std::string drawing = written_by([&](std::FILE *out) {
        Output screen = output_to(out);
        draw_tree(screen, tree, seqtree_find(tree, static_cast<char>(data[1])));
        require(finish_output(screen));
    });
    require(!drawing.empty() && lines_fit(drawing));
}

// --explain of any store, with any bytes thrown away and any value.
void check_explanation(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) {
        return;
    }
    QueryRecord run{};
    run.tree = store_after_two_bytes(data, size);
    run.positions_read = seqtree_stored_size(run.tree);
    run.node_count = static_cast<std::int8_t>(data[0]) % (SEQTREE_MAX_POSITIONS + 1);
    run.after_count = static_cast<char>(data[1]);
    run.after_tree = static_cast<char>(data[size - 1]);
    run.value = static_cast<char>(data[size / 2]);
    const SeqTreeFound found = seqtree_find(run.tree, run.value);
    run.found = found.position;
    run.level = found.level;
    const std::string text = written_by([&](std::FILE *out) {
        Output screen = output_to(out);
        explain_run(screen, run);
        require(finish_output(screen));
    });
    require(!text.empty() && lines_fit(text));
}

// Whether bytes are well-formed UTF-8: each sequence re-encodes to itself.
bool is_utf8(const char *bytes, std::size_t size)
{
    for (std::size_t at = 0; at < size;) {
        const Decoded character = utf8_decode(bytes + at, size - at, true);
        char again[4];
        const std::size_t length = utf8_encode(character.code_point, again);
        if (length != character.length || std::memcmp(again, bytes + at, length) != 0) {
            return false;
        }
        at += length;
    }
    return true;
}

// Whether a terminal would act on a byte: a C0 control but the line end, or DEL.
bool acts_at_terminal(unsigned char byte)
{
    return (byte < 0x20 && byte != '\n') || byte == 0x7F;
}

// Whether a terminal that speaks GBK shows bytes as they are: no control, and
// every byte 0x80 or above the lead of a pair that names a character, so
// that none joins a byte it was not typed with.
bool is_gbk_screen_text(const std::string &text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = gbk_decode(text.data() + at, text.size() - at).length;
        if (acts_at_terminal(byte) || (byte >= 0x80 && length != 2)) {
            return false;
        }
        at += length;
    }
    return true;
}

// Whether a terminal that shows each byte alone (C, Latin-1) gets no
// control, C1 (0x80..0x9F) included.
bool is_8bit_screen_text(const std::string &text)
{
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return acts_at_terminal(byte) || (byte >= 0x80 && byte <= 0x9F);
    });
}

std::string printed_to(OutputForm form, bool terminal, const SeqTree &tree, char before_root)
{
    return written_by([&](std::FILE *out) {
        Output screen = {out, form, terminal, 0, nullptr, false};
        print_tree(screen, tree, before_root);
        require(finish_output(screen));
    });
}

// --print-tree: a pipe gets the levels exactly as the store formats them, a
// UTF-8 terminal well-formed UTF-8, and a GBK or an 8-bit terminal nothing
// that would act on it or join what it was not typed with.
void check_levels(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) {
        return;
    }
    const SeqTree tree = store_after_two_bytes(data, size);
    const auto before_root = static_cast<char>(data[1]);
    SeqTreeText text;
    require(printed_to(OutputForm::bytes, false, tree, before_root) ==
            std::string(text.data(), seqtree_format(tree, text)));
    const std::string utf8 = printed_to(OutputForm::utf8, false, tree, before_root);
    require(is_utf8(utf8.data(), utf8.size()));
    require(is_gbk_screen_text(printed_to(OutputForm::gbk, true, tree, before_root)));
    require(is_8bit_screen_text(printed_to(OutputForm::bytes, true, tree, before_root)));
}

// A terminal hands on typed text in reads of any length; translated a piece
// at a time, an unfinished sequence carried to the next, it gives what the
// whole would.
void check_typed_in_pieces(const char *typed, std::size_t size, std::size_t piece)
{
    std::vector<char> whole(size + 1);
    const Converted all = utf8_to_gbk(typed, size, whole.data(), size, true);
    std::string pieces;
    std::vector<char> pending;
    std::vector<char> gbk(size + 1);
    for (std::size_t at = 0; at < size || !pending.empty();) {
        const std::size_t next = std::min(piece, size - at);
        pending.insert(pending.end(), typed + at, typed + at + next);
        at += next;
        const bool ended = at == size;
        const Converted part = utf8_to_gbk(pending.data(), pending.size(), gbk.data(), gbk.size(), ended);
        require(part.consumed + 3 >= pending.size() || ended);
        pieces.append(gbk.data(), part.produced);
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(part.consumed));
        require(!ended || pending.empty());
    }
    require(pieces == std::string(whole.data(), all.produced));
}

void check_transcoders(const std::uint8_t *data, std::size_t size)
{
    const auto *in = reinterpret_cast<const char *>(data);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)

    // Typed text never grows, so a terminal's bytes always fit the stream's buffer.
    std::vector<char> gbk(size + 1);
    const Converted typed = utf8_to_gbk(in, size, gbk.data(), size, true);
    require(typed.consumed == size && typed.produced <= size);
    const Converted waiting = utf8_to_gbk(in, size, gbk.data(), size, false);
    require(waiting.consumed + 3 >= size && waiting.produced <= waiting.consumed);

    // Every GBK byte reaches a terminal, as well-formed UTF-8 or one UTF-16 unit a character.
    std::vector<char> utf8(3 * size + 1);
    const Converted shown = gbk_to_utf8(in, size, utf8.data(), utf8.size());
    require(shown.consumed == size && is_utf8(utf8.data(), shown.produced));
    std::vector<char16_t> utf16(size + 1);
    const Converted console = gbk_to_utf16(in, size, utf16.data(), utf16.size());
    require(console.consumed == size && console.produced <= size);

    if (size > 0) {
        check_typed_in_pieces(in + 1, size - 1, 1 + data[0] % 8U);
    }
}

// Every claim --explain makes of a run of the dialogue, answered or failed
// once its count was read, holds for the bytes, by the model of the reading
// rules written apart from the explanation; with --repeat, of the last value
// asked again.
void check_claims(const std::uint8_t *data, std::size_t size, bool repeat)
{
    std::FILE *in = read_stream(data, size);
    require(in != nullptr);
    QueryRecord record{};
    RunStatus status = RunStatus::ok;
    (void)written_by([&](std::FILE *out) {
        status = run_level_query(FileSource(in), out, {}, &record, {repeat, false}).status;
    });
    (void)std::fclose(in);
    const ModelRun model =
        model_read(std::string(reinterpret_cast<const char *>(data), size), repeat);  // NOLINT(*reinterpret-cast)
    require((status == RunStatus::ok) == model.answered && record.count_read == model.count_read);
    if (!model.count_read && !count_refused(record)) {
        return;
    }
    // A run that failed in its tree is explained too, from the positions it
    // took; a refused count, from its first line.
    require(std::string(&record.tree[1], static_cast<std::size_t>(record.positions_read)) == model.tree);
    const Diagnosis diagnosis = diagnose(record);
    for (int i = 0; i < diagnosis.count; ++i) {
        std::string why;
        require(claim_holds(model, diagnosis.claims[i], why));
    }
}

// --practice from any seed, answered with any bytes: a round that ends with
// its score and seed, every line within 80 columns.
void check_practice(const std::uint8_t *data, std::size_t size)
{
    std::uint32_t seed = 0;
    if (size < sizeof seed) {
        return;
    }
    std::memcpy(&seed, data, sizeof seed);
    std::FILE *in = read_stream(data + sizeof seed, size - sizeof seed);
    require(in != nullptr);
    RunStatus status = RunStatus::ok;
    const std::string round =
        written_by([&](std::FILE *out) { status = run_practice(FileSource(in), out, seed).status; });
    (void)std::fclose(in);
    require(status == RunStatus::ok && lines_fit(round));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    check_dialogue(data, size);
    check_repeat(data, size);
    check_store(data, size);
    check_transcoders(data, size);
    check_drawing(data, size);
    check_levels(data, size);
    check_explanation(data, size);
    check_claims(data, size, false);
    check_claims(data, size, true);
    check_practice(data, size);
    return 0;
}
