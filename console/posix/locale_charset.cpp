#include "locale_charset.h"

#include <cstdlib>
#include <initializer_list>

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
