/*
 * Adapts the store's reader and formatter to C streams.
 */
#include "seqtree_stdio.h"

SeqTreeReadStatus seqtree_read(SeqTree &tree, std::int32_t node_count, std::FILE *in)
{
    return seqtree_read(tree, node_count, [in] { return std::getc(in); });
}

void seqtree_print(const SeqTree &tree, std::FILE *out)
{
    // The returned length, not a terminator, bounds the write.
    SeqTreeText text;
    (void)std::fwrite(text.data(), 1, seqtree_format(tree, text), out);
}
