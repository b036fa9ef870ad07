#pragma once

#include <cstdio>

#include "console.h"
#include "record/query_record.h"
#include "record/status.h"
#include "views/views.h"

// How the dialogue is led, besides the views after the answer.
struct QueryManner {
    bool repeat = false;      // --repeat: another value after each answer, until an empty line
    bool own_window = false;  // a student alone at a window of the program's own, as after a double-click
};

// Leads one query: asks for the node count, the tree in level order and a
// value, and writes the level of the value, then the views chosen; with
// --repeat, asks again for a value after each answer, the rest of each
// value's line thrown away. At a terminal, a line end after which the tree
// still waits gets its word with --explain, and at a window of its own.
// Nothing goes to out after an input error; the caller reports it, and may
// then tell how the run failed from the record, when given.
RunResult run_level_query(ByteSource &in, std::FILE *out = stdout, const QueryViews &views = {},
                          QueryRecord *record = nullptr, const QueryManner &manner = {});

// After an answer, at the hold: asks the same tree for another value and
// answers it as the dialogue does, on a line of its own; false at an empty
// line or the end of input, which leave the record as it was, or when the
// output was lost.
bool answer_another_value(ByteSource &in, std::FILE *out, QueryRecord &run, const QueryViews &views = {});
