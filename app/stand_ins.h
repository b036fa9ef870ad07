#pragma once

#include "console.h"

// A byte that has no glyph of its own is shown as two characters that no
// single typed character looks like: \s blank, \t tab, \n line end, \r
// carriage return, ^X another control byte (^[ escape, ^? delete), two hex
// digits a byte of 0x80 or above (each half of a Chinese character). A
// visible ASCII character is itself.
struct StandIn {
    char text[2];
    int width;
};

StandIn stand_in_of(char byte);

// Writes one typed byte back: on a terminal a control byte other than the
// line end would act instead of show (escape sequences, tabs), so it shows
// as its stand-in; pipes and files get the byte itself.
void write_typed_byte(Output &out, char byte);
