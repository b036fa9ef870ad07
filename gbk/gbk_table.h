#pragma once

#include <cstddef>
#include <cstdint>

#include "gbk.h"

// The program's own table of GBK (code page 936), so that every platform
// converts the same bytes to the same characters: constant data, no work at
// start-up. Made by tools/make_gbk_table.py into gbk_table.cpp, which keeps only
// what GBK's layout, stated here, does not tell.

inline constexpr std::size_t GBK_IDEOGRAPHS = GBK_IDEOGRAPH_LAST - GBK_IDEOGRAPH_FIRST + 1;

// The 6763 hanzi of GB2312 fill the pairs B0A1..F7FE in GB2312's own order,
// by pronunciation: each pair's code point, 0 for the five without one.
inline constexpr unsigned GBK_HANZI_LEAD_FIRST = 0xB0;
inline constexpr unsigned GBK_HANZI_LEAD_LAST = 0xF7;
inline constexpr unsigned GBK_HANZI_TRAIL_FIRST = 0xA1;
inline constexpr unsigned GBK_HANZI_TRAIL_LAST = 0xFE;
inline constexpr std::size_t GBK_HANZI_TRAILS = GBK_HANZI_TRAIL_LAST - GBK_HANZI_TRAIL_FIRST + 1;
inline constexpr std::size_t GBK_HANZI_PAIRS = (GBK_HANZI_LEAD_LAST - GBK_HANZI_LEAD_FIRST + 1) * GBK_HANZI_TRAILS;
extern const char16_t GBK_HANZI_CODE_POINTS[GBK_HANZI_PAIRS];

// Which ideographs are hanzi of GB2312: bit i % 64 of word i / 64 for the
// ideograph GBK_IDEOGRAPH_FIRST + i, with the count of hanzi before each
// word; and the hanzi's pairs (lead << 8 | trail) in order of code point.
inline constexpr std::size_t GBK_IDEOGRAPH_WORD_BITS = 64;
inline constexpr std::size_t GBK_IDEOGRAPH_WORDS =
    (GBK_IDEOGRAPHS + GBK_IDEOGRAPH_WORD_BITS - 1) / GBK_IDEOGRAPH_WORD_BITS;
extern const std::uint64_t GBK_HANZI_IDEOGRAPH_BITS[GBK_IDEOGRAPH_WORDS];
extern const std::uint16_t GBK_HANZI_IDEOGRAPHS_BEFORE[GBK_IDEOGRAPH_WORDS];
inline constexpr std::size_t GBK_HANZI = 6763;
extern const std::uint16_t GBK_HANZI_BY_CODE_POINT[GBK_HANZI];

// The other ideographs fill these blocks in code point order, block after
// block, lead after lead, trail after trail from GBK_TRAIL_FIRST (0x7F left
// out): their pairs are counted, not listed. The pairs beyond them are
// among the other characters.
struct GbkOrderedBlock {
    unsigned lead_first;
    unsigned lead_last;
    unsigned trail_last;
};
inline constexpr GbkOrderedBlock GBK_ORDERED_BLOCKS[] = {{0x81, 0xA0, 0xFE}, {0xAA, 0xFE, 0xA0}};
inline constexpr std::size_t GBK_ORDERED_IDEOGRAPHS = GBK_IDEOGRAPHS - GBK_HANZI;

// The 889 characters that are no ideograph of U+4E00..U+9FA5, in order of
// code point, and their indexes there in order of pair.
struct GbkCharacter {
    char16_t code_point;
    std::uint16_t pair;
};
extern const GbkCharacter GBK_OTHER_CHARACTERS[];
extern const std::size_t GBK_OTHER_CHARACTER_COUNT;
extern const std::uint16_t GBK_OTHERS_BY_PAIR[];
