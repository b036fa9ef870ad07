#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "record/status.h"

// The dialogue's cases of dialogue_cases.txt, which end_to_end.py reads too.
struct DialogueCase {
    std::string name;
    std::string input;
    int prompts;  // how many prompts are shown
    RunStatus ending;
    char value;  // the answer's
    int level;
    std::string unread;  // what the dialogue leaves in its input
};

std::vector<DialogueCase> read_dialogue_cases(const char *path);

// GoogleTest shows a case by its name.
inline void PrintTo(const DialogueCase &c, std::ostream *os)
{
    *os << c.name;
}
