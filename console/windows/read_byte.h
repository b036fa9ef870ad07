#pragma once

#include <cstdio>

// One thread reads the stream, so its lock is needless work on every byte.
inline int read_byte(std::FILE *in)
{
    return _getc_nolock(in);
}
