#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "bytes.h"
#include "console.h"
#include "gbk.h"
#include "terminal.h"

// Standard input, the command line and the console window, on POSIX.

namespace {

// Standard input as the platform reads it, with what a translating terminal
// has delivered and the dialogue not yet taken.
struct StandardInput {
    int fd;
    bool translate;  // typed UTF-8 becomes GBK
    bool ended;
    char pending[4096];
    std::size_t pending_start;  // the first byte not converted yet
    std::size_t pending_end;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the one input of the run
StandardInput standard_input = {STDIN_FILENO, false, false, {}, 0, 0};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the bytes of the one input
ByteSource standard_bytes{};

// One read: a line from a terminal, what was typed before Ctrl-D, or what a
// pipe or file holds; input that is not there yet is waited for.
long read_ready(StandardInput &input, char *buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = read(input.fd, buffer, size);
        if (got >= 0) {
            if (standard_bytes.terminal) {
                note_last_line(buffer, static_cast<std::size_t>(got), true);
            }
            return static_cast<long>(got);
        }
        if (!wait_to_retry(input.fd, POLLIN)) {
            return -1;
        }
    }
}

// Converts what is pending into buffer; typed text never grows on the way.
std::size_t take_pending(StandardInput &input, char *buffer, std::size_t size)
{
    const std::size_t pending = input.pending_end - input.pending_start;
    const Converted part = utf8_to_gbk(input.pending + input.pending_start, pending, buffer, size, input.ended);
    input.pending_start += part.consumed;
    return part.produced;
}

// Room to read into after what is pending, which is at most the beginning
// of one character when nothing of it converts into a buffer that has room
// for a pair: when nothing is left, or once the end is reached, what is
// left moves to the front, from well beyond where it goes.
std::size_t make_room(StandardInput &input)
{
    const std::size_t left = input.pending_end - input.pending_start;
    if (left == 0 || (input.pending_end == sizeof input.pending && left < input.pending_start)) {
        std::memcpy(input.pending, input.pending + input.pending_start, left);
        input.pending_start = 0;
        input.pending_end = left;
    }
    return sizeof input.pending - input.pending_end;
}

long read_translated(StandardInput &input, char *buffer, std::size_t size)
{
    for (;;) {
        const std::size_t produced = take_pending(input, buffer, size);
        if (produced > 0 || input.ended) {
            return static_cast<long>(produced);
        }
        const std::size_t room = make_room(input);
        const long got = read_ready(input, input.pending + input.pending_end, room);
        if (got < 0) {
            return -1;
        }
        input.pending_end += static_cast<std::size_t>(got);
        input.ended = got == 0;
    }
}

long read_bytes(StandardInput &input, char *buffer, std::size_t size)
{
    return input.translate ? read_translated(input, buffer, size) : read_ready(input, buffer, size);
}

long fill_from_standard_input(ByteSource &source, char *buffer, std::size_t size)
{
    return read_bytes(*static_cast<StandardInput *>(source.context), buffer, size);
}

}  // namespace

ByteSource *console_input()
{
    standard_bytes.fill = fill_from_standard_input;
    standard_bytes.context = &standard_input;
    standard_bytes.terminal = isatty(STDIN_FILENO) != 0;
    standard_input.translate = standard_bytes.terminal && locale_speaks_utf8();
    return &standard_bytes;
}

bool is_terminal_stream(std::FILE *stream)
{
    const int fd = descriptor_of(stream);
    return fd >= 0 && isatty(fd) != 0;
}

std::size_t argument_in_gbk(int /*index*/, const char *argument, char *gbk, std::size_t size)
{
    const std::size_t length = text_length(argument);
    if (locale_speaks_utf8()) {
        return utf8_to_gbk(argument, length, gbk, size, true).produced;
    }
    // A C or GBK locale: the bytes are already the messages' own.
    const std::size_t kept = length < size ? length : size;
    std::memcpy(gbk, argument, kept);
    return kept;
}

bool console_can_hold()
{
    return false;  // a terminal outlives the programs it runs
}

bool console_closes_with_program()
{
    return false;  // a terminal outlives the programs it runs
}

char wait_for_key(const char * /*keys*/, int /*exit_status*/)
{
    return '\n';  // never asked: a terminal outlives the program
}

bool skip_enter_after_key()
{
    return false;  // never asked: a terminal outlives the program
}
