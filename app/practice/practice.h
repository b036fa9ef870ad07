#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "console.h"
#include "record/status.h"
#include "seqtree.h"

// --practice: a round of exercises on the sequential storage. Each draws a
// tree, asks for its full binary tree in level order, then asks one question
// on it (a node's level, position or index, a position's parent, child or
// node, a level's positions), and tells what was wrong and why.

inline constexpr int PRACTICE_EXERCISES = 5;

// From a first lesson's small trees (1) to an exam's deep ones (3).
inline constexpr int PRACTICE_EASIEST = 1;
inline constexpr int PRACTICE_HARDEST = 3;
inline constexpr int PRACTICE_DEFAULT_DIFFICULTY = 2;

// A range of seeds with --sheet gives a class one sheet each, up to this
// many.
inline constexpr std::uint32_t PRACTICE_SHEETS_AT_MOST = 100;

// The round's own generator, SplitMix64: the same numbers from the same seed
// on every platform and build, so that a class can share a set.
struct PracticeRandom {
    std::uint64_t state;
};

// A number below bound (at least 1).
std::uint32_t random_below(PracticeRandom &random, std::uint32_t bound);

// A kind of question on an exercise's tree: a row of the questions' table.
struct Question;

// A tree of distinct capital letters, as many levels and nodes as its
// difficulty gives, stored as the dialogue stores one, and the question on
// it.
struct Exercise {
    SeqTree tree;
    int levels;
    int nodes;
    const Question *question;
    int asked;  // the position the question is about, or the level for a level's question
    // An array of three levels that a question shows, and the position of
    // its node whose parent position is empty (0 when every node has one).
    char array[8];
};

// A round's exercises, drawn from its seed under the set's rules: at most
// one tree of 2 levels, enough with an empty position before the last node,
// no two of one shape, no question twice, at most one question on the root.
struct PracticeSet {
    Exercise exercises[PRACTICE_EXERCISES];
};

PracticeSet make_set(std::uint32_t seed, int difficulty);

// Whether the tree has an empty position before its last node in level order.
bool has_inner_empty(const SeqTree &tree);

// Whether the question is asked of the root or answered by it.
bool asks_about_root(const Exercise &exercise);

// The kind of the exercise's question by its name in QUESTIONS, as the
// model names it.
const char *question_name(const Exercise &exercise);

// The answer to the exercise's question: a number, or the byte of a node.
int question_answer(const Exercise &exercise);

// What a typed full binary tree got wrong: the first position that differs
// (0 when the answer is right) and the likely mistake's name, "" when none
// is recognised.
struct TreeVerdict {
    int first_wrong;
    const char *slip;
};

TreeVerdict judge_tree(const SeqTree &tree, const char *typed, std::size_t size);

// The known wrong rule a typed answer to the question followed, by its
// name; "" when the answer is right or follows none known.
const char *question_mistake(const Exercise &exercise, const char *typed, std::size_t size);

// Leads a round read from in and written to out, with the set that seed
// and difficulty make; the stop word or the end of input ends it early.
RunResult run_practice(ByteSource &in, std::FILE *out, std::uint32_t seed,
                       int difficulty = PRACTICE_DEFAULT_DIFFICULTY);

// A round of practice read from the console and written to out, what was
// typed before it set aside.
RunResult practice_at_console(std::FILE *out, std::uint32_t seed, int difficulty = PRACTICE_DEFAULT_DIFFICULTY);

// A set from the clock, of four digits, easy to type again with --seed.
std::uint32_t seed_from_clock();
