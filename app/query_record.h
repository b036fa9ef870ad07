#pragma once

#include <cstdint>

#include "seqtree.h"

// What one run of the dialogue read and answered, which the views after the
// answer show.
struct QueryRecord {
    std::int32_t node_count;
    char after_count;  // the byte thrown away after the count
    SeqTree tree;
    char after_tree;  // the byte thrown away after the tree
    char value;
    std::int32_t level;
};
