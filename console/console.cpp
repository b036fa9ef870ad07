#include "console.h"

#include <cerrno>
#include <cstring>

// What every platform shares.

void write_string(Output &out, const char *gbk)
{
    write_text(out, gbk, std::strlen(gbk));
}

void show_output(Output &out)
{
    (void)std::fflush(out.stream);  // a failure stays in the stream's error flag
}

void note_write_failure(Output &out, int reason)
{
    if (out.failure == 0) {
        out.failure = reason != 0 ? reason : EIO;
    }
}

bool finish_output(Output &out)
{
    if (std::fflush(out.stream) != 0 || std::ferror(out.stream) != 0) {
        note_write_failure(out, errno);
    }
    if (out.failure != 0) {
        errno = out.failure;  // the caller reports why
    }
    return out.failure == 0;
}
