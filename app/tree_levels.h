#pragma once

#include "console.h"
#include "seqtree.h"

// The stored levels as seqtree_format lays them out, for --print-tree: each
// level's positions, then a line end. On a translating terminal a character
// shows only where both its bytes lie on one line; a half whose other half
// lies on another line shows as no character. Pipes get the bytes.
void write_levels(Output &out, const SeqTree &tree);
