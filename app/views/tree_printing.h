#pragma once

#include "console.h"
#include "seqtree.h"

// The stored levels as the store walks them, for --print-tree: a line each
// (seqtree_for_each_level). On a translating
// terminal a character shows only where both its bytes lie on one line; a
// half whose other half lies elsewhere shows as no character, and a control
// byte as its stand-in. Pipes get the bytes. The characters are framed as
// they were typed, from before_root, the byte read just before the root.
void print_tree(Output &out, const SeqTree &tree, char before_root);
