#pragma once

#include <cstdio>

#include "console.h"
#include "cli/errors.h"
#include "dialogue/query_record.h"

// What follows the result line.
enum class TreeView {
    none,
    printing,  // --print-tree: the stored levels, a line each (print_tree)
    drawing,   // --draw-tree: the array and the tree drawn, the answer marked (draw_tree)
};

// What follows the result line: the explanation of the run (--explain),
// then a view of the store.
struct QueryViews {
    TreeView tree = TreeView::none;
    bool explain = false;
    bool lesson = false;  // alone on its console: the word while a level waits, as with --explain
};

// Leads one query: asks for the node count, the tree in level order and a
// value, and writes the level of the value, then the views asked for.
// Nothing goes to out after an input error; the caller reports it, and with
// --explain may then tell how the run failed from the record, when given.
RunResult run_level_query(ByteSource &in, std::FILE *out = stdout, QueryViews views = {},
                          QueryRecord *record = nullptr);

// After the message of a run that failed once its count was read: what was
// read and why it was not enough. Writes nothing for any other run; false
// when the output was lost.
bool explain_failed_run(std::FILE *out, const QueryRecord &run);

// The views a person can still ask for once the run is over, by their
// keys: 'E' the explanation of the run, answered or failed once its count
// was read; 'D' the drawing, after an answer.
struct LaterViews {
    char keys[3];
};
LaterViews later_views(const QueryRecord &run);

// Writes the view of a key of later_views; false when the output was lost.
bool write_later_view(std::FILE *out, const QueryRecord &run, char key);
