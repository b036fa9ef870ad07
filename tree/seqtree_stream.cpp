#include "seqtree.h"

// The store read from a C stream, in a file of its own so that a caller
// with a reader of its own links none of the C library's stream reading.

SeqTreeReadStatus seqtree_read(SeqTree &tree, std::int32_t node_count, std::FILE *in)
{
    return seqtree_read(tree, node_count, [in] { return std::getc(in); });
}
