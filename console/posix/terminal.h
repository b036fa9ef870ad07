#pragma once

// What the POSIX halves of input and output share: the terminal's last
// line, waiting on a descriptor, and the locale's encoding.

#include <cstddef>
#include <cstdio>

// What the terminal shows on its last line: whether it has something on it
// (a prompt, or typing ended without a line end), and whether that was typed.
struct LastLine {
    bool line_open;
    bool typed_last;
};

// The one terminal of the run, as input and output have left it.
LastLine &terminal_last_line();

// Notes what went to the terminal last, typed or written.
void note_last_line(const char *bytes, std::size_t size, bool typed);

// After a read or write on fd failed: waits, when the descriptor was not
// ready, until it is; whether to try again then, or after a signal broke in.
bool wait_to_retry(int fd, short events);

// Whether a terminal speaks UTF-8, or GBK: its locale's code set says so,
// or, for a locale not installed, its name.
bool locale_speaks_utf8();
bool locale_speaks_gbk();

// The descriptor behind a C stream.
int descriptor_of(std::FILE *stream);
