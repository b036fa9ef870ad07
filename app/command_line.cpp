#include "command_line.h"

#include <cstring>

#include "console.h"
#include "texts.h"
#include "version.h"

namespace {

bool write_all(std::FILE *stream, const char *gbk)
{
    Output out = output_to(stream);
    write_string(out, gbk);
    return finish_output(out);
}

}  // namespace

Command command_from_arguments(int argc, const char *const *argv)
{
    if (argc <= 1) {
        return {Action::query, TreeView::none};
    }
    if (argc > 2) {
        return {Action::usage_error, TreeView::none};
    }
    const char *option = argv[1];
    if (std::strcmp(option, "--print-tree") == 0) {
        return {Action::query, TreeView::levels};
    }
    if (std::strcmp(option, "--draw-tree") == 0) {
        return {Action::query, TreeView::drawing};
    }
    if (std::strcmp(option, "--help") == 0) {
        return {Action::help, TreeView::none};
    }
    if (std::strcmp(option, "--version") == 0) {
        return {Action::version, TreeView::none};
    }
    return {Action::usage_error, TreeView::none};
}

bool write_help(std::FILE *stream)
{
    return write_all(stream, HELP_TEXT);
}

bool write_version(std::FILE *stream)
{
    Output out = output_to(stream);
    write_string(out, "level_query ");
    write_string(out, LEVEL_QUERY_VERSION);
    write_string(out, "\n");
    return finish_output(out);
}
