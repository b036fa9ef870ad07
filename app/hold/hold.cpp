#include "hold/hold.h"

#include <cstdio>

#include "console.h"
#include "dialogue/dialogue.h"
#include "hold/follow_ups.h"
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

// The lines at the hold: the cause of a surprise first when the answer has
// one and it is the first wait after it, then what each key offered does,
// and Enter.
void write_hold_lines(const char *keys, bool tell_cause)
{
    Output out = output_to(stdout);
    begin_line(out);
    if (tell_cause) {
        write_string(out, HOLD_CAUSE);
    }
    PhraseLine line{HOLD_LINE_COLUMNS, ""};
    for (const char *key = keys; *key != '\0'; ++key) {
        write_phrase(out, hold_offer_of(*key), line);
    }
    write_phrase(out, PRESS_ENTER_TO_CLOSE, line);
    show_output(out);
}

// What is asked next is answered by what is typed next, on a line of its
// own; false when the console's input cannot be had.
ByteSource *fresh_input()
{
    ByteSource *in = console_input();
    if (in != nullptr) {
        set_aside_typed(*in);
        Output out = output_to(stdout);
        begin_line(out);
        (void)finish_output(out);
    }
    return in;
}

// Another value asked of the tree; false when nothing more can be shown.
bool ask_another_value(QueryRecord &run)
{
    ByteSource *in = fresh_input();
    return in != nullptr && (answer_another_value(*in, stdout, run) || in->failure == 0);
}

}  // namespace

HoldEnd hold_window(int exit_status, QueryRecord &run)
{
    char used = '\0';
    bool tell_cause = explanation_has_cause(run);
    for (;;) {
        const HoldKeys offered = offered_but(run, used);
        write_hold_lines(offered.keys, tell_cause);
        used = wait_for_key(offered.keys, exit_status);
        const HoldStep step = hold_step_of(used);
        if (used == '\n') {
            return HoldEnd::close;
        }
        if (step == HoldStep::again) {
            return fresh_input() != nullptr ? HoldEnd::again : HoldEnd::close;
        }
        const bool went_on =
            step == HoldStep::another_value ? ask_another_value(run) : write_follow_up(stdout, run, used);
        if (!went_on) {
            return HoldEnd::close;
        }
        // A new answer's cause is told at the first wait after it alone.
        tell_cause = step == HoldStep::another_value && explanation_has_cause(run);
    }
}
