#pragma once

#include <cstdio>

// How a run ended: done, or the one thing that was wrong, each thing with a
// message of its own.
enum class RunStatus {
    ok,                  // the result line, the help or the version was written
    count_ended,         // input ended before the count and the byte after it
    count_not_integer,   // the count does not start with a decimal integer
    count_out_of_range,  // the count lies outside the signed 32-bit range
    count_too_large,     // more nodes than six levels can hold
    tree_ended,          // input ended inside the tree
    tree_too_deep,       // the tree would need a seventh level
    value_ended,         // input ended before the line end or the value
    read_failed,         // the input could not be read
    write_failed,        // the output could not be written
    usage_error,         // the arguments were not understood
};

// A run's end, and the system's reason when the input or the output failed
// (an errno value, 0 for none).
struct RunResult {
    RunStatus status;
    int reason;
};

// The one way errors go out: one line on err, on a line of its own, in the
// form err shows: "level_query: ", the message, and for a failed read the
// system's reason.
void report_error(const RunResult &result, std::FILE *err = stderr);
