#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>

#include "console.h"
#include "console_handle.h"
#include "gbk.h"

// Output on Windows: GBK unchanged to a pipe or a file, UTF-16 to a
// console whatever its code page.

namespace {

constexpr std::size_t UNITS = 128;

bool write_units(HANDLE console, const char16_t *units, std::size_t count)
{
    wchar_t wide[UNITS];
    for (std::size_t i = 0; i < count; ++i) {
        wide[i] = static_cast<wchar_t>(units[i]);
    }
    DWORD written = 0;
    return WriteConsoleW(console, wide, static_cast<DWORD>(count), &written, nullptr) != 0 && written == count;
}

// Writes a piece of text without line ends, converted to UTF-16.
bool write_console_piece(HANDLE console, const char *gbk, std::size_t size)
{
    char16_t units[UNITS];
    while (size > 0) {
        const Converted part = gbk_to_utf16(gbk, size, units, UNITS);
        if (!write_units(console, units, part.produced)) {
            return false;
        }
        gbk += part.consumed;
        size -= part.consumed;
    }
    return true;
}

// A line end goes out as CR LF, as text mode writes it.
void write_console(Output &out, const char *gbk, std::size_t size)
{
    HANDLE console = out.handle;
    const char16_t line_end[] = {u'\r', u'\n'};
    while (size > 0 && out.failure == 0) {
        std::size_t piece = 0;
        while (piece < size && gbk[piece] != '\n') {
            ++piece;
        }
        bool written = write_console_piece(console, gbk, piece);
        if (piece < size && written) {
            written = write_units(console, line_end, 2);
            ++piece;
        }
        if (!written) {
            note_write_failure(out, reason_of(GetLastError()));
        }
        gbk += piece;
        size -= piece;
    }
}

// Why a write through a C stream failed just now: the system's error that
// the C runtime saw, or its own reason when no system call failed.
int stream_failure_reason()
{
    return _doserrno != 0 ? reason_of(static_cast<DWORD>(_doserrno)) : errno;
}

}  // namespace

int flush_stream(std::FILE *stream)
{
    _doserrno = 0;
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
        return stream_failure_reason();
    }
    return 0;
}

Output output_to(std::FILE *stream)
{
    HANDLE console = console_handle(stream);
    const OutputForm form = console != nullptr ? OutputForm::console : OutputForm::bytes;
    return {stream, form, console != nullptr, 0, console, false};
}

Output document_to(std::FILE *stream)
{
    (void)std::fflush(stream);
    (void)_setmode(_fileno(stream), _O_BINARY);  // a text stream would write each '\n' as CR LF
    return {stream, OutputForm::bytes, false, 0, nullptr, false};
}

Output messages_to(std::FILE *stream)
{
    return output_to(stream);  // pipes and files keep GBK, the system's own code page for Chinese
}

void write_text(Output &out, const char *gbk, std::size_t size)
{
    if (out.form == OutputForm::console) {
        write_console(out, gbk, size);
    } else {
        _doserrno = 0;  // so that a failure of the C runtime's own is told apart
        if (std::fwrite(gbk, 1, size, out.stream) != size) {
            note_write_failure(out, stream_failure_reason());
        }
    }
}

void write_stray_bytes(Output &out, const char *bytes, std::size_t size)
{
    if (out.form != OutputForm::console) {
        write_text(out, bytes, size);
        return;
    }
    HANDLE console = out.handle;
    const auto replacement = static_cast<char16_t>(REPLACEMENT_CHARACTER);
    for (std::size_t i = 0; i < size && out.failure == 0; ++i) {
        if (!write_units(console, &replacement, 1)) {
            note_write_failure(out, reason_of(GetLastError()));
        }
    }
}

void begin_line(Output &out)
{
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    if (out.handle != nullptr && GetConsoleScreenBufferInfo(out.handle, &buffer) != 0 &&
        buffer.dwCursorPosition.X != 0) {
        write_text(out, "\n", 1);
    }
}

void end_typed_line(Output & /*out*/)
{
    // A console hands on a typed line only at Enter, which it echoes, Ctrl-Z
    // or not: what was typed never stays open on its line.
}
