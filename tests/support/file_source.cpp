#include "file_source.h"

namespace {

// A line at a time, as a terminal hands on what is typed, so that a stream
// on a terminal is not waited on for more than one line.
long read_file(ByteSource &source, char *buffer, std::size_t size)
{
    auto *file = static_cast<std::FILE *>(source.context);
    std::size_t got = 0;
    for (int c = 0; got < size && c != '\n';) {
        c = std::getc(file);
        if (c == EOF) {
            break;
        }
        buffer[got++] = static_cast<char>(c);
    }
    return got == 0 && std::ferror(file) != 0 ? -1 : static_cast<long>(got);
}

}  // namespace

void bytes_from_file(ByteSource &source, std::FILE *file)
{
    source = ByteSource{};
    source.fill = read_file;
    source.context = file;
    source.terminal = is_terminal_stream(file);
}
