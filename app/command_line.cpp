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

// Takes one option of the dialogue's; false for anything else, and for a
// second view of the store or a second --explain.
bool add_view(QueryViews &views, const char *option)
{
    if (std::strcmp(option, "--explain") == 0 && !views.explain) {
        views.explain = true;
        return true;
    }
    TreeView tree = TreeView::none;
    if (std::strcmp(option, "--print-tree") == 0) {
        tree = TreeView::levels;
    } else if (std::strcmp(option, "--draw-tree") == 0) {
        tree = TreeView::drawing;
    }
    if (tree == TreeView::none || views.tree != TreeView::none) {
        return false;
    }
    views.tree = tree;
    return true;
}

}  // namespace

Command command_from_arguments(int argc, const char *const *argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        return {Action::help, {}};
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        return {Action::version, {}};
    }
    Command command = {Action::query, {}};
    for (int i = 1; i < argc; ++i) {
        if (!add_view(command.views, argv[i])) {
            return {Action::usage_error, {}};
        }
    }
    return command;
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
