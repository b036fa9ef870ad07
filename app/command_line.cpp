#include "command_line.h"

#include <cstring>

#include "console.h"
#include "level_query.h"
#include "texts.h"

namespace {

bool write_all(std::FILE *out, const char *gbk)
{
    Output screen = output_to(out);
    write_text(screen, gbk, std::strlen(gbk));
    return finish_output(screen);
}

}  // namespace

Command command_from_arguments(int argc, const char *const *argv)
{
    if (argc <= 1) {
        return Command::query;
    }
    if (argc > 2) {
        return Command::usage_error;
    }
    const char *option = argv[1];
    if (std::strcmp(option, "--print-tree") == 0) {
        return Command::query_print_tree;
    }
    if (std::strcmp(option, "--draw-tree") == 0) {
        return Command::query_draw_tree;
    }
    if (std::strcmp(option, "--help") == 0) {
        return Command::help;
    }
    if (std::strcmp(option, "--version") == 0) {
        return Command::version;
    }
    return Command::usage_error;
}

bool write_help(std::FILE *out)
{
    return write_all(out, HELP_TEXT);
}

bool write_version(std::FILE *out)
{
    return write_all(out, "level_query " LEVEL_QUERY_VERSION "\n");
}

void report_usage_error(std::FILE *err)
{
    report_error(ERROR_USAGE, nullptr, err);
}
