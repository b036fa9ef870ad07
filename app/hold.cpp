#include "hold.h"

#include <cstdio>

#include "console.h"
#include "texts/texts.h"
#include "views/views.h"

namespace {

// The line at the hold: what each key still offered does, and Enter.
void write_hold_line(const char *keys)
{
    Output out = output_to(stdout);
    begin_line(out);
    for (const char *key = keys; *key != '\0'; ++key) {
        write_string(out, hold_offer_of(*key));
    }
    write_string(out, PRESS_ENTER_TO_CLOSE);
    show_output(out);
}

// Takes a key out of those still offered.
void withdraw(char *keys, char key)
{
    char *kept = keys;
    for (const char *offered = keys; *offered != '\0'; ++offered) {
        if (*offered != key) {
            *kept++ = *offered;
        }
    }
    *kept = '\0';
}

}  // namespace

void hold_window(int exit_status, const QueryRecord &run)
{
    HoldKeys offered = hold_keys_of(run);
    for (;;) {
        write_hold_line(offered.keys);
        const char key = wait_for_key(offered.keys, exit_status);
        if (key == '\n' || !show_held_view(stdout, run, key)) {
            return;
        }
        withdraw(offered.keys, key);
    }
}
