/*
 * Finds the environment's character-type locale and judges from a locale's name alone whether its
 * charset is UTF-8 or GBK-like. Both tests cut the charset out in place and compare it with
 * accepted spellings. A null name matches none.
 */
#include "locale_charset.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

char ascii_lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares a charset name with expected (lower case, without '-' or '_'),
// ignoring case, '-' and '_'.
bool charset_is(const char *charset, const char *end, const char *expected)
{
    for (const char *p = charset; p != end; ++p) {
        if (*p == '-' || *p == '_') {
            continue;
        }
        // The '\0' test comes first so that a longer charset, such as "utf8x", fails before
        // expected runs past its end.
        if (*expected == '\0' || ascii_lower(*p) != *expected) {
            return false;
        }
        ++expected;
    }
    // A charset that stops early, such as "utf" against "utf8", leaves '8' unmatched and fails.
    return *expected == '\0';
}

// Whether a locale's charset is one of names: language_TERRITORY.charset@modifier;
// macOS may give the charset alone.
bool locale_charset_is_one_of(const char *locale_name, std::initializer_list<const char *> names)
{
    if (locale_name == nullptr) {
        return false;
    }
    const char *charset = locale_name;
    const char *end = locale_name;
    // "zh_CN.GB18030@x" leaves "GB18030"; with no dot the whole name up to '@' is compared, so
    // "UTF-8" alone matches.
    for (; *end != '\0' && *end != '@'; ++end) {
        if (*end == '.') {
            charset = end + 1;
        }
    }
    return std::any_of(names.begin(), names.end(), [&](const char *name) { return charset_is(charset, end, name); });
}

}  // namespace

bool locale_is_utf8(const char *locale_name)
{
    return locale_charset_is_one_of(locale_name, {"utf8"});
}

bool locale_is_gbk(const char *locale_name)
{
    return locale_charset_is_one_of(locale_name, {"gbk", "gb2312", "gb18030", "euccn", "cp936"});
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
