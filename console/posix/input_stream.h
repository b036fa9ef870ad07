#pragma once

#include <cstddef>
#include <cstdio>

// Gives the input stream's next bytes: their number, 0 at the end, -1 on a
// failure with errno set. Defined by terminal.cpp.
long read_input(void *cookie, char *buffer, std::size_t size);

// A read-only stdio stream whose bytes come from read_input(cookie, ...);
// nullptr when none could be made. The C library offers fopencookie (GNU)
// or funopen (BSD, macOS); CMake picks the file that builds it.
std::FILE *open_input_stream(void *cookie);
