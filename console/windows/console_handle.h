#pragma once

// What the Windows halves of input, output and the window share: the
// console behind a C stream, and Windows' wide text in GBK.

#include <windows.h>

#include <cstddef>
#include <cstdio>

#include "gbk.h"

// The console behind stream, or nullptr for a pipe or a file.
HANDLE console_handle(std::FILE *stream);

// The errno value that says why a call failed with the system's error,
// which the C runtime maps to EINVAL when its table lacks it; EIO for one
// without a like value.
int reason_of(DWORD error);

// Windows' wide characters, the console's and the command line's, in GBK:
// a character GBK lacks becomes GBK_REPLACEMENT. Unless at_end, a high
// surrogate that ends the units is left for the next call, with its low half.
Converted wide_to_gbk(const wchar_t *wide, std::size_t units, char *gbk, std::size_t size, bool at_end);
