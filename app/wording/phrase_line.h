#pragma once

#include <cstddef>

#include "console.h"

// A line filled phrase by phrase, as the help's and the hold's lines of
// keys are: at most width columns (a GBK text's bytes are its columns, a
// pair taking two as a Chinese character does), each line begun by indent.
struct PhraseLine {
    std::size_t width = 0;
    const char *indent = "";
    std::size_t used = 0;  // the columns taken so far
};

// One phrase on the line, or on a new one when it would pass the width.
void write_phrase(Output &out, const char *phrase, PhraseLine &line);
