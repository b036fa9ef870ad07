#pragma once

#include <cstdio>

#include "errors.h"

// What follows the result line.
enum class TreeView {
    none,
    levels,   // the stored levels as seqtree_print writes them (--print-tree)
    drawing,  // the array and the tree drawn, the answer marked (--draw-tree)
};

// Leads one query: asks for the node count, the tree in level order and a
// value, and writes the level of the value, then the view of the store.
// Nothing goes to out after an input error; the caller reports it.
RunResult run_level_query(std::FILE *in = stdin, std::FILE *out = stdout, TreeView view = TreeView::none);
