#include "explain/explanation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gbk.h"
#include "texts/texts.h"
#include "views/tree_drawing.h"
#include "views/typed_bytes.h"

namespace {

constexpr int CELLS_PER_LINE = 16;  // so that a sixth level fits 80 columns in two lines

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

void explain_levels(Output &out, const QueryRecord &run)
{
    const int levels = stored_levels(run.tree);
    if (levels == 0) {
        write_string(out, EXPLAIN_NO_LEVEL);
    }
    for (int level = 1; level <= levels; ++level) {
        const int head_width = write_level_head(out, level);
        write_cells(out, run.tree, seqtree_level_first(level), seqtree_level_last(level), head_width);
        const int nodes = nodes_between(run.tree, 1, seqtree_level_last(level));
        write_format(out, nodes < run.node_count ? EXPLAIN_GO_ON_FORMAT : EXPLAIN_STOP_FORMAT, nodes,
                     static_cast<int>(run.node_count));
    }
}

void explain_search(Output &out, const QueryRecord &run)
{
    const int levels = run.found != 0 ? seqtree_level_of_position(run.found) : stored_levels(run.tree);
    const StandIn value = stand_in_of(run.value);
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
    int size;        // the stored positions
    int line_start;  // where the tree's own line begins: after the count's line end
    int line_end;    // the first line end of the tree's line, or 0
    int line_nodes;  // the nodes before it
};

RunFacts facts_of(const QueryRecord &run)
{
    const int size = seqtree_stored_size(run.tree);
    // A byte after the count other than its line end leaves that line end
    // at the root, which belongs to the count's line.
    const int start = run.after_count != '\n' && size > 0 && run.tree[1] == '\n' ? 2 : 1;
    const int line_end = seqtree_position_of(run.tree, '\n', start);
    return {run, size, start, line_end, line_end != 0 ? nodes_between(run.tree, 1, line_end - 1) : 0};
}

bool is_ideograph(const char *pair)
{
    const char32_t code_point = gbk_decode(pair, 2).code_point;
    return is_gbk_ideograph(code_point);
}

// The finders, each of one mistake; true with its claim when it is there.
bool found_no_tree(const RunFacts &f, Claim &found)
{
    found.count = f.run.node_count;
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

// Two-byte characters framed from the start of the tree's line.
bool found_character(const RunFacts &f, Claim &found)
{
    for (int p = f.line_start; p < f.size;) {
        const char *at = &f.run.tree[p];
        const std::size_t length = gbk_decode(at, static_cast<std::size_t>(f.size - p) + 1).length;
        if (length == 2 && !is_wide_separator(at)) {
            found.position = p;
            found.pair = true;
            found.ideograph = is_ideograph(at);
            found.byte = at[0];
            found.next_byte = at[1];
            return true;
        }
        p += static_cast<int>(length);
    }
    return false;
}

bool found_separator(const RunFacts &f, Claim &found)
{
    for (int p = f.line_start; p <= f.size; ++p) {
        found.position = p;
        found.pair = p < f.size && is_wide_separator(&f.run.tree[p]);
        found.byte = f.run.tree[p];
        found.next_byte = found.pair ? f.run.tree[p + 1] : '\0';
        if (is_separator(f.run.tree[p]) || found.pair) {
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
    return f.line_end > 1 && bytes >= 2 && nodes >= 1;
}

// The line ended where a level begins: it held whole levels, too few nodes.
bool found_count_above(const RunFacts &f, Claim &found)
{
    found.level = seqtree_level_of_position(f.line_end) - 1;
    found.nodes = f.line_nodes;
    found.count = f.run.node_count;
    found.line_end = f.line_end;
    return f.line_end > 1 && f.line_end == seqtree_level_first(found.level + 1) && f.line_nodes < f.run.node_count;
}

bool ends_inside_level(const RunFacts &f)
{
    return f.line_end > 1 && f.line_end != seqtree_level_first(seqtree_level_of_position(f.line_end));
}

bool found_level_cut(const RunFacts &f, Claim &found)
{
    found.level = seqtree_level_of_position(f.line_end);
    found.line_end = f.line_end;
    found.nodes = f.line_nodes;
    found.count = f.run.node_count;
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
    found.byte = f.run.after_tree;
    return reached_before_level_end(f) && f.line_end == seqtree_level_last(found.level) && f.run.after_tree_read;
}

bool found_missing_zeros(const RunFacts &f, Claim &found)
{
    found.level = seqtree_level_of_position(f.line_end);
    found.positions = seqtree_level_last(found.level) - f.line_end + 1;
    found.line_end = f.line_end;
    return reached_before_level_end(f) && f.line_end < seqtree_level_last(found.level);
}

bool found_surplus(const RunFacts &f, Claim &found)
{
    found.level = stored_levels(f.run.tree);
    found.positions = f.size;
    found.byte = f.run.after_tree;
    found.next_byte = f.run.value;
    return f.line_end == 0 && f.size > 0 && f.run.after_tree != '\n';
}

bool found_orphan(const RunFacts &f, Claim &found)
{
    for (int p = 2; p <= f.size; ++p) {
        if (seqtree_holds_node(f.run.tree, p) && !seqtree_holds_node(f.run.tree, p / 2)) {
            found.position = p;
            found.parent = p / 2;
            found.byte = f.run.tree[p];
            return true;
        }
    }
    return false;
}

bool found_more_nodes(const RunFacts &f, Claim &found)
{
    found.nodes = nodes_between(f.run.tree, 1, f.size);
    found.count = f.run.node_count;
    return found.nodes > f.run.node_count;
}

bool found_value_line_end(const RunFacts &f, Claim & /*found*/)
{
    return f.run.value == '\n';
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

bool found_value_empty_mark(const RunFacts &f, Claim &found)
{
    found.position = f.run.found;
    return f.run.value == EMPTY_MARK && f.run.found != 0;
}

// A Chinese character typed as the value: its first byte was taken, and the
// second, when it arrived with it, names the character.
bool found_value_lead_byte(const RunFacts &f, Claim &found)
{
    const auto code = static_cast<unsigned char>(f.run.value);
    const char pair[2] = {f.run.value, static_cast<char>(f.run.after_value)};
    found.byte = pair[0];
    found.next_byte = pair[1];
    found.pair = f.run.after_value != EOF && gbk_decode(pair, 2).length == 2;
    found.ideograph = found.pair && is_ideograph(pair);
    return code >= 0x81 && code <= 0xFE;
}

// A two-byte character as text for a %s, as out shows it.
ShownPair pair_of(const Output &out, const Claim &c)
{
    const char pair[2] = {c.byte, c.next_byte};
    return shown_pair(out, pair);
}

const char *character_kind(bool ideograph)
{
    return ideograph ? CHARACTER_IDEOGRAPH : CHARACTER_OTHER;
}

// The writers, each the sentence of one finding: a two-byte character or
// separator as itself, any other byte as its stand-in.
void write_no_tree(Output &out, const Claim &c)
{
    write_format(out, FINDING_NO_TREE_FORMAT, c.count, stand_in_of(c.byte).text, stand_in_of(c.next_byte).text);
}

void write_after_count(Output &out, const Claim &c)
{
    write_format(out, FINDING_AFTER_COUNT_FORMAT, c.count, stand_in_of(c.byte).text, stand_in_of(c.next_byte).text);
}

void write_empty_line(Output &out, const Claim & /*claim*/)
{
    write_string(out, FINDING_EMPTY_LINE);
}

void write_character(Output &out, const Claim &c)
{
    write_format(out, FINDING_CHARACTER_FORMAT, c.position, c.position + 1, character_kind(c.ideograph),
                 pair_of(out, c).text);
}

void write_separator(Output &out, const Claim &c)
{
    write_format(out, FINDING_SEPARATOR_FORMAT, c.position, c.pair ? pair_of(out, c).text : stand_in_of(c.byte).text);
}

void write_two_lines(Output &out, const Claim &c)
{
    write_format(out, FINDING_TWO_LINES_FORMAT, c.line_end);
}

void write_count_above(Output &out, const Claim &c)
{
    write_format(out, FINDING_COUNT_ABOVE_FORMAT, c.level, c.nodes, c.count, c.level + 1, c.line_end);
}

void write_level_cut(Output &out, const Claim &c)
{
    write_format(out, FINDING_LEVEL_CUT_FORMAT, c.level, c.line_end, c.nodes, c.count);
}

void write_last_zero(Output &out, const Claim &c)
{
    write_format(out, FINDING_LAST_ZERO_FORMAT, c.level, c.line_end, stand_in_of(c.byte).text);
}

void write_missing_zeros(Output &out, const Claim &c)
{
    write_format(out, FINDING_MISSING_ZEROS_FORMAT, c.level, c.positions, c.line_end);
}

void write_surplus(Output &out, const Claim &c)
{
    write_format(out, FINDING_SURPLUS_FORMAT, c.level, c.positions, stand_in_of(c.byte).text,
                 stand_in_of(c.next_byte).text);
}

void write_orphan(Output &out, const Claim &c)
{
    write_format(out, FINDING_ORPHAN_FORMAT, c.position, stand_in_of(c.byte).text, c.parent, c.position);
}

void write_more_nodes(Output &out, const Claim &c)
{
    write_format(out, FINDING_MORE_NODES_FORMAT, c.nodes, c.count);
}

void write_value_line_end(Output &out, const Claim & /*claim*/)
{
    write_string(out, FINDING_VALUE_LINE_END);
}

void write_value_case(Output &out, const Claim &c)
{
    write_format(out, FINDING_VALUE_CASE_FORMAT, stand_in_of(c.byte).text, c.position, stand_in_of(c.next_byte).text);
}

void write_value_empty_mark(Output &out, const Claim &c)
{
    write_format(out, FINDING_VALUE_EMPTY_MARK_FORMAT, c.position);
}

void write_value_lead_byte(Output &out, const Claim &c)
{
    if (!c.pair) {
        write_format(out, FINDING_VALUE_LEAD_BYTE_FORMAT, stand_in_of(c.byte).text);
        return;
    }
    write_format(out, FINDING_VALUE_CHARACTER_FORMAT, stand_in_of(c.byte).text, character_kind(c.ideograph),
                 pair_of(out, c).text);
}

// The findings, in the order in which one mistake explains the next. A
// finding that shifts the bytes read after it is the cause, and what it
// shifted is not told again.
struct FindingRow {
    Finding finding;
    bool shifts_what_follows;
    bool (*find)(const RunFacts &, Claim &);
    void (*write)(Output &, const Claim &);
};

constexpr FindingRow FINDINGS[] = {
    {Finding::no_tree, true, found_no_tree, write_no_tree},
    {Finding::after_count, true, found_after_count, write_after_count},
    {Finding::empty_line, true, found_empty_line, write_empty_line},
    {Finding::character, true, found_character, write_character},
    {Finding::separator, true, found_separator, write_separator},
    {Finding::two_lines, true, found_two_lines, write_two_lines},
    {Finding::count_above, true, found_count_above, write_count_above},
    {Finding::level_cut, true, found_level_cut, write_level_cut},
    {Finding::last_zero, true, found_last_zero, write_last_zero},
    {Finding::missing_zeros, true, found_missing_zeros, write_missing_zeros},
    {Finding::surplus, true, found_surplus, write_surplus},
    {Finding::orphan, false, found_orphan, write_orphan},
    {Finding::more_nodes, false, found_more_nodes, write_more_nodes},
    {Finding::value_line_end, false, found_value_line_end, write_value_line_end},
    {Finding::value_case, false, found_value_case, write_value_case},
    {Finding::value_empty_mark, false, found_value_empty_mark, write_value_empty_mark},
    {Finding::value_lead_byte, false, found_value_lead_byte, write_value_lead_byte},
};

// A finding's row is found by its name: the rows stand in its order.
constexpr bool rows_in_order()
{
    for (std::size_t i = 0; i < std::size(FINDINGS); ++i) {
        if (static_cast<std::size_t>(FINDINGS[i].finding) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rows_in_order(), "FINDINGS holds one row for each Finding, in its order");

void write_claim(Output &out, const Claim &c)
{
    FINDINGS[static_cast<std::size_t>(c.finding)].write(out, c);
}

}  // namespace

Diagnosis diagnose(const QueryRecord &run)
{
    const RunFacts facts = facts_of(run);
    Diagnosis diagnosis{};
    for (const FindingRow &row : FINDINGS) {
        Claim found{};
        found.finding = row.finding;
        if (!row.find(facts, found)) {
            continue;
        }
        diagnosis.claims[diagnosis.count++] = found;
        if (row.shifts_what_follows) {
            break;
        }
    }
    return diagnosis;
}

namespace {

// With --repeat: what was thrown away of the value's line after its byte,
// each byte as the drawing shows it, the first few of a long rest.
void explain_thrown(Output &out, const QueryRecord &run)
{
    constexpr int KEPT = static_cast<int>(sizeof run.thrown);
    char shown[KEPT * 3 + 8] = "";
    std::size_t length = 0;
    for (int i = 0; i < std::min(run.thrown_count, KEPT); ++i) {
        const StandIn byte = stand_in_of(run.thrown[i]);
        length += static_cast<std::size_t>(std::snprintf(shown + length, sizeof shown - length, "%s ", byte.text));
    }
    shown[length - 1] = '\0';  // no blank after the last
    write_format(out, EXPLAIN_THROWN_FORMAT, run.thrown_count, shown, run.thrown_count > KEPT ? ARGUMENT_CUT : "");
}

}  // namespace

void explain_run(Output &out, const QueryRecord &run)
{
    const Diagnosis diagnosis = diagnose(run);
    if (diagnosis.count > 0) {
        write_string(out, EXPLAIN_CAUSE);
        write_claim(out, diagnosis.claims[0]);
    }
    write_string(out, EXPLAIN_HEADING);
    write_format(out, EXPLAIN_COUNT_FORMAT, static_cast<int>(run.node_count), stand_in_of(run.after_count).text);
    explain_levels(out, run);
    write_format(out, EXPLAIN_AFTER_TREE_FORMAT, stand_in_of(run.after_tree).text);
    write_format(out, EXPLAIN_VALUE_FORMAT, stand_in_of(run.value).text);
    if (run.thrown_count > 0) {
        explain_thrown(out, run);
    }
    explain_search(out, run);
    for (int i = 1; i < diagnosis.count; ++i) {
        write_string(out, EXPLAIN_NOTE);
        write_claim(out, diagnosis.claims[i]);
    }
}

void explain_waiting(Output &out, const SeqTreeProgress &progress, std::int32_t node_count)
{
    const int position = progress.position;
    const int level = seqtree_level_of_position(position);
    const int nodes = static_cast<int>(progress.nodes);
    const int count = static_cast<int>(node_count);
    const int wanted = progress.level_last - position;
    begin_line(out);
    if (position < progress.level_last && position == seqtree_level_first(level) && level > 1) {
        // The line end is not a node of its own only when it is the empty mark: never.
        write_format(out, WAIT_NEXT_LEVEL_FORMAT, level - 1, nodes - 1, count, level, position, wanted);
    } else if (position < progress.level_last) {
        write_format(out, WAIT_IN_LEVEL_FORMAT, level, position, wanted, nodes, count);
    } else if (nodes < count && level < SEQTREE_MAX_LEVELS) {
        write_format(out, WAIT_LEVEL_DONE_FORMAT, level, position, nodes, count, level + 1,
                     seqtree_level_first(level + 1));
    } else if (nodes >= count) {
        write_format(out, WAIT_TREE_DONE_FORMAT, position);
    }
    show_output(out);
}

void explain_failure(Output &out, const QueryRecord &run)
{
    write_string(out, FAILED_HEADING);
    write_format(out, EXPLAIN_COUNT_FORMAT, static_cast<int>(run.node_count), stand_in_of(run.after_count).text);
    explain_levels(out, run);
    const int size = seqtree_stored_size(run.tree);
    if (run.ending == RunStatus::tree_ended) {
        const int level = seqtree_level_of_position(size + 1);
        write_format(out, FAILED_TREE_ENDED_FORMAT, level, run.positions_read,
                     seqtree_level_last(level) - run.positions_read, static_cast<int>(run.nodes_read),
                     static_cast<int>(run.node_count));
    } else if (run.ending == RunStatus::tree_too_deep) {
        write_format(out, FAILED_TOO_DEEP_FORMAT, static_cast<int>(run.nodes_read), static_cast<int>(run.node_count));
    } else if (run.ending == RunStatus::value_ended) {
        write_string(out, run.after_tree_read ? FAILED_NO_VALUE : FAILED_NO_AFTER_TREE);
    }
}
