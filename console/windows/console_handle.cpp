#include "console_handle.h"

#include <io.h>

#include "gbk.h"

HANDLE console_handle(std::FILE *stream)
{
    // The C runtime gives the handle as an integer. NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto *const handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));  // NOLINT(*reinterpret-cast)
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

std::size_t wide_to_gbk(const wchar_t *wide, std::size_t units, char *gbk, std::size_t size)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");
    // Windows' wchar_t holds UTF-16. NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    return utf16_to_gbk(reinterpret_cast<const char16_t *>(wide), units, gbk, size, true).produced;
}
