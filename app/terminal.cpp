#include "terminal.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "transcode.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace {

// The file descriptor calls that POSIX and Windows name differently.
#ifdef _WIN32
int open_pipe(int ends[2])
{
    return _pipe(ends, 4096, _O_BINARY);
}

std::FILE *stream_on(int fd)
{
    return _fdopen(fd, "wb");
}

long read_fd(int fd, char *buffer, std::size_t size)
{
    return _read(fd, buffer, static_cast<unsigned>(size));
}

int close_fd(int fd)
{
    return _close(fd);
}
#else
int open_pipe(int ends[2])
{
    return pipe(ends);
}

std::FILE *stream_on(int fd)
{
    return fdopen(fd, "w");
}

long read_fd(int fd, char *buffer, std::size_t size)
{
    return static_cast<long>(read(fd, buffer, size));
}

int close_fd(int fd)
{
    return close(fd);
}
#endif

char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares a charset name with "utf8", ignoring case, '-' and '_'.
bool charset_is_utf8(const char *charset, const char *end)
{
    const char *expected = "utf8";
    for (const char *p = charset; p != end; ++p) {
        if (*p == '-' || *p == '_') {
            continue;
        }
        if (*expected == '\0' || ascii_lower(*p) != *expected) {
            return false;
        }
        ++expected;
    }
    return *expected == '\0';
}

}  // namespace

bool locale_is_utf8(const char *locale_name)
{
    if (locale_name == nullptr) {
        return false;
    }
    // language_TERRITORY.charset@modifier; macOS may give the charset alone.
    const char *charset = locale_name;
    const char *end = locale_name;
    for (; *end != '\0' && *end != '@'; ++end) {
        if (*end == '.') {
            charset = end + 1;
        }
    }
    return charset_is_utf8(charset, end);
}

const char *ctype_locale_from_environment()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): one thread
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return nullptr;
}

bool finish_output(Output &out)
{
    return std::fflush(out.stream) == 0 && std::ferror(out.stream) == 0 && !out.failed;
}

bool open_capture(Capture &capture)
{
    int ends[2];
    if (open_pipe(ends) != 0) {
        return false;
    }
    capture.read_end = ends[0];
    capture.stream = stream_on(ends[1]);
    if (capture.stream == nullptr) {
        (void)close_fd(ends[0]);
        (void)close_fd(ends[1]);
        return false;
    }
    return true;
}

std::size_t close_capture(Capture &capture, char *buffer, std::size_t size)
{
    (void)std::fclose(capture.stream);  // the write end: the bytes are all in the pipe
    std::size_t taken = 0;
    while (taken < size) {
        const long got = read_fd(capture.read_end, buffer + taken, size - taken);
        if (got <= 0) {
            break;
        }
        taken += static_cast<std::size_t>(got);
    }
    (void)close_fd(capture.read_end);
    return taken;
}

#ifdef _WIN32

namespace {

constexpr UINT GBK_CODE_PAGE = 936;

// The console's input code page before the run; 0 when it was left alone.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): read by the Ctrl-C handler
UINT saved_input_code_page = 0;

// Runs on a thread of its own when Ctrl-C or Ctrl-Break ends the program.
BOOL WINAPI restore_on_break(DWORD /*event*/)
{
    restore_console();
    return FALSE;  // the default handler then ends the process
}

HANDLE console_handle(std::FILE *stream)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

bool write_units(HANDLE console, const char16_t *units, std::size_t count)
{
    wchar_t wide[128];
    for (std::size_t i = 0; i < count; ++i) {
        wide[i] = static_cast<wchar_t>(units[i]);
    }
    DWORD written = 0;
    return WriteConsoleW(console, wide, static_cast<DWORD>(count), &written, nullptr) != 0 && written == count;
}

// Writes a piece of text without line ends, converted to UTF-16.
bool write_console_piece(HANDLE console, const char *gbk, std::size_t size)
{
    char16_t units[128];
    while (size > 0) {
        const Converted part = gbk_to_utf16(gbk, size, units, 128);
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
    const HANDLE console = console_handle(out.stream);
    const char16_t line_end[] = {u'\r', u'\n'};
    while (size > 0 && !out.failed) {
        std::size_t piece = 0;
        while (piece < size && gbk[piece] != '\n') {
            ++piece;
        }
        out.failed = !write_console_piece(console, gbk, piece);
        if (piece < size && !out.failed) {
            out.failed = !write_units(console, line_end, 2);
            ++piece;
        }
        gbk += piece;
        size -= piece;
    }
}

}  // namespace

void prepare_console()
{
    _setmode(_fileno(stdin), _O_TEXT);
    _setmode(_fileno(stdout), _O_TEXT);
    _setmode(_fileno(stderr), _O_TEXT);
    // The console hands typed text to the C runtime's reads in its input code
    // page; 936 makes that GBK, whatever the console was set to.
    if (console_handle(stdin) != nullptr && GetConsoleCP() != GBK_CODE_PAGE) {
        saved_input_code_page = GetConsoleCP();
        (void)SetConsoleCtrlHandler(restore_on_break, TRUE);
        (void)SetConsoleCP(GBK_CODE_PAGE);
    }
}

void restore_console()
{
    if (saved_input_code_page != 0) {
        (void)SetConsoleCP(saved_input_code_page);
    }
}

std::FILE *console_input()
{
    return stdin;
}

Output output_to(std::FILE *stream)
{
    const bool console = console_handle(stream) != nullptr;
    return {stream, console ? OutputForm::console : OutputForm::bytes, console, false};
}

void write_text(Output &out, const char *gbk, std::size_t size)
{
    if (out.form == OutputForm::console) {
        write_console(out, gbk, size);
    } else {
        (void)std::fwrite(gbk, 1, size, out.stream);
    }
}

void begin_line(Output &out)
{
    CONSOLE_SCREEN_BUFFER_INFO screen;
    const HANDLE console = out.terminal ? console_handle(out.stream) : nullptr;
    if (console != nullptr && GetConsoleScreenBufferInfo(console, &screen) != 0 && screen.dwCursorPosition.X != 0) {
        write_text(out, "\n", 1);
    }
}

#else

namespace {

// Whether the terminal's last line has something on it: a prompt written, or
// typing that ended without a line end.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the one screen of the run
bool line_open = false;

void note_on_screen(const char *bytes, std::size_t size)
{
    if (size > 0) {
        line_open = bytes[size - 1] != '\n';
    }
}

// What the terminal has delivered and the dialogue not yet taken.
struct TerminalInput {
    int fd;
    bool translate;  // typed UTF-8 becomes GBK
    bool ended;
    char pending[4096];
    std::size_t pending_size;
};

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the one terminal of the run
TerminalInput terminal_input = {STDIN_FILENO, false, false, {}, 0};

// Converts what is pending into buffer; typed text never grows on the way.
std::size_t take_pending(TerminalInput &input, char *buffer, std::size_t size)
{
    const Converted part = utf8_to_gbk(input.pending, input.pending_size, buffer, size, input.ended);
    input.pending_size -= part.consumed;
    std::memmove(input.pending, input.pending + part.consumed, input.pending_size);
    return part.produced;
}

// One read from the terminal: a line, or what was typed before Ctrl-D.
long read_terminal(TerminalInput &input, char *buffer, std::size_t size)
{
    long got = 0;
    do {
        got = read_fd(input.fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        note_on_screen(buffer, static_cast<std::size_t>(got));
    }
    return got;
}

long read_typed(void *cookie, char *buffer, std::size_t size)
{
    TerminalInput &input = *static_cast<TerminalInput *>(cookie);
    if (!input.translate) {
        return read_terminal(input, buffer, size);
    }
    for (;;) {
        const std::size_t produced = take_pending(input, buffer, size);
        if (produced > 0 || input.ended) {
            return static_cast<long>(produced);
        }
        const long got =
            read_terminal(input, input.pending + input.pending_size, sizeof input.pending - input.pending_size);
        if (got < 0) {
            return -1;
        }
        input.pending_size += static_cast<std::size_t>(got);
        input.ended = got == 0;
    }
}

std::FILE *open_typed_stream(TerminalInput &input)
{
#if defined(__GLIBC__) || defined(__linux__)
    cookie_io_functions_t functions{};
    functions.read = [](void *cookie, char *buffer, std::size_t size) -> ssize_t {
        return read_typed(cookie, buffer, size);
    };
    return fopencookie(&input, "r", functions);
#else
    return funopen(
        &input,
        [](void *cookie, char *buffer, int size) -> int {
            return static_cast<int>(read_typed(cookie, buffer, static_cast<std::size_t>(size)));
        },
        nullptr, nullptr, nullptr);
#endif
}

void write_utf8(Output &out, const char *gbk, std::size_t size)
{
    char buffer[256];
    while (size > 0) {
        const Converted part = gbk_to_utf8(gbk, size, buffer, sizeof buffer);
        (void)std::fwrite(buffer, 1, part.produced, out.stream);
        gbk += part.consumed;
        size -= part.consumed;
    }
}

// Whether a terminal speaks UTF-8: its locale says so.
bool locale_speaks_utf8()
{
    return locale_is_utf8(ctype_locale_from_environment());
}

}  // namespace

void prepare_console()
{
    // POSIX streams make no difference between text and binary. Without
    // SIGPIPE a write to a closed pipe fails with EPIPE, which is reported.
    (void)std::signal(SIGPIPE, SIG_IGN);
}

void restore_console()
{
    // Nothing in a POSIX terminal is changed.
}

std::FILE *console_input()
{
    if (isatty(STDIN_FILENO) == 0) {
        return stdin;
    }
    terminal_input.translate = locale_speaks_utf8();
    std::FILE *typed = open_typed_stream(terminal_input);
    return typed != nullptr ? typed : stdin;
}

Output output_to(std::FILE *stream)
{
    const bool terminal = isatty(fileno(stream)) != 0;
    return {stream, terminal && locale_speaks_utf8() ? OutputForm::utf8 : OutputForm::bytes, terminal, false};
}

void write_text(Output &out, const char *gbk, std::size_t size)
{
    if (out.form == OutputForm::utf8) {
        write_utf8(out, gbk, size);
    } else {
        (void)std::fwrite(gbk, 1, size, out.stream);
    }
    if (out.terminal) {
        note_on_screen(gbk, size);
    }
}

void begin_line(Output &out)
{
    if (out.terminal && line_open) {
        write_text(out, "\n", 1);
    }
}

#endif
