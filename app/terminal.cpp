#include "terminal.h"

#include <cstdlib>
#include <initializer_list>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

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

#ifdef _WIN32

void prepare_standard_streams()
{
    _setmode(_fileno(stdin), _O_TEXT);
    _setmode(_fileno(stdout), _O_TEXT);
    _setmode(_fileno(stderr), _O_TEXT);
}

TextEncoding stream_encoding(std::FILE *stream)
{
    // A redirected stream has no console mode; it gets the program's own GBK.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == 0) {
        return TextEncoding::gbk;
    }
    return GetConsoleOutputCP() == CP_UTF8 ? TextEncoding::utf8 : TextEncoding::gbk;
}

#else

void prepare_standard_streams()
{
    // POSIX streams make no difference between text and binary. Without
    // SIGPIPE a write to a closed pipe fails with EPIPE, which is reported.
    (void)std::signal(SIGPIPE, SIG_IGN);
}

TextEncoding stream_encoding(std::FILE *stream)
{
    if (isatty(fileno(stream)) == 0) {
        return TextEncoding::gbk;
    }
    return locale_is_utf8(ctype_locale_from_environment()) ? TextEncoding::utf8 : TextEncoding::gbk;
}

#endif
