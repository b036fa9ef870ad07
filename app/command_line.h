#pragma once

#include <cstdio>

// What the arguments ask for. With none, the program leads the dialogue.
enum class Command {
    query,             // the dialogue
    query_print_tree,  // the dialogue, then the stored levels
    query_draw_tree,   // the dialogue, then the array and the tree drawn
    help,              // what the program does and its options
    version,           // the program's name and version
    usage_error,       // anything else: nothing is read
};

Command command_from_arguments(int argc, const char *const *argv);

// Write to out in the form its reader sees; false when the output was lost.
bool write_help(std::FILE *out);
bool write_version(std::FILE *out);

// One line on err: the arguments were not understood, and the usage.
void report_usage_error(std::FILE *err);
