#pragma once

#include <string>

#include "explain/explanation.h"

// A model of how the dialogue reads its input, written from the reading
// rules alone and apart from the program's store and explanation, so that
// what --explain claims of a run can be checked against the bytes typed.
struct ModelRun {
    bool count_read = false;  // a count of at most 63 and the byte after it arrived
    bool answered = false;    // the count, the tree, the byte after it and the value all arrived
    long long count = 0;
    char after_count = 0;
    std::string count_line;  // a count not a number: from where a digit was wanted, up to 16 bytes, no line end
    std::string tree;        // the positions taken, a level cut short included: tree[0] is position 1
    char after_tree = 0;
    char value = 0;          // the last value answered
    int after_value = -1;    // the byte after it, or -1 at the end of input
    char first_value = 0;    // the value read after the tree
    std::string value_line;  // what followed the first value, up to its line end and with it
    int value_number = 0;    // 1 for the first value; with --repeat, each line's first byte after it counts on
};

// With repeat, each line after the first value's, up to an empty one or the
// end of input, asks another value of the same tree: its first byte.
ModelRun model_read(const std::string &bytes, bool repeat = false);

// At the hold, V: another value asked of the same tree, typed on a line of
// its own (not empty).
void model_ask_again(ModelRun &run, const std::string &line);

// Whether the claim holds for the run; why not when it does not.
bool claim_holds(const ModelRun &run, const Claim &claim, std::string &why);

// How many findings the model knows, each by a row of its own.
int findings_known();

// What the word at a wait after a line end says, by the reading rules: the
// line end stored at position, the nodes read so far with it, the count.
struct ModelWait {
    enum Kind { none, level_begun, in_level, level_done, tree_done };
    Kind kind;       ///< what the word says
    int level;       ///< the level of position
    int wanted;      ///< in a level: the positions it still wants
    int next_level;  ///< at a level's end: the level read next
    int next_first;  ///< at a level's end: that level's first position
};
ModelWait model_wait(int position, int nodes, int count);
