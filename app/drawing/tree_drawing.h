#pragma once

#include "console.h"
#include "seqtree.h"

// A byte's stand-in, right-aligned in a cell of this width, lines up in a
// row of the drawing's array and of the explanation's levels.
inline constexpr int CELL_WIDTH = 3;

// Draws the store for a student, after the answer: the array, each stored
// position's number above its content, then the tree top-down, each node
// under its parent; where the value was found (seqtree_find) is marked in
// both with '^', and a last line names it.
void draw_tree(Output &out, const SeqTree &tree, SeqTreeFound found);

// The tree alone, as draw_tree draws it under its heading, nothing marked.
void draw_tree_picture(Output &out, const SeqTree &tree);
