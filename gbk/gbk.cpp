#include "gbk.h"

#include <algorithm>
#include <cstdint>

#include "gbk_table.h"

namespace {

unsigned byte_at(const char *bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

constexpr std::size_t NO_SLOT = ~std::size_t{0};
constexpr unsigned NO_TRAIL = 0x7F;

std::size_t block_trails(const GbkOrderedBlock &block)
{
    return block.trail_last - GBK_TRAIL_FIRST;  // NO_TRAIL among them is left out
}

std::size_t block_size(const GbkOrderedBlock &block)
{
    return (block.lead_last - block.lead_first + 1) * block_trails(block);
}

// Where a pair lies among those the ordered ideographs fill, or NO_SLOT.
std::size_t ordered_slot(unsigned lead, unsigned trail)
{
    std::size_t before = 0;
    for (const GbkOrderedBlock &block : GBK_ORDERED_BLOCKS) {
        if (lead >= block.lead_first && lead <= block.lead_last && trail <= block.trail_last) {
            const std::size_t column = trail - GBK_TRAIL_FIRST - (trail > NO_TRAIL ? 1 : 0);
            return before + (lead - block.lead_first) * block_trails(block) + column;
        }
        before += block_size(block);
    }
    return NO_SLOT;
}

// The pair (lead << 8 | trail) of an ordered slot, or 0 beyond them.
unsigned ordered_pair(std::size_t slot)
{
    for (const GbkOrderedBlock &block : GBK_ORDERED_BLOCKS) {
        if (slot < block_size(block)) {
            const std::size_t column = slot % block_trails(block);
            const std::size_t trail = GBK_TRAIL_FIRST + column + (GBK_TRAIL_FIRST + column >= NO_TRAIL ? 1 : 0);
            return static_cast<unsigned>((block.lead_first + slot / block_trails(block)) << 8 | trail);
        }
        slot -= block_size(block);
    }
    return 0;
}

// Ideographs outside GB2312 before a word of the bitmap.
std::size_t ordered_before(std::size_t word)
{
    return word * GBK_IDEOGRAPH_WORD_BITS - GBK_HANZI_IDEOGRAPHS_BEFORE[word];
}

// The ordered ideograph of a slot below GBK_ORDERED_IDEOGRAPHS: the word of
// the bitmap it lies in, searched by halves, then its clear bit there.
char32_t ordered_ideograph(std::size_t slot)
{
    std::size_t word = 0;
    for (std::size_t step = GBK_IDEOGRAPH_WORDS; step > 1;) {
        const std::size_t half = step / 2;
        if (ordered_before(word + half) <= slot) {
            word += half;
        }
        step -= half;
    }
    std::uint64_t clear_bits = ~GBK_HANZI_IDEOGRAPH_BITS[word];
    for (std::size_t left = slot - ordered_before(word); left > 0; --left) {
        clear_bits &= clear_bits - 1;  // the lowest one is an ideograph before it
    }
    return GBK_IDEOGRAPH_FIRST + static_cast<char32_t>(word * GBK_IDEOGRAPH_WORD_BITS) +
           static_cast<char32_t>(__builtin_ctzll(clear_bits));
}

// The pair of an ideograph of U+4E00..U+9FA5: listed for a hanzi of GB2312,
// counted for the others.
unsigned ideograph_pair(char32_t code_point)
{
    const std::size_t index = code_point - GBK_IDEOGRAPH_FIRST;
    const std::uint64_t word = GBK_HANZI_IDEOGRAPH_BITS[index / GBK_IDEOGRAPH_WORD_BITS];
    const std::uint64_t bit = std::uint64_t{1} << (index % GBK_IDEOGRAPH_WORD_BITS);
    std::size_t hanzi_before = GBK_HANZI_IDEOGRAPHS_BEFORE[index / GBK_IDEOGRAPH_WORD_BITS];
    for (std::uint64_t below = word & (bit - 1); below != 0; below &= below - 1) {
        ++hanzi_before;  // a set bit below the ideograph's own, a hanzi before it
    }
    return (word & bit) != 0 ? GBK_HANZI_BY_CODE_POINT[hanzi_before] : ordered_pair(index - hanzi_before);
}

// The code point of a pair among the other characters, or 0.
char32_t other_character(unsigned pair)
{
    const std::uint16_t *end = GBK_OTHERS_BY_PAIR + GBK_OTHER_CHARACTER_COUNT;
    const std::uint16_t *found =
        std::lower_bound(GBK_OTHERS_BY_PAIR, end, pair, [](std::uint16_t index, unsigned wanted) {
            return GBK_OTHER_CHARACTERS[index].pair < wanted;
        });
    return found != end && GBK_OTHER_CHARACTERS[*found].pair == pair ? GBK_OTHER_CHARACTERS[*found].code_point : 0;
}

bool is_hanzi_pair(unsigned lead, unsigned trail)
{
    return lead >= GBK_HANZI_LEAD_FIRST && lead <= GBK_HANZI_LEAD_LAST && trail >= GBK_HANZI_TRAIL_FIRST &&
           trail <= GBK_HANZI_TRAIL_LAST;
}

// The pair's code point, or 0 when it names no character.
char32_t gbk_pair_to_code_point(unsigned lead, unsigned trail)
{
    if (is_hanzi_pair(lead, trail)) {
        return GBK_HANZI_CODE_POINTS[(lead - GBK_HANZI_LEAD_FIRST) * GBK_HANZI_TRAILS +
                                     (trail - GBK_HANZI_TRAIL_FIRST)];
    }
    const std::size_t slot = ordered_slot(lead, trail);
    return slot < GBK_ORDERED_IDEOGRAPHS ? ordered_ideograph(slot) : other_character(lead << 8 | trail);
}

// The pair of a code point (lead << 8 | trail), or 0 when GBK has none.
unsigned code_point_to_gbk_pair(char32_t code_point)
{
    if (is_gbk_ideograph(code_point)) {
        return ideograph_pair(code_point);
    }
    const GbkCharacter *end = GBK_OTHER_CHARACTERS + GBK_OTHER_CHARACTER_COUNT;
    const GbkCharacter *found =
        std::lower_bound(GBK_OTHER_CHARACTERS, end, code_point,
                         [](const GbkCharacter &character, char32_t wanted) { return character.code_point < wanted; });
    return found != end && found->code_point == code_point ? found->pair : 0;
}

// The shape of a UTF-8 sequence as its first byte tells it: the number of
// bytes, the lead's bits of the code point, and the range of the second byte,
// which rules out overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    std::size_t length;  // 0 for a byte that cannot start a sequence
    unsigned bits;
    unsigned second_low;
    unsigned second_high;
};

Utf8Lead utf8_lead(unsigned byte)
{
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2, byte & 0x1FU, 0x80, 0xBF};
    }
    if (byte >= 0xE0 && byte <= 0xEF) {
        const unsigned low = byte == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = byte == 0xED ? 0x9F : 0xBF;
        return {3, byte & 0x0FU, low, high};
    }
    if (byte >= 0xF0 && byte <= 0xF4) {
        const unsigned low = byte == 0xF0 ? 0x90 : 0x80;
        const unsigned high = byte == 0xF4 ? 0x8F : 0xBF;
        return {4, byte & 0x07U, low, high};
    }
    return {0, 0, 0, 0};
}

// Adds one character's output, taken from `taken` bytes of input, if it fits.
template <typename Unit>
bool put(Converted &done, Unit *out, std::size_t out_size, const Unit *units, std::size_t count, std::size_t taken)
{
    if (done.produced + count > out_size) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[done.produced + i] = units[i];
    }
    done.consumed += taken;
    done.produced += count;
    return true;
}

// One GBK character for a code point: its form, or GBK_REPLACEMENT.
std::size_t gbk_or_replacement(char32_t code_point, char (&bytes)[2])
{
    const std::size_t length = code_point == REPLACEMENT_CHARACTER ? 0 : gbk_encode(code_point, bytes);
    if (length == 0) {
        bytes[0] = GBK_REPLACEMENT;
        return 1;
    }
    return length;
}

bool is_high_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

Decoded gbk_decode(const char *gbk, std::size_t size)
{
    const unsigned lead = byte_at(gbk, 0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (size >= 2 && is_gbk_lead(lead) && is_gbk_trail(byte_at(gbk, 1))) {
        const char32_t code_point = gbk_pair_to_code_point(lead, byte_at(gbk, 1));
        if (code_point != 0) {
            return {code_point, 2};
        }
    }
    return {REPLACEMENT_CHARACTER, 1};
}

GbkPair gbk_pair_at(const char *bytes, std::size_t length)
{
    const Decoded decoded = length >= 2 ? gbk_decode(bytes, 2) : Decoded{REPLACEMENT_CHARACTER, 1};
    if (decoded.length != 2) {
        return {GbkPairKind::none, '\0'};
    }
    if (is_gbk_ideograph(decoded.code_point)) {
        return {GbkPairKind::ideograph, '\0'};
    }
    // The full-width forms stand 0xFEE0 above the ASCII they are.
    const char32_t half = decoded.code_point - 0xFEE0;
    if (half >= '0' && half <= '9') {
        return {GbkPairKind::wide_digit, static_cast<char>(half)};
    }
    const bool letter = (half >= 'A' && half <= 'Z') || (half >= 'a' && half <= 'z');
    return letter ? GbkPair{GbkPairKind::wide_letter, static_cast<char>(half)} : GbkPair{GbkPairKind::other, '\0'};
}

std::size_t gbk_encode(char32_t code_point, char *out)
{
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    // The table holds no private use code point: code page 936 gives those to
    // GBK's user-defined pairs, which no terminal can show.
    const unsigned pair = code_point_to_gbk_pair(code_point);
    if (pair == 0) {
        return 0;
    }
    out[0] = static_cast<char>(pair >> 8U);
    out[1] = static_cast<char>(pair & 0xFFU);
    return 2;
}

Decoded utf8_decode(const char *utf8, std::size_t size, bool at_end)
{
    const unsigned first = byte_at(utf8, 0);
    if (first < 0x80) {
        return {first, 1};
    }
    const Utf8Lead lead = utf8_lead(first);
    if (lead.length == 0) {
        return {REPLACEMENT_CHARACTER, 1};
    }
    char32_t code_point = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        if (i >= size) {
            return {REPLACEMENT_CHARACTER, at_end ? i : 0};
        }
        const unsigned byte = byte_at(utf8, i);
        const unsigned low = i == 1 ? lead.second_low : 0x80;
        const unsigned high = i == 1 ? lead.second_high : 0xBF;
        if (byte < low || byte > high) {
            return {REPLACEMENT_CHARACTER, i};
        }
        code_point = code_point << 6U | (byte & 0x3FU);
    }
    return {code_point, lead.length};
}

std::size_t utf8_encode(char32_t code_point, char *out)
{
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = static_cast<char>(0xC0U | code_point >> 6U);
        out[1] = static_cast<char>(0x80U | (code_point & 0x3FU));
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = static_cast<char>(0xE0U | code_point >> 12U);
        out[1] = static_cast<char>(0x80U | (code_point >> 6U & 0x3FU));
        out[2] = static_cast<char>(0x80U | (code_point & 0x3FU));
        return 3;
    }
    out[0] = static_cast<char>(0xF0U | code_point >> 18U);
    out[1] = static_cast<char>(0x80U | (code_point >> 12U & 0x3FU));
    out[2] = static_cast<char>(0x80U | (code_point >> 6U & 0x3FU));
    out[3] = static_cast<char>(0x80U | (code_point & 0x3FU));
    return 4;
}

Converted gbk_to_utf8(const char *in, std::size_t in_size, char *out, std::size_t out_size)
{
    Converted done{0, 0};
    while (done.consumed < in_size) {
        const Decoded character = gbk_decode(in + done.consumed, in_size - done.consumed);
        char bytes[4];
        const std::size_t length = utf8_encode(character.code_point, bytes);
        if (!put(done, out, out_size, bytes, length, character.length)) {
            break;
        }
    }
    return done;
}

Converted gbk_to_utf16(const char *in, std::size_t in_size, char16_t *out, std::size_t out_size)
{
    Converted done{0, 0};
    while (done.consumed < in_size) {
        const Decoded character = gbk_decode(in + done.consumed, in_size - done.consumed);
        // Every GBK character lies in the Basic Multilingual Plane: one unit.
        const auto unit = static_cast<char16_t>(character.code_point);
        if (!put(done, out, out_size, &unit, 1, character.length)) {
            break;
        }
    }
    return done;
}

Converted utf8_to_gbk(const char *in, std::size_t in_size, char *out, std::size_t out_size, bool at_end)
{
    Converted done{0, 0};
    while (done.consumed < in_size) {
        const Decoded character = utf8_decode(in + done.consumed, in_size - done.consumed, at_end);
        if (character.length == 0) {
            break;  // the rest of the sequence is still to come
        }
        char bytes[2];
        const std::size_t length = gbk_or_replacement(character.code_point, bytes);
        if (!put(done, out, out_size, bytes, length, character.length)) {
            break;
        }
    }
    return done;
}

Converted utf16_to_gbk(const char16_t *in, std::size_t in_size, char *out, std::size_t out_size, bool at_end)
{
    Converted done{0, 0};
    while (done.consumed < in_size) {
        const char16_t unit = in[done.consumed];
        const std::size_t left = in_size - done.consumed;
        if (is_high_surrogate(unit) && left == 1 && !at_end) {
            break;  // its low half is still to come
        }
        char32_t code_point = unit;
        std::size_t taken = 1;
        if (is_high_surrogate(unit) && left > 1 && is_low_surrogate(in[done.consumed + 1])) {
            const auto high = static_cast<char32_t>(unit - 0xD800U);
            const auto low = static_cast<char32_t>(in[done.consumed + 1] - 0xDC00U);
            code_point = 0x10000U + (high << 10U) + low;
            taken = 2;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            code_point = REPLACEMENT_CHARACTER;
        }
        char bytes[2];
        const std::size_t length = gbk_or_replacement(code_point, bytes);
        if (!put(done, out, out_size, bytes, length, taken)) {
            break;
        }
    }
    return done;
}
