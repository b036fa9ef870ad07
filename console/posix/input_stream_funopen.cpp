/*
 * Makes a read-only C stream with funopen, whose reads go to read_input with cookie.
 */
#include "input_stream.h"

std::FILE *open_input_stream(void *cookie)
{
    return funopen(
        cookie,
        [](void *source, char *buffer, int size) -> int {
            return static_cast<int>(read_input(source, buffer, static_cast<std::size_t>(size)));
        },
        nullptr, nullptr, nullptr);
}
