#include "views/tree_printing.h"

#include "gbk.h"
#include "wording/typed_bytes.h"

namespace {

// Which positions begin a two-byte character, framed in level order as the
// bytes were typed. Element 0 stands for the byte before the root, which may
// be the first half of a character whose second half is the root.
void find_characters(const SeqTree &tree, char before_root, bool (&starts)[SEQTREE_CAPACITY])
{
    const int size = seqtree_stored_size(tree);
    int p = 1;
    if (size > 0) {
        const char first_pair[2] = {before_root, tree[1]};
        starts[0] = gbk_pair_at(first_pair, 2).kind != GbkPairKind::none;
        p = starts[0] ? 2 : 1;
    }
    while (p <= size) {
        const auto left = static_cast<std::size_t>(size - p) + 1;
        starts[p] = gbk_pair_at(&tree[p], left).kind != GbkPairKind::none;
        p += starts[p] ? 2 : 1;
    }
}

}  // namespace

void print_tree(Output &out, const SeqTree &tree, char before_root)
{
    bool starts[SEQTREE_CAPACITY] = {};
    if (!shows_bytes_alone(out)) {
        find_characters(tree, before_root, starts);
    }
    seqtree_for_each_level(tree, [&](int first, int last) {
        for (int p = first; p <= last; ++p) {
            if (p < last && starts[p]) {
                write_text(out, &tree[p], 2);
                ++p;
            } else if ((starts[p] || starts[p - 1]) && !stands_in_on(out, tree[p])) {
                write_stray_bytes(out, &tree[p], 1);
            } else {
                write_typed_byte(out, seqtree_printed_byte(tree, p));
            }
        }
        write_text(out, "\n", 1);
    });
}
