#pragma once

#include "console.h"
#include "samples.h"
#include "texts/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// Each line of a view's text, without its line end.
inline std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// What a text stream reads of bytes, as standard input is read: each CR LF
// one line end.
inline std::string as_text_stream(const std::string &bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n') {
            text += bytes[i];
        }
    }
    return text;
}

// One of the program's formats filled in, as it writes it; the compiler
// holds the values to the format, as it does the program's.
// NOLINTNEXTLINE(cert-dcl50-cpp): a C variadic, so that the format is checked
[[gnu::format(printf, 1, 2)]] inline std::string filled(const char *format, ...)
{
    char line[512];
    std::va_list values;
    va_start(values, format);
    const std::size_t length = format_list(line, sizeof line, format, values);
    va_end(values);
    return {line, length};
}

// The language the program's texts yield while it lives; the one before
// after.
class LanguageScope {
public:
    explicit LanguageScope(Language language) : before_(language_in_use())
    {
        language_in_use() = language;
    }
    ~LanguageScope()
    {
        language_in_use() = before_;
    }
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;
    LanguageScope(LanguageScope &&) = delete;
    LanguageScope &operator=(LanguageScope &&) = delete;

private:
    Language before_;
};

// A text of the program's, in the language in use, joined to a string.
inline std::string operator+(const std::string &before, const Text &text)
{
    return before + static_cast<const char *>(text);
}

inline std::string operator+(const Text &text, const std::string &after)
{
    return static_cast<const char *>(text) + after;
}

inline bool operator==(const std::string &string, const Text &text)
{
    return string == static_cast<const char *>(text);
}

// filled() for a format of the program's, held to its values as the
// program's calls are.
template <char... Conversions, typename... Values>
std::string filled(const FormatText<Conversions...> &format, const Values &...values)
{
    static_assert(FormatText<Conversions...>::template fits<Values...>(), "the values fit the conversions");
    return filled(static_cast<const char *>(format), +values...);
}
