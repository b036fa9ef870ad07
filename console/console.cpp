#include "console.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstring>

// What every platform shares.

namespace {

// Drops each CR that an LF follows; returns the bytes left. Most input has
// no CR at all, which memchr finds out at little cost a byte.
std::size_t join_line_ends(char *bytes, std::size_t size)
{
    const void *first_cr = std::memchr(bytes, '\r', size);
    if (first_cr == nullptr) {
        return size;
    }
    auto kept = static_cast<std::size_t>(static_cast<const char *>(first_cr) - bytes);
    for (std::size_t i = kept; i < size; ++i) {
        if (bytes[i] != '\r' || i + 1 == size || bytes[i + 1] != '\n') {
            bytes[kept++] = bytes[i];
        }
    }
    return kept;
}

}  // namespace

// A text stream, as Windows' text mode reads one: CR LF reads as one line
// end, so that a file made on Windows answers the same everywhere; a CR
// alone stays a byte. A CR that ends a fill is held back until the next
// tells what follows it.
int refill(ByteSource &source)
{
    while (!source.ended && source.failure == 0) {
        const std::size_t held = source.held_cr ? 1 : 0;
        source.bytes[0] = '\r';  // the held CR, or the fill's first byte writes over it
        const long got = source.fill(source, source.bytes + held, sizeof source.bytes - held);
        if (got < 0) {
            source.failure = errno != 0 ? errno : EIO;
            break;
        }
        source.ended = got == 0;
        source.held_cr = false;
        std::size_t kept = join_line_ends(source.bytes, held + static_cast<std::size_t>(got));
        if (got > 0 && kept > 0 && source.bytes[kept - 1] == '\r') {
            source.held_cr = true;
            --kept;
        }
        if (kept > 0) {
            source.next = 1;
            source.end = kept;
            return static_cast<unsigned char>(source.bytes[0]);
        }
    }
    return EOF;
}

int skip_repeats(ByteSource &source, char byte)
{
    constexpr std::size_t WORD = sizeof(std::uint64_t);
    const std::uint64_t repeated = 0x0101010101010101ULL * static_cast<unsigned char>(byte);
    for (;;) {
        while (source.end - source.next >= WORD) {
            std::uint64_t word = 0;
            std::memcpy(&word, source.bytes + source.next, WORD);
            if (word != repeated) {
                break;  // a byte in this word differs: found below, a byte at a time
            }
            source.next += WORD;
        }
        while (source.next < source.end) {
            const char next = source.bytes[source.next++];
            if (next != byte) {
                return static_cast<unsigned char>(next);
            }
        }
        const int c = refill(source);
        if (c != static_cast<unsigned char>(byte)) {
            return c;
        }
    }
}

void set_aside_typed(ByteSource &source)
{
    source.next = source.end;
    source.held_cr = false;
    if (source.terminal) {
        source.ended = false;  // at a terminal more can be typed after Ctrl-D or Ctrl-Z
    }
}

void write_string(Output &out, const char *gbk)
{
    write_text(out, gbk, std::strlen(gbk));
}

// NOLINTNEXTLINE(cert-dcl50-cpp): a C variadic, so that the compiler checks each format's arguments
int write_format(Output &out, const char *format, ...)
{
    char line[256];
    std::va_list values;
    va_start(values, format);
    const int length = std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    if (length <= 0) {
        return 0;
    }
    const std::size_t size = std::min(static_cast<std::size_t>(length), sizeof line - 1);
    write_text(out, line, size);
    return static_cast<int>(size);
}

void show_output(Output &out)
{
    (void)std::fflush(out.stream);  // a failure stays in the stream's error flag
}

void note_write_failure(Output &out, int reason)
{
    if (out.failure == 0) {
        out.failure = reason != 0 ? reason : EIO;
    }
}

bool finish_output(Output &out)
{
    if (std::fflush(out.stream) != 0 || std::ferror(out.stream) != 0) {
        note_write_failure(out, errno);
    }
    if (out.failure != 0) {
        errno = out.failure;  // the caller reports why
    }
    return out.failure == 0;
}
