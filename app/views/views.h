#pragma once

#include "console.h"
#include "record/query_record.h"

// The store shown after a run: its levels printed (--print-tree), or the
// array and the tree drawn with the value found marked (--draw-tree).
void write_printing(Output &out, const QueryRecord &run);
void write_drawing(Output &out, const QueryRecord &run);
