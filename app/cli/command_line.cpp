#include "cli/command_line.h"

#include <cstdint>
#include <cstring>

#include "console.h"
#include "texts/texts.h"
#include "cli/version.h"

namespace {

// Each line of text set off by an indent, as the help shows its example.
void write_indented(Output &out, const char *text)
{
    constexpr char INDENT[] = "    ";
    for (const char *line = text; *line != '\0';) {
        const char *end = std::strchr(line, '\n');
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
    if (views.tree != TreeView::none) {
        return views.tree == tree ? RunStatus::repeated_argument : RunStatus::two_views;
    }
    views.tree = tree;
    return RunStatus::ok;
}

// Takes --practice, or one option of the dialogue's.
RunStatus add_option(QueryViews &views, bool &practice, const char *option)
{
    if (std::strcmp(option, "--practice") != 0) {
        return add_view(views, option);
    }
    const bool repeated = practice;
    practice = true;
    return repeated ? RunStatus::repeated_argument : RunStatus::ok;
}

Command refused(RunStatus problem, const char *const *argv, int index)
{
    return {Action::usage_error, {}, problem, argv[index], index};
}

// A seed is a decimal number of 32 bits, digits alone.
bool parse_seed(const char *text, std::uint32_t &seed)
{
    std::uint64_t value = 0;
    for (const char *c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || value > UINT32_MAX / 10) {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    if (*text == '\0' || value > UINT32_MAX) {
        return false;
    }
    seed = static_cast<std::uint32_t>(value);
    return true;
}

// Takes --seed at i and its number, the argument after it; on a refusal
// the command becomes it.
bool take_seed(Command &command, const char *const *argv, int argc, int &i)
{
    if (command.seeded) {
        command = refused(RunStatus::repeated_argument, argv, i);
        return false;
    }
    if (i + 1 == argc) {
        command = {Action::usage_error, {}, RunStatus::seed_not_number, "", 0};  // no number at all
        return false;
    }
    ++i;
    if (!parse_seed(argv[i], command.seed)) {
        command = refused(RunStatus::seed_not_number, argv, i);
        return false;
    }
    command.seeded = true;
    return true;
}

Command refused_at(RunStatus problem, const char *option, const char *const *argv, int argc)
{
    int index = 1;
    while (index + 1 < argc && std::strcmp(argv[index], option) != 0) {
        ++index;
    }
    return refused(problem, argv, index);
}

// Takes the argument at i, and the number after --seed; false when the
// command is settled: help, the version, or a refusal.
bool take_argument(Command &command, bool &practice, const char *const *argv, int argc, int &i)
{
    const char *option = argv[i];
    const bool help = std::strcmp(option, "--help") == 0;
    if (help || std::strcmp(option, "--version") == 0) {
        command = argc == 2 ? Command{help ? Action::help : Action::version, {}, RunStatus::ok, nullptr, 0}
                            : refused(RunStatus::not_alone, argv, i);
        return false;
    }
    if (std::strcmp(option, "--seed") == 0) {
        return take_seed(command, argv, argc, i);
    }
    const RunStatus problem = add_option(command.views, practice, option);
    if (problem != RunStatus::ok) {
        command = refused(problem, argv, i);
    }
    return problem == RunStatus::ok;
}

// Once every argument is read: --practice takes no view of the dialogue,
// and --seed only goes with it.
Command practice_or_query(Command command, bool practice, const char *const *argv, int argc)
{
    const bool views = command.views.explain || command.views.tree != TreeView::none;
    if (practice && views) {
        return refused_at(RunStatus::practice_with_view, "--practice", argv, argc);
    }
    if (!practice && command.seeded) {
        return refused_at(RunStatus::seed_without_practice, "--seed", argv, argc);
    }
    command.action = practice ? Action::practice : Action::query;
    return command;
}

}  // namespace

Command command_from_arguments(int argc, const char *const *argv)
{
    Command command = {Action::query, {}, RunStatus::ok, nullptr, 0};
    bool practice = false;
    for (int i = 1; i < argc; ++i) {
        if (!take_argument(command, practice, argv, argc, i)) {
            return command;
        }
    }
    return practice_or_query(command, practice, argv, argc);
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
