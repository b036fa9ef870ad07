// The program's own GBK table against Windows' code page 936, pair by pair
// and character by character: they must agree everywhere but on the private
// use area, which the program counts as no character.
#include <windows.h>

#include <gtest/gtest.h>

#include <ios>

#include "gbk.h"

namespace {

constexpr UINT GBK_CODE_PAGE = 936;

bool is_private_use(char32_t code_point)
{
    return code_point >= 0xE000 && code_point <= 0xF8FF;
}

// What code page 936 makes of two bytes: a code point, or 0 for none.
char32_t windows_decode(const char (&pair)[2])
{
    wchar_t unit = 0;
    return MultiByteToWideChar(GBK_CODE_PAGE, MB_ERR_INVALID_CHARS, pair, 2, &unit, 1) == 1 ? unit : 0;
}

TEST(GbkTableOnWindows, DecodesEveryPairAsCodePage936)
{
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char32_t windows = windows_decode(pair);
            const Decoded ours = gbk_decode(pair, 2);
            if (windows == 0 || is_private_use(windows)) {
                EXPECT_EQ(ours.length, 1U) << std::hex << lead << ' ' << trail;
            } else {
                EXPECT_EQ(ours.length, 2U) << std::hex << lead << ' ' << trail;
                EXPECT_EQ(ours.code_point, windows) << std::hex << lead << ' ' << trail;
            }
        }
    }
}

TEST(GbkTableOnWindows, EncodesEveryCharacterAsCodePage936)
{
    for (char32_t code_point = 0x80; code_point <= 0xFFFF; ++code_point) {
        if (code_point >= 0xD800 && code_point <= 0xDFFF) {
            continue;  // halves of UTF-16 pairs, no characters
        }
        const auto unit = static_cast<wchar_t>(code_point);
        char windows[2] = {};
        BOOL used_default = FALSE;
        const int length =
            WideCharToMultiByte(GBK_CODE_PAGE, WC_NO_BEST_FIT_CHARS, &unit, 1, windows, 2, nullptr, &used_default);
        char ours[2] = {};
        const std::size_t our_length = gbk_encode(code_point, ours);
        if (length == 2 && used_default == FALSE && !is_private_use(code_point)) {
            ASSERT_EQ(our_length, 2U) << std::hex << code_point;
            EXPECT_EQ(ours[0], windows[0]) << std::hex << code_point;
            EXPECT_EQ(ours[1], windows[1]) << std::hex << code_point;
        } else {
            EXPECT_EQ(our_length, 0U) << std::hex << code_point;  // one byte (the euro sign) or none
        }
    }
}

}  // namespace
