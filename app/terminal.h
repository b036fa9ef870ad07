#pragma once

#include <cstddef>
#include <cstdio>

// The one place that asks the operating system about the standard streams.
// GBK is the program's own encoding; a terminal is a translator both ways,
// showing text in its own encoding and handing what is typed on as GBK.

// Sets up the standard streams for one run: text streams, so that a line end
// reads as one '\n' and a written '\n' becomes the platform's line end; a
// closed pipe seen as a failed write; on a Windows console, typed text
// delivered in code page 936. restore_console undoes what this changed in
// the console, and so does Ctrl-C or Ctrl-Break.
void prepare_console();
void restore_console();

// The stream the dialogue reads: stdin, or for a POSIX terminal a stream
// over it that hands on typed UTF-8 as GBK and sees where the line stands.
std::FILE *console_input();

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
    bool failed;    // a write that bypassed the stream failed
};

// Asks once how text written to stream is shown.
Output output_to(std::FILE *stream);

// Writes GBK text in the form its reader sees. Each call is converted on its
// own, so a lone byte never joins a character with the text after it.
void write_text(Output &out, const char *gbk, std::size_t size);

// Flushes; false when anything written was lost.
bool finish_output(Output &out);

// A stream whose bytes are taken back instead of shown, so that what a
// function writes to a stream of its own can be passed on to write_text.
// It holds no more than a pipe does at once: a few kilobytes.
struct Capture {
    std::FILE *stream;
    int read_end;
};

bool open_capture(Capture &capture);

// Closes the stream and returns the number of its bytes copied to buffer.
std::size_t close_capture(Capture &capture, char *buffer, std::size_t size);

// Moves a terminal to the start of a fresh line unless it is there already,
// so that a message does not run on from a prompt.
void begin_line(Output &out);

// Whether a POSIX locale name such as "zh_CN.UTF-8" names the UTF-8 charset.
bool locale_is_utf8(const char *locale_name);

// The locale that decides the character type: LC_ALL, then LC_CTYPE, then
// LANG, the first one set and not empty; nullptr when none is.
const char *ctype_locale_from_environment();
