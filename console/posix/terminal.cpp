#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "console.h"
#include "gbk.h"
#include "locale_charset.h"

namespace {

// What the terminal shows on its last line: whether it has something on it
// (a prompt, or typing ended without a line end), and whether that was typed.
struct LastLine {
    bool line_open;
    bool typed_last;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the one terminal of the run
LastLine last_line = {false, false};

void note_last_line(const char *bytes, std::size_t size, bool typed)
{
    if (size > 0) {
        last_line.line_open = bytes[size - 1] != '\n';
        last_line.typed_last = typed;
    }
}

// Standard input as the platform reads it, with what a translating terminal
// has delivered and the dialogue not yet taken.
struct StandardInput {
    int fd;
    bool translate;  // typed UTF-8 becomes GBK
    bool ended;
    char pending[4096];
    std::size_t pending_size;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the one input of the run
StandardInput standard_input = {STDIN_FILENO, false, false, {}, 0};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the bytes of the one input
ByteSource standard_bytes{};

// Waits until a descriptor set non-blocking is ready: POLLIN for data or
// its end, POLLOUT for room to write.
bool wait_until_ready(int fd, short events)
{
    pollfd ready = {fd, events, 0};
    int found = 0;
    do {
        found = poll(&ready, 1, -1);
    } while (found < 0 && errno == EINTR);
    return found > 0;
}

// After a read or write on fd failed: whether to try again, when a signal
// broke in or the descriptor was not ready and now is.
bool try_again(int fd, short events)
{
    const bool not_ready = errno == EAGAIN || errno == EWOULDBLOCK;
    return errno == EINTR || (not_ready && wait_until_ready(fd, events));
}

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
        if (!try_again(input.fd, POLLIN)) {
            return -1;
        }
    }
}

// Converts what is pending into buffer; typed text never grows on the way.
std::size_t take_pending(StandardInput &input, char *buffer, std::size_t size)
{
    const Converted part = utf8_to_gbk(input.pending, input.pending_size, buffer, size, input.ended);
    input.pending_size -= part.consumed;
    std::memmove(input.pending, input.pending + part.consumed, input.pending_size);
    return part.produced;
}

long read_translated(StandardInput &input, char *buffer, std::size_t size)
{
    for (;;) {
        const std::size_t produced = take_pending(input, buffer, size);
        if (produced > 0 || input.ended) {
            return static_cast<long>(produced);
        }
        const long got =
            read_ready(input, input.pending + input.pending_size, sizeof input.pending - input.pending_size);
        if (got < 0) {
            return -1;
        }
        input.pending_size += static_cast<std::size_t>(got);
        input.ended = got == 0;
    }
}

// A terminal is written straight to its descriptor: one left non-blocking,
// its output stopped (Ctrl-S), refuses with EAGAIN, which stdio would take
// for a failure and lose the text. Here it is waited for, as input is.
void write_to_terminal(Output &out, const char *bytes, std::size_t size)
{
    const int fd = fileno(out.stream);
    while (size > 0 && out.failure == 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written >= 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (!try_again(fd, POLLOUT)) {
            note_write_failure(out, errno);
        }
    }
}

void write_bytes(Output &out, const char *bytes, std::size_t size)
{
    if (out.terminal) {
        write_to_terminal(out, bytes, size);
    } else {
        if (std::fwrite(bytes, 1, size, out.stream) != size) {
            note_write_failure(out, errno);
        }
    }
}

void write_utf8(Output &out, const char *gbk, std::size_t size)
{
    char buffer[256];
    while (size > 0) {
        const Converted part = gbk_to_utf8(gbk, size, buffer, sizeof buffer);
        write_bytes(out, buffer, part.produced);
        gbk += part.consumed;
        size -= part.consumed;
    }
}

constexpr char REPLACEMENT_UTF8[] = "\xef\xbf\xbd";  // U+FFFD

// Whether a terminal speaks UTF-8: its locale says so.
bool locale_speaks_utf8()
{
    return locale_is_utf8(ctype_locale_from_environment());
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

void prepare_console()
{
    // POSIX streams make no difference between text and binary. Without
    // SIGPIPE a write to a closed pipe fails with EPIPE, which is reported.
    (void)std::signal(SIGPIPE, SIG_IGN);
}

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
    const int fd = fileno(stream);
    return fd >= 0 && isatty(fd) != 0;
}

std::size_t argument_in_gbk(int /*index*/, const char *argument, char *gbk, std::size_t size)
{
    const std::size_t length = std::strlen(argument);
    if (locale_speaks_utf8()) {
        return utf8_to_gbk(argument, length, gbk, size, true).produced;
    }
    // A C or GBK locale: the bytes are already the messages' own.
    const std::size_t kept = length < size ? length : size;
    std::memcpy(gbk, argument, kept);
    return kept;
}

bool console_closes_with_program()
{
    return false;  // a terminal outlives the programs it runs
}

char wait_for_key(const char * /*keys*/, int /*exit_status*/)
{
    return '\n';  // never asked: a terminal outlives the program
}

Output output_to(std::FILE *stream)
{
    const bool terminal = isatty(fileno(stream)) != 0;
    if (terminal) {
        (void)std::fflush(stream);  // what went through the stream comes first
    }
    return {stream, terminal && locale_speaks_utf8() ? OutputForm::utf8 : OutputForm::bytes, terminal, 0, nullptr};
}

Output messages_to(std::FILE *stream)
{
    Output out = output_to(stream);
    if (!out.terminal && locale_speaks_utf8()) {
        out.form = OutputForm::utf8;
    }
    return out;
}

void write_text(Output &out, const char *gbk, std::size_t size)
{
    if (out.form == OutputForm::utf8) {
        write_utf8(out, gbk, size);
    } else {
        write_bytes(out, gbk, size);
    }
    if (out.terminal) {
        note_last_line(gbk, size, false);
    }
}

void write_stray_bytes(Output &out, const char *bytes, std::size_t size)
{
    if (out.form != OutputForm::utf8) {
        write_text(out, bytes, size);
        return;
    }
    for (std::size_t i = 0; i < size; ++i) {
        write_bytes(out, REPLACEMENT_UTF8, sizeof REPLACEMENT_UTF8 - 1);
    }
    if (size > 0) {
        last_line = {true, false};
    }
}

void begin_line(Output &out)
{
    if (out.terminal && last_line.line_open) {
        write_text(out, "\n", 1);
    }
}

void end_typed_line(Output &out)
{
    if (out.terminal && last_line.line_open && last_line.typed_last) {
        write_text(out, "\n", 1);
    }
}
