#include "console.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "bytes.h"

// What every platform shares.

namespace {

constexpr std::size_t WORD = sizeof(std::uint64_t);
constexpr std::uint64_t EVERY_BYTE = 0x0101010101010101ULL;
constexpr std::uint64_t HIGH_BITS = EVERY_BYTE * 0x80;

std::uint64_t word_at(const char *bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, WORD);
    return word;
}

// Nonzero when a byte of word is not C white space. A byte below 0x80
// carries into no other in these sums, and one above sets its own high bit.
std::uint64_t non_space_bits(std::uint64_t word)
{
    const std::uint64_t from_tab = word + EVERY_BYTE * (0x80 - '\t');               // high bit: '\t' or above
    const std::uint64_t beyond_cr = word + EVERY_BYTE * (0x80 - '\r' - 1);          // high bit: above '\r'
    const std::uint64_t not_blank = (word ^ EVERY_BYTE * ' ') + EVERY_BYTE * 0x7F;  // high bit: not ' '
    return (((~from_tab | beyond_cr) & not_blank) | word) & HIGH_BITS;
}

// Moves past the buffer's bytes that a run holds: two words at a time while
// outside finds none of another kind in them, then a byte at a time.
template <typename WordOutside, typename ByteInside>
void skip_in_buffer(ByteSource &source, WordOutside outside, ByteInside inside)
{
    const char *bytes = source.bytes;
    std::size_t next = source.next;
    const std::size_t end = source.end;
    while (next + 2 * WORD <= end && (outside(word_at(bytes + next)) | outside(word_at(bytes + next + WORD))) == 0) {
        next += 2 * WORD;
    }
    while (next < end && inside(bytes[next])) {
        ++next;
    }
    source.next = next;
}

// Fills the buffer, all of it read, again; false at the end of input or on
// a failure.
bool fill_again(ByteSource &source)
{
    while (!source.ended && source.failure == 0) {
        const long got = source.fill(source, source.bytes, sizeof source.bytes);
        if (got < 0) {
            source.failure = errno != 0 ? errno : EIO;
            break;
        }
        source.ended = got == 0;
        source.next = 0;
        source.end = static_cast<std::size_t>(got);
        if (got > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A text stream, as Windows' text mode reads one: CR LF reads as one line
// end, so that a file made on Windows answers the same everywhere; a CR
// alone stays a byte. A CR that ends a fill waits for the next to tell
// what follows it.
int read_byte_slowly(ByteSource &source)
{
    if (source.next == source.end && !fill_again(source)) {
        return EOF;
    }
    const auto c = static_cast<unsigned char>(source.bytes[source.next++]);
    if (c != '\r') {
        return c;
    }
    if (source.next == source.end && !fill_again(source)) {
        return source.failure == 0 ? '\r' : EOF;  // the input's last byte; a failure ends it unread
    }
    if (source.bytes[source.next] != '\n') {
        return '\r';
    }
    ++source.next;
    return '\n';
}

// Every byte of a run is skipped as it stands: a CR and an LF are white
// space joined or not, so the line ends need no joining here.
int skip_c_space(int c, ByteSource &source)
{
    while (is_c_space(c)) {
        skip_in_buffer(source, non_space_bits, [](char b) { return is_c_space(static_cast<unsigned char>(b)); });
        c = read_byte(source);
    }
    return c;
}

int skip_repeats(ByteSource &source, char byte)
{
    const std::uint64_t repeated = EVERY_BYTE * static_cast<unsigned char>(byte);
    int c = static_cast<unsigned char>(byte);
    while (c == static_cast<unsigned char>(byte)) {
        skip_in_buffer(
            source, [repeated](std::uint64_t word) { return word ^ repeated; }, [byte](char b) { return b == byte; });
        c = read_byte(source);
    }
    return c;
}

void set_aside_typed(ByteSource &source)
{
    source.next = source.end;
    if (source.terminal) {
        source.ended = false;  // at a terminal more can be typed after Ctrl-D or Ctrl-Z
    }
}

void write_string(Output &out, const char *gbk)
{
    write_text(out, gbk, text_length(gbk));
}

std::size_t format_list(char *buffer, std::size_t size, const char *format, std::va_list values)
{
    const int length = std::vsnprintf(buffer, size, format, values);
    return length <= 0 ? 0 : std::min(static_cast<std::size_t>(length), size - 1);
}

// NOLINTNEXTLINE(cert-dcl50-cpp): a C variadic, so that the compiler checks each format's arguments
std::size_t format_text(char *buffer, std::size_t size, const char *format, ...)
{
    std::va_list values;
    va_start(values, format);
    const std::size_t length = format_list(buffer, size, format, values);
    va_end(values);
    return length;
}

// NOLINTNEXTLINE(cert-dcl50-cpp): a C variadic, so that the compiler checks each format's arguments
int write_format(Output &out, const char *format, ...)
{
    char line[256];
    std::va_list values;
    va_start(values, format);
    const std::size_t size = format_list(line, sizeof line, format, values);
    va_end(values);
    if (size > 0) {
        write_text(out, line, size);
    }
    return static_cast<int>(size);
}

bool show_output(Output &out)
{
    const int reason = flush_stream(out.stream);
    if (reason != 0) {
        note_write_failure(out, reason);
    }
    if (out.failure != 0) {
        errno = out.failure;  // the caller reports why
    }
    return out.failure == 0;
}

void note_write_failure(Output &out, int reason)
{
    if (out.failure == 0) {
        out.failure = reason != 0 ? reason : EIO;
    }
}

bool finish_output(Output &out)
{
    return show_output(out);
}

Language terminal_language(std::FILE *stream)
{
    return is_terminal_stream(stream) ? user_language() : Language::chinese;
}
