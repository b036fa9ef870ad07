#pragma once

#include <cstdio>

#include "console.h"
#include "explain/explanation.h"
#include "record/query_record.h"

// What may follow a run at the double-click hold, a key each, one table in
// follow_ups.cpp: a view of the run, another value, the dialogue again or a
// round of practice. The rows' order is the order of the hold's keys.

// What the hold does at a key: shows its view (offered again after another
// key), asks for another value, leads the dialogue again, or plays a round
// of practice (a new set each time, so offered again at once).
enum class HoldStep : char { show, another_value, again, round };

// The keys a run offers at the hold, in the rows' order, NUL-terminated:
// after an answer all of them; after a run that failed once its count was
// read, or that refused its count, the explanation; after any run of the
// dialogue the dialogue again; and a round of practice always.
inline constexpr int HOLD_KEY_COUNT = 5;
struct HoldKeys {
    char keys[HOLD_KEY_COUNT + 1];
};
HoldKeys hold_keys_of(const QueryRecord &run);

// What the hold says a key does.
const char *hold_offer_of(char key);

// What the hold does at a key.
HoldStep hold_step_of(char key);

// What the hold's first line says of the likely cause the explanation of
// an answered run names: none; the answer probably not the one meant; the
// answer right though the tree has a mistake (one mark typed for each 0,
// which moves no node); or a slip in the value alone, which V mends.
enum class CauseLine : char { none, answer, tree, value };

// Findings in the value alone, the tree read as meant: those of Finding
// from value_line_end to value_more.
inline bool in_the_value(Finding finding)
{
    return finding >= Finding::value_line_end && finding <= Finding::value_more;
}

inline CauseLine cause_line_of(const QueryRecord &run)
{
    const Diagnosis diagnosis = run_answered(run) ? diagnose(run) : Diagnosis{};
    if (!diagnosis.has_cause) {
        return CauseLine::none;
    }
    const Claim &cause = diagnosis.claims[0];
    if (in_the_value(cause.finding)) {
        return CauseLine::value;
    }
    // A one-byte mark for each 0 moves no node: a value other than the mark,
    // found at its own prompt, lies where it was meant to.
    const bool nothing_moved = cause.finding == Finding::other_mark && cause.positions == 1;
    const bool found_as_meant = run.found != 0 && run.value != cause.byte && !cause.value_from_line;
    return nothing_moved && found_as_meant ? CauseLine::tree : CauseLine::answer;
}

// What a key at the hold writes, on a line of its own: its view; false when
// the output was lost. A key that reads on (another value, the dialogue
// again, a round) writes nothing here.
bool write_follow_up(std::FILE *out, const QueryRecord &run, char key);

// After the message of a failed run: the explanation of how it failed,
// when the run read its count; true when nothing was lost.
bool explain_failed_run(std::FILE *out, const QueryRecord &run);

// The help's lines on the double-click hold: what each key does, in the
// rows' order, as many to a line as fit, then Enter.
void write_hold_help(Output &out);
