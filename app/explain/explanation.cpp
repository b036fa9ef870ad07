#include "explain/explanation.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bytes.h"
#include "drawing/tree_drawing.h"
#include "explain/byte_names.h"
#include "gbk.h"
#include "texts/texts.h"
#include "wording/decimal.h"
#include "wording/sentence.h"
#include "wording/typed_bytes.h"

namespace {

constexpr int CELLS_PER_LINE = 16;  // so that a sixth level fits 80 columns in two lines
constexpr int CLAIM_INDENT = 6;     // a claim's further lines start under its text, past 原因：

int stored_levels(const SeqTree &tree)
{
    return seqtree_level_of_position(seqtree_stored_size(tree));
}

int nodes_between(const SeqTree &tree, int first, int last)
{
    int nodes = 0;
    for (int p = first; p <= last; ++p) {
        nodes += seqtree_holds_node(tree, p) ? 1 : 0;
    }
    return nodes;
}

// The cells of a level, a continuation row starting under the first cell.
void write_cells(Output &out, const SeqTree &tree, int first, int last, int head_width)
{
    for (int p = first; p <= last; ++p) {
        if (p > first && (p - first) % CELLS_PER_LINE == 0) {
            write_format(out, "\n%*s", head_width, "");
        }
        write_format(out, "%*s", CELL_WIDTH, stand_in_of(tree[p]).text);
    }
    write_string(out, "\n");
}

int write_level_head(Output &out, int level)
{
    const int first = seqtree_level_first(level);
    const int last = seqtree_level_last(level);
    return first == last ? write_format(out, EXPLAIN_ROOT_LEVEL_FORMAT, level, first)
                         : write_format(out, EXPLAIN_LEVEL_FORMAT, level, first, last);
}

void explain_levels(Output &out, const QueryRecord &run, TypedRun &typed)
{
    const int levels = stored_levels(run.tree);
    if (levels == 0) {
        write_string(out, EXPLAIN_NO_LEVEL);
    }
    for (int level = 1; level <= levels; ++level) {
        const int head_width = write_level_head(out, level);
        write_cells(out, run.tree, seqtree_level_first(level), seqtree_level_last(level), head_width);
        write_legend(out, typed, seqtree_level_first(level), seqtree_level_last(level));
        const int nodes = nodes_between(run.tree, 1, seqtree_level_last(level));
        write_format(out, nodes < run.node_count ? EXPLAIN_GO_ON_FORMAT : EXPLAIN_STOP_FORMAT, nodes,
                     static_cast<int>(run.node_count));
    }
}

void explain_search(Output &out, const QueryRecord &run)
{
    const int levels = run.found != 0 ? seqtree_level_of_position(run.found) : stored_levels(run.tree);
    const StandIn value = stand_in_of(run.value);  // said what it is on the value's line
    for (int level = 1; level < levels || (level == levels && run.found == 0); ++level) {
        write_format(out, EXPLAIN_MISS_FORMAT, level, value.text);
    }
    if (run.found == 0) {
        write_string(out, EXPLAIN_ABSENT);
        return;
    }
    write_format(out, EXPLAIN_HIT_FORMAT, levels, run.found, value.text, seqtree_level_first(levels), run.found,
                 seqtree_level_last(levels), levels);
}

// What the findings read of a run.
struct RunFacts {
    const QueryRecord &run;
    int size;          // the positions read
    int line_start;    // where the tree's own line begins: after the count's line end
    int line_end;      // the first line end of the tree's line, or 0
    int line_nodes;    // the nodes before it
    bool later_value;  // the value was typed at a prompt of its own, after another
};

RunFacts facts_of(const QueryRecord &run)
{
    const int size = run.positions_read;
    // A byte after the count other than its line end leaves that line end
    // at the root, which belongs to the count's line.
    const int start = run.after_count != '\n' && size > 0 && run.tree[1] == '\n' ? 2 : 1;
    int line_end = 0;
    for (int p = start; p <= size && line_end == 0; ++p) {
        line_end = run.tree[p] == '\n' ? p : 0;
    }
    const int line_nodes = line_end != 0 ? nodes_between(run.tree, 1, line_end - 1) : 0;
    return {run, size, start, line_end, line_nodes, run.value_number > 1};
}

// Where the byte after the tree stands among the bytes read after the count.
int after_tree_at(const RunFacts &f)
{
    return after_tree_index(f.run);
}

// The value was read from the tree's line: no line end ended it before the
// byte after the tree.
void note_value_from_line(const RunFacts &f, Claim &found)
{
    bool line_ended = f.run.after_tree == '\n';
    for (int p = f.line_start; p <= f.size && !line_ended; ++p) {
        line_ended = f.run.tree[p] == '\n';
    }
    found.value_from_line = f.run.ending == RunStatus::ok && !f.later_value && !line_ended;
    found.value_at = found.value_from_line ? after_tree_at(f) + 1 : 0;
}

// The first line of a refused count, from where a digit was wanted.
struct CountLine {
    char bytes[sizeof QueryRecord::count_line + 1];
    int length;
};

CountLine count_line_of(const QueryRecord &run)
{
    CountLine line{{run.after_count}, 1};
    for (int i = 0; i < run.count_line_length; ++i) {
        line.bytes[line.length++] = run.count_line[i];
    }
    return line;
}

// How many full-width digits begin the line, up to four, and their number.
int wide_digits(const CountLine &line, int &number)
{
    int digits = 0;
    number = 0;
    for (int i = 0; i + 1 < line.length && digits < 4; i += 2, ++digits) {
        const GbkPair pair = gbk_pair_at(&line.bytes[i], 2);
        if (pair.kind != GbkPairKind::wide_digit) {
            break;
        }
        number = number * 10 + (pair.half_width - '0');
    }
    return digits;
}

// The value of the Chinese numeral at pair, else -1.
int numeral_value(const char *pair)
{
    constexpr std::size_t NUMERALS = (sizeof CHINESE_NUMERALS - 1) / 2;
    for (std::size_t i = 0; i < NUMERALS; ++i) {
        if (same_bytes(&CHINESE_NUMERALS[2 * i], pair, 2)) {
            return i < NUMERALS - 1 ? static_cast<int>(i) : 2;  // the last is 两
        }
    }
    return -1;
}

// The finders, each of one mistake; true with its claim when it is there.
// What the first line held where the count was wanted: full-width digits,
// a Chinese numeral (when one alone), another character, or a word.
bool found_count_not_number(const RunFacts &f, Claim &found)
{
    const CountLine line = count_line_of(f.run);
    found.byte = line.bytes[0];
    found.next_byte = line.length > 1 ? line.bytes[1] : '\0';
    found.pair = line.length > 1 && gbk_pair_at(line.bytes, 2).kind != GbkPairKind::none;
    found.meant = -1;
    if (found.pair) {
        const int digits = wide_digits(line, found.meant);
        found.positions = digits;
        found.half_width = digits > 0 ? gbk_pair_at(line.bytes, 2).half_width : '\0';
        const bool another = line.length >= 4 && numeral_value(&line.bytes[2]) >= 0;
        found.meant = digits > 0 ? found.meant : another ? -1 : numeral_value(line.bytes);
    }
    while (!found.pair && found.positions < line.length && line.bytes[found.positions] > ' ' &&
           line.bytes[found.positions] < '\x7f') {
        ++found.positions;
    }
    return f.run.ending == RunStatus::count_not_integer;
}

bool found_count_too_large(const RunFacts &f, Claim &found)
{
    found.count = f.run.node_count;
    return f.run.ending == RunStatus::count_too_large;
}

// The bytes read after the count, as they arrived: the tree's positions,
// then, after an answer, the byte after the tree, the value and its line.
struct BytesRead {
    char bytes[SEQTREE_MAX_POSITIONS + 2 + sizeof QueryRecord::value_line];
    int length;
};

BytesRead bytes_read(const QueryRecord &run)
{
    BytesRead read{};
    for (int p = 1; p <= run.positions_read; ++p) {
        read.bytes[read.length++] = run.tree[p];
    }
    if (run.ending == RunStatus::ok) {
        read.bytes[read.length++] = run.after_tree;
        read.bytes[read.length++] = run.first_value;
        for (int i = 0; i < run.value_line_length; ++i) {
            read.bytes[read.length++] = run.value_line[i];
        }
    }
    return read;
}

// How many bytes a UTF-8 sequence begun by lead takes, 0 for a byte no
// sequence begins with: a continuation byte, C0, C1 or past F4.
int utf8_sequence_length(unsigned lead)
{
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

// How many bytes the UTF-8 sequence at bytes takes, 0 when it is not one:
// an overlong form, a surrogate or past U+10FFFF. A sequence cut where the
// bytes end is checked as far as it came.
int utf8_length(const char *bytes, int left)
{
    const unsigned lead = static_cast<unsigned char>(bytes[0]);
    const int length = utf8_sequence_length(lead);
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    for (int i = 1; i < length && i < left; ++i) {
        const unsigned byte = static_cast<unsigned char>(bytes[i]);
        if (byte < (i == 1 ? low : 0x80U) || byte > (i == 1 ? high : 0xBFU)) {
            return 0;
        }
    }
    return length;
}

// A terminal or console gives GBK whatever is typed: only other input is looked at.
bool found_utf8_input(const RunFacts &f, Claim & /*found*/)
{
    const BytesRead read = bytes_read(f.run);
    bool multi_byte = false;
    // Reads as UTF-8: a whole sequence of 3 or 4 bytes (GBK pairs pass for 2), none invalid.
    for (int i = 0; i < read.length;) {
        const int length = utf8_length(&read.bytes[i], read.length - i);
        if (length == 0) {
            return false;
        }
        multi_byte = multi_byte || (length > 2 && i + length <= read.length);
        i += length;
    }
    return multi_byte && !f.run.typed_at_terminal;
}

bool found_no_tree(const RunFacts &f, Claim &found)
{
    found.count = f.run.node_count;
    found.at = after_tree_at(f);
    found.byte = f.run.after_tree;
    found.next_byte = f.run.value;
    return f.run.node_count <= 0;
}

bool found_after_count(const RunFacts &f, Claim &found)
{
    found.count = f.run.node_count;
    found.byte = f.run.after_count;
    found.next_byte = f.run.tree[1];
    return f.run.after_count != '\n' && f.size > 0;
}

bool found_empty_line(const RunFacts &f, Claim & /*found*/)
{
    return f.line_start == 1 && f.line_end == 1;
}

// One 0 typed before the root, as for an a[0]: the root took it, and each
// node after it a position too far on.
bool found_leading_zero(const RunFacts &f, Claim &found)
{
    found.position = 2;
    found.at = 2;
    found.byte = f.run.tree[2];
    return f.line_start == 1 && f.size >= 2 && f.run.tree[1] == EMPTY_MARK && seqtree_holds_node(f.run.tree, 2) &&
           f.run.tree[2] != '\n';
}

// A list in brackets: the bracket at the root.
bool found_brackets(const RunFacts &f, Claim &found)
{
    found.position = 1;
    found.at = 1;
    found.byte = f.run.tree[1];
    note_value_from_line(f, found);
    const bool bracket = found.byte == '[' || found.byte == '(' || found.byte == '{';
    return f.size >= 1 && f.line_start == 1 && bracket;
}

// Two-byte characters framed from the start of the tree's line.
bool found_character(const RunFacts &f, Claim &found)
{
    for (int p = f.line_start; p < f.size;) {
        const char *at = &f.run.tree[p];
        const GbkPair pair = gbk_pair_at(at, static_cast<std::size_t>(f.size - p) + 1);
        if (pair.kind != GbkPairKind::none && !is_wide_separator(at)) {
            found.position = p;
            found.pair = true;
            found.at = p;
            found.byte = at[0];
            found.next_byte = at[1];
            found.half_width = pair.half_width;
            note_value_from_line(f, found);
            return true;
        }
        p += pair.kind != GbkPairKind::none ? 2 : 1;
    }
    return false;
}

bool found_separator(const RunFacts &f, Claim &found)
{
    for (int p = f.line_start; p <= f.size; ++p) {
        found.position = p;
        found.pair = p < f.size && is_wide_separator(&f.run.tree[p]);
        found.at = p;
        found.byte = f.run.tree[p];
        found.next_byte = found.pair ? f.run.tree[p + 1] : '\0';
        if (is_separator(f.run.tree[p]) || found.pair) {
            note_value_from_line(f, found);
            return true;
        }
    }
    return false;
}

int marks_in(const RunFacts &f, const char *mark, int length, int &first)
{
    int marks = 0;
    first = 0;
    for (int p = f.line_start; p + length - 1 <= f.size; ++p) {
        if (same_bytes(&f.run.tree[p], mark, static_cast<std::size_t>(length))) {
            first = first == 0 ? p : first;
            ++marks;
            p += length - 1;
        }
    }
    return marks;
}

// A mark is the cause when its nodes made the count arrive too soon.
bool found_other_mark(const RunFacts &f, Claim &found)
{
    if (nodes_between(f.run.tree, 1, f.size) <= f.run.node_count && f.line_end != 0) {
        return false;
    }
    for (const char *mark : OTHER_EMPTY_MARKS) {  // each taken for nodes
        found.positions = static_cast<int>(text_length(mark));
        found.marks = marks_in(f, mark, found.positions, found.position);
        if (found.marks > 0) {
            found.at = found.position;
            found.byte = mark[0];
            note_value_from_line(f, found);
            return true;
        }
    }
    return false;
}

// The tree went on over the next line when the bytes it took after its line
// ended hold a node and more: a line of only 0s or line ends is the wait for
// a level filled up, not more of the tree.
bool found_two_lines(const RunFacts &f, Claim &found)
{
    int bytes = 0;
    int nodes = 0;
    for (int p = f.line_end + 1; p <= f.size; ++p) {
        bytes += f.run.tree[p] != '\n' ? 1 : 0;
        nodes += f.run.tree[p] != '\n' && f.run.tree[p] != EMPTY_MARK ? 1 : 0;
    }
    found.line_end = f.line_end;
    found.positions = f.size;
    return f.line_end > 1 && bytes >= 2 && nodes >= 1;
}

// The line ended where a level begins: it held whole levels, too few nodes.
bool found_count_above(const RunFacts &f, Claim &found)
{
    found.level = seqtree_level_of_position(f.line_end) - 1;
    found.line_nodes = f.line_nodes;
    found.count = f.run.node_count;
    found.line_end = f.line_end;
    found.count_is_positions = f.run.node_count == f.line_end - 1;
    return f.line_end > 1 && f.line_end == seqtree_level_first(found.level + 1) && f.line_nodes < f.run.node_count;
}

// Six whole levels on the tree's line held fewer nodes than the count: a
// seventh was wanted, which the store does not hold.
bool found_beyond_levels(const RunFacts &f, Claim &found)
{
    found.line_nodes = nodes_between(f.run.tree, 1, f.size);
    found.count = f.run.node_count;
    found.count_is_positions = f.run.node_count == SEQTREE_MAX_POSITIONS;
    return f.run.ending == RunStatus::tree_too_deep && f.line_start == 1 && f.line_end == 0;
}

bool ends_inside_level(const RunFacts &f)
{
    return f.line_end > 1 && f.line_end != seqtree_level_first(seqtree_level_of_position(f.line_end));
}

bool found_level_cut(const RunFacts &f, Claim &found)
{
    found.level = seqtree_level_of_position(f.line_end);
    found.line_end = f.line_end;
    found.line_nodes = f.line_nodes;
    found.count = f.run.node_count;
    found.count_is_positions = f.run.node_count == f.line_end - 1;
    return ends_inside_level(f) && f.line_nodes < f.run.node_count;
}

// The count was reached on the line, which ended before its level did: the
// level's trailing empty positions were not typed.
bool reached_before_level_end(const RunFacts &f)
{
    return ends_inside_level(f) && f.line_nodes >= f.run.node_count;
}

bool found_last_zero(const RunFacts &f, Claim &found)
{
    found.level = seqtree_level_of_position(f.line_end);
    found.line_end = f.line_end;
    found.at = after_tree_at(f);
    found.byte = f.run.after_tree;
    return reached_before_level_end(f) && f.line_end == seqtree_level_last(found.level) && f.run.after_tree_read;
}

// The level's trailing empty positions were not typed, and more than one:
// what the line end did not take was filled by what came next, if it came.
bool missing_zeros_at_level_end(const RunFacts &f, Claim &found)
{
    found.level = seqtree_level_of_position(f.line_end);
    found.positions = seqtree_level_last(found.level) - f.line_end + 1;
    found.line_end = f.line_end;
    return reached_before_level_end(f) && f.line_end < seqtree_level_last(found.level);
}

bool found_missing_zeros(const RunFacts &f, Claim &found)
{
    return missing_zeros_at_level_end(f, found) && f.size >= seqtree_level_last(found.level);
}

bool found_zeros_then_end(const RunFacts &f, Claim &found)
{
    return missing_zeros_at_level_end(f, found) && f.size < seqtree_level_last(found.level);
}

// The bytes of the tree's line after the tree, as far as they arrived:
// the byte after the tree, the value and the rest of the value's line.
struct LineAfterTree {
    int positions;  // bytes before its line end
    int nodes;
    bool ended;  // its line end arrived
};

// Byte i of that line: the byte after the tree, the value, then the rest.
char line_after_tree_byte(const QueryRecord &run, int i)
{
    return i == 0 ? run.after_tree : i == 1 ? run.first_value : run.value_line[i - 2];
}

LineAfterTree line_after_tree(const QueryRecord &run)
{
    LineAfterTree line{};
    for (int i = 0; i < run.value_line_length + 2 && !line.ended; ++i) {
        const char byte = line_after_tree_byte(run, i);
        line.ended = byte == '\n';
        line.positions += line.ended ? 0 : 1;
        line.nodes += !line.ended && byte != EMPTY_MARK ? 1 : 0;
    }
    return line;
}

// The line went on past the tree, and as a tree of its own it would be
// whole levels whose last holds a node: its nodes were the count meant.
bool found_count_below(const RunFacts &f, Claim &found)
{
    const LineAfterTree rest = line_after_tree(f.run);
    const int line_positions = f.size - f.line_start + 1 + rest.positions;
    if (f.line_end != 0 || f.line_start != 1 || f.size == 0 || line_positions > SEQTREE_MAX_POSITIONS) {
        return false;
    }
    const int levels = seqtree_level_of_position(line_positions);
    const bool whole = line_positions == seqtree_level_last(levels);
    const int last_level_nodes = nodes_between(f.run.tree, seqtree_level_first(levels), f.size) + rest.nodes;
    found.count = f.run.node_count;
    found.line_nodes = nodes_between(f.run.tree, f.line_start, f.size) + rest.nodes;
    found.level = stored_levels(f.run.tree);
    found.nodes = nodes_between(f.run.tree, 1, f.size);
    found.at = after_tree_at(f);
    found.byte = f.run.after_tree;
    found.next_byte = f.run.value;
    return rest.positions > 0 && rest.ended && whole && last_level_nodes > 0 && found.line_nodes > f.run.node_count;
}

bool found_surplus(const RunFacts &f, Claim &found)
{
    found.level = stored_levels(f.run.tree);
    found.positions = f.size;
    found.at = after_tree_at(f);
    found.byte = f.run.after_tree;
    found.next_byte = f.run.value;
    return f.line_end == 0 && f.size > 0 && f.run.after_tree != '\n' && !f.later_value;
}

bool found_orphan(const RunFacts &f, Claim &found)
{
    for (int p = 2; p <= f.size; ++p) {
        if (seqtree_holds_node(f.run.tree, p) && !seqtree_holds_node(f.run.tree, p / 2)) {
            found.position = p;
            found.parent = p / 2;
            found.at = p;
            found.byte = f.run.tree[p];
            return true;
        }
    }
    return false;
}

// Every node of the tree's line came first, and only 0s after them, though
// the nodes do not fill their last level: the empty positions between them
// were not typed.
bool found_no_zeros(const RunFacts &f, Claim &found)
{
    const int line_last = f.line_end != 0 ? f.line_end - 1 : f.size;
    int last_node = 0;
    while (last_node < line_last && seqtree_holds_node(f.run.tree, last_node + 1)) {
        ++last_node;
    }
    found.nodes = last_node;
    found.position = last_node;
    const bool zeros_after = nodes_between(f.run.tree, last_node + 1, line_last) == 0;
    return f.line_start == 1 && last_node > 3 && zeros_after &&
           last_node < seqtree_level_last(seqtree_level_of_position(last_node));
}

bool found_value_line_end(const RunFacts &f, Claim & /*found*/)
{
    return f.run.value == '\n';
}

// Where the value stands among the bytes read after the count.
int value_at(const RunFacts &f)
{
    return after_tree_at(f) + 1;
}

// A blank or another separator typed before the value: it was the value.
bool found_value_separator(const RunFacts &f, Claim &found)
{
    found.at = value_at(f);
    found.byte = f.run.value;
    found.next_byte = static_cast<char>(f.run.after_value);
    return is_separator(f.run.value) && f.run.after_value != EOF && f.run.after_value != '\n' && f.run.found == 0;
}

char other_case(char byte)
{
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<char>(byte - 'a' + 'A');
    }
    if (byte >= 'A' && byte <= 'Z') {
        return static_cast<char>(byte - 'A' + 'a');
    }
    return 0;
}

bool found_value_case(const RunFacts &f, Claim &found)
{
    found.byte = f.run.value;
    found.next_byte = other_case(f.run.value);
    found.position = found.next_byte != 0 ? seqtree_position_of(f.run.tree, found.next_byte) : 0;
    return f.run.found == 0 && found.position != 0;
}

// A 0 typed at the value's prompt, on a line of its own: a 0 taken from the
// tree's line is told by the cause that took it.
bool found_value_empty_mark(const RunFacts &f, Claim &found)
{
    found.position = f.run.found;
    const bool own_line = f.later_value || f.run.after_tree == '\n';
    return f.run.value == EMPTY_MARK && f.run.found != 0 && own_line;
}

bool is_lead_byte(char byte)
{
    return is_gbk_lead(static_cast<unsigned char>(byte));
}

// A Chinese character typed as the value: its first byte was taken, and the
// second, when it arrived with it, names the character.
bool found_value_lead_byte(const RunFacts &f, Claim &found)
{
    found.at = value_at(f);
    found.byte = f.run.value;
    found.next_byte = static_cast<char>(f.run.after_value);
    const char pair[2] = {found.byte, found.next_byte};
    const GbkPair told = gbk_pair_at(pair, f.run.after_value != EOF ? 2 : 1);
    found.pair = told.kind != GbkPairKind::none;
    found.half_width = told.half_width;
    return is_lead_byte(f.run.value);
}

// More typed on the value's line than the one byte the value is.
bool found_value_more(const RunFacts &f, Claim &found)
{
    found.at = value_at(f);
    found.byte = f.run.value;
    found.next_byte = static_cast<char>(f.run.after_value);
    const bool more = f.run.after_value != EOF && f.run.after_value != '\n' && f.run.value != '\n';
    // With --repeat the trace names what was thrown of the value's line.
    return more && f.run.thrown_count == 0 && !is_separator(f.run.value) && !is_lead_byte(f.run.value);
}

bool found_more_nodes(const RunFacts &f, Claim &found)
{
    found.nodes = nodes_between(f.run.tree, 1, f.size);
    found.count = f.run.node_count;
    return found.nodes > f.run.node_count;
}

// The writers, each the sentence of one finding: a byte as its stand-in,
// said what it is the first time; a character as itself.
void say_no_tree(Sentence &out, TypedRun &typed, const Claim &c)
{
    const Named after_tree = name_byte(typed, c.at);
    sentence_format(out, c.later_value ? FINDING_NO_TREE_LATER_FORMAT : FINDING_NO_TREE_FORMAT, c.count,
                    after_tree.text, name_byte(typed, c.at + 1).text);
}

void say_after_count(Sentence &out, TypedRun &typed, const Claim &c)
{
    const Named after_count = name_byte(typed, c.at);
    sentence_format(out, FINDING_AFTER_COUNT_FORMAT, c.count, after_count.text, name_byte(typed, c.at + 1).text);
}

void say_utf8_input(Sentence &out, TypedRun & /*typed*/, const Claim & /*claim*/)
{
    sentence_format(out, "%s", FINDING_UTF8_INPUT.bytes());
}

void say_empty_line(Sentence &out, TypedRun & /*typed*/, const Claim & /*claim*/)
{
    sentence_format(out, "%s", FINDING_EMPTY_LINE.bytes());
}

// A two-byte character or separator named as itself, a narrow one by its name.
Named character_of(const TypedRun &typed, const Claim &c)
{
    const char bytes[2] = {c.byte, c.next_byte};
    return name_character(*typed.out, bytes, c.pair ? 2 : 1);
}

// After a cause of the tree's line: the value it gave, when it gave it.
void say_value_from_line(Sentence &out, TypedRun &typed, const Claim &c)
{
    if (c.value_from_line) {
        sentence_format(out, FINDING_VALUE_FROM_LINE_FORMAT, name_byte(typed, c.value_at).text);
    }
}

// The bytes of a refused count's line from the first, as out shows them:
// count pairs, or count bytes of a word.
void copy_shown(const TypedRun &typed, int count, bool pairs, char *shown, std::size_t size)
{
    std::size_t length = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const ShownPair pair = pairs ? shown_pair(*typed.out, &typed.bytes[2 * i]) : ShownPair{{typed.bytes[i]}};
        length += format_text(shown + length, size - length, "%s", pair.text);
    }
}

void say_count_not_number(Sentence &out, TypedRun &typed, const Claim &c)
{
    char shown[sizeof QueryRecord::count_line * 3] = "";
    if (c.half_width != '\0') {
        copy_shown(typed, c.positions, true, shown, sizeof shown);
        sentence_format(out, FINDING_COUNT_WIDE_DIGITS_FORMAT, shown, c.meant);
    } else if (c.pair && c.meant >= 0) {
        copy_shown(typed, 1, true, shown, sizeof shown);
        sentence_format(out, FINDING_COUNT_NUMERAL_FORMAT, shown, c.meant);
    } else if (c.pair) {
        sentence_format(out, FINDING_COUNT_CHINESE_FORMAT, character_of(typed, c).text);
    } else if (c.positions > 0) {
        copy_shown(typed, c.positions, false, shown, sizeof shown);
        sentence_format(out, FINDING_COUNT_WORD_FORMAT, shown);
    } else {
        sentence_format(out, FINDING_COUNT_BYTE_FORMAT, name_byte(typed, 0).text);
    }
}

void say_count_too_large(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    sentence_format(out, FINDING_COUNT_TOO_LARGE_FORMAT, c.count);
}

void say_leading_zero(Sentence &out, TypedRun &typed, const Claim &c)
{
    sentence_format(out, FINDING_LEADING_ZERO_FORMAT, name_byte(typed, c.at).text, c.position);
}

void say_brackets(Sentence &out, TypedRun &typed, const Claim &c)
{
    (void)name_byte(typed, c.at);  // said here what it is
    sentence_format(out, FINDING_BRACKETS_FORMAT, name_character(*typed.out, &typed.bytes[c.at], 1).text);
    say_value_from_line(out, typed, c);
}

// cppcheck-suppress constParameter ; every writer of the table takes the run alike
void say_character(Sentence &out, TypedRun &typed, const Claim &c)
{
    if (c.half_width != '\0') {
        sentence_format(out, FINDING_WIDE_CHARACTER_FORMAT, c.position, c.position + 1, character_of(typed, c).text,
                        c.half_width);
    } else {
        sentence_format(out, FINDING_CHARACTER_FORMAT, c.position, c.position + 1, character_of(typed, c).text);
    }
    say_value_from_line(out, typed, c);
}

void say_separator(Sentence &out, TypedRun &typed, const Claim &c)
{
    if (c.pair) {
        sentence_format(out, FINDING_WIDE_SEPARATOR_FORMAT, c.position, c.position + 1, character_of(typed, c).text);
    } else {
        (void)name_byte(typed, c.at);  // said here what it is
        sentence_format(out, FINDING_SEPARATOR_FORMAT, c.position, character_of(typed, c).text);
    }
    say_value_from_line(out, typed, c);
}

void say_other_mark(Sentence &out, TypedRun &typed, const Claim &c)
{
    if (c.positions > 1) {
        char word[8] = {};
        std::memcpy(word, &typed.bytes[c.at], static_cast<std::size_t>(std::min(c.positions, 7)));
        sentence_format(out, FINDING_WORD_MARK_FORMAT, c.marks, word, c.position, c.position + c.positions - 1);
    } else {
        sentence_format(out, FINDING_OTHER_MARK_FORMAT, c.marks, character_of(typed, c).text, c.position);
    }
    say_value_from_line(out, typed, c);
}

// The first line end's position, then each later stretch of the tree by the
// line it came from.
// cppcheck-suppress constParameter ; every writer of the table takes the run alike
void say_two_lines(Sentence &out, TypedRun &typed, const Claim &c)
{
    sentence_format(out, FINDING_TWO_LINES_FORMAT, c.line_end);
    int line = 2;
    for (int p = c.line_end + 1; p <= c.positions;) {
        if (typed.bytes[p] == '\n') {
            ++line;
            ++p;
            continue;
        }
        int last = p;
        while (last < c.positions && typed.bytes[last + 1] != '\n') {
            ++last;
        }
        if (last > p) {
            sentence_format(out, TWO_LINES_PART_FORMAT, p, last, line);
        } else {
            sentence_format(out, TWO_LINES_ONE_FORMAT, p, line);
        }
        p = last + 1;
    }
    sentence_format(out, "%s", TWO_LINES_END.bytes());
}

void say_count_above(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    if (c.count_is_positions) {
        sentence_format(out, FINDING_COUNT_POSITIONS_FORMAT, c.count, c.level, c.line_nodes, c.level, c.level + 1,
                        c.line_end, c.line_nodes);
        return;
    }
    sentence_format(out, FINDING_COUNT_ABOVE_FORMAT, c.count, c.line_nodes, c.level, c.level + 1, c.line_end,
                    c.line_nodes, c.line_nodes);
}

void say_beyond_levels(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    if (c.count_is_positions) {
        sentence_format(out, FINDING_BEYOND_LEVELS_POSITIONS_FORMAT, c.count, c.line_nodes, c.line_nodes);
        return;
    }
    sentence_format(out, FINDING_BEYOND_LEVELS_FORMAT, c.count, c.line_nodes, c.line_nodes, c.line_nodes);
}

void say_level_cut(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    if (c.count_is_positions) {
        sentence_format(out, FINDING_LEVEL_CUT_POSITIONS_FORMAT, c.count, c.level, c.line_end, c.line_nodes);
        return;
    }
    sentence_format(out, FINDING_LEVEL_CUT_FORMAT, c.level, c.line_end, c.line_nodes, c.count);
}

void say_last_zero(Sentence &out, TypedRun &typed, const Claim &c)
{
    sentence_format(out, FINDING_LAST_ZERO_FORMAT, c.level, c.line_end, name_byte(typed, c.at).text);
}

void say_missing_zeros(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    sentence_format(out, FINDING_MISSING_ZEROS_FORMAT, c.level, c.positions, c.line_end);
}

void say_zeros_then_end(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    sentence_format(out, FINDING_ZEROS_THEN_END_FORMAT, c.level, c.positions, c.line_end);
}

void say_count_below(Sentence &out, TypedRun &typed, const Claim &c)
{
    const Named after_tree = name_byte(typed, c.at);
    sentence_format(out, c.later_value ? FINDING_COUNT_BELOW_LATER_FORMAT : FINDING_COUNT_BELOW_FORMAT, c.count,
                    c.line_nodes, c.level, c.nodes, after_tree.text, name_byte(typed, c.at + 1).text, c.line_nodes);
}

void say_surplus(Sentence &out, TypedRun &typed, const Claim &c)
{
    const Named after_tree = name_byte(typed, c.at);
    sentence_format(out, FINDING_SURPLUS_FORMAT, c.level, c.positions, after_tree.text,
                    name_byte(typed, c.at + 1).text);
}

void say_orphan(Sentence &out, TypedRun &typed, const Claim &c)
{
    sentence_format(out, FINDING_ORPHAN_FORMAT, c.position, name_byte(typed, c.at).text, c.parent, c.position);
}

void say_no_zeros(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    sentence_format(out, FINDING_NO_ZEROS_FORMAT, c.nodes, c.position);
}

void say_more_nodes(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    sentence_format(out, FINDING_MORE_NODES_FORMAT, c.nodes, c.count);
}

void say_value_line_end(Sentence &out, TypedRun & /*typed*/, const Claim & /*claim*/)
{
    sentence_format(out, "%s", FINDING_VALUE_LINE_END.bytes());
}

void say_value_separator(Sentence &out, TypedRun &typed, const Claim &c)
{
    const Named value = name_byte(typed, c.at);
    sentence_format(out, FINDING_VALUE_SEPARATOR_FORMAT, value.text, name_byte(typed, c.at + 1).text);
}

void say_value_case(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    sentence_format(out, FINDING_VALUE_CASE_FORMAT, stand_in_of(c.byte).text, c.position,
                    stand_in_of(c.next_byte).text);
}

void say_value_empty_mark(Sentence &out, TypedRun & /*typed*/, const Claim &c)
{
    sentence_format(out, FINDING_VALUE_EMPTY_MARK_FORMAT, c.position);
}

// The sentence says what the byte is: it is shown as itself.
// cppcheck-suppress constParameter ; every writer of the table takes the run alike
void say_value_lead_byte(Sentence &out, TypedRun &typed, const Claim &c)
{
    if (!c.pair) {
        sentence_format(out, FINDING_VALUE_LEAD_BYTE_FORMAT, stand_in_of(c.byte).text);
        return;
    }
    if (c.half_width != '\0') {
        sentence_format(out, FINDING_VALUE_WIDE_FORMAT, stand_in_of(c.byte).text, character_of(typed, c).text,
                        c.half_width);
        return;
    }
    sentence_format(out, FINDING_VALUE_CHARACTER_FORMAT, stand_in_of(c.byte).text, character_of(typed, c).text);
}

void say_value_more(Sentence &out, TypedRun &typed, const Claim &c)
{
    const Named value = name_byte(typed, c.at);
    sentence_format(out, FINDING_VALUE_MORE_FORMAT, value.text, name_byte(typed, c.at + 1).text);
}

/// What a finding may be in the explanation.
enum class Role {
    shifting_cause,  ///< the cause; the bytes after it were read a place off, so what it shifted is not told
    cause,           ///< the cause when no finding before it is one, else a note; it shifts nothing
    note,            ///< only ever a note
};

/// After which runs a finding is looked for.
enum class When {
    answered,        ///< after a run that answered, unless a finding before it shifted what followed
    read_so_far,     ///< after a failed run too, unless a shift came first: it needs only the bytes before the value
    value_searched,  ///< after a run that answered, even after a shift: it is of the value, however the value came
    count_refused,   ///< only after a count the dialogue refused, when no other finding is looked for
};

/// A row of the findings: what the explanation may find in a run, and how it says it.
struct FindingRow {
    Finding finding;                                     ///< the row's name; Finding's order is the order of search
    Role role;                                           ///< cause or note, and whether it shifts what follows
    When when;                                           ///< after which runs it is looked for
    bool (*find)(const RunFacts &, Claim &);             ///< finds it in the run's facts, and fills its claim
    void (*say)(Sentence &, TypedRun &, const Claim &);  ///< says the claim
};

// The findings, looked for in Finding's order, whatever the rows' order.
constexpr FindingRow FINDINGS[] = {
    {Finding::count_not_number, Role::shifting_cause, When::count_refused, found_count_not_number,
     say_count_not_number},
    {Finding::count_too_large, Role::shifting_cause, When::count_refused, found_count_too_large, say_count_too_large},
    {Finding::utf8_input, Role::shifting_cause, When::read_so_far, found_utf8_input, say_utf8_input},
    {Finding::no_tree, Role::shifting_cause, When::answered, found_no_tree, say_no_tree},
    {Finding::after_count, Role::shifting_cause, When::read_so_far, found_after_count, say_after_count},
    {Finding::empty_line, Role::shifting_cause, When::read_so_far, found_empty_line, say_empty_line},
    {Finding::leading_zero, Role::shifting_cause, When::read_so_far, found_leading_zero, say_leading_zero},
    {Finding::brackets, Role::shifting_cause, When::read_so_far, found_brackets, say_brackets},
    {Finding::character, Role::shifting_cause, When::read_so_far, found_character, say_character},
    {Finding::separator, Role::shifting_cause, When::read_so_far, found_separator, say_separator},
    {Finding::other_mark, Role::shifting_cause, When::read_so_far, found_other_mark, say_other_mark},
    {Finding::no_zeros, Role::note, When::answered, found_no_zeros, say_no_zeros},
    {Finding::two_lines, Role::shifting_cause, When::read_so_far, found_two_lines, say_two_lines},
    {Finding::count_above, Role::shifting_cause, When::read_so_far, found_count_above, say_count_above},
    {Finding::beyond_levels, Role::shifting_cause, When::read_so_far, found_beyond_levels, say_beyond_levels},
    {Finding::level_cut, Role::shifting_cause, When::read_so_far, found_level_cut, say_level_cut},
    {Finding::last_zero, Role::shifting_cause, When::answered, found_last_zero, say_last_zero},
    {Finding::missing_zeros, Role::shifting_cause, When::read_so_far, found_missing_zeros, say_missing_zeros},
    {Finding::zeros_then_end, Role::shifting_cause, When::read_so_far, found_zeros_then_end, say_zeros_then_end},
    {Finding::count_below, Role::shifting_cause, When::answered, found_count_below, say_count_below},
    {Finding::surplus, Role::shifting_cause, When::answered, found_surplus, say_surplus},
    {Finding::orphan, Role::cause, When::read_so_far, found_orphan, say_orphan},
    {Finding::value_line_end, Role::cause, When::answered, found_value_line_end, say_value_line_end},
    {Finding::value_separator, Role::cause, When::answered, found_value_separator, say_value_separator},
    {Finding::value_case, Role::cause, When::answered, found_value_case, say_value_case},
    {Finding::value_empty_mark, Role::cause, When::value_searched, found_value_empty_mark, say_value_empty_mark},
    {Finding::value_lead_byte, Role::cause, When::answered, found_value_lead_byte, say_value_lead_byte},
    {Finding::value_more, Role::note, When::answered, found_value_more, say_value_more},
    {Finding::more_nodes, Role::cause, When::answered, found_more_nodes, say_more_nodes},
};

// Where each finding's row is, whatever the rows' order.
struct RowsByFinding {
    std::uint8_t row[FINDING_COUNT];  ///< each finding's row in FINDINGS
    int rows[FINDING_COUNT];          ///< how many rows each finding has: one
};

constexpr RowsByFinding rows_by_finding()
{
    RowsByFinding where{};
    for (std::size_t i = 0; i < std::size(FINDINGS); ++i) {
        const auto f = static_cast<std::size_t>(FINDINGS[i].finding);
        where.row[f] = static_cast<std::uint8_t>(i);
        ++where.rows[f];
    }
    return where;
}

constexpr RowsByFinding ROWS = rows_by_finding();

constexpr bool one_row_each(int finding = 0)
{
    return finding == FINDING_COUNT || (ROWS.rows[finding] == 1 && one_row_each(finding + 1));
}
static_assert(one_row_each(), "FINDINGS holds one row for each Finding");

const FindingRow &row_of(Finding finding)
{
    return FINDINGS[ROWS.row[static_cast<std::size_t>(finding)]];
}

// How a run ended, as the findings look at it.
enum class RunEnd { answered, failed, count_refused };

RunEnd run_end(const QueryRecord &run)
{
    if (count_refused(run)) {
        return RunEnd::count_refused;
    }
    return run.ending == RunStatus::ok ? RunEnd::answered : RunEnd::failed;
}

// Whether a finding is looked for after a run that ended so, and after a
// finding that shifted what followed or not.
bool looked_for(When when, RunEnd end, bool shifted)
{
    switch (when) {
    case When::answered:
        return end == RunEnd::answered && !shifted;
    case When::read_so_far:
        return end != RunEnd::count_refused && !shifted;
    case When::value_searched:
        return end == RunEnd::answered;
    case When::count_refused:
        return end == RunEnd::count_refused && !shifted;
    }
    return false;
}

// A claim's sentence after its heading, 原因 or 注意, broken to fit.
void write_claim(Output &out, TypedRun &typed, const char *heading, const Claim &c)
{
    Sentence sentence{};
    sentence_format(sentence, "%s", heading);
    const FindingRow &row = row_of(c.finding);
    row.say(sentence, typed, c);
    write_sentence(out, sentence, CLAIM_INDENT);
}

// The cause first, when there is one, then the heading of the trace.
void write_cause(Output &out, TypedRun &typed, const Diagnosis &diagnosis, const char *heading)
{
    if (diagnosis.has_cause) {
        write_claim(out, typed, EXPLAIN_CAUSE, diagnosis.claims[0]);
    }
    write_string(out, heading);
}

// The cause goes first, before the notes found so far.
void put_cause_first(Diagnosis &diagnosis, const Claim &cause)
{
    for (int i = diagnosis.count; i > 0; --i) {
        diagnosis.claims[i] = diagnosis.claims[i - 1];
    }
    diagnosis.claims[0] = cause;
    diagnosis.has_cause = true;
}

}  // namespace

Diagnosis diagnose(const QueryRecord &run)
{
    const RunFacts facts = facts_of(run);
    const RunEnd end = run_end(run);
    Diagnosis diagnosis{};
    bool shifted = false;
    for (int f = 0; f < FINDING_COUNT; ++f) {
        const FindingRow &row = row_of(static_cast<Finding>(f));
        if (!looked_for(row.when, end, shifted)) {
            continue;
        }
        Claim found{};
        found.finding = row.finding;
        found.later_value = facts.later_value;
        if (!row.find(facts, found)) {
            continue;
        }
        if (row.role != Role::note && !diagnosis.has_cause) {
            put_cause_first(diagnosis, found);
        } else {
            diagnosis.claims[diagnosis.count] = found;
        }
        ++diagnosis.count;
        shifted = shifted || row.role == Role::shifting_cause;
    }
    return diagnosis;
}

namespace {

// With --repeat: what was thrown away of the value's line after its byte,
// each byte as the drawing shows it, the first few of a long rest.
void explain_thrown(Output &out, const QueryRecord &run)
{
    constexpr std::uint64_t KEPT = sizeof run.thrown;
    char shown[KEPT * 3 + 8] = "";
    std::size_t length = 0;
    for (std::uint64_t i = 0; i < std::min(run.thrown_count, KEPT); ++i) {
        const StandIn byte = stand_in_of(run.thrown[i]);
        length += format_text(shown + length, sizeof shown - length, "%s ", byte.text);
    }
    shown[length - 1] = '\0';  // no blank after the last
    write_format(out, EXPLAIN_THROWN_FORMAT, decimal_of(run.thrown_count).digits, shown,
                 run.thrown_count > KEPT ? ARGUMENT_CUT : "");
}

}  // namespace

void explain_run(Output &out, const QueryRecord &run)
{
    TypedRun typed = typed_run(run, true, out);
    const Diagnosis diagnosis = diagnose(run);
    write_cause(out, typed, diagnosis, EXPLAIN_HEADING);
    const int after_tree = after_tree_index(run);
    if (run.value_number <= 1) {  // a later value's trace leaves out the tree, shown with the first
        write_format(out, EXPLAIN_COUNT_FORMAT, static_cast<int>(run.node_count), name_byte(typed, 0).text);
        explain_levels(out, run, typed);
        write_format(out, EXPLAIN_AFTER_TREE_FORMAT, name_byte(typed, after_tree).text);
    }
    write_format(out, EXPLAIN_VALUE_FORMAT, name_byte(typed, after_tree + 1).text);
    if (run.thrown_count > 0) {
        explain_thrown(out, run);
    }
    explain_search(out, run);
    for (int i = diagnosis.has_cause ? 1 : 0; i < diagnosis.count; ++i) {
        write_claim(out, typed, EXPLAIN_NOTE, diagnosis.claims[i]);
    }
}

namespace {

bool is_letter_or_digit(char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// A line end that begins a level, fewer nodes than the count before it,
// after a line of letters and digits alone that began the tree (the count's
// line ended at the count): the count may be too high, or the tree may go
// on, and the word says both. Else the line is cut short or holds another.
bool line_may_be_the_tree(const QueryRecord &run, int line_end)
{
    if (run.after_count != '\n') {
        return false;  // the root came from the count's line
    }
    for (int p = 1; p < line_end; ++p) {
        if (!is_letter_or_digit(run.tree[p])) {
            return false;
        }
    }
    return true;
}

const char *stop_keys()
{
    switch (end_of_input_keys()) {
    case EndOfInputKeys::ctrl_z_enter:
        return STOP_KEYS_CTRL_Z;
    case EndOfInputKeys::end_button:
        return STOP_KEYS_END_BUTTON;
    case EndOfInputKeys::ctrl_d:
        break;
    }
    return STOP_KEYS_CTRL_D;
}

// After the word for a level begun by a line end: the keys that end the
// input, so the student may start again with the input put right.
void tell_way_out(Output &out, bool own_window)
{
    write_format(out, WAIT_WAY_OUT_FORMAT, stop_keys(), own_window ? STOP_THEN_AGAIN : "");
}

}  // namespace

void explain_waiting(Output &out, const SeqTreeProgress &progress, const QueryRecord &run, bool own_window)
{
    const int position = progress.position;
    const int level = seqtree_level_of_position(position);
    const int nodes = static_cast<int>(progress.nodes);
    const int count = static_cast<int>(run.node_count);
    const int wanted = progress.level_last - position;
    begin_line(out);
    if (position < progress.level_last && position == seqtree_level_first(level) && level > 1) {
        // Filling the level with 0s would answer without a word: what went wrong is named instead.
        if (run.after_count != '\n' && run.first_line_end == position) {
            write_format(out, WAIT_AFTER_COUNT_FORMAT, count, position);
        } else {
            write_format(out, WAIT_NEXT_LEVEL_FORMAT, level - 1, nodes - 1, count, level, position);
            if (line_may_be_the_tree(run, position)) {
                write_format(out, WAIT_COUNT_ABOVE_FORMAT, nodes - 1, nodes - 1);
            } else {
                write_string(out, WAIT_ONE_LINE);
            }
        }
        tell_way_out(out, own_window);
    } else if (position < progress.level_last) {
        write_format(out, WAIT_IN_LEVEL_FORMAT, level, position, wanted, nodes, count);
    } else if (nodes < count && level < SEQTREE_MAX_LEVELS) {
        write_format(out, WAIT_LEVEL_DONE_FORMAT, level, position, nodes, count, level + 1,
                     seqtree_level_first(level + 1));
    } else if (nodes >= count) {
        write_format(out, WAIT_TREE_DONE_FORMAT, position);
        tell_way_out(out, own_window);
    }
    show_output(out);
}

namespace {

// After a refused count: what its first line held, and what to type.
bool explain_refused_count(Output &out, const QueryRecord &run)
{
    if (!count_refused(run)) {
        return false;
    }
    TypedRun typed = typed_run(run, false, out);
    const Diagnosis diagnosis = diagnose(run);
    if (diagnosis.has_cause) {
        write_claim(out, typed, EXPLAIN_CAUSE, diagnosis.claims[0]);
    }
    return true;
}

}  // namespace

void explain_failure(Output &out, const QueryRecord &run)
{
    if (explain_refused_count(out, run)) {
        return;
    }
    TypedRun typed = typed_run(run, false, out);
    write_cause(out, typed, diagnose(run), FAILED_HEADING);
    write_format(out, EXPLAIN_COUNT_FORMAT, static_cast<int>(run.node_count), name_byte(typed, 0).text);
    explain_levels(out, run, typed);
    const int size = seqtree_stored_size(run.tree);
    if (run.ending == RunStatus::tree_ended) {
        const int level = seqtree_level_of_position(size + 1);
        write_format(out, FAILED_TREE_ENDED_FORMAT, level, run.positions_read, seqtree_level_last(level),
                     seqtree_level_last(level) - run.positions_read, static_cast<int>(run.nodes_read),
                     static_cast<int>(run.node_count));
        const auto line_ends = static_cast<int>(std::count(&run.tree[1], &run.tree[1] + run.positions_read, '\n'));
        if (line_ends > 0) {
            write_format(out, FAILED_LINE_ENDS_FORMAT, line_ends, static_cast<int>(run.nodes_read) - line_ends);
        }
    } else if (run.ending == RunStatus::tree_too_deep) {
        write_format(out, FAILED_TOO_DEEP_FORMAT, static_cast<int>(run.nodes_read), static_cast<int>(run.node_count));
    } else if (run.ending == RunStatus::value_ended) {
        write_string(out, run.after_tree_read ? FAILED_NO_VALUE : FAILED_NO_AFTER_TREE);
    }
}

void write_explanation(Output &out, const QueryRecord &run)
{
    if (run_answered(run)) {
        explain_run(out, run);
    } else {
        explain_failure(out, run);
    }
}
