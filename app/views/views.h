#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "practice/practice.h"
#include "record/query_record.h"
#include "record/status.h"

// What may follow a run of the dialogue, one row each in views.cpp: a view
// of the run, another value, the dialogue again or a round of practice;
// its option, its key at the double-click hold, when the hold offers it and
// what it does. The rows' order is the order the views follow the answer,
// the order of the hold's keys and of the help's options.
enum class FollowUp : char {
    explanation,    // --explain, E: how the run was read, or how it failed
    printing,       // --print-tree: the stored levels, a line each
    drawing,        // --draw-tree, D: the array and the tree drawn, the answer marked
    another_value,  // V: another value asked of the same tree
    again,          // R: the dialogue again, from its first prompt
    practice,       // P: a round of exercises (--practice is a mode of its own)
};
constexpr int FOLLOW_UP_COUNT = static_cast<int>(FollowUp::practice) + 1;

// The views the command line chose to follow the answer.
struct QueryViews {
    bool chosen[FOLLOW_UP_COUNT] = {};
};

// The views of the list, each chosen.
QueryViews views_of(const FollowUp *list, int count);
template <int N> QueryViews views_of(const FollowUp (&list)[N])
{
    return views_of(list, N);
}

bool is_chosen(const QueryViews &views, FollowUp view);

// The view whose option is option, or false.
bool view_of_option(const char *option, FollowUp &view);

// The option of a view, nullptr for one the command line does not choose.
const char *option_of(FollowUp view);

// Whether a view shows the store: a run shows at most one of those.
bool shows_the_store(FollowUp view);

// The views' help, each option's in the rows' order.
void write_views_help(Output &out);

// A line filled phrase by phrase, as the help's and the hold's lines of
// keys are: at most width columns (a GBK text's bytes are its columns, a
// pair taking two as a Chinese character does), each line begun by indent.
struct PhraseLine {
    std::size_t width = 0;
    const char *indent = "";
    std::size_t used = 0;  // the columns taken so far
};

// One phrase on the line, or on a new one when it would pass the width.
void write_phrase(Output &out, const char *phrase, PhraseLine &line);

// The help's lines on the double-click hold: what each key does, in the
// rows' order, as many to a line as fit, then Enter.
void write_hold_help(Output &out);

// After the answer: each chosen view in the rows' order.
void write_chosen_views(Output &out, const QueryRecord &run, const QueryViews &views);

// The views a run offers at the hold, by their keys in the rows' order,
// NUL-terminated: after an answer all of them, after a run that failed
// once its count was read the explanation, after any run of the dialogue
// the dialogue again, and a round of practice always.
struct HoldKeys {
    char keys[FOLLOW_UP_COUNT + 1];
};
HoldKeys hold_keys_of(const QueryRecord &run);

// What the hold says a key does.
const char *hold_offer_of(char key);

// What the hold does at a key: shows its view (offered again after another
// key), asks for another value, leads the dialogue again, or plays a round
// of practice (a new set each time, so offered again at once).
enum class HoldStep : char { show, another_value, again, round };
HoldStep hold_step_of(char key);

// Whether the explanation of an answered run names a likely cause of a
// surprise, of which the hold tells first.
bool explanation_has_cause(const QueryRecord &run);

// What a key at the hold writes, on a line of its own: its view, or a round
// of practice; false when the output was lost or the round could not be
// played.
bool write_follow_up(std::FILE *out, const QueryRecord &run, char key);

// After the message of a failed run: the explanation of how it failed,
// when the run read its count; true when nothing was lost.
bool explain_failed_run(std::FILE *out, const QueryRecord &run);

// A round of practice read from the console and written to out, what was
// typed before it set aside.
RunResult practice_at_console(std::FILE *out, std::uint32_t seed, int difficulty = PRACTICE_DEFAULT_DIFFICULTY);

// A set from the clock, of four digits, easy to type again with --seed.
std::uint32_t seed_from_clock();
