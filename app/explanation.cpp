#include "explanation.h"

#include <cstdio>

#include "stand_ins.h"
#include "texts.h"

namespace {

constexpr int CELL_WIDTH = 3;         // a byte's stand-in, right-aligned, as in the drawing's array
constexpr int CELLS_PER_LINE = 16;    // so that a sixth level fits 80 columns in two lines
constexpr int LEVEL_HEAD_WIDTH = 21;  // "第6层（位置32-63）：", Chinese characters two columns each

// A byte as text for a %s: its stand-in, NUL-terminated.
struct Shown {
    char text[3];
};

Shown shown(char byte)
{
    const StandIn stand_in = stand_in_of(byte);
    return {{stand_in.text[0], stand_in.width == 2 ? stand_in.text[1] : '\0', '\0'}};
}

// printf into the output; every format is one of the program's texts.
template <typename... Values> void write_format(Output &out, const char *format, Values... values)
{
    char line[160];
    const int length = std::snprintf(line, sizeof line, format, values...);
    if (length > 0) {
        write_text(out, line,
                   static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length) : sizeof line - 1);
    }
}

int stored_levels(const SeqTree &tree)
{
    return seqtree_level_of_position(seqtree_stored_size(tree));
}

int nodes_up_to(const SeqTree &tree, int last)
{
    int nodes = 0;
    for (int p = 1; p <= last; ++p) {
        nodes += tree[p] != EMPTY_MARK ? 1 : 0;
    }
    return nodes;
}

void write_cells(Output &out, const SeqTree &tree, int first, int last)
{
    for (int p = first; p <= last; ++p) {
        if (p > first && (p - first) % CELLS_PER_LINE == 0) {
            write_format(out, "\n%*s", LEVEL_HEAD_WIDTH, "");
        }
        write_format(out, "%*s", CELL_WIDTH, shown(tree[p]).text);
    }
    write_string(out, "\n");
}

void explain_levels(Output &out, const QueryRecord &run)
{
    const int levels = stored_levels(run.tree);
    if (levels == 0) {
        write_string(out, EXPLAIN_NO_LEVEL);
    }
    for (int level = 1; level <= levels; ++level) {
        write_format(out, EXPLAIN_LEVEL_FORMAT, level, seqtree_level_first(level), seqtree_level_last(level));
        write_cells(out, run.tree, seqtree_level_first(level), seqtree_level_last(level));
        const int nodes = nodes_up_to(run.tree, seqtree_level_last(level));
        write_format(out, nodes < run.node_count ? EXPLAIN_GO_ON_FORMAT : EXPLAIN_STOP_FORMAT, nodes,
                     static_cast<int>(run.node_count));
    }
}

void explain_search(Output &out, const QueryRecord &run)
{
    const int found = seqtree_position_of(run.tree, run.value);
    const int levels = found != 0 ? seqtree_level_of_position(found) : stored_levels(run.tree);
    const Shown value = shown(run.value);
    for (int level = 1; level <= levels; ++level) {
        if (level == seqtree_level_of_position(found)) {
            write_format(out, EXPLAIN_HIT_FORMAT, level, seqtree_level_first(level), seqtree_level_last(level), found,
                         value.text, level);
        } else {
            write_format(out, EXPLAIN_MISS_FORMAT, level, seqtree_level_first(level), seqtree_level_last(level),
                         value.text);
        }
    }
    if (found == 0) {
        write_string(out, EXPLAIN_ABSENT);
    }
}

// The first stored position from first on that holds a line end, or 0.
int line_end_from(const SeqTree &tree, int first)
{
    for (int p = first; p <= seqtree_stored_size(tree); ++p) {
        if (tree[p] == '\n') {
            return p;
        }
    }
    return 0;
}

// The first node whose parent position is empty, or 0.
int first_orphan(const SeqTree &tree)
{
    for (int p = 2; p <= seqtree_stored_size(tree); ++p) {
        if (tree[p] != EMPTY_MARK && tree[p / 2] == EMPTY_MARK) {
            return p;
        }
    }
    return 0;
}

bool is_half_of_a_character(char byte)
{
    return static_cast<unsigned char>(byte) >= 0x80;
}

void write_notes(Output &out, const QueryRecord &run)
{
    if (run.node_count <= 0) {
        write_string(out, NOTE_NO_TREE);
    } else if (run.after_count != '\n') {
        write_format(out, NOTE_AFTER_COUNT_FORMAT, shown(run.after_count).text);
    }
    // A line end at the root after a byte other than the line end is the
    // count's own, which the note above tells of.
    const bool root_is_count_line_end = run.after_count != '\n' && run.tree[1] == '\n';
    const int line_end = line_end_from(run.tree, root_is_count_line_end ? 2 : 1);
    if (line_end != 0) {
        write_format(out, NOTE_LINE_END_FORMAT, line_end);
    }
    // A tree that ends with a line end leaves the next line's first byte to be
    // thrown away; otherwise the line was longer than its positions.
    const int size = seqtree_stored_size(run.tree);
    if (run.after_tree != '\n' && run.node_count > 0) {
        const bool ended_by_line_end = size > 0 && run.tree[size] == '\n';
        write_format(out, ended_by_line_end ? NOTE_NEXT_LINE_FORMAT : NOTE_AFTER_TREE_FORMAT,
                     shown(run.after_tree).text);
    }
    if (const int nodes = nodes_up_to(run.tree, size); nodes > run.node_count && nodes > 0) {
        write_format(out, NOTE_MORE_NODES_FORMAT, nodes, static_cast<int>(run.node_count));
    }
    if (const int orphan = first_orphan(run.tree); orphan != 0) {
        write_format(out, NOTE_ORPHAN_FORMAT, orphan, shown(run.tree[orphan]).text, orphan / 2);
    }
    if (run.value == '\n') {
        write_string(out, NOTE_VALUE_LINE_END);
    } else if (is_half_of_a_character(run.value)) {
        write_format(out, NOTE_VALUE_HALF_FORMAT, shown(run.value).text);
    }
}

}  // namespace

void explain_run(Output &out, const QueryRecord &run)
{
    write_string(out, EXPLAIN_HEADING);
    write_format(out, EXPLAIN_COUNT_FORMAT, static_cast<int>(run.node_count), shown(run.after_count).text);
    explain_levels(out, run);
    write_format(out, EXPLAIN_AFTER_TREE_FORMAT, shown(run.after_tree).text);
    write_format(out, EXPLAIN_VALUE_FORMAT, shown(run.value).text);
    explain_search(out, run);
    write_notes(out, run);
}

void explain_waiting_level(Output &out, int position, int level_last)
{
    begin_line(out);
    write_format(out, EXPLAIN_WAITING_FORMAT, seqtree_level_of_position(position), level_last - position);
    show_output(out);
}
