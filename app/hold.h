#pragma once

#include "dialogue/query_record.h"

// A window of the program's own closes the moment the program ends: after
// a run there, the answer or the message stays on screen until Enter, and
// the views the run offers (views.h) are shown by their keys, each once.
// Ctrl-C there ends the program with exit_status, the run's own.
void hold_window(int exit_status, const QueryRecord &run);
