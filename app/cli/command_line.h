#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "dialogue/dialogue.h"
#include "practice/practice.h"
#include "practice/sheet.h"
#include "record/status.h"

// What the arguments ask for, each option a row of one of two tables: the
// views that follow the answer, and the command line's own. With none, the
// program leads the dialogue; --explain and one view of the store may be
// given together, in any order, and with --repeat. --practice takes no view
// and no --repeat; --seed, --difficulty and --sheet go with it alone.
enum class Action {
    query,        // the dialogue, then the view of the store asked for
    practice,     // a round of exercises
    help,         // what the program does and its options
    version,      // the program's name and version
    usage_error,  // anything else: nothing is read, the problem is told
};

struct Command {
    Action action = Action::query;
    QueryViews views;                   // after the dialogue's answer
    RunStatus problem = RunStatus::ok;  // what is wrong with the arguments
    const char *argument = nullptr;     // the argument it names
    int argument_index = 0;             // and its place on the command line
    bool repeat = false;                // --repeat: another value after each answer
    bool hold = false;                  // --hold: the window held at the end, as after a double-click
    bool seeded = false;                // --seed N was given: the round's set is N's
    std::uint32_t seed = 0;
    std::uint32_t last_seed = 0;                   // of a range of seeds, one sheet each; seed when there is one
    int difficulty = PRACTICE_DEFAULT_DIFFICULTY;  // --difficulty D
    bool sheet = false;                            // --sheet: the set as a worksheet, not a round
    SheetPages pages = SheetPages::both;           // --pages P: which pages each sheet has
    bool explain_failure = false;                  // --explain: a failed run's message is followed by how it failed
    bool lang_given = false;                       // --lang en|zh: the language chosen, whatever the terminal's
    Language language = Language::chinese;
};

Command command_from_arguments(int argc, const char *const *argv);

// The views that these options choose, as the command line sets them.
QueryViews views_of(std::initializer_list<const char *> options);

// Write to stream in the form its reader sees; false when the output was
// lost.
bool write_help(std::FILE *stream);
bool write_version(std::FILE *stream);
