#pragma once

#include <cstdio>

// How a run ended: done, or the one thing that was wrong, each thing with a
// message of its own.
enum class RunStatus {
    ok,                     // the result line, the help or the version was written
    count_ended,            // input ended before the count and the byte after it
    count_not_integer,      // the count does not start with a decimal integer
    count_byte_order_mark,  // the input starts with a byte-order mark, not the count
    count_out_of_range,     // the count lies outside the signed 32-bit range
    count_too_large,        // more nodes than six levels can hold
    tree_ended,             // input ended inside the tree
    tree_too_deep,          // the tree would need a seventh level
    value_ended,            // input ended before the line end or the value
    read_failed,            // the input could not be read
    write_failed,           // the output could not be written
    unknown_argument,       // an argument the program does not know
    two_views,              // --print-tree and --draw-tree together
    not_alone,              // --help or --version with another argument
    repeated_argument,      // an option given twice
};

// Whether the arguments were not understood: the program reads nothing.
bool is_usage_error(RunStatus status);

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
