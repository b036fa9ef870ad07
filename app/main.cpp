#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "command_line.h"
#include "console.h"
#include "errors.h"
#include "level_query.h"
#include "texts.h"

namespace {

int exit_status(const RunResult &result)
{
    if (result.status != RunStatus::ok) {
        report_error(result);
    }
    return exit_status_of(result.status);
}

// Help and version have no reader of their own to lose, only the output.
RunResult written(bool ok)
{
    return ok ? RunResult{RunStatus::ok, 0} : RunResult{RunStatus::write_failed, errno};
}

// Standard input read some other way would give other bytes: no answer then.
RunResult query(const QueryViews &views, QueryRecord &record)
{
    ByteSource *in = console_input();
    return in != nullptr ? run_level_query(*in, stdout, views, &record) : RunResult{RunStatus::read_failed, errno};
}

RunResult run(const Command &command, QueryRecord &record)
{
    switch (command.action) {
    case Action::query:
        return query(command.views, record);
    case Action::help:
        return written(write_help(stdout));
    case Action::version:
        return written(write_version(stdout));
    case Action::usage_error:
        break;
    }
    return {command.problem, 0, command.argument, command.argument_index};
}

// The line at the hold: the views still to be asked for, and Enter.
const char *hold_line(const char *keys)
{
    const bool explain = std::strchr(keys, 'E') != nullptr;
    const bool draw = std::strchr(keys, 'D') != nullptr;
    if (explain && draw) {
        return HOLD_EXPLAIN_OR_DRAW;
    }
    return explain ? HOLD_EXPLAIN : draw ? HOLD_DRAW : PRESS_ENTER_TO_CLOSE;
}

// A window of its own closes the moment the program ends: the answer, or
// the message, stays on screen until Enter. A double-click passes no
// option, so the views are offered there by key, each once.
void keep_window_open(int status, const QueryRecord &record)
{
    LaterViews views = later_views(record);
    for (;;) {
        Output out = output_to(stdout);
        begin_line(out);
        write_string(out, hold_line(views.keys));
        show_output(out);
        const char key = wait_for_key(views.keys, status);
        if (key == '\n' || !write_later_view(stdout, record, key)) {
            return;
        }
        char *offered = std::strchr(views.keys, key);
        std::memmove(offered, offered + 1, std::strlen(offered));  // each view once
    }
}

}  // namespace

int main(int argc, char **argv)
{
    prepare_console();
    Command command = command_from_arguments(argc, argv);
    const bool alone = console_closes_with_program();
    command.views.lesson = alone;
    QueryRecord record{};
    const int status = exit_status(run(command, record));
    if (command.views.explain) {
        (void)explain_failed_run(stdout, record);  // the status already tells of the failure
    }
    if (alone) {
        keep_window_open(status, record);
    }
    return status;
}
