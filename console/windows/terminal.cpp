#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "console.h"
#include "gbk.h"

// The C runtime's own parse of the wide command line, as its wmain gets it:
// the same rules as argv's, so the indices agree.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp): the C runtime's own name
extern "C" int __wgetmainargs(int *argc, wchar_t ***argv, wchar_t ***environment, int expand_wildcards,
                              int *startup_info);

namespace {

constexpr std::size_t UNITS = 128;
constexpr char END_OF_TEXT = 0x1A;  // Ctrl-Z: where Windows' text mode ends a stream

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the bytes of the one input
ByteSource standard_bytes{};

// The run's exit status while the window is held open for Enter.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): read by the Ctrl-C handler
int held_exit_status = 0;

// At the hold the run is over: a break or the window's closing ends it
// with the run's own status, not the break's.
BOOL WINAPI close_with_run_status(DWORD /*event*/)
{
    ExitProcess(static_cast<UINT>(held_exit_status));
}

HANDLE console_handle(std::FILE *stream)
{
    // The C runtime gives the handle as an integer. NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto *const handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));  // NOLINT(*reinterpret-cast)
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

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
            note_write_failure(out, EIO);  // the console's reason is no errno value
        }
        gbk += piece;
        size -= piece;
    }
}

// Windows' wide characters, the console's and the command line's, in GBK.
std::size_t wide_to_gbk(const wchar_t *wide, std::size_t units, char *gbk, std::size_t size)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");
    // Windows' wchar_t holds UTF-16. NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    return utf16_to_gbk(reinterpret_cast<const char16_t *>(wide), units, gbk, size, true).produced;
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
    if (ReadFile(source.context, buffer, static_cast<DWORD>(size), &read, nullptr) == 0) {
        if (GetLastError() == ERROR_BROKEN_PIPE) {
            return 0;  // the writer has closed the pipe: the end of input
        }
        errno = EIO;
        return -1;
    }
    const void *end = std::memchr(buffer, END_OF_TEXT, read);
    if (end != nullptr) {
        source.fill = fill_nothing;
        return static_cast<long>(static_cast<const char *>(end) - buffer);
    }
    return static_cast<long>(read);
}

// A console, read in UTF-16 whatever its code page, as Windows' own
// programs read it, and handed on in GBK with the program's own table: a
// character GBK lacks becomes GBK_REPLACEMENT. The console edits the line
// and hands it on at Enter; Ctrl-Z at the start of a line ends input.
long fill_from_console(ByteSource &source, char *buffer, std::size_t size)
{
    wchar_t units[1024];  // two GBK bytes a unit at most: they fit the buffer
    const auto wanted = static_cast<DWORD>(size / 2 < 1024 ? size / 2 : 1024);
    DWORD read = 0;
    if (ReadConsoleW(source.context, units, wanted, &read, nullptr) == 0) {
        errno = EIO;
        return -1;
    }
    if (read > 0 && units[0] == END_OF_TEXT) {
        return 0;
    }
    return static_cast<long>(wide_to_gbk(units, read, buffer, size));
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
    standard_bytes.context = input;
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
    return wide_to_gbk(arguments[index], std::wcslen(arguments[index]), gbk, size);
}

bool console_closes_with_program()
{
    DWORD processes[2];
    return console_handle(stdin) != nullptr && console_handle(stdout) != nullptr &&
           GetConsoleProcessList(processes, 2) == 1;
}

// The key a key-down event names: '\n' for Enter, an upper-case letter,
// or 0 for any other.
char key_of(const INPUT_RECORD &record)
{
    // The event is a union that EventType tells. NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
    const KEY_EVENT_RECORD &key = record.Event.KeyEvent;
    if (record.EventType != KEY_EVENT || key.bKeyDown == 0) {
        return 0;
    }
    if (key.wVirtualKeyCode == VK_RETURN) {
        return '\n';
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access): the key's character, as typed
    const wchar_t typed = key.uChar.UnicodeChar;
    if (typed >= L'a' && typed <= L'z') {
        return static_cast<char>(typed - L'a' + 'A');
    }
    if (typed >= L'A' && typed <= L'Z') {
        return static_cast<char>(typed);
    }
    return 0;
}

char wait_for_key(const char *keys, int exit_status)
{
    held_exit_status = exit_status;
    (void)SetConsoleCtrlHandler(close_with_run_status, TRUE);
    HANDLE console = console_handle(stdin);
    (void)FlushConsoleInputBuffer(console);
    INPUT_RECORD record;
    DWORD read = 0;
    while (ReadConsoleInputW(console, &record, 1, &read) != 0 && read == 1) {
        const char key = key_of(record);
        if (key == '\n' || (key != 0 && std::strchr(keys, key) != nullptr)) {
            return key;
        }
    }
    return '\n';  // the console is gone: nothing is left to wait for
}

Output output_to(std::FILE *stream)
{
    HANDLE console = console_handle(stream);
    return {stream, console != nullptr ? OutputForm::console : OutputForm::bytes, console != nullptr, 0, console};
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
        if (std::fwrite(gbk, 1, size, out.stream) != size) {
            note_write_failure(out, errno);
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
            note_write_failure(out, EIO);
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
