/*
 * Keeps the level-order tree in one flat array, with the stored size in element 0. Setters fill
 * the positions before recording that size, and formatting and searching go no further than it.
 * Levels come from position arithmetic alone.
 */
#include "seqtree.h"

#include <algorithm>

void seqtree_detail::set_stored_size(SeqTree &tree, int size)
{
    // Element 0 is a signed 8-bit count; 63 is the largest size ever stored.
    tree[0] = static_cast<char>(static_cast<signed char>(size));
}

int seqtree_stored_size(const SeqTree &tree)
{
    return static_cast<signed char>(tree[0]);
}

namespace {

bool is_whole_levels(int size)
{
    // A whole-level size is all ones in binary, so it shares no bit with its successor: 7 & 8 is
    // 0, but 5 & 6 is 4.
    return size >= 0 && size <= SEQTREE_MAX_POSITIONS && (size & (size + 1)) == 0;
}

}  // namespace

bool seqtree_set(SeqTree &tree, const char *positions, int size)
{
    // Clearing before the size check leaves a rejected tree empty too.
    std::fill(tree.begin() + 1, tree.end(), EMPTY_MARK);
    if (!is_whole_levels(size)) {
        seqtree_detail::set_stored_size(tree, 0);
        return false;
    }
    std::copy(positions, positions + size, tree.begin() + 1);
    seqtree_detail::set_stored_size(tree, size);
    return true;
}

void seqtree_set_empty(SeqTree &tree, int levels)
{
    std::fill(tree.begin() + 1, tree.end(), EMPTY_MARK);
    seqtree_detail::set_stored_size(tree, seqtree_level_last(levels));
}

std::size_t seqtree_format(const SeqTree &tree, SeqTreeText &text)
{
    std::size_t length = 0;
    seqtree_for_each_level(tree, [&](int first, int last) {
        for (int p = first; p <= last; ++p) {
            text[length++] = seqtree_printed_byte(tree, p);
        }
        text[length++] = '\n';
    });
    // No terminating null is written, so callers need this length.
    return length;
}

int seqtree_position_of(const SeqTree &tree, char value, int first)
{
    // A first of 0 would compare the size byte as a value.
    const int size = seqtree_stored_size(tree);
    for (int p = first; p <= size; ++p) {
        if (tree[p] == value) {
            return p;
        }
    }
    return 0;
}

SeqTreeFound seqtree_find(const SeqTree &tree, char value)
{
    const int position = seqtree_position_of(tree, value);
    return {position, position == 0 ? -1 : seqtree_level_of_position(position)};
}

std::int32_t seqtree_level_of_position(int position)
{
    std::int32_t level = 0;
    // Halving climbs to the parent: 5, 2, 1 gives level 3.
    for (; position > 0; position /= 2) {
        ++level;
    }
    return level;
}

int seqtree_level_first(int level)
{
    return 1 << (level - 1);
}

int seqtree_level_last(int level)
{
    return (1 << level) - 1;
}
