#pragma once

#include <cstdio>

#include "console.h"
#include "record/query_record.h"
#include "record/status.h"
#include "seqtree.h"

// What the program's top, which alone knows the other features, adds to the
// dialogue: what is written after each answer, in order, and the word at a
// line end after which the tree still waits at a terminal.
using AnswerView = void (*)(Output &out, const QueryRecord &run);
using WaitWord = void (*)(Output &out, const SeqTreeProgress &progress, const QueryRecord &run, bool own_window);
inline constexpr int ANSWER_VIEWS_AT_MOST = 4;
struct QueryViews {
    AnswerView after_answer[ANSWER_VIEWS_AT_MOST] = {};
    int count = 0;
    WaitWord wait_word = nullptr;  // none: the dialogue says nothing at a wait
};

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
