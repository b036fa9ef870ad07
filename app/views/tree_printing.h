#pragma once

#include "console.h"
#include "seqtree.h"

// The stored levels as the store walks them, for --print-tree: a line each
// (seqtree_for_each_level). The characters are framed as they were typed,
// from before_root, the byte read just before the root. On a terminal that
// pairs bytes (UTF-8 converted, or GBK) a character shows only where both
// its bytes lie on one line; a half whose other half lies elsewhere shows as
// no character (U+FFFD) or, where it would join the byte after it (GBK), as
// its stand-in. A terminal that shows each byte alone (C, Latin-1) gets each
// byte so, 0x80..0x9F as its stand-in; a control byte is one everywhere on
// a terminal. Pipes get the bytes.
void print_tree(Output &out, const SeqTree &tree, char before_root);
