#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// A binary tree of one-byte values kept as its full binary tree in level
// order: element 0 holds the stored size, elements 1.. the positions, the
// children of position p being 2p and 2p + 1.
inline constexpr int SEQTREE_CAPACITY = 100;
using SeqTree = std::array<char, SEQTREE_CAPACITY>;

// The byte that marks a position where the tree has no node.
inline constexpr char EMPTY_MARK = '0';

// Whether position p holds a node: anything but the empty mark.
inline bool seqtree_holds_node(const SeqTree &tree, int p)
{
    return tree[p] != EMPTY_MARK;
}

// Levels are stored whole, so six levels (positions 1..63) are all that fit.
inline constexpr int SEQTREE_MAX_LEVELS = 6;
inline constexpr int SEQTREE_MAX_POSITIONS = (1 << SEQTREE_MAX_LEVELS) - 1;

enum class SeqTreeReadStatus {
    complete,     // every level up to the node_count-th node was read
    input_ended,  // the stream ended inside a level
    too_deep,     // the nodes would need a level beyond the capacity
};

// Where the reading stands after a byte was kept: its position, the last
// position of its level, the byte, and the node counter with it.
struct SeqTreeProgress {
    int position;
    int level_last;
    char byte;
    std::int32_t nodes;
};

// The number of positions the last read or set stored.
int seqtree_stored_size(const SeqTree &tree);

namespace seqtree_detail {
// Element 0 holds the stored size; only the store writes it.
void set_stored_size(SeqTree &tree, int size);
}  // namespace seqtree_detail

// Follows nothing: for a read that no one watches.
struct SeqTreeUnwatched {
    void operator()(const SeqTreeProgress & /*progress*/) const {}
};

// Reads whole levels of single bytes, each from read_byte() (a byte, or
// EOF), until node_count nodes (bytes other than EMPTY_MARK) have arrived;
// kept(progress) is told of each byte as it is kept, so that a caller can
// follow the reading. The stored size always covers whole levels that were
// read completely, so a failed read leaves no undefined content in it.
template <typename ReadByte, typename Kept = SeqTreeUnwatched>
SeqTreeReadStatus seqtree_read(SeqTree &tree, std::int32_t node_count, ReadByte read_byte, Kept kept = {})
{
    std::int32_t nodes = 0;
    seqtree_detail::set_stored_size(tree, 0);
    for (int first = 1; nodes < node_count; first *= 2) {
        if (first > SEQTREE_MAX_POSITIONS) {
            return SeqTreeReadStatus::too_deep;
        }
        const int last = 2 * first - 1;
        for (int p = first; p <= last; ++p) {
            const int c = read_byte();
            if (c == EOF) {
                return SeqTreeReadStatus::input_ended;
            }
            tree[p] = static_cast<char>(c);
            nodes += seqtree_holds_node(tree, p) ? 1 : 0;
            kept(SeqTreeProgress{p, last, tree[p], nodes});
        }
        seqtree_detail::set_stored_size(tree, last);
    }
    return SeqTreeReadStatus::complete;
}

// Sets the whole tree as a read of these positions would store it: size
// must be whole levels (0, 1, 3, ... 63). Every position after them is
// empty. False, with the tree left empty, for any other size.
bool seqtree_set(SeqTree &tree, const char *positions, int size);

// Sets a tree of levels whole levels, every position of them empty.
void seqtree_set_empty(SeqTree &tree, int levels);

// The byte a stored position is printed as: '*' for an empty one.
inline constexpr char EMPTY_PRINTED = '*';

inline char seqtree_printed_byte(const SeqTree &tree, int p)
{
    return seqtree_holds_node(tree, p) ? tree[p] : EMPTY_PRINTED;
}

// The stored levels as they are printed, one line each: print_level(first,
// last) for each level in turn, whose positions, each printed as
// seqtree_printed_byte says, the line end follows.
template <typename PrintLevel> void seqtree_for_each_level(const SeqTree &tree, PrintLevel print_level)
{
    const int size = seqtree_stored_size(tree);
    for (int first = 1; first <= size; first *= 2) {
        print_level(first, 2 * first - 1);
    }
}

// The stored levels as text. Six levels take 63 positions and 6 line ends
// at most.
inline constexpr std::size_t SEQTREE_TEXT_CAPACITY = SEQTREE_MAX_POSITIONS + SEQTREE_MAX_LEVELS;
using SeqTreeText = std::array<char, SEQTREE_TEXT_CAPACITY>;

// Formats the stored levels into text and returns the number of its bytes.
std::size_t seqtree_format(const SeqTree &tree, SeqTreeText &text);

// The first position in level order, from first on, holding value; 0 when
// none does.
int seqtree_position_of(const SeqTree &tree, char value, int first = 1);

// Where a value was found: the first position in level order holding it and
// that position's level (root = 1); 0 and -1 when none does.
struct SeqTreeFound {
    int position;
    std::int32_t level;
};

SeqTreeFound seqtree_find(const SeqTree &tree, char value);

// The level on which a position lies: 1 for position 1, 2 for 2 and 3, ...
std::int32_t seqtree_level_of_position(int position);

// The first and the last position of a level: 2^(level-1) and 2^level - 1.
int seqtree_level_first(int level);
int seqtree_level_last(int level);
