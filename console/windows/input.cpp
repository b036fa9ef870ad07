#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "console.h"
#include "console_handle.h"
#include "gbk.h"

// Input on Windows: a pipe or a file as text mode reads it, a console in
// UTF-16; the command line from its wide form.

// The C runtime's own parse of the wide command line, as its wmain gets it:
// the same rules as argv's, so the indices agree.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the C runtime's own name
extern "C" int __wgetmainargs(int *argc, wchar_t ***argv, wchar_t ***environment, int expand_wildcards,
                              int *startup_info);

namespace {

constexpr char END_OF_TEXT = 0x1A;  // Ctrl-Z: where Windows' text mode ends a stream

// Standard input's handle, and at a console the high half of a character
// beyond U+FFFF whose low half the next read brings.
struct StandardInput {
    HANDLE handle;
    wchar_t held_unit;
    bool holding;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the one input
StandardInput standard_input{};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the bytes of the one input
ByteSource standard_bytes{};

HANDLE handle_of(const ByteSource &source)
{
    return static_cast<StandardInput *>(source.context)->handle;
}

// A failed read: errno tells why, or 0 when the input has ended.
long read_failure()
{
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
        return 0;  // the writer has closed the pipe, or the file is at its end
    }
    errno = reason_of(error);
    return -1;
}

// Nothing more is read once a text stream has ended at END_OF_TEXT.
long fill_nothing(ByteSource & /*source*/, char * /*buffer*/, std::size_t /*size*/)
{
    return 0;
}

// A pipe or a file, as Windows' text mode reads it: END_OF_TEXT ends it.
long fill_from_file(ByteSource &source, char *buffer, std::size_t size)
{
    DWORD read = 0;
    if (ReadFile(handle_of(source), buffer, static_cast<DWORD>(size), &read, nullptr) == 0) {
        return read_failure();
    }
    const void *end = std::memchr(buffer, END_OF_TEXT, read);
    if (end != nullptr) {
        source.fill = fill_nothing;
        return static_cast<long>(static_cast<const char *>(end) - buffer);
    }
    return static_cast<long>(read);
}

// One read of the console's units, after the one held from the last read
// when there is one: the units in all, 0 at the end of input, or -1 on a
// failure.
long read_console_units(StandardInput &input, wchar_t *units, std::size_t room)
{
    const std::size_t held = input.holding ? 1 : 0;
    units[0] = input.held_unit;  // the read writes over it when nothing is held
    DWORD read = 0;
    if (ReadConsoleW(input.handle, units + held, static_cast<DWORD>(room - held), &read, nullptr) == 0) {
        return -1;
    }
    if (read == 0 || units[held] == END_OF_TEXT) {
        input.holding = false;  // a half character before the end is no character
        return 0;
    }
    return static_cast<long>(held + read);
}

// A console, read in UTF-16 whatever its code page, as Windows' own
// programs read it, and handed on in GBK with the program's own table: a
// character GBK lacks becomes GBK_REPLACEMENT. The console edits the line
// and hands it on at Enter; Ctrl-Z at the start of a line ends input. A
// read that ends inside a character beyond U+FFFF keeps its first half for
// the next, so that the character counts once.
long fill_from_console(ByteSource &source, char *buffer, std::size_t size)
{
    StandardInput &input = *static_cast<StandardInput *>(source.context);
    wchar_t units[1024];  // two GBK bytes a unit at most: they fit the buffer
    Converted part{0, 0};
    do {
        const long got = read_console_units(input, units, size / 2 < 1024 ? size / 2 : 1024);
        if (got <= 0) {
            return got < 0 ? read_failure() : 0;
        }
        const auto count = static_cast<std::size_t>(got);
        part = wide_to_gbk(units, count, buffer, size, false);
        input.holding = part.consumed < count;
        input.held_unit = units[count - 1];
    } while (part.produced == 0);
    return static_cast<long>(part.produced);
}

}  // namespace

void prepare_console()
{
    _setmode(_fileno(stdout), _O_TEXT);
    _setmode(_fileno(stderr), _O_TEXT);
    // Standard input is read through its handle, a console in UTF-16: its
    // code page is never changed, so nothing is left to restore however the
    // program ends.
}

ByteSource *console_input()
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE || input == nullptr) {
        errno = EBADF;
        return nullptr;
    }
    DWORD mode = 0;
    standard_bytes.terminal = GetConsoleMode(input, &mode) != 0;
    standard_bytes.fill = standard_bytes.terminal ? fill_from_console : fill_from_file;
    standard_input.handle = input;
    standard_bytes.context = &standard_input;
    return &standard_bytes;
}

bool is_terminal_stream(std::FILE *stream)
{
    return console_handle(stream) != nullptr;
}

std::size_t argument_in_gbk(int index, const char *argument, char *gbk, std::size_t size)
{
    int count = 0;
    wchar_t **arguments = nullptr;
    wchar_t **environment = nullptr;
    int new_mode = 0;
    if (__wgetmainargs(&count, &arguments, &environment, 0, &new_mode) != 0 || index <= 0 || index >= count) {
        const std::size_t length = std::strlen(argument);  // the ANSI form is all there is
        const std::size_t kept = length < size ? length : size;
        std::memcpy(gbk, argument, kept);
        return kept;
    }
    return wide_to_gbk(arguments[index], std::wcslen(arguments[index]), gbk, size, true).produced;
}
