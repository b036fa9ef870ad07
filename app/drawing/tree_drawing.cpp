#include "drawing/tree_drawing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "texts/texts.h"
#include "wording/typed_bytes.h"

namespace {

// The layout, for a terminal of 80 columns.
constexpr int SCREEN_WIDTH = 80;
constexpr int CELLS_PER_ROW = SCREEN_WIDTH / CELL_WIDTH;
constexpr int TREE_WIDTH = 64;  // the sixth level's 32 positions, two columns each
constexpr int WIDEST_LEAF = 6;  // a shallow tree is spread no wider than this a leaf
constexpr char LEFT_BRANCH = '/';
constexpr char RIGHT_BRANCH = '\\';
constexpr char BRANCH_RUN = '_';
constexpr char MARK = '^';

// One line of a picture, blank until drawn on.
struct Row {
    std::array<char, SCREEN_WIDTH + 1> text;  // and the line end
    int used;
};

Row blank_row()
{
    Row row{};
    row.text.fill(' ');
    return row;
}

void put(Row &row, int column, const char *text, int width)
{
    std::memcpy(row.text.data() + column, text, static_cast<std::size_t>(width));
    row.used = std::max(row.used, column + width);
}

// A label, a mark or a number ends at its column, so that columns line up.
void put_ending_at(Row &row, int last_column, const char *text, int width)
{
    put(row, last_column - width + 1, text, width);
}

void write_row(Output &out, Row &row)
{
    row.text[static_cast<std::size_t>(row.used)] = '\n';
    write_text(out, row.text.data(), static_cast<std::size_t>(row.used) + 1);
}

void write_mark_row(Output &out, int last_column, int width)
{
    Row marks = blank_row();
    const char under[] = {MARK, MARK};
    put_ending_at(marks, last_column, under, width);
    write_row(out, marks);
}

// The array, CELLS_PER_ROW positions a row: numbers above contents.
void draw_array(Output &out, const SeqTree &tree, int found)
{
    write_string(out, DRAW_ARRAY_HEADING);
    const int size = seqtree_stored_size(tree);
    for (int first = 1; first <= size; first += CELLS_PER_ROW) {
        const int last = std::min(first + CELLS_PER_ROW - 1, size);
        Row numbers = blank_row();
        Row contents = blank_row();
        for (int p = first; p <= last; ++p) {
            const int column = (p - first + 1) * CELL_WIDTH - 1;
            char number[4];
            const auto digits = static_cast<int>(format_text(number, sizeof number, "%d", p));
            put_ending_at(numbers, column, number, digits);
            const StandIn label = stand_in_of(tree[p]);
            put_ending_at(contents, column, label.text, label.width);
        }
        write_row(out, numbers);
        write_row(out, contents);
        if (found >= first && found <= last) {
            write_mark_row(out, (found - first + 1) * CELL_WIDTH - 1, stand_in_of(tree[found]).width);
        }
    }
}

// Where the tree's positions go: each level divides the width among its
// positions, and a label ends at the middle of its share.
struct TreeLayout {
    int levels;
    int leaf_width;
};

int centre_of(const TreeLayout &layout, int p)
{
    const int level = seqtree_level_of_position(p);
    const int share = layout.leaf_width << (layout.levels - level);
    return (p - seqtree_level_first(level)) * share + share / 2;
}

// Under a node, the branches to its children that hold nodes: a run of
// BRANCH_RUN from above each child to a branch beside the node.
void put_branches(Row &row, const TreeLayout &layout, const SeqTree &tree, int p)
{
    const int centre = centre_of(layout, p);
    const int left = centre_of(layout, 2 * p);
    const int right = centre_of(layout, 2 * p + 1);
    if (seqtree_holds_node(tree, 2 * p)) {
        for (int column = left + 1; column < centre - 1; ++column) {
            put(row, column, &BRANCH_RUN, 1);
        }
        put(row, centre - 1, &LEFT_BRANCH, 1);
    }
    if (seqtree_holds_node(tree, 2 * p + 1)) {
        put(row, centre + 1, &RIGHT_BRANCH, 1);
        for (int column = centre + 2; column < right; ++column) {
            put(row, column, &BRANCH_RUN, 1);
        }
    }
}

// The tree, top-down: a row of nodes for each level, a row of branches
// between levels; an empty position is drawn as nothing.
void draw_nodes(Output &out, const SeqTree &tree, int found)
{
    const int size = seqtree_stored_size(tree);
    const int levels = seqtree_level_of_position(size);
    const TreeLayout layout = {levels, std::min(WIDEST_LEAF, TREE_WIDTH >> std::max(levels - 1, 0))};
    for (int level = 1; level <= levels; ++level) {
        Row nodes = blank_row();
        Row branches = blank_row();
        for (int p = seqtree_level_first(level); p <= seqtree_level_last(level); ++p) {
            if (!seqtree_holds_node(tree, p)) {
                continue;
            }
            const StandIn label = stand_in_of(tree[p]);
            put_ending_at(nodes, centre_of(layout, p), label.text, label.width);
            if (level < levels) {
                put_branches(branches, layout, tree, p);
            }
        }
        write_row(out, nodes);
        if (seqtree_level_of_position(found) == level) {
            write_mark_row(out, centre_of(layout, found), stand_in_of(tree[found]).width);
        }
        if (level < levels) {
            write_row(out, branches);
        }
    }
}

void write_found(Output &out, SeqTreeFound found)
{
    if (found.position == 0) {
        write_string(out, DRAW_ABSENT);
        return;
    }
    (void)write_format(out, DRAW_FOUND_FORMAT, found.position, static_cast<int>(found.level));
}

}  // namespace

void draw_tree(Output &out, const SeqTree &tree, SeqTreeFound found)
{
    draw_array(out, tree, found.position);
    write_string(out, DRAW_TREE_HEADING);
    draw_nodes(out, tree, found.position);
    write_found(out, found);
}

void draw_tree_picture(Output &out, const SeqTree &tree)
{
    draw_nodes(out, tree, 0);
}
