#include "console_handle.h"

#include <io.h>

#include <cerrno>

#include "platform.h"

namespace {

// The system's errors that a read or a write of the standard streams can
// give, and the errno values that say the same.
struct SystemReason {
    DWORD error;
    int reason;
};

constexpr SystemReason SYSTEM_REASONS[] = {
    {ERROR_BROKEN_PIPE, EPIPE},         // the other end of the pipe has closed it
    {ERROR_NO_DATA, EPIPE},             // the pipe is being closed
    {ERROR_PIPE_NOT_CONNECTED, EPIPE},  // nobody is at the other end
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_NO_SYSTEM_RESOURCES, ENOMEM},
    {ERROR_INVALID_HANDLE, EBADF},    // the stream was closed before the program started
    {ERROR_INVALID_FUNCTION, EBADF},  // the same under Wine: a handle that is no stream
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_OPERATION_ABORTED, EINTR},  // a console read broken off by Ctrl-C
};

}  // namespace

int reason_of(DWORD error)
{
    for (const SystemReason &known : SYSTEM_REASONS) {
        // cppcheck-suppress useStlAlgorithm ; a dozen rows read plainest as a loop
        if (known.error == error) {
            return known.reason;
        }
    }
    return EIO;
}

HANDLE console_handle(std::FILE *stream)
{
    // The C runtime gives the handle as an integer. NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto *const handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));  // NOLINT(*reinterpret-cast)
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

Converted wide_to_gbk(const wchar_t *wide, std::size_t units, char *gbk, std::size_t size, bool at_end)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");
    // Windows' wchar_t holds UTF-16. NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    return utf16_to_gbk(reinterpret_cast<const char16_t *>(wide), units, gbk, size, at_end);
}

Language user_language()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_ENGLISH ? Language::english : Language::chinese;
}
