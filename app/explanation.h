#pragma once

#include "console.h"
#include "query_record.h"

// --explain: after the answer, how the run went, for a learner: the count
// and the byte thrown away after it, each level as it was read with the
// node counter after it, the byte thrown away after the tree, the value,
// the search level by level, and a note for each thing that is probably not
// what was meant. Every byte shows as --draw-tree shows it.
void explain_run(Output &out, const QueryRecord &run);

// The word while a level waits at a terminal: which level is being read and
// how many positions it still needs, on a line of its own.
void explain_waiting_level(Output &out, int position, int level_last);
