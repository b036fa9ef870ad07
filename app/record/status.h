#pragma once

#include <cstdio>

#include "record/run_statuses.h"

// How a run ended: done, or the one thing that was wrong, each thing with a
// message of its own (run_statuses.h).
enum class RunStatus {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): a row of the table made an enumerator
#define RUN_STATUS_NAME(name, kind, message) name,
    RUN_STATUSES(RUN_STATUS_NAME)
#undef RUN_STATUS_NAME
};

// How many statuses the table has, for the tests that go through them all.
int run_status_count();

// The exit status that tells how a run ended: 0, 1 or 2.
int exit_status_of(RunStatus status);

// The status's name as run_statuses.h writes it, for the tests' tables.
const char *name_of(RunStatus status);

// A run's end; the system's reason when the input or the output failed (an
// errno value, 0 for none); the argument that a usage error names, and its
// place on the command line.
struct RunResult {
    RunStatus status = RunStatus::ok;
    int reason = 0;
    const char *argument = nullptr;
    int argument_index = 0;
};

// The one way errors go out: one line on err, on a line of its own, in the
// form err shows: "level_query: ", the message, and for a failed read the
// system's reason; in the locale's encoding on a pipe or a file.
void report_error(const RunResult &result, std::FILE *err = stderr);
