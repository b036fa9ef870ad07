#include "transcode.h"

#include <algorithm>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace {

unsigned byte_at(const char *bytes, std::size_t i)
{
    return static_cast<unsigned char>(bytes[i]);
}

bool is_gbk_lead(unsigned byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool is_gbk_trail(unsigned byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// Code page 936 on Windows maps GBK's user-defined pairs to the private use
// area, which no terminal can show; they count as no character everywhere.
bool is_private_use(char32_t code_point)
{
    return code_point >= 0xE000 && code_point <= 0xF8FF;
}

#ifdef _WIN32

constexpr unsigned GBK_CODE_PAGE = 936;

// The pair's code point, or 0 when code page 936 gives it none.
char32_t gbk_pair_to_code_point(const char *pair)
{
    wchar_t unit = 0;
    if (MultiByteToWideChar(GBK_CODE_PAGE, MB_ERR_INVALID_CHARS, pair, 2, &unit, 1) != 1) {
        return 0;
    }
    return unit;
}

std::size_t code_point_to_gbk(char32_t code_point, char *out)
{
    if (code_point > 0xFFFF) {  // code page 936 has nothing beyond the BMP
        return 0;
    }
    const auto unit = static_cast<wchar_t>(code_point);
    BOOL used_default = FALSE;
    const int length =
        WideCharToMultiByte(GBK_CODE_PAGE, WC_NO_BEST_FIT_CHARS, &unit, 1, out, 2, nullptr, &used_default);
    return length > 0 && used_default == FALSE ? static_cast<std::size_t>(length) : 0;
}

#else

// A converter opened on first use: a run that writes only to pipes and
// files never loads the C library's conversion modules.
struct Converter {
    const char *to;
    const char *from;
    iconv_t handle;
    bool opened;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): opened once for the whole run
Converter gbk_decoder = {"UTF-32LE", "GBK", nullptr, false};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): opened once for the whole run
Converter gbk_encoder = {"GBK", "UTF-32LE", nullptr, false};

// Converts one whole character; false when iconv finds no form for it.
bool convert_one(Converter &converter, const char *in, std::size_t in_size, char *out, std::size_t &out_size)
{
    if (!converter.opened) {
        converter.handle = iconv_open(converter.to, converter.from);
        converter.opened = true;
    }
    if (converter.handle == reinterpret_cast<iconv_t>(-1)) {  // NOLINT: iconv's own failure value
        return false;
    }
    char in_copy[4];
    std::memcpy(in_copy, in, in_size);
    char *in_pointer = in_copy;
    std::size_t in_left = in_size;
    char *out_pointer = out;
    std::size_t out_left = out_size;
    const bool whole =
        iconv(converter.handle, &in_pointer, &in_left, &out_pointer, &out_left) != static_cast<std::size_t>(-1);
    (void)iconv(converter.handle, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    out_size -= out_left;
    return whole && in_left == 0;
}

// Code points cross iconv as UTF-32LE, whose byte order is fixed.
char32_t gbk_pair_to_code_point(const char *pair)
{
    char unit[4];
    std::size_t size = sizeof unit;
    if (!convert_one(gbk_decoder, pair, 2, unit, size) || size != sizeof unit) {
        return 0;
    }
    return byte_at(unit, 0) | byte_at(unit, 1) << 8U | byte_at(unit, 2) << 16U | byte_at(unit, 3) << 24U;
}

std::size_t code_point_to_gbk(char32_t code_point, char *out)
{
    const char unit[4] = {static_cast<char>(code_point & 0xFFU), static_cast<char>(code_point >> 8U & 0xFFU),
                          static_cast<char>(code_point >> 16U & 0xFFU), static_cast<char>(code_point >> 24U)};
    std::size_t size = 2;
    return convert_one(gbk_encoder, unit, sizeof unit, out, size) ? size : 0;
}

#endif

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
    std::copy(units, units + count, out + done.produced);
    done.consumed += taken;
    done.produced += count;
    return true;
}

}  // namespace

Decoded gbk_decode(const char *gbk, std::size_t size)
{
    const unsigned lead = byte_at(gbk, 0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (size >= 2 && is_gbk_lead(lead) && is_gbk_trail(byte_at(gbk, 1))) {
        const char32_t code_point = gbk_pair_to_code_point(gbk);
        if (code_point != 0 && !is_private_use(code_point)) {
            return {code_point, 2};
        }
    }
    return {REPLACEMENT_CHARACTER, 1};
}

std::size_t gbk_encode(char32_t code_point, char *out)
{
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (is_private_use(code_point)) {
        return 0;
    }
    const std::size_t length = code_point_to_gbk(code_point, out);
    // A lone byte of 0x80 or above (the euro sign of code page 936) would not
    // read back as a character.
    return length == 2 ? 2 : 0;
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
        std::size_t length = gbk_encode(character.code_point, bytes);
        if (character.code_point == REPLACEMENT_CHARACTER || length == 0) {
            bytes[0] = GBK_REPLACEMENT;
            length = 1;
        }
        if (!put(done, out, out_size, bytes, length, character.length)) {
            break;
        }
    }
    return done;
}
