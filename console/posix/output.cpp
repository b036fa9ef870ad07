#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console.h"
#include "gbk.h"
#include "terminal.h"

// Output on POSIX: GBK unchanged, or UTF-8 at a terminal whose locale
// speaks it.

namespace {

// Writes every byte to the descriptor, waiting when one not ready refuses
// (a full pipe, a terminal stopped by Ctrl-S): 0, or the system's reason
// that a write failed.
int write_all(int fd, const char *bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written >= 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
        } else if (!wait_to_retry(fd, POLLOUT)) {
            return errno;
        }
    }
    return 0;
}

// Bytes for a pipe or a file wait in a buffer of the layer's own, one for
// each descriptor written to, so that every Output over one stream keeps
// their order, as a C stream's buffer would: nothing goes through the C
// library's streams, whose functions and buffer each run would pay for.
struct PendingBytes {
    int fd;
    std::size_t size;  // 0: the buffer is free
    char bytes[4096];
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the run's output not yet written
PendingBytes pending[4];  // standard output, standard error, and room for more

// The descriptor's buffer, a free one taken for it, or nullptr when every
// buffer holds another descriptor's bytes.
PendingBytes *pending_for(int fd)
{
    PendingBytes *free_buffer = nullptr;
    for (PendingBytes &buffer : pending) {
        if (buffer.size > 0 && buffer.fd == fd) {
            return &buffer;
        }
        if (buffer.size == 0 && free_buffer == nullptr) {
            free_buffer = &buffer;
        }
    }
    if (free_buffer != nullptr) {
        free_buffer->fd = fd;
    }
    return free_buffer;
}

int write_pending(PendingBytes &buffer)
{
    const int reason = write_all(buffer.fd, buffer.bytes, buffer.size);
    buffer.size = 0;
    return reason;
}

// A terminal is written at once, so that nothing shown waits in a buffer;
// a pipe or a file waits for show_output, or for its buffer to fill, and a
// pipe left non-blocking is waited for when it is full, as a terminal is.
void write_bytes(Output &out, const char *bytes, std::size_t size)
{
    const int fd = descriptor_of(out.stream);
    PendingBytes *buffer = out.direct ? nullptr : pending_for(fd);
    int reason = 0;
    if (buffer != nullptr && buffer->size + size > sizeof buffer->bytes) {
        reason = write_pending(*buffer);
    }
    if (buffer != nullptr && size <= sizeof buffer->bytes) {
        std::memcpy(buffer->bytes + buffer->size, bytes, size);
        buffer->size += size;
    } else if (reason == 0) {
        reason = write_all(fd, bytes, size);
    }
    if (reason != 0) {
        note_write_failure(out, reason);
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
    PendingBytes *buffer = pending_for(descriptor_of(stream));
    return buffer != nullptr && buffer->size > 0 ? write_pending(*buffer) : 0;
}

Output output_to(std::FILE *stream)
{
    const bool terminal = isatty(descriptor_of(stream)) != 0;
    const OutputForm form = terminal ? terminal_form() : OutputForm::bytes;
    return {stream, form, terminal, 0, nullptr, terminal};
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
