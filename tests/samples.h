// The texts of tests/samples.txt in GBK, made with the program's own table by
// tools/make_texts.py; do not edit.
// Regenerate: python3 -m tools.make_texts tests/samples.txt > tests/samples.h
// clang-format off
#pragma once

// A value for each of the 63 positions of six full levels, no two alike,
// each one glyph wide: the widest tree a view must fit in 80 columns.
inline constexpr char SIX_FULL_LEVELS[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789!#";  // "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789!#"

// The words by which a note would say that a 0 was left out between nodes:
// a run whose nodes fill the first positions cannot know that it was.
inline constexpr char ZERO_LEFT_OUT[] =
    "\xc3\xbb\xd3\xd0\xca\xe4\xc8\xeb" "0";  // "没有输入0"
// clang-format on
