#include "terminal.h"

#include <poll.h>

#include <cerrno>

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

bool locale_speaks_utf8()
{
    return locale_is_utf8(ctype_locale_from_environment());
}

bool locale_speaks_gbk()
{
    return locale_is_gbk(ctype_locale_from_environment());
}
