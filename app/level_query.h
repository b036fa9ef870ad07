#pragma once

#include <cstdio>

// How a run of the dialogue ended: answered, or the one thing that was wrong.
enum class QueryStatus {
    ok,                  // the result line was written
    count_ended,         // input ended before the count and the byte after it
    count_not_integer,   // the count does not start with a decimal integer
    count_out_of_range,  // the count lies outside the signed 32-bit range
    count_too_large,     // more nodes than six levels can hold
    tree_ended,          // input ended inside the tree
    tree_too_deep,       // the tree would need a seventh level
    value_ended,         // input ended before the line end or the value
    read_failed,         // the input could not be read
    write_failed,        // the output could not be written
};

// What follows the result line.
enum class TreeView {
    none,
    levels,   // the stored levels as seqtree_print writes them (--print-tree)
    drawing,  // the array and the tree drawn, the answer marked (--draw-tree)
};

// Leads one query: asks for the node count, the tree in level order and a
// value, and writes the level of the value, then the view of the store.
// Nothing goes to out after an input error; the caller reports it. After
// read_failed, errno still tells why: the dialogue returns at once.
QueryStatus run_level_query(std::FILE *in = stdin, std::FILE *out = stdout, TreeView view = TreeView::none);

// Writes one line to err saying, in the user's terms, what went wrong, on a
// line of its own; for a failed read the system's reason (an errno value,
// 0 for none) follows.
void report_query_error(QueryStatus status, int reason = 0, std::FILE *err = stderr);

// The one way errors go out: "level_query: ", the GBK message, ": " and the
// reason when there is one, on a line of its own, in the form err shows.
void report_error(const char *message, const char *reason, std::FILE *err = stderr);
