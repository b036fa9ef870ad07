#include "seqtree.h"

namespace {

void set_stored_size(SeqTree &tree, int size)
{
    // Element 0 is a signed 8-bit count; 63 is the largest size ever stored.
    tree[0] = static_cast<char>(static_cast<signed char>(size));
}

}  // namespace

int seqtree_stored_size(const SeqTree &tree)
{
    return static_cast<signed char>(tree[0]);
}

SeqTreeReadStatus seqtree_read(SeqTree &tree, std::int32_t node_count, void *source, SeqTreeByteReader read,
                               const SeqTreeWatcher *watcher)
{
    std::int32_t nodes = 0;
    int level_start = 1;
    set_stored_size(tree, 0);
    while (nodes < node_count) {
        if (level_start > SEQTREE_MAX_POSITIONS) {
            return SeqTreeReadStatus::too_deep;
        }
        for (int p = level_start; p < 2 * level_start; ++p) {
            const int c = read(source);
            if (c == EOF) {
                return SeqTreeReadStatus::input_ended;
            }
            tree[p] = static_cast<char>(c);
            if (seqtree_holds_node(tree, p)) {
                ++nodes;
            }
            if (watcher != nullptr) {
                watcher->stored(watcher->context, {p, 2 * level_start - 1, tree[p], nodes});
            }
        }
        level_start *= 2;
        set_stored_size(tree, level_start - 1);
    }
    return SeqTreeReadStatus::complete;
}

std::size_t seqtree_format(const SeqTree &tree, SeqTreeText &text)
{
    const int size = seqtree_stored_size(tree);
    std::size_t length = 0;
    for (int level_start = 1; 2 * level_start - 1 <= size; level_start *= 2) {
        for (int p = level_start; p < 2 * level_start; ++p) {
            text[length++] = tree[p] == EMPTY_MARK ? '*' : tree[p];
        }
        text[length++] = '\n';
    }
    return length;
}

void seqtree_print(const SeqTree &tree, std::FILE *out)
{
    SeqTreeText text;
    (void)std::fwrite(text.data(), 1, seqtree_format(tree, text), out);
}

int seqtree_position_of(const SeqTree &tree, char value, int first)
{
    const int size = seqtree_stored_size(tree);
    for (int p = first; p <= size; ++p) {
        if (tree[p] == value) {
            return p;
        }
    }
    return 0;
}

std::int32_t seqtree_level_of_position(int position)
{
    std::int32_t level = 0;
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

std::int32_t seqtree_level_of(const SeqTree &tree, char value)
{
    const int position = seqtree_position_of(tree, value);
    return position == 0 ? -1 : seqtree_level_of_position(position);
}
