#include "locale_charset.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "bytes.h"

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

// The first of the variables set and not empty, or nullptr.
const char *first_set(std::initializer_list<const char *> variables)
{
    for (const char *variable : variables) {
        const char *value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): one thread
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return nullptr;
}

// Whether a locale or language name from begin to end is of the language
// code (two lower-case letters): "en", "en_US.UTF-8", "en@quot".
bool language_is(const char *begin, const char *end, const char *code)
{
    const bool starts = end - begin >= 2 && begin[0] == code[0] && begin[1] == code[1];
    return starts && (end - begin == 2 || begin[2] == '_' || begin[2] == '.' || begin[2] == '@');
}

// C and POSIX, with or without a charset (C.UTF-8): the program's own texts.
bool names_c_locale(const char *name)
{
    const bool c = name[0] == 'C' && (name[1] == '\0' || name[1] == '.' || name[1] == '@');
    return c || text_starts_with(name, "POSIX");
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
    return first_set({"LC_ALL", "LC_CTYPE", "LANG"});
}

const char *messages_locale_from_environment()
{
    return first_set({"LC_ALL", "LC_MESSAGES", "LANG"});
}

Language messages_language(const char *languages, const char *locale_name)
{
    if (locale_name == nullptr || names_c_locale(locale_name)) {
        return Language::chinese;
    }
    for (const char *entry = languages; entry != nullptr && *entry != '\0';) {
        const char *end = std::find(entry, entry + text_length(entry), ':');
        if (language_is(entry, end, "en") || language_is(entry, end, "zh")) {
            return language_is(entry, end, "en") ? Language::english : Language::chinese;
        }
        entry = *end == ':' ? end + 1 : end;
    }
    const char *end = locale_name + text_length(locale_name);
    return language_is(locale_name, end, "en") ? Language::english : Language::chinese;
}
