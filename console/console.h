#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "platform.h"

// The one place that speaks to the operating system's streams and consoles.
// GBK is the program's own encoding; a terminal is a translator both ways,
// showing text in its own encoding and handing what is typed on as GBK.
// Each platform's half lives in a folder of its own, private to the layer;
// platform.h lists what each one provides. This header holds the types and
// what every platform shares.

// The bytes the dialogue and the store read, in a buffer of the layer's own:
// standard input as the platform gives it (console_input), or for the tests
// a C stream through their adapter (tests/support/file_source.h). One
// text-stream rule holds for every kind: CR LF reads as one line end, a CR
// alone stays a byte.
struct ByteSource;

// A platform's read into buffer: the number of bytes, 0 at the end of
// input, -1 on a failure with errno set. Never asked for 0 bytes.
using ByteFill = long (*)(ByteSource &source, char *buffer, std::size_t size);

struct ByteSource {
    ByteFill fill;
    void *context;     // what fill reads from
    bool terminal;     // a person types there
    char bytes[4096];  // as the platform gave them: a CR LF is joined as it is read
    std::size_t next;
    std::size_t end;
    bool ended;
    int failure;  // the system's reason (an errno value) for a failed read; 0 for none
};

// The next byte when read_byte cannot give it from the buffer alone: fills
// the buffer again when it is empty, and reads a CR that an LF follows as
// that one line end, which may wait for the next fill. EOF at the end of
// input or on a failure, which failure then tells.
int read_byte_slowly(ByteSource &source);

// The next byte, or EOF: for every byte the dialogue and the store read,
// most of them from the buffer at the cost of two comparisons.
inline int read_byte(ByteSource &source)
{
    if (source.next < source.end && source.bytes[source.next] != '\r') {
        return static_cast<unsigned char>(source.bytes[source.next++]);
    }
    return read_byte_slowly(source);
}

// The next byte when it has already arrived, or EOF: nothing is taken, and
// nothing is waited for. A CR whose next byte has not arrived is not known
// yet to be a byte of its own.
inline int arrived_byte(const ByteSource &source)
{
    if (source.next >= source.end) {
        return EOF;
    }
    const auto c = static_cast<unsigned char>(source.bytes[source.next]);
    if (c != '\r') {
        return c;
    }
    if (source.next + 1 == source.end) {
        return EOF;
    }
    return source.bytes[source.next + 1] == '\n' ? '\n' : '\r';
}

// Whether c is white space as "%d" skips it in the "C" locale, whatever
// locale is set: ' ' '\t' '\n' '\v' '\f' '\r'.
inline bool is_c_space(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Skips white space from c, a byte already read, on, and gives the first
// other byte, or EOF: runs of any mix of it, line ends of either form among
// them, are tested a word of the buffer at a time.
int skip_c_space(int c, ByteSource &source);

// The bytes that have already arrived, from the next on, at most size of
// them, copied to out: nothing is taken, and nothing is waited for.
inline std::size_t arrived_bytes(const ByteSource &source, char *out, std::size_t size)
{
    std::size_t copied = 0;
    for (; copied < size && source.next + copied < source.end; ++copied) {
        out[copied] = source.bytes[source.next + copied];
    }
    return copied;
}

// Skips every byte equal to byte, a word of the buffer at a time, and gives
// the first other one, or EOF: long runs of zeros leading a count cost a
// fraction of an instruction a byte.
int skip_repeats(ByteSource &source, char byte);

// Sets aside what was typed but not yet read, and an end of input typed at
// a terminal, so that what is asked next is answered by what is typed next.
void set_aside_typed(ByteSource &source);

// Whether the source is a terminal or a console, where a person types.
inline bool input_is_terminal(const ByteSource &source)
{
    return source.terminal;
}

// How text written to a stream reaches a person.
enum class OutputForm {
    bytes,    // GBK unchanged: pipes, files, terminals of another 8-bit locale (C, Latin-1), each byte a character
    gbk,      // GBK unchanged to a terminal whose locale speaks GBK, where a lead byte joins the next byte
    utf8,     // a POSIX terminal whose locale speaks UTF-8
    console,  // a Windows console, written through its UTF-16 interface
};

struct Output {
    std::FILE *stream;
    OutputForm form;
    bool terminal;  // a person watches it
    int failure;    // the system's reason (an errno value) for the first write that failed; 0 for none
    void *handle;   // the platform's own, for its functions alone: a Windows console's handle
    bool direct;    // a terminal, a document's too: written at once, never held in a buffer
};

// The language a run speaks in when none is asked for: the user's at a
// terminal or console, Chinese into a pipe or a file, so that a program
// that reads the dialogue gets the bytes it always got, whatever the locale.
Language terminal_language(std::FILE *stream);

// Writes a NUL-terminated GBK text, as write_text does.
void write_string(Output &out, const char *gbk);

// Writes a printf format filled in, as write_text does, and gives the bytes
// written, which in GBK are its columns. The compiler holds each format,
// one of the program's texts, to its arguments. A line longer than the
// layer's 256 bytes is cut there.
[[gnu::format(printf, 2, 3)]] int write_format(Output &out, const char *format, ...);

// Fills buffer with a printf format filled in, cut to size - 1 bytes and
// ended by a NUL, and gives the bytes it holds: for text that goes out in
// parts. The compiler holds each format to its arguments. size > 0.
[[gnu::format(printf, 3, 4)]] std::size_t format_text(char *buffer, std::size_t size, const char *format, ...);

// The same for the values of a variadic caller: the one place a format is
// filled in, which every printf-style function of the program calls.
[[gnu::format(printf, 3, 0)]] std::size_t format_list(char *buffer, std::size_t size, const char *format,
                                                      std::va_list values);

// Shows what was written so far, before the program waits for input:
// false when anything written was lost, with errno set to the system's
// reason for the first failed write. Nobody then sees what is asked, so
// the caller ends the run rather than wait for an answer.
bool show_output(Output &out);

// Remembers why a write failed, unless an earlier failure is remembered.
void note_write_failure(Output &out, int reason);

// Flushes at the end of the output, as show_output does.
bool finish_output(Output &out);
