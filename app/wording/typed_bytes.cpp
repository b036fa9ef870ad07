/*
 * Decides how one typed byte appears on an output, and which bytes count as separators or empty
 * marks. stands_in_on chooses from the output's form and whether it is a terminal, stand_in_of
 * supplies the replacement text, and write_typed_byte and shown_pair join the two. Nothing is kept
 * between calls.
 */
#include "wording/typed_bytes.h"

#include <cstring>

#include "bytes.h"
#include "texts/texts.h"

namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// Takes an unsigned char because 0x80 and above, negative as a signed char, would pass for
// controls below the blank.
bool is_control(unsigned char code)
{
    return code < ' ' || code == 0x7F;
}

}  // namespace

StandIn stand_in_of(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    if (code > ' ' && code < 0x7F) {
        return {{byte, '\0'}, 1};
    }
    switch (code) {
    case ' ':
        return {{'\\', 's', '\0'}, 2};
    case '\t':
        return {{'\\', 't', '\0'}, 2};
    case '\n':
        return {{'\\', 'n', '\0'}, 2};
    case '\r':
        return {{'\\', 'r', '\0'}, 2};
    case 0x7F:
        return {{'^', '?', '\0'}, 2};
    default:
        break;
    }
    if (code < ' ') {
        // Adding '@' (0x40) gives the caret's partner: 0x1B becomes 0x5B, '['.
        return {{'^', static_cast<char>(code + '@'), '\0'}, 2};
    }
    return {{HEX_DIGITS[code >> 4U], HEX_DIGITS[code & 0xFU], '\0'}, 2};
}

bool is_control_byte(char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    return is_control(code) || (code >= 0x80 && code <= 0x9F);
}

bool shows_bytes_alone(const Output &out)
{
    return out.terminal && out.form == OutputForm::bytes;
}

bool stands_in_on(const Output &out, char byte)
{
    const auto code = static_cast<unsigned char>(byte);
    const bool unchanged = out.form == OutputForm::bytes || out.form == OutputForm::gbk;
    // In any form other than bytes and gbk, only ASCII controls stand in.
    const bool no_glyph =
        is_control(code) || (unchanged && is_control_byte(byte)) || (out.form == OutputForm::gbk && code >= 0x80);
    return out.terminal && byte != '\n' && no_glyph;
}

void write_typed_byte(Output &out, char byte)
{
    if (stands_in_on(out, byte)) {
        const StandIn shown = stand_in_of(byte);
        write_text(out, shown.text, static_cast<std::size_t>(shown.width));
        return;
    }
    write_text(out, &byte, 1);
}

ShownPair shown_pair(const Output &out, const char *pair)
{
    ShownPair shown{{pair[0], pair[1], '\0'}};
    if (!shows_bytes_alone(out)) {
        return shown;
    }
    std::size_t length = 0;
    for (int i = 0; i < 2; ++i) {
        const StandIn alone = stands_in_on(out, pair[i]) ? stand_in_of(pair[i]) : StandIn{{pair[i], '\0'}, 1};
        std::memcpy(shown.text + length, alone.text, static_cast<std::size_t>(alone.width));
        length += static_cast<std::size_t>(alone.width);
    }
    shown.text[length] = '\0';
    return shown;
}

bool is_separator(char byte)
{
    return byte == ' ' || byte == ',' || byte == '\t' || byte == ';';
}

bool is_wide_separator(const char *pair)
{
    // Steps by whole pairs, so both bytes at pair must be readable.
    for (const char *separator = WIDE_SEPARATORS; *separator != '\0'; separator += 2) {
        if (same_bytes(pair, separator, 2)) {
            return true;
        }
    }
    return false;
}

std::size_t other_empty_mark_at(const char *bytes, std::size_t size)
{
    for (const char *mark : OTHER_EMPTY_MARKS) {
        const std::size_t length = text_length(mark);
        // The size test comes first, so the comparison never reads past the bytes left. Only the
        // start is compared: "nullx" gives 4 as well.
        if (size >= length && same_bytes(bytes, mark, length)) {
            return length;
        }
    }
    return 0;
}
