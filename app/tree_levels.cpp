/*
 * Character pairs are framed over the whole stored sequence first, then the formatted text is
 * written level by level, so a pair cut by a line end is still recognised and its halves go out as
 * stray bytes.
 */
#include "tree_levels.h"

#include "gbk.h"

namespace {

// Which stored positions begin a two-byte character, framed in level order
// as the bytes were typed.
void find_characters(const SeqTree &tree, bool (&starts)[SEQTREE_CAPACITY])
{
    const int size = seqtree_stored_size(tree);
    for (int p = 1; p <= size;) {
        const auto left = static_cast<std::size_t>(size - p) + 1;
        const std::size_t length = gbk_decode(&tree[p], left).length;
        starts[p] = length == 2;
        p += static_cast<int>(length);
    }
}

}  // namespace

void write_levels(Output &out, const SeqTree &tree)
{
    SeqTreeText text;
    const std::size_t length = seqtree_format(tree, text);
    bool starts[SEQTREE_CAPACITY] = {};
    find_characters(tree, starts);
    std::size_t at = 0;
    for (int level_start = 1; at < length; level_start *= 2) {
        const int next_level = 2 * level_start;
        for (int p = level_start; p < next_level; ++p, ++at) {
            if (starts[p] && p + 1 < next_level) {
                write_text(out, &text[at], 2);
                ++p;
                ++at;
            } else if (starts[p] || starts[p - 1]) {
                // A pair at positions 3 and 4 straddles levels 2 and 3: 3 lands here as a start
                // without room, 4 because starts[3] is set. Unsplit pairs skip their second
                // position above.
                write_stray_bytes(out, &text[at], 1);
            } else {
                write_text(out, &text[at], 1);
            }
        }
        write_text(out, &text[at++], 1);  // the level's line end
    }
}
