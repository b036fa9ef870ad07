#include "terminal.h"

#include <poll.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "bytes.h"
#include "console.h"
#include "locale_charset.h"

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the one terminal of the run
LastLine last_line = {false, false};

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

}  // namespace

LastLine &terminal_last_line()
{
    return last_line;
}

void note_last_line(const char *bytes, std::size_t size, bool typed)
{
    if (size > 0) {
        last_line.line_open = bytes[size - 1] != '\n';
        last_line.typed_last = typed;
    }
}

bool wait_to_retry(int fd, short events)
{
    const bool not_ready = errno == EAGAIN || errno == EWOULDBLOCK;
    return errno == EINTR || (not_ready && wait_until_ready(fd, events));
}

namespace {

enum class LocaleCharset : unsigned char { unknown, utf8, gbk, other };

// The code set of the locale as installed, told by how it writes one
// Chinese character (U+4E2D): a name such as zh_CN says none (it is
// GB2312). The run itself stays in the C locale.
LocaleCharset charset_of_installed_locale()
{
    if (std::setlocale(LC_CTYPE, "") == nullptr) {
        return LocaleCharset::unknown;
    }
    char bytes[8];
    const std::size_t size = format_text(bytes, sizeof bytes, "%ls", L"\u4e2d");
    (void)std::setlocale(LC_CTYPE, "C");
    if (size == 3 && same_bytes(bytes, "\xe4\xb8\xad", size)) {
        return LocaleCharset::utf8;
    }
    return size == 2 && same_bytes(bytes, "\xd6\xd0", size) ? LocaleCharset::gbk : LocaleCharset::other;
}

// A locale that is not installed is known by its name alone.
LocaleCharset locale_charset()
{
    const LocaleCharset installed = charset_of_installed_locale();
    if (installed != LocaleCharset::unknown) {
        return installed;
    }
    const char *name = ctype_locale_from_environment();
    if (locale_is_utf8(name)) {
        return LocaleCharset::utf8;
    }
    return locale_is_gbk(name) ? LocaleCharset::gbk : LocaleCharset::other;
}

}  // namespace

bool locale_speaks_utf8()
{
    return locale_charset() == LocaleCharset::utf8;
}

bool locale_speaks_gbk()
{
    return locale_charset() == LocaleCharset::gbk;
}

int descriptor_of(std::FILE *stream)
{
#ifdef __GLIBC__
    return stream->_fileno;  // what fileno reads, without an import looked up at every start
#else
    return fileno(stream);
#endif
}

Language user_language()
{
    return messages_language(std::getenv("LANGUAGE"),  // NOLINT(concurrency-mt-unsafe): one thread
                             messages_locale_from_environment());
}
