#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "cli/command_line.h"
#include "console.h"
#include "dialogue/dialogue.h"
#include "explain/explanation.h"
#include "hold/follow_ups.h"
#include "hold/hold.h"
#include "practice/practice.h"
#include "practice/sheet.h"
#include "record/status.h"
#include "texts/text.h"

namespace {

int exit_status(const RunResult &result)
{
    if (result.status != RunStatus::ok) {
        report_error(result);
    }
    return exit_status_of(result.status);
}

// Help and version read nothing: only their output can fail.
RunResult written(bool ok)
{
    return ok ? RunResult{RunStatus::ok, 0} : RunResult{RunStatus::write_failed, errno};
}

// The dialogue reads standard input through the console layer alone; when
// that cannot be had, the run has failed to read.
RunResult query(const Command &command, QueryRecord &record, bool own_window)
{
    ByteSource *in = console_input();
    const QueryManner manner = {command.repeat, own_window};
    QueryViews views = command.views;
    if (own_window && views.wait_word == nullptr) {
        views.wait_word = explain_waiting;  // a student alone is told why the program waits
    }
    return in != nullptr ? run_level_query(*in, stdout, views, &record, manner)
                         : RunResult{RunStatus::read_failed, errno};
}

// A round at the console, or with --sheet the set as a worksheet.
RunResult practise(const Command &command)
{
    const std::uint32_t seed = command.seeded ? command.seed : seed_from_clock();
    const std::uint32_t last = command.seeded ? command.last_seed : seed;
    return command.sheet ? write_sheets(stdout, seed, last, command.difficulty, command.pages)
                         : practice_at_console(stdout, seed, command.difficulty);
}

RunResult run(const Command &command, QueryRecord &record, bool own_window)
{
    switch (command.action) {
    case Action::query:
        return query(command, record, own_window);
    case Action::help:
        return written(write_help(stdout));
    case Action::version:
        return written(write_version(stdout));
    case Action::practice:
        return practise(command);
    case Action::usage_error:
        break;
    }
    return {command.problem, 0, command.argument, command.argument_index};
}

// Runs the mode and reports how it ended; a failed run's explanation
// follows its message with --explain.
int run_and_report(const Command &command, QueryRecord &record, bool own_window)
{
    const int status = exit_status(run(command, record, own_window));
    if (command.explain_failure) {
        (void)explain_failed_run(stdout, record);  // the status already tells of the failure
    }
    return status;
}

}  // namespace

// Parse, run the mode, report, and hold a window of the program's own,
// where R leads the dialogue again, as many times as it is asked.
int main(int argc, char **argv)
{
    prepare_console();
    const Command command = command_from_arguments(argc, argv);
    language_in_use() = command.lang_given ? command.language : terminal_language(stdout);
    // A launcher's window closes with it too: --hold holds it as a double-click's.
    const bool own_window = console_closes_with_program() || (command.hold && console_can_hold());
    QueryRecord record{};
    int status = run_and_report(command, record, own_window);
    const HoldConsole console = {stdout, wait_for_key, console_input, skip_enter_after_key};
    while (own_window && hold_window(status, record, console) == HoldEnd::again) {
        status = run_and_report(command, record, own_window);
    }
    return status;
}
