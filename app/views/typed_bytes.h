#pragma once

#include "console.h"

// The facts of a typed byte: how it is shown where it has no glyph, whether
// it would act on a terminal, and whether a student meant it to separate.

// A byte that has no glyph of its own is shown as two characters that no
// single typed character looks like: \s blank, \t tab, \n line end, \r
// carriage return, ^X another control byte (^[ escape, ^? delete), two hex
// digits a byte of 0x80 or above (each half of a Chinese character). A
// visible ASCII character is itself.
struct StandIn {
    char text[3];  // NUL-terminated, for a %s
    int width;     // 1 or 2
};

StandIn stand_in_of(char byte);

// Whether a byte, standing alone, is a control byte that a terminal would
// act on: below the blank, DEL, or 0x80..0x9F (a C1 control where GBK
// passes unchanged; 0x9B is CSI). The line end is one too.
bool is_control_byte(char byte);

// Whether a typed byte, standing alone, would act on out instead of show: a
// control byte other than the line end on a terminal (escape sequences,
// tabs), and on a terminal that gets GBK unchanged a byte 0x80..0x9F, which
// terminals honouring 8-bit controls take for one (0x9B is CSI).
bool acts_on(const Output &out, char byte);

// Writes one typed byte back, as its stand-in where it would act; pipes and
// files get the byte itself.
void write_typed_byte(Output &out, char byte);

// What a student types between nodes, taking them for a list: a blank, a
// comma, a tab or a semicolon.
bool is_separator(char byte);

// The same in GBK, the two bytes at pair: a full-width comma, an
// enumeration comma, an ideographic space or a full-width semicolon.
bool is_wide_separator(const char *pair);
