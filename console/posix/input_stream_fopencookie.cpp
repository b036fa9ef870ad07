/*
 * Hooks read_input into stdio through GNU fopencookie.
 */
#include "input_stream.h"

std::FILE *open_input_stream(void *cookie)
{
    // The close hook stays null, so fclose leaves cookie untouched.
    cookie_io_functions_t functions{};
    functions.read = [](void *source, char *buffer, std::size_t size) -> ssize_t {
        return read_input(source, buffer, size);
    };
    return fopencookie(cookie, "r", functions);
}
