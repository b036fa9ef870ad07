#include "console.h"

#include <cstring>

// What every platform shares.

void write_string(Output &out, const char *gbk)
{
    write_text(out, gbk, std::strlen(gbk));
}

bool finish_output(Output &out)
{
    return std::fflush(out.stream) == 0 && std::ferror(out.stream) == 0 && !out.failed;
}
