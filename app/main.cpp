#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "cli/command_line.h"
#include "console.h"
#include "cli/errors.h"
#include "dialogue/level_query.h"
#include "practice/practice.h"
#include "texts/texts.h"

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

// A set from the clock, of four digits, easy to type again with --seed.
std::uint32_t seed_from_clock()
{
    return static_cast<std::uint32_t>(std::time(nullptr) % 10000);
}

// What was typed before the round, at the hold after a run, answers none
// of its questions.
RunResult practice(std::uint32_t seed)
{
    ByteSource *in = console_input();
    if (in == nullptr) {
        return {RunStatus::read_failed, errno};
    }
    set_aside_typed(*in);
    return run_practice(*in, stdout, seed);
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
    case Action::practice:
        return practice(command.seeded ? command.seed : seed_from_clock());
    case Action::usage_error:
        break;
    }
    return {command.problem, 0, command.argument, command.argument_index};
}

// The line at the hold: what each key still offers does, and Enter.
void write_hold_line(Output &out, const char *keys)
{
    const struct {
        char key;
        const char *does;
    } offers[] = {{'E', HOLD_KEY_EXPLAIN}, {'D', HOLD_KEY_DRAW}, {'P', HOLD_KEY_PRACTICE}};
    for (const auto &offer : offers) {
        if (std::strchr(keys, offer.key) != nullptr) {
            write_string(out, offer.does);
        }
    }
    write_string(out, PRESS_ENTER_TO_CLOSE);
}

// What a key at the hold asks for: a view of the run, or a round of
// practice, answered at the console from what is typed next.
bool write_held_view(const QueryRecord &record, char key)
{
    return key == 'P' ? practice(seed_from_clock()).status == RunStatus::ok : write_later_view(stdout, record, key);
}

// A window of its own closes the moment the program ends: the answer, or
// the message, stays on screen until Enter. A double-click passes no
// option, so the views are offered there by key, each once.
void keep_window_open(int status, const QueryRecord &record)
{
    const LaterViews views = later_views(record);
    char keys[sizeof views.keys + 1];
    (void)std::snprintf(keys, sizeof keys, "%sP", views.keys);  // and a round of practice, always
    for (;;) {
        Output out = output_to(stdout);
        begin_line(out);
        write_hold_line(out, keys);
        show_output(out);
        const char key = wait_for_key(keys, status);
        if (key == '\n' || !write_held_view(record, key)) {
            return;
        }
        char *offered = std::strchr(keys, key);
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
