#pragma once

#include <cstddef>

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

// Whether out is a terminal that shows each byte alone, a character of its
// locale's 8-bit charset (C, Latin-1): a GBK pair is two characters there,
// and a byte 0x80..0x9F a C1 control even inside one.
bool shows_bytes_alone(const Output &out);

// Whether a typed byte, written alone, would not show as itself on out: on
// a terminal, a control byte other than the line end (escape sequences,
// tabs); where GBK goes unchanged, a byte 0x80..0x9F, which terminals
// honouring 8-bit controls take for one (0x9B is CSI); and where the
// terminal speaks GBK, any byte 0x80 or above, no character alone there,
// which would join the byte written after it.
bool stands_in_on(const Output &out, char byte);

// Writes one typed byte back, as its stand-in where it would not show as
// itself; pipes and files get the byte itself.
void write_typed_byte(Output &out, char byte);

// A typed two-byte character as out shows it, NUL-terminated for a %s: the
// pair itself, or where each byte shows alone, each byte as itself or, for
// 0x80..0x9F, as its stand-in.
struct ShownPair {
    char text[5];  // cppcheck-suppress unusedStructMember ; read as the %s of a text
};

ShownPair shown_pair(const Output &out, const char *pair);

// What a student types between nodes, taking them for a list: a blank, a
// comma, a tab or a semicolon.
bool is_separator(char byte);

// The same in GBK, the two bytes at pair: a full-width comma, an
// enumeration comma, an ideographic space or a full-width semicolon.
bool is_wide_separator(const char *pair);

// The marks other courses use for an empty position in place of 0, which
// the explanation and practice both look for, the words before the single
// bytes. Held in the table, not pointed to, as a pointer is relocated at
// each start.
inline constexpr char OTHER_EMPTY_MARKS[][5] = {"null", "NULL", "#", "*", "^", "-", "@"};

// The length of the mark for an empty position other than 0 that starts
// at bytes, of which size are left; 0 when none does.
std::size_t other_empty_mark_at(const char *bytes, std::size_t size);
