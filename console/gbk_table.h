#pragma once

#include <cstddef>
#include <cstdint>

// The program's own table of GBK (code page 936), so that every platform
// converts the same bytes to the same characters: constant data, no work at
// start-up. Made by make_gbk_table.py into gbk_table.cpp.

inline constexpr unsigned GBK_LEAD_FIRST = 0x81;
inline constexpr unsigned GBK_LEAD_LAST = 0xFE;
inline constexpr unsigned GBK_TRAIL_FIRST = 0x40;
inline constexpr unsigned GBK_TRAIL_LAST = 0xFE;
inline constexpr std::size_t GBK_TRAILS = GBK_TRAIL_LAST - GBK_TRAIL_FIRST + 1;  // 0x7F among them, never used
inline constexpr std::size_t GBK_PAIRS = (GBK_LEAD_LAST - GBK_LEAD_FIRST + 1) * GBK_TRAILS;

// Each pair's code point, 0 for a pair that names no character, indexed by
// (lead - GBK_LEAD_FIRST) * GBK_TRAILS + (trail - GBK_TRAIL_FIRST).
extern const char16_t GBK_PAIR_CODE_POINTS[GBK_PAIRS];

// The way back, as a pair (lead << 8 | trail). Every CJK ideograph from
// U+4E00 to U+9FA5 has one, so they are indexed by code point; the other
// characters are listed in order of code point.
inline constexpr char32_t GBK_IDEOGRAPH_FIRST = 0x4E00;
inline constexpr char32_t GBK_IDEOGRAPH_LAST = 0x9FA5;
inline constexpr std::size_t GBK_IDEOGRAPHS = GBK_IDEOGRAPH_LAST - GBK_IDEOGRAPH_FIRST + 1;
extern const std::uint16_t GBK_IDEOGRAPH_PAIRS[GBK_IDEOGRAPHS];

struct GbkCharacter {
    char16_t code_point;
    std::uint16_t pair;
};
extern const GbkCharacter GBK_OTHER_CHARACTERS[];
extern const std::size_t GBK_OTHER_CHARACTER_COUNT;
