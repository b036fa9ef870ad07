#pragma once

#include <cstdio>

#include "cli/status.h"
#include "console.h"
#include "dialogue/query_record.h"
#include "views/views.h"

// Leads one query: asks for the node count, the tree in level order and a
// value, and writes the level of the value, then the views chosen. At a
// terminal, a line end after which the tree still waits gets its word with
// --explain, and also for a student alone at a window of the program's own
// (own_window, as after a double-click). Nothing goes to out after an input
// error; the caller reports it, and may then tell how the run failed from
// the record, when given.
RunResult run_level_query(ByteSource &in, std::FILE *out = stdout, const QueryViews &views = {},
                          QueryRecord *record = nullptr, bool own_window = false);
