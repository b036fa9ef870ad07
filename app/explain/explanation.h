#pragma once

#include "console.h"
#include "dialogue/query_record.h"

// --explain: after the answer, how the run went, for a learner: first the
// most likely cause of a surprise, then the count and the byte thrown away
// after it, each level as it was read with the node counter after it, the
// byte thrown away after the tree, the value and the search level by level,
// then the notes that the cause does not already explain. Every byte shows
// as --draw-tree shows it.
void explain_run(Output &out, const QueryRecord &run);

// The word at a line end after which the program waits at a terminal: how
// far the tree has come against the count, and what is still wanted.
void explain_waiting(Output &out, const SeqTreeProgress &progress, std::int32_t node_count);

// After the message of a run that failed once its count was read: the count,
// the levels read whole, and what was still missing.
void explain_failure(Output &out, const QueryRecord &run);

// What the explanation finds in a run, each with the facts it states, so
// that they can be checked against the bytes that were typed.
enum class Finding {
    no_tree,           // the count: numbers[0]; bytes: after the tree, the value
    after_count,       // the count, bytes: after the count, the root
    empty_line,        // the tree's line was empty: its line end is the root
    character,         // a two-byte character at numbers[0], numbers[1]; numbers[2] 1 for an ideograph
    separator,         // a separator at numbers[0] (and numbers[1] for a two-byte one, else 0)
    two_lines,         // the first line end at numbers[0], bytes of the next line after it
    count_above,       // levels on the line, their nodes, the count, the level read next, the line end
    level_cut,         // level, the line end, the nodes on the line, the count
    last_zero,         // level, the line end at its last position; bytes: the one thrown away after it
    missing_zeros,     // level, positions missing, the line end
    surplus,           // levels, positions; bytes: after the tree, the value
    orphan,            // position, parent; bytes: the node
    more_nodes,        // nodes read, the count
    value_line_end,    // the value is a line end
    value_case,        // position of the value in the other case; bytes: the value, the stored byte
    value_empty_mark,  // the value 0 found at numbers[0]
    value_lead_byte,   // the value begins a two-byte character; named (numbers[0]) by the next byte, bytes[1]
};

struct Claim {
    Finding finding;
    int numbers[5];
    char bytes[2];
};

// The cause is claims[0], and the notes the rest; a run as meant has none.
struct Diagnosis {
    Claim claims[8];
    int count;
};

Diagnosis diagnose(const QueryRecord &run);
