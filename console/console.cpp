#include "console.h"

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

bool finish_output(Output &out)
{
    return std::fflush(out.stream) == 0 && std::ferror(out.stream) == 0 && !out.failed;
}
