/*
 * Turns the arguments into a Command and writes the help and version texts. Arguments are taken
 * from left to right, and the first one refused ends the reading. Accepted view options gather in
 * the command's QueryViews; a refusal drops them and carries the status, the argument and its
 * index instead.
 */
#include "command_line.h"

#include <cstring>

#include "console.h"
#include "texts.h"
#include "version.h"

namespace {

// Each line of text set off by an indent, as the help shows its example.
void write_indented(Output &out, const char *text)
{
    constexpr char INDENT[] = "    ";
    for (const char *line = text; *line != '\0';) {
        const char *end = std::strchr(line, '\n');
        // The newline counts in the size, so the next round starts just after it; a last line
        // without one runs to the NUL, which ends the loop.
        const std::size_t size = end != nullptr ? static_cast<std::size_t>(end - line) + 1 : std::strlen(line);
        write_text(out, INDENT, sizeof INDENT - 1);
        write_text(out, line, size);
        line += size;
    }
}

// Takes one option of the dialogue's, or says what is wrong with it.
RunStatus add_view(QueryViews &views, const char *option)
{
    if (std::strcmp(option, "--explain") == 0) {
        const bool repeated = views.explain;
        views.explain = true;
        return repeated ? RunStatus::repeated_argument : RunStatus::ok;
    }
    TreeView tree = TreeView::none;
    if (std::strcmp(option, "--print-tree") == 0) {
        tree = TreeView::printing;
    } else if (std::strcmp(option, "--draw-tree") == 0) {
        tree = TreeView::drawing;
    }
    if (tree == TreeView::none) {
        return RunStatus::unknown_argument;
    }
    // One slot holds the tree view: --print-tree twice is repeated_argument, --print-tree then
    // --draw-tree is two_views, while --explain goes with either.
    if (views.tree != TreeView::none) {
        return views.tree == tree ? RunStatus::repeated_argument : RunStatus::two_views;
    }
    views.tree = tree;
    return RunStatus::ok;
}

Command refused(RunStatus problem, const char *const *argv, int index)
{
    return {Action::usage_error, {}, problem, argv[index], index};
}

}  // namespace

Command command_from_arguments(int argc, const char *const *argv)
{
    Command command = {Action::query, {}, RunStatus::ok, nullptr, 0};
    for (int i = 1; i < argc; ++i) {
        const char *option = argv[i];
        const bool help = std::strcmp(option, "--help") == 0;
        if (help || std::strcmp(option, "--version") == 0) {
            // The program's name counts in argc, so 2 means the option stands alone. In "--explain
            // --help" the first is accepted and --help is refused at index 2.
            return argc == 2 ? Command{help ? Action::help : Action::version, {}, RunStatus::ok, nullptr, 0}
                             : refused(RunStatus::not_alone, argv, i);
        }
        const RunStatus problem = add_view(command.views, option);
        if (problem != RunStatus::ok) {
            return refused(problem, argv, i);
        }
    }
    return command;
}

bool write_help(std::FILE *stream)
{
    Output out = messages_to(stream);
    write_string(out, HELP_TEXT);
    write_indented(out, EXAMPLE_DRAWING);
    return finish_output(out);
}

bool write_version(std::FILE *stream)
{
    Output out = output_to(stream);
    write_string(out, "level_query ");
    write_string(out, LEVEL_QUERY_VERSION);
    write_string(out, "\n");
    return finish_output(out);
}
