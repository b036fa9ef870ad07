#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "cli/status.h"
#include "console.h"
#include "seqtree.h"

// --practice: a round of exercises on the sequential storage. Each draws a
// tree, asks for its full binary tree in level order, then asks one question
// on it (a node's level or position, a position's parent or child), and
// tells what was wrong and why.

inline constexpr int PRACTICE_EXERCISES = 5;

// The round's own generator, SplitMix64: the same numbers from the same seed
// on every platform and build, so that a class can share a set.
struct PracticeRandom {
    std::uint64_t state;
};

// A number below bound (at least 1).
std::uint32_t random_below(PracticeRandom &random, std::uint32_t bound);

// A kind of question on an exercise's tree: a row of the questions' table.
struct Question;

// A tree of 3 to 10 nodes with distinct capital letters, 2 to 4 levels,
// stored as the dialogue stores one, and the question on it.
struct Exercise {
    SeqTree tree;
    int levels;
    int nodes;
    const Question *question;
    int asked;  // the position the question is about
};

Exercise make_exercise(PracticeRandom &random);

// The kind of the exercise's question by its name: "level", "position",
// "parent", "left_child" or "right_child".
const char *question_name(const Exercise &exercise);

// The answer to the exercise's question: a level or a position.
int question_answer(const Exercise &exercise);

// What a typed full binary tree most likely got wrong.
enum class Slip {
    none,            // nothing recognisable
    separator,       // blanks, commas or the like between the nodes
    trailing_zeros,  // the last level's trailing empty positions left out
    nodes_only,      // the nodes without the empty positions' 0s
    order,           // the right characters in another order
    letter_case,     // a letter in the other case
};

struct TreeVerdict {
    int first_wrong;  // the first position that differs; 0 when the answer is right
    Slip slip;
};

TreeVerdict judge_tree(const SeqTree &tree, const char *typed, std::size_t size);

// Leads a round read from in and written to out, with the set that seed
// makes; Enter alone or the end of input ends it early.
RunResult run_practice(ByteSource &in, std::FILE *out, std::uint32_t seed);
