#pragma once

#include <cstdio>

#include "texts.h"

// The one place that asks the operating system about the standard streams.

// Sets up the standard streams for the dialogue: text streams, so that a line
// end reads as one '\n' and a written '\n' becomes the platform's line end,
// and a closed pipe on stdout seen as a failed write rather than a silent end.
void prepare_standard_streams();

// The encoding in which a person reads what goes to the stream: UTF-8 for a
// terminal that speaks it, GBK for everything else (pipes and files included).
TextEncoding stream_encoding(std::FILE *stream);

// Whether a POSIX locale name such as "zh_CN.UTF-8" names the UTF-8 charset.
bool locale_is_utf8(const char *locale_name);

// The locale that decides the character type: LC_ALL, then LC_CTYPE, then
// LANG, the first one set and not empty; nullptr when none is.
const char *ctype_locale_from_environment();
