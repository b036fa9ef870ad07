#pragma once

#include <string>

#include "explain/explanation.h"

// A model of how the dialogue reads its input, written from the reading
// rules alone and apart from the program's store and explanation, so that
// what --explain claims of a run can be checked against the bytes typed.
struct ModelRun {
    bool answered = false;  // the count, the tree, the byte after it and the value all arrived
    long long count = 0;
    char after_count = 0;
    std::string tree;  // the stored positions: tree[0] is position 1
    char after_tree = 0;
    char value = 0;
    int after_value = -1;  // the byte after the value, or -1 at the end of input
};

ModelRun model_read(const std::string &bytes);

// Whether the claim holds for a run that answered; why not when it does not.
bool claim_holds(const ModelRun &run, const Claim &claim, std::string &why);
