#include "hold/hold.h"

#include <cstdio>

#include "console.h"
#include "dialogue/dialogue.h"
#include "hold/follow_ups.h"
#include "practice/practice.h"
#include "texts/texts.h"
#include "wording/phrase_line.h"

namespace {

// The keys the run offers, but a view just shown: it is offered again
// after another key. Another value, the dialogue again or another round
// may follow itself.
HoldKeys offered_but(const QueryRecord &run, char used)
{
    HoldKeys offered = hold_keys_of(run);
    const bool shown = hold_step_of(used) == HoldStep::show;
    char *kept = offered.keys;
    for (const char *key = offered.keys; *key != '\0'; ++key) {
        if (*key != used || !shown) {
            *kept++ = *key;
        }
    }
    *kept = '\0';
    return offered;
}

// The columns of the keys' line: within a console of 80, which wraps a
// line that fills its last column.
constexpr std::size_t HOLD_LINE_COLUMNS = 79;

// The lines at the hold: what the explanation's cause says of the answer
// first, when it names one and it is the first wait after it, then what
// each key offered does, and Enter.
void write_hold_lines(std::FILE *stream, const char *keys, CauseLine cause)
{
    Output out = output_to(stream);
    begin_line(out);
    if (cause != CauseLine::none) {
        write_string(out, cause == CauseLine::tree    ? HOLD_TREE_FAULT
                          : cause == CauseLine::value ? HOLD_VALUE_SLIP
                                                      : HOLD_CAUSE);
    }
    PhraseLine line{HOLD_LINE_COLUMNS, ""};
    for (const char *key = keys; *key != '\0'; ++key) {
        write_phrase(out, hold_offer_of(*key), line);
    }
    write_phrase(out, PRESS_ENTER_TO_CLOSE, line);
    show_output(out);
}

// What is asked next is answered by what is typed next, on a line of its
// own, not by an Enter pressed right after the key; nullptr when the
// console's input cannot be had.
ByteSource *fresh_input(const HoldConsole &console)
{
    (void)console.skip_enter_after_key();
    ByteSource *in = console.input();
    if (in != nullptr) {
        set_aside_typed(*in);
        Output out = output_to(console.out);
        begin_line(out);
        (void)finish_output(out);
    }
    return in;
}

// Another value asked of the tree; false when nothing more can be shown.
// An empty line only returns to the hold.
bool ask_another_value(const HoldConsole &console, QueryRecord &run)
{
    ByteSource *in = fresh_input(console);
    return in != nullptr && (answer_another_value(*in, console.out, run) || in->failure == 0);
}

// A round of practice, a new set each time; false when it could not be
// played or its output was lost.
bool play_round(const HoldConsole &console)
{
    ByteSource *in = fresh_input(console);
    return in != nullptr && run_practice(*in, console.out, seed_from_clock()).status == RunStatus::ok;
}

// What the key's step does; false when nothing more can be shown.
bool take_step(const HoldConsole &console, QueryRecord &run, char key, HoldStep step)
{
    switch (step) {
    case HoldStep::another_value:
        return ask_another_value(console, run);
    case HoldStep::round:
        return play_round(console);
    case HoldStep::show:
    case HoldStep::again:
        break;
    }
    const bool shown = write_follow_up(console.out, run, key);
    (void)console.skip_enter_after_key();  // read or not, the view stays on screen
    return shown;
}

}  // namespace

HoldEnd hold_window(int exit_status, QueryRecord &run, const HoldConsole &console)
{
    char used = '\0';
    bool answered = true;  // a new answer's cause is told at the first wait after it alone
    for (;;) {
        const HoldKeys offered = offered_but(run, used);
        write_hold_lines(console.out, offered.keys, answered ? cause_line_of(run) : CauseLine::none);
        used = console.wait_for_key(offered.keys, exit_status);
        const HoldStep step = hold_step_of(used);
        if (used == '\n') {
            return HoldEnd::close;
        }
        if (step == HoldStep::again) {
            return fresh_input(console) != nullptr ? HoldEnd::again : HoldEnd::close;
        }
        if (!take_step(console, run, used, step)) {
            return HoldEnd::close;
        }
        answered = step == HoldStep::another_value;
    }
}
