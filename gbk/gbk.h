#pragma once

#include <cstddef>

// GBK (code page 936) is the program's own encoding. A terminal that speaks
// Unicode gets it converted one character at a time, and what a person types
// there comes back as GBK.

// Where GBK's pairs lie: a lead byte, then a trail byte other than 0x7F.
inline constexpr unsigned GBK_LEAD_FIRST = 0x81;
inline constexpr unsigned GBK_LEAD_LAST = 0xFE;
inline constexpr unsigned GBK_TRAIL_FIRST = 0x40;
inline constexpr unsigned GBK_TRAIL_LAST = 0xFE;

inline bool is_gbk_lead(unsigned byte)
{
    return byte >= GBK_LEAD_FIRST && byte <= GBK_LEAD_LAST;
}

inline bool is_gbk_trail(unsigned byte)
{
    return byte >= GBK_TRAIL_FIRST && byte <= GBK_TRAIL_LAST && byte != 0x7F;
}

// The CJK ideographs GBK holds, every one of them with a pair.
inline constexpr char32_t GBK_IDEOGRAPH_FIRST = 0x4E00;
inline constexpr char32_t GBK_IDEOGRAPH_LAST = 0x9FA5;

inline bool is_gbk_ideograph(char32_t code_point)
{
    return code_point >= GBK_IDEOGRAPH_FIRST && code_point <= GBK_IDEOGRAPH_LAST;
}

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
// What a typed character becomes when GBK has no form for it.
inline constexpr char GBK_REPLACEMENT = '?';

// One character found at the start of a byte sequence.
struct Decoded {
    char32_t code_point;  // REPLACEMENT_CHARACTER for bytes that are no character
    std::size_t length;   // bytes it took; 0 when the sequence is cut short
};

// A GBK character is a byte below 0x80, or a lead byte 0x81..0xFE with a
// trail byte 0x40..0xFE other than 0x7F that together name a character. Any
// other byte stands alone and decodes to REPLACEMENT_CHARACTER. size > 0.
Decoded gbk_decode(const char *gbk, std::size_t size);

// What the program calls a two-byte character: a pair that the codec decodes
// to a character. A pair in the lead and trail ranges that names none is two
// bytes, each standing alone.
enum class GbkPairKind {
    none,         // the bytes are no two-byte character
    ideograph,    // a CJK ideograph of U+4E00..U+9FA5, a hanzi
    wide_letter,  // a full-width Latin letter
    wide_digit,   // a full-width digit
    other,        // any other character of two bytes
};

struct GbkPair {
    GbkPairKind kind;
    char half_width;  // the ASCII letter or digit a full-width one stands for, else '\0'
};

// The two-byte character at the start of bytes, of which length are there.
GbkPair gbk_pair_at(const char *bytes, std::size_t length);

// Writes the GBK form of a code point (1 or 2 bytes) and returns its length,
// or returns 0 when GBK has none.
std::size_t gbk_encode(char32_t code_point, char *out);

// A broken sequence decodes to REPLACEMENT_CHARACTER, taking its longest
// well-formed beginning (at least one byte). A sequence that may still be
// completed by bytes not read yet has length 0 unless at_end. size > 0.
Decoded utf8_decode(const char *utf8, std::size_t size, bool at_end);

// Writes 1 to 4 bytes and returns their number.
std::size_t utf8_encode(char32_t code_point, char *out);

// How much of a conversion's input was taken and how much output it made.
struct Converted {
    std::size_t consumed;
    std::size_t produced;
};

// GBK to UTF-8 for a terminal, as many whole characters as fit.
Converted gbk_to_utf8(const char *in, std::size_t in_size, char *out, std::size_t out_size);

// GBK to UTF-16 for the Windows console, as many whole characters as fit.
Converted gbk_to_utf16(const char *in, std::size_t in_size, char16_t *out, std::size_t out_size);

// Typed UTF-8 to GBK, GBK_REPLACEMENT for what has no GBK form or is broken.
// An unfinished sequence at the end is left unconsumed unless at_end. The
// output is never longer than the input it came from.
Converted utf8_to_gbk(const char *in, std::size_t in_size, char *out, std::size_t out_size, bool at_end);

// UTF-16 from the Windows console or command line to GBK, GBK_REPLACEMENT for
// what has no GBK form or is a lone surrogate. A high surrogate at the end is
// left unconsumed unless at_end. The output is never longer than twice the
// units it came from.
Converted utf16_to_gbk(const char16_t *in, std::size_t in_size, char *out, std::size_t out_size, bool at_end);
