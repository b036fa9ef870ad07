#pragma once

#include "console.h"
#include "record/query_record.h"

// --explain: after the answer, how the run went, for a learner: first the
// most likely cause of a surprise, then the count and the byte skipped after
// it, each level as it was read with the node counter after it, the byte
// skipped after the tree, the value and the search level by level, then the
// notes that the cause does not already explain. Every byte shows as
// --draw-tree shows it, a stand-in said what it is the first time.
void explain_run(Output &out, const QueryRecord &run);

// --explain after a run: explain_run after an answer, else explain_failure.
void write_explanation(Output &out, const QueryRecord &run);

// The word at a line end after which the program waits at a terminal: how
// far the tree has come against the count, and what is still wanted. At a
// line end that begins a level, what went wrong (the count, when the line
// holds a whole tree of fewer nodes) and how to stop: the keys that end the
// input, and R at a window of the program's own (own_window).
void explain_waiting(Output &out, const SeqTreeProgress &progress, const QueryRecord &run, bool own_window = false);

// After the message of a run that failed once its count was read: the
// cause when one is found in what was read, then the count, the levels read
// whole, and what was still missing.
void explain_failure(Output &out, const QueryRecord &run);

// What the explanation finds in a run, each a row of FINDINGS in
// explanation.cpp. It looks for them in this order, in which one mistake
// explains the next: the first found that may be the cause is the cause.
enum class Finding {
    count_not_number,
    count_too_large,
    utf8_input,
    no_tree,
    after_count,
    empty_line,
    leading_zero,
    brackets,
    character,
    separator,
    other_mark,
    no_zeros,
    two_lines,
    count_above,
    beyond_levels,
    level_cut,
    last_zero,
    missing_zeros,
    zeros_then_end,
    count_below,
    surplus,
    orphan,
    value_line_end,
    value_separator,
    value_case,
    value_empty_mark,
    value_lead_byte,
    value_more,
    more_nodes,
};

// How many findings there are: a run makes each at most once.
inline constexpr int FINDING_COUNT = static_cast<int>(Finding::more_nodes) + 1;

// The facts a finding states, by name, so that each can be checked against
// the bytes that were typed; a finding sets those its sentence names, the
// rest stay 0.
struct Claim {
    Finding finding;
    int count;             // the node count
    int level;             // the level it is about
    int position;          // the position it is about
    int positions;         // how many positions: stored, missing from a level, or taken by one mark
    int nodes;             // how many nodes were read
    int line_nodes;        // how many nodes the tree's line holds
    int line_end;          // the position of the tree's first line end
    int parent;            // the parent of position
    int marks;             // how many times the mark was typed
    bool pair;             // byte and next_byte are one two-byte character
    bool later_value;      // the value was typed at its own prompt after another: not from the tree's line
    bool value_from_line;  // the value was read from the tree's line, not typed at its prompt
    int value_at;          // where the value stands, counted as at is, when value_from_line
    int meant;  // the count a refused first line wrote in another form (full-width digits, a numeral), else -1
    bool count_is_positions;  // the count is how many positions the line held, its 0s counted
    int at;                   // where byte stands among the bytes read after the count: 0 the byte after it,
                              // p position p, then the byte after the tree, the value, the byte after it
    char byte;                // the byte it names
    char next_byte;           // the byte after it
    char half_width;          // the half-width letter or digit that byte and next_byte stand for in full width, else 0
};

// The cause, when there is one, is claims[0], and the notes the rest; a run
// as meant has none. Each finding is made at most once, so every one fits.
struct Diagnosis {
    Claim claims[FINDING_COUNT];
    int count;
    bool has_cause;
};

Diagnosis diagnose(const QueryRecord &run);
