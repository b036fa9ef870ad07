#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "console.h"
#include "gbk.h"
#include "terminal.h"

// Output on POSIX: GBK unchanged, or UTF-8 at a terminal whose locale
// speaks it.

namespace {

// A terminal, or a pipe left non-blocking, is written straight to its
// descriptor: one not ready (a full pipe, a terminal stopped by Ctrl-S)
// refuses with EAGAIN, which stdio would take for a failure and lose the
// text. Here it is waited for, as input is.
void write_to_descriptor(Output &out, const char *bytes, std::size_t size)
{
    const int fd = fileno(out.stream);
    while (size > 0 && out.failure == 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written >= 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (!wait_to_retry(fd, POLLOUT)) {
            note_write_failure(out, errno);
        }
    }
}

void write_bytes(Output &out, const char *bytes, std::size_t size)
{
    if (out.direct) {
        write_to_descriptor(out, bytes, size);
    } else {
        if (std::fwrite(bytes, 1, size, out.stream) != size) {
            note_write_failure(out, errno);
        }
    }
}

// Whether writes to the stream's descriptor may refuse for want of room.
bool non_blocking(std::FILE *stream)
{
    const int flags = fcntl(fileno(stream), F_GETFL);
    return flags >= 0 && (flags & O_NONBLOCK) != 0;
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

OutputForm terminal_form()
{
    if (locale_speaks_utf8()) {
        return OutputForm::utf8;
    }
    return locale_speaks_gbk() ? OutputForm::gbk : OutputForm::bytes;
}

}  // namespace

int flush_stream(std::FILE *stream)
{
    return std::fflush(stream) != 0 || std::ferror(stream) != 0 ? errno : 0;
}

Output output_to(std::FILE *stream)
{
    const bool terminal = isatty(fileno(stream)) != 0;
    const bool direct = terminal || non_blocking(stream);
    if (direct) {
        (void)std::fflush(stream);  // what went through the stream comes first
    }
    const OutputForm form = terminal ? terminal_form() : OutputForm::bytes;
    return {stream, form, terminal, 0, nullptr, direct};
}

Output document_to(std::FILE *stream)
{
    Output out = output_to(stream);
    out.form = OutputForm::bytes;
    out.terminal = false;  // nothing of the terminal's last line is followed
    return out;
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
        terminal_last_line() = {true, false};
    }
}

void begin_line(Output &out)
{
    if (out.terminal && terminal_last_line().line_open) {
        write_text(out, "\n", 1);
    }
}

void end_typed_line(Output &out)
{
    if (out.terminal && terminal_last_line().line_open && terminal_last_line().typed_last) {
        write_text(out, "\n", 1);
    }
}
