#pragma once

#include "console.h"
#include "seqtree.h"

// Draws the store for a student, after the answer: the array, each stored
// position's number above its content, then the tree top-down, each node
// under its parent; the first position that holds value is marked in both
// with '^', and a last line names it.
void draw_tree(Output &out, const SeqTree &tree, char value);

// The tree alone, as draw_tree draws it under its heading, nothing marked.
void draw_tree_picture(Output &out, const SeqTree &tree);
