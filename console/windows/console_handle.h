#pragma once

// What the Windows halves of input, output and the window share: the
// console behind a C stream, and Windows' wide text in GBK.

#include <windows.h>

#include <cstddef>
#include <cstdio>

// The console behind stream, or nullptr for a pipe or a file.
HANDLE console_handle(std::FILE *stream);

// Windows' wide characters, the console's and the command line's, in GBK:
// a character GBK lacks becomes GBK_REPLACEMENT. Returns the bytes written.
std::size_t wide_to_gbk(const wchar_t *wide, std::size_t units, char *gbk, std::size_t size);
