/*
 * Tests the conversions of gbk.h between GBK and UTF-8 or UTF-16, and the table beneath them. The
 * stream converters run on short inputs, and each result is judged by how many input units were
 * consumed and how many output units were produced, since a caller needs both to go on from where
 * a call stopped. The table is then walked in full, once from byte pairs and once from code
 * points, so that the two directions prove each other. Known pairs pin down what a round trip
 * can't see, and the byte ranges, character kinds and prompt lengths are checked last. The tests
 * share constants and helpers but no changing state, so they can run in any order.
 */
#include "gbk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "texts/texts.h"

namespace {

// A std::string rather than a plain literal, so that the case table can join it to other text with
// +.
const std::string REPLACEMENT = "\xef\xbf\xbd";  // U+FFFD in UTF-8

// One conversion with its expected result. The name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must be unique within its suite.
struct TranscodeCase {
    const char *name;
    std::string in;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TranscodeCase. Without it a failure would show the raw bytes of the struct.
void PrintTo(const TranscodeCase &c, std::ostream *os)
{
    *os << c.name;
}

std::string case_name(const testing::TestParamInfo<TranscodeCase> &info)
{
    return info.param.name;
}

class GbkToUtf8Test : public testing::TestWithParam<TranscodeCase> {};

TEST_P(GbkToUtf8Test, ConvertsEveryByte)
{
    const TranscodeCase &c = GetParam();
    // Three bytes of room for each input byte is the worst case: a lone byte such as 0xFF becomes
    // the three bytes of U+FFFD, while a pair needs at most three for its two.
    std::string out(3 * c.in.size(), '\0');
    const Converted done = gbk_to_utf8(c.in.data(), c.in.size(), out.data(), out.size());
    // All input must be taken even when it ends in a lone lead byte: this converter has no flag
    // for more to come and replaces the byte at once.
    EXPECT_EQ(done.consumed, c.in.size());
    EXPECT_EQ(out.substr(0, done.produced), c.out);
}

// A lead byte that forms no character with its successor is replaced alone, and the successor is
// read afresh. So AA A1 41 gives a replacement for AA, another for A1, as A1 41 is no character
// either, and then A. A line end after a stray lead byte survives in the same way. Literals are
// split after a hex escape where the next letter would otherwise be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(Cases, GbkToUtf8Test,
                         testing::Values(TranscodeCase{"Ascii", "A0 \n\t*", "A0 \n\t*"},
                                         TranscodeCase{"Chinese", "\xca\xe4\xc8\xeb:", "输入:"},
                                         TranscodeCase{"FirstAndLastPairs", "\x81\x40\xfe\x4f", "丂﨩"},
                                         TranscodeCase{"LoneLeadByte", "\xd6", REPLACEMENT},
                                         TranscodeCase{"LeadBeforeLineEnd", "\xd6\n", REPLACEMENT + "\n"},
                                         TranscodeCase{"AsciiLetterIsATrail",
                                                       "\xd6"
                                                       "A",
                                                       "諥"},
                                         TranscodeCase{"EuroByteIsNoCharacter", "\x80", REPLACEMENT},
                                         TranscodeCase{"TopByte", "\xff", REPLACEMENT},
                                         TranscodeCase{"DeleteIsNoTrail", "\xd6\x7f", REPLACEMENT + "\x7f"},
                                         TranscodeCase{"UnassignedPairKeepsItsTrail",
                                                       "\xaa\xa1"
                                                       "A",
                                                       REPLACEMENT + REPLACEMENT + "A"}),
                         case_name);

// A takes one of the three bytes, and the next character needs three where two are left. The
// converter must stop before it, consuming neither of its bytes, so that the caller can resume
// there with a fresh buffer.
TEST(GbkToUtf8, StopsBeforeACharacterThatDoesNotFit)
{
    const std::string in = "A\xd6\xd0";
    char out[3];
    const Converted done = gbk_to_utf8(in.data(), in.size(), out, sizeof out);
    EXPECT_EQ(done.consumed, 1U);
    EXPECT_EQ(done.produced, 1U);
}

TEST(GbkToUtf16, GivesTheConsolesUnits)
{
    const std::string in = "\xd6\xd0"
                           "A\n\xd6";
    char16_t out[8];
    // The capacity and the produced count are in UTF-16 units, not bytes: five input bytes become
    // four units here, the lone lead byte at the end being one of them.
    const Converted done = gbk_to_utf16(in.data(), in.size(), out, 8);
    EXPECT_EQ(done.consumed, in.size());
    EXPECT_EQ(std::u16string(out, done.produced), u"中A\n\ufffd");
}

// A fixture of its own, though it looks like the other one: a suite's cases run through every
// TEST_P of its fixture, so sharing one would send each table through both converters.
class Utf8ToGbkTest : public testing::TestWithParam<TranscodeCase> {};

TEST_P(Utf8ToGbkTest, HandsOnWhatWasTyped)
{
    const TranscodeCase &c = GetParam();
    // A character beyond ASCII has at least two bytes in UTF-8 and becomes a pair or a single
    // question mark, and a malformed byte becomes one question mark, so the input's size is always
    // enough.
    std::string out(c.in.size(), '\0');  // typed text never grows
    // The final true says that no input follows, so an unfinished sequence at the end becomes a
    // question mark instead of being left for later.
    const Converted done = utf8_to_gbk(c.in.data(), c.in.size(), out.data(), out.size(), true);
    EXPECT_EQ(done.consumed, c.in.size());
    EXPECT_EQ(out.substr(0, done.produced), c.out);
}

// What counts is how far a sequence was valid. E4 B8 is a proper beginning, so when A cuts it off
// the two bytes share one question mark. In E0 80 80, ED A0 80 and F4 90 80 80 the second byte is
// already impossible after the first, so each byte gets its own. E0 A0 80 is well formed, being
// U+0800, and gives one because GBK lacks the character.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8ToGbkTest,
                         testing::Values(TranscodeCase{"Ascii", "5\nABCD0E0\n", "5\nABCD0E0\n"},
                                         TranscodeCase{"ChineseFillsTwoBytes", "中A\n",
                                                       "\xd6\xd0"
                                                       "A\n"},
                                         TranscodeCase{"TwoByteUtf8", "é", "\xa8\xa6"},
                                         TranscodeCase{"EmojiHasNoGbkForm", "A😀B", "A?B"},
                                         TranscodeCase{"EuroHasNoTwoByteForm", "€", "?"},
                                         TranscodeCase{"PrivateUseIsNoCharacter", "\xee\x80\x80", "?"},
                                         TranscodeCase{"CutSequenceIsOneReplacement",
                                                       "\xe4\xb8"
                                                       "A",
                                                       "?A"},
                                         TranscodeCase{"LoneContinuationByte",
                                                       "\x80"
                                                       "A",
                                                       "?A"},
                                         TranscodeCase{"OverlongForm", "\xc0\x80", "??"},
                                         TranscodeCase{"OverlongThreeByteNul", "\xe0\x80\x80", "???"},
                                         TranscodeCase{"OverlongFourByteNul", "\xf0\x80\x80\x80", "????"},
                                         TranscodeCase{"LowestThreeByteForm", "\xe0\xa0\x80", "?"},
                                         TranscodeCase{"Surrogate", "\xed\xa0\x80", "???"},
                                         TranscodeCase{"BeyondUnicode", "\xf4\x90\x80\x80", "????"},
                                         TranscodeCase{"UnfinishedAtTheEnd", "A\xe4\xb8", "A?"}),
                         case_name);

TEST(Utf8ToGbk, WaitsForTheRestOfASequence)
{
    const std::string in = "A\xe4\xb8";
    char out[4];
    // With false, more input may follow: the two bytes of the unfinished sequence stay unconsumed,
    // and the caller must offer them again together with the rest.
    const Converted done = utf8_to_gbk(in.data(), in.size(), out, sizeof out, false);
    EXPECT_EQ(done.consumed, 1U);
    EXPECT_EQ(std::string(out, done.produced), "A");
}

// These names only appear in failure messages, not in test names, so they may contain spaces.
struct Utf16Case {
    const char *name;
    std::u16string in;
    std::string out;
};

// The Windows console's and command line's UTF-16, as the program keeps it.
TEST(Utf16ToGbk, GivesGbkAndAReplacementForWhatItLacks)
{
    const std::vector<Utf16Case> cases = {
        {"ascii", u"--help", "--help"},
        {"Chinese", u"\u4e2d\u6587", "\xd6\xd0\xce\xc4"},
        {"accented", u"caf\u00e9", "caf\xa8\xa6"},
        {"en dash has a form", u"\u2013help",
         "\xa8"
         "Chelp"},
        {"a surrogate pair is one character", u"A\U0001F600B", "A?B"},
        {"a lone low surrogate",
         u"A\xdc00"
         u"B",
         "A?B"},
        {"a lone high surrogate before a unit",
         u"A\xd800"
         u"B",
         "A?B"},
        {"a high surrogate at the end", u"A\xd800", "A?"},
    };
    for (const Utf16Case &c : cases) {
        char out[16];
        // Sixteen bytes hold every expected result, the longest having six. The input length
        // counts UTF-16 units, so the emoji adds two to consumed but one byte to the output.
        const Converted done = utf16_to_gbk(c.in.data(), c.in.size(), out, sizeof out, true);
        EXPECT_EQ(done.consumed, c.in.size()) << c.name;
        EXPECT_EQ(std::string(out, done.produced), c.out) << c.name;
    }
}

TEST(Utf16ToGbk, WaitsForTheLowHalfOfAPair)
{
    // 0xD83D is a high surrogate, which means nothing without the low one. As more input may
    // follow, it must be left unconsumed rather than replaced.
    const std::u16string in = u"A\xd83d";
    char out[4];
    const Converted done = utf16_to_gbk(in.data(), in.size(), out, sizeof out, false);
    EXPECT_EQ(done.consumed, 1U);
    EXPECT_EQ(std::string(out, done.produced), "A");
}

// Tells whether two bytes have the shape of a pair, which is necessary but not enough: AA A1
// passes here and still names no character.
bool is_pair(unsigned lead, unsigned trail)
{
    return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

std::string hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", value);
    return text;
}

bool is_private_use(char32_t code_point)
{
    return code_point >= 0xE000 && code_point <= 0xF8FF;
}

// Checks what the table makes of two bytes; true when they name a character.
bool check_pair(unsigned lead, unsigned trail)
{
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    const std::string where = hex(lead) + " " + hex(trail);
    const Decoded character = gbk_decode(bytes, 2);
    // Length 1 is the decoder's sign that the first byte stands alone. It must then be the
    // replacement character, which holds because callers start at lead 0x80; an ASCII lead would
    // decode to itself and fail here.
    if (character.length == 1) {
        EXPECT_EQ(character.code_point, REPLACEMENT_CHARACTER) << where;
        return false;
    }
    EXPECT_TRUE(is_pair(lead, trail)) << where;
    EXPECT_GE(character.code_point, 0x80U) << where;
    EXPECT_FALSE(is_private_use(character.code_point)) << where;
    char back[2] = {};
    EXPECT_EQ(gbk_encode(character.code_point, back), 2U) << where;
    // Getting the same bytes back also proves that no two pairs decode to one code point, since
    // the encoder can return only one of them.
    EXPECT_EQ(std::string(back, 2), std::string(bytes, 2)) << where;
    return true;
}

// Checks a code point's way to GBK and back; true when it has a form.
bool check_code_point(char32_t code_point)
{
    char pair[2] = {};
    const std::size_t length = gbk_encode(code_point, pair);
    if (length == 0) {
        return false;
    }
    // From 0x80 upward a form is always a pair; the encoder never answers with a single byte.
    EXPECT_EQ(length, 2U) << hex(code_point);
    EXPECT_EQ(gbk_decode(pair, 2).code_point, code_point) << hex(code_point);
    return true;
}

// Code page 936 names 21791 characters with pairs outside the private use
// area; every one decodes and encodes back, and nothing else names one.
TEST(GbkTable, EveryPairThatNamesACharacterEncodesBack)
{
    std::size_t characters = 0;
    // The loops go beyond the valid ranges on purpose, to leads 0x80 and 0xFF and to trails from
    // 0, so that a character the table wrongly puts there is caught.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            characters += check_pair(lead, trail) ? 1 : 0;
        }
    }
    EXPECT_EQ(characters, 21791U);
}

TEST(GbkTable, EveryCodePointWithAFormDecodesToItself)
{
    std::size_t characters = 0;
    for (char32_t code_point = 0x80; code_point <= 0x10FFFF; ++code_point) {
        characters += check_code_point(code_point) ? 1 : 0;
    }
    // The same number as from the pairs' side. With both round trips holding, pairs and code
    // points match one to one.
    EXPECT_EQ(characters, 21791U);
}

// Pairs at the edges of each part of the table's layout, as code page 936
// has them: a round trip alone would pass a table that swapped two parts.
TEST(GbkTable, EachPartOfTheLayoutHoldsItsCharacters)
{
    struct Known {
        unsigned pair;
        char32_t code_point;
    };
    // The pairs 0x817E and 0x8180 lie on either side of the trail 0x7F, which no pair uses, so a
    // slip of one in skipping it shows. 0xA0FE and 0xAA40 hold consecutive code points although
    // their leads are ten apart, which shows that the second block carries on from the first.
    const Known known[] = {
        {0x8140, 0x4E02}, {0x817E, 0x4E8A}, {0x8180, 0x4E90}, {0x81FE, 0x4FA2},  // the first ordered block
        {0xA0FE, 0x72DB}, {0xAA40, 0x72DC}, {0xAAA0, 0x7371}, {0xFD9B, 0x9FA5},  // its end, the second block
        {0xB0A1, 0x554A}, {0xD7F9, 0x5EA7}, {0xF7FE, 0x9F44},                    // the hanzi of GB2312
        {0xFD9C, 0xF92C}, {0xFE4F, 0xFA29}, {0xA1A1, 0x3000}, {0xA3B0, 0xFF10},  // other characters
        {0xA840, 0x02CA}, {0xA996, 0x3007},
    };
    for (const Known &k : known) {
        // The lead is the high byte and the trail the low one: 0x8140 becomes 81 40.
        const char pair[2] = {static_cast<char>(k.pair >> 8), static_cast<char>(k.pair & 0xFF)};
        EXPECT_EQ(gbk_decode(pair, 2).code_point, k.code_point) << hex(k.pair);
        char back[2] = {};
        EXPECT_EQ(gbk_encode(k.code_point, back), 2U) << hex(k.pair);
        EXPECT_EQ(std::string(back, 2), std::string(pair, 2)) << hex(k.pair);
    }
}

// The ranges the console layer exports are those of the table: every pair
// that names a character lies in them, and each lead and trail byte in them
// begins or ends one.
TEST(GbkRanges, AreWhereThePairsLie)
{
    bool lead_used[256] = {};
    bool trail_used[256] = {};
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const bool names = gbk_decode(bytes, 2).length == 2;
            // Only one direction can be asked of a single pair: a character implies both ranges,
            // but both ranges don't imply a character.
            EXPECT_TRUE(!names || (is_gbk_lead(lead) && is_gbk_trail(trail))) << hex(lead) << " " << hex(trail);
            lead_used[lead] = lead_used[lead] || names;
            trail_used[trail] = trail_used[trail] || names;
        }
    }
    // Starts at 0 although no lead below 0x80 was tried: those entries stayed false, so the lead
    // range must reject all of ASCII.
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        EXPECT_EQ(is_gbk_lead(byte), lead_used[byte]) << hex(byte);
        EXPECT_EQ(is_gbk_trail(byte), trail_used[byte]) << hex(byte);
    }
}

// The ideographs' range holds exactly the CJK ideographs that have a pair.
TEST(GbkRanges, IdeographsAreTheUnifiedOnesWithAPair)
{
    std::size_t ideographs = 0;
    // Starts below U+4E00 so that the code points just before the unified block are shown to be
    // outside the range, whether or not they have a pair.
    for (char32_t code_point = 0x3400; code_point <= 0x9FFF; ++code_point) {
        char pair[2];
        const bool has_pair = gbk_encode(code_point, pair) == 2;
        const bool unified = code_point >= 0x4E00;
        EXPECT_EQ(is_gbk_ideograph(code_point), unified && has_pair) << hex(code_point);
        ideographs += is_gbk_ideograph(code_point) ? 1 : 0;
    }
    // This is the count from U+4E00 to U+9FA5 inclusive: 0x9FA5 - 0x4E00 + 1 = 20902.
    EXPECT_EQ(ideographs, 20902U);
}

TEST(GbkTable, BytesThatStandAlone)
{
    for (const unsigned byte : {0x80U, 0xFFU}) {
        // 0xA1 is a valid trail after other leads, so a length of 1 can only come from the first
        // byte being refused.
        const char bytes[2] = {static_cast<char>(byte), '\xa1'};
        EXPECT_EQ(gbk_decode(bytes, 2).length, 1U) << hex(byte);
    }
    const char lead_at_end = '\xd6';
    // Only one byte exists behind this pointer, so the decoder must heed the length and not look
    // for a trail.
    EXPECT_EQ(gbk_decode(&lead_at_end, 1).code_point, REPLACEMENT_CHARACTER);
}

TEST(GbkTable, PrivateUseIsNoCharacter)
{
    // GBK's user-defined pairs, which code page 936 gives to U+E000 onward.
    for (const char *pair : {"\xaa\xa1", "\xf8\xa1", "\xa1\x40"}) {
        EXPECT_EQ(gbk_decode(pair, 2).length, 1U);
    }
    char out[2];
    // Both ends of the private use area are tried, so that the encoder refuses what the decoder
    // refuses.
    EXPECT_EQ(gbk_encode(0xE000, out), 0U);
    EXPECT_EQ(gbk_encode(0xF8FF, out), 0U);
}

// A two-byte character is a pair the table decodes; what it names is said
// by kind, a full-width letter or digit with the ASCII it stands for.
TEST(GbkPairAt, TellsATwoByteCharacterAndWhatItNames)
{
    struct Told {
        const char *bytes;
        std::size_t length;
        GbkPairKind kind;
        char half_width;
    };
    // In the full-width rows the trail is the ASCII code plus 0x80: A3 C1 gives 0x41, the letter
    // A. The full-width comma A3 AC follows the same pattern but counts as other and reports no
    // half-width form. A real pair offered with length 1 must give none.
    const Told told[] = {
        {"\xd6\xd0", 2, GbkPairKind::ideograph, '\0'},
        {"\x81\x40", 2, GbkPairKind::ideograph, '\0'},
        {"\xa3\xc1", 2, GbkPairKind::wide_letter, 'A'},
        {"\xa3\xfa", 2, GbkPairKind::wide_letter, 'z'},
        {"\xa3\xb0", 2, GbkPairKind::wide_digit, '0'},
        {"\xa3\xb9", 2, GbkPairKind::wide_digit, '9'},
        {"\xa3\xac", 2, GbkPairKind::other, '\0'},
        {"\xa1\xa1", 2, GbkPairKind::other, '\0'},
        {"\xd6\xd0", 1, GbkPairKind::none, '\0'},
        {"AB", 2, GbkPairKind::none, '\0'},
        {"\xd6\x7f", 2, GbkPairKind::none, '\0'},
        {"\xff\xa1", 2, GbkPairKind::none, '\0'},
        // In the lead and trail ranges, yet no character: two bytes alone.
        {"\xaa\xa1", 2, GbkPairKind::none, '\0'},
        {"\xa2\x40", 2, GbkPairKind::none, '\0'},
    };
    for (const Told &t : told) {
        const GbkPair pair = gbk_pair_at(t.bytes, t.length);
        EXPECT_EQ(pair.kind, t.kind) << hex(static_cast<unsigned char>(t.bytes[0]));
        EXPECT_EQ(pair.half_width, t.half_width) << hex(static_cast<unsigned char>(t.bytes[0]));
    }
}

// strlen counts bytes, not characters, and a Chinese character has two in GBK but three in UTF-8,
// so a text stored in the wrong encoding would show up here.
TEST(Texts, PromptsHaveTheirByteLengths)
{
    EXPECT_EQ(std::strlen(PROMPT_NODE_COUNT), 17U);
    EXPECT_EQ(std::strlen(PROMPT_TREE), 20U);
    EXPECT_EQ(std::strlen(PROMPT_VALUE), 11U);
    EXPECT_EQ(std::strlen(RESULT_FORMAT), 11U);
}

}  // namespace
