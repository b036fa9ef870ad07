#pragma once

#include <cstddef>
#include <cstdio>

// The one place that speaks to the operating system's streams and consoles.
// GBK is the program's own encoding; a terminal is a translator both ways,
// showing text in its own encoding and handing what is typed on as GBK.
// Each platform's half lives in a folder of its own, private to the layer.

// Sets up the standard output streams for one run: text streams, so that a
// written '\n' becomes the platform's line end; a closed pipe seen as a
// failed write. Nothing of a console's own state is changed.
void prepare_console();

// The bytes the dialogue and the store read, in a buffer of the layer's own:
// standard input as the platform gives it (console_input), or a C stream
// through an adapter (bytes_from_file). One text-stream rule holds for
// every kind: CR LF reads as one line end, a CR alone stays a byte.
struct ByteSource;

// A platform's read into buffer: the number of bytes, 0 at the end of
// input, -1 on a failure with errno set. Never asked for 0 bytes.
using ByteFill = long (*)(ByteSource &source, char *buffer, std::size_t size);

struct ByteSource {
    ByteFill fill;
    void *context;  // what fill reads from
    bool terminal;  // a person types there
    char bytes[4096];
    std::size_t next;
    std::size_t end;
    bool held_cr;  // a CR that ended the last fill, which an LF may follow
    bool ended;
    int failure;  // the system's reason (an errno value) for a failed read; 0 for none
};

// Fills the buffer again and gives its first byte, or EOF at the end of
// input or on a failure, which failure then tells.
int refill(ByteSource &source);

// The next byte, or EOF: for every byte the dialogue and the store read,
// most of them from the buffer at the cost of a comparison.
inline int read_byte(ByteSource &source)
{
    return source.next < source.end ? static_cast<unsigned char>(source.bytes[source.next++]) : refill(source);
}

// The next byte when it has already arrived, or EOF: nothing is taken, and
// nothing is waited for.
inline int arrived_byte(const ByteSource &source)
{
    return source.next < source.end ? static_cast<unsigned char>(source.bytes[source.next]) : EOF;
}

// Skips every byte equal to byte, a word of the buffer at a time, and gives
// the first other one, or EOF: long runs of blanks before a count, or of
// zeros leading it, cost a fraction of an instruction a byte.
int skip_repeats(ByteSource &source, char byte);

// Standard input: input that is not ready yet is waited for, a terminal's
// typed UTF-8 and a Windows console's UTF-16 arrive as GBK. nullptr, with
// errno set, when it cannot be set up.
ByteSource *console_input();

// The adapter: the bytes of a C stream, read as standard input would be.
void bytes_from_file(ByteSource &source, std::FILE *file);

// Whether a C stream is a terminal or a console.
bool is_terminal_stream(std::FILE *stream);

// The command line's argument at index as its user typed it, in GBK: from
// the locale's encoding on POSIX, from the wide command line on Windows,
// where argv is in the ANSI code page; '?' for a character GBK lacks. An
// index of 0 names no place: the argument's own bytes are taken as GBK on
// Windows. Returns the bytes written, at most size.
std::size_t argument_in_gbk(int index, const char *argument, char *gbk, std::size_t size);

// Whether the source is a terminal or a console, where a person types.
inline bool input_is_terminal(const ByteSource &source)
{
    return source.terminal;
}

// Whether the program has its console to itself, as after a double-click
// on Windows, where the window closes the moment the program ends; input
// and output are that console. Never so elsewhere.
bool console_closes_with_program();

// Waits at that console for Enter, returned as '\n', or for one of the
// upper-case letters in keys, typed in either case and returned in upper
// case; other keys are ignored, and what was typed before is set aside. The
// wait is only to close the window or show a view: Ctrl-C, Ctrl-Break or
// closing it there ends the program with exit_status, the run's own.
char wait_for_key(const char *keys, int exit_status);

// How text written to a stream reaches a person.
enum class OutputForm {
    bytes,    // GBK unchanged: pipes, files, terminals in a C or GBK locale
    utf8,     // a POSIX terminal whose locale speaks UTF-8
    console,  // a Windows console, written through its UTF-16 interface
};

struct Output {
    std::FILE *stream;
    OutputForm form;
    bool terminal;  // a person watches it
    int failure;    // the system's reason (an errno value) for the first write that failed; 0 for none
    void *console;  // the Windows console's handle behind the stream, asked once
};

// Asks once how text written to stream is shown.
Output output_to(std::FILE *stream);

// The same for the program's own messages and help, which follow the
// locale's encoding on a POSIX pipe or file too (UTF-8 under a UTF-8
// locale), as command-line programs' messages do; the dialogue's output
// stays GBK there.
Output messages_to(std::FILE *stream);

// Writes GBK text in the form its reader sees. Each call is converted on its
// own, so a lone byte never joins a character with the text after it.
void write_text(Output &out, const char *gbk, std::size_t size);

// Writes a NUL-terminated GBK text, as write_text does.
void write_string(Output &out, const char *gbk);

// Writes a printf format filled in, as write_text does, and gives the bytes
// written, which in GBK are its columns. The compiler holds each format,
// one of the program's texts, to its arguments. A line longer than the
// layer's 256 bytes is cut there.
[[gnu::format(printf, 2, 3)]] int write_format(Output &out, const char *format, ...);

// Writes bytes that form no character where they stand (half of a character
// whose other half lies elsewhere): a translating terminal shows each as
// U+FFFD, and pipes and files get the bytes.
void write_stray_bytes(Output &out, const char *bytes, std::size_t size);

// Shows what was written so far, before the program waits for input; a
// failure is remembered for finish_output.
void show_output(Output &out);

// Remembers why a write failed, unless an earlier failure is remembered.
void note_write_failure(Output &out, int reason);

// Flushes; false when anything written was lost, with errno set to the
// system's reason for the first failed write.
bool finish_output(Output &out);

// Moves a terminal to the start of a fresh line unless it is there already,
// so that a message does not run on from a prompt.
void begin_line(Output &out);

// Before an answer: moves a terminal to a fresh line when what was typed
// last is still on its line, ended by Ctrl-D rather than Enter.
void end_typed_line(Output &out);
