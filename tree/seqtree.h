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

// How the store takes the next byte of its caller's source, or EOF.
using SeqTreeByteReader = int (*)(void *source);

// Where the reading stands after a byte was kept: its position, the last
// position of its level, the byte, and the node counter with it.
struct SeqTreeProgress {
    int position;
    int level_last;
    char byte;
    std::int32_t nodes;
};

// Told of each byte as the store keeps it, so that a caller can follow the
// reading.
struct SeqTreeWatcher {
    void (*stored)(void *context, const SeqTreeProgress &progress);
    void *context;
};

// Reads whole levels of single bytes until node_count nodes (bytes other than
// EMPTY_MARK) have arrived. The stored size always covers whole levels that
// were read completely, so a failed read leaves no undefined content in it.
SeqTreeReadStatus seqtree_read(SeqTree &tree, std::int32_t node_count, void *source, SeqTreeByteReader read,
                               const SeqTreeWatcher *watcher = nullptr);

// The same from a C stream, standard input unless another is given.
SeqTreeReadStatus seqtree_read(SeqTree &tree, std::int32_t node_count, std::FILE *in = stdin);

// The stored levels as text: one line per level, '*' standing for an empty
// position. Six levels take 63 positions and 6 line ends at most.
inline constexpr std::size_t SEQTREE_TEXT_CAPACITY = SEQTREE_MAX_POSITIONS + SEQTREE_MAX_LEVELS;
using SeqTreeText = std::array<char, SEQTREE_TEXT_CAPACITY>;

// Formats the stored levels into text and returns the number of its bytes.
std::size_t seqtree_format(const SeqTree &tree, SeqTreeText &text);

// Writes the stored levels as seqtree_format formats them; a failed write is
// left in the stream's error flag for the caller.
void seqtree_print(const SeqTree &tree, std::FILE *out = stdout);

// The first position in level order, from first on, holding value; 0 when
// none does.
int seqtree_position_of(const SeqTree &tree, char value, int first = 1);

// The level (root = 1) of the first position in level order holding value,
// or -1 when none does.
std::int32_t seqtree_level_of(const SeqTree &tree, char value);

// The level on which a position lies: 1 for position 1, 2 for 2 and 3, ...
std::int32_t seqtree_level_of_position(int position);

// The first and the last position of a level: 2^(level-1) and 2^level - 1.
int seqtree_level_first(int level);
int seqtree_level_last(int level);

// The number of positions the last read stored.
int seqtree_stored_size(const SeqTree &tree);
