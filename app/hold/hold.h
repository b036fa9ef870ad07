#pragma once

#include <cstdio>

#include "console.h"
#include "record/query_record.h"

// How the hold ended: the window is to close, or the dialogue to be led
// again from its first prompt.
enum class HoldEnd { close, again };

// Where the hold reads and writes: the program's console, or a test's.
struct HoldConsole {
    std::FILE *out;                                           ///< the hold's lines, its views and answers
    char (*wait_for_key)(const char *keys, int exit_status);  ///< the key pressed among keys, or '\n' for Enter
    ByteSource *(*input)();                                   ///< what is typed after a key; nullptr when lost
    bool (*skip_enter_after_key)();                           ///< takes an Enter pressed right after the key
};

// A window of the program's own closes the moment the program ends: after
// a run there, the answer or the message stays on screen until Enter, and
// the keys the run offers (follow_ups.h) show its views, ask the same tree
// for another value, which run then records, play a round of practice, or
// lead the dialogue again. A view just shown is offered again after
// another key. An Enter pressed right after a key, as students press one
// after every key, closes nothing and answers nothing. Ctrl-C there ends
// the program with exit_status, the run's own.
HoldEnd hold_window(int exit_status, QueryRecord &run, const HoldConsole &console);
