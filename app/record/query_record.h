#pragma once

#include <cstdint>

#include "record/status.h"
#include "seqtree.h"

// What one run of the dialogue read and answered, which the views after the
// answer show and the explanation of a failed run tells.
struct QueryRecord {
    std::int32_t node_count;
    char after_count;  // the byte thrown away after the count; for a count not an integer, the byte in its place
    // For a count not an integer: what arrived after that byte, as far as its
    // line end (the first bytes of it): looked at, never taken.
    char count_line[15];
    int count_line_length;
    SeqTree tree;
    int positions_read;       // the positions the store took, a level that input cut short included
    std::int32_t nodes_read;  // the store's node counter after them
    bool after_tree_read;
    char after_tree;  // the byte thrown away after the tree
    char value;
    char first_value;  // the value read after the tree, from the tree's line's stream
    int value_number;  // 1 for that value; with --repeat or V, each value asked again at its own prompt counts on
    int after_value;   // the byte typed after the value when it arrived with it, else EOF: looked at, never taken
    char
        value_line[SEQTREE_MAX_POSITIONS + 1];  // what arrived after the first value, as far as its line end: looked at
    int value_line_length;                      // how many bytes of it arrived
    std::int32_t level;
    int found;               // the first position holding the value, 0 for none
    RunStatus ending;        // ok, or where the run failed
    bool count_read;         // the count and the byte after it were read
    bool asked;              // the dialogue ran: its first prompt was written
    int first_line_end;      // the position of the tree's first line end, 0 for none
    bool typed_at_terminal;  // read from a terminal or console, which gives its bytes as GBK whatever is typed
    // With --repeat, what was thrown away after the value up to its line end
    // (the first bytes of it, and how many), before the next value.
    char thrown[8];
    std::uint64_t thrown_count;  // 64 bits: a line may run past 2 GB
};

// Whether the run refused its count for what it is: not an integer, or more
// nodes than the store holds.
inline bool count_refused(const QueryRecord &run)
{
    return run.ending == RunStatus::count_not_integer || run.ending == RunStatus::count_too_large;
}

// Whether the run answered: its count read, the dialogue came to the end.
inline bool run_answered(const QueryRecord &run)
{
    return run.ending == RunStatus::ok && run.count_read;
}

// Whether the run failed in the tree or the value, once its count was read.
inline bool failed_after_count(const QueryRecord &run)
{
    const bool failed_in_tree = run.ending == RunStatus::tree_ended || run.ending == RunStatus::tree_too_deep ||
                                run.ending == RunStatus::value_ended;
    return run.count_read && failed_in_tree;
}
