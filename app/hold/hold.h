#pragma once

#include "record/query_record.h"

// How the hold ended: the window is to close, or the dialogue to be led
// again from its first prompt.
enum class HoldEnd { close, again };

// A window of the program's own closes the moment the program ends: after
// a run there, the answer or the message stays on screen until Enter, and
// the keys the run offers (views.h) show its views, ask the same tree for
// another value, which run then records, or lead the dialogue again. A view
// just shown is offered again after another key. Ctrl-C there ends the program
// with exit_status, the run's own.
HoldEnd hold_window(int exit_status, QueryRecord &run);
