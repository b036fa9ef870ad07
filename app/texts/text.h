#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "console.h"
#include "texts/text_bytes.h"

// The language every text yields, chosen once before anything is written.
inline Language &language_in_use()
{
    static Language language = Language::chinese;
    return language;
}

// A text of the program in each of its languages, GBK bytes each; it stands
// wherever the bytes of the language in use are wanted. It holds where
// they start in TEXT_BYTES, not pointers, which the loader would relocate
// at every start, two for each text and each row of a table that holds one.
class Text {
public:
    // Trivial, as are the rows of the constant tables that hold a text.
    // cppcheck-suppress uninitMemberVar
    Text() = default;
    // No text, where a table's row says nullptr.
    // cppcheck-suppress noExplicitConstructor
    constexpr Text(std::nullptr_t /*none*/) : chinese_(NONE), english_(NONE) {}
    constexpr Text(std::uint32_t chinese, std::uint32_t english) : chinese_(chinese), english_(english) {}

    // Inlined always, so that a text named is folded to its bytes' address.
    [[gnu::always_inline]] operator const char *() const
    {
        const std::uint32_t at = language_in_use() == Language::english ? english_ : chinese_;
        return at == NONE ? nullptr : TEXT_BYTES + at;
    }

    // For a C variadic's "%s", which takes bytes alone.
    [[nodiscard]] const char *bytes() const
    {
        return *this;
    }

private:
    static constexpr std::uint32_t NONE = UINT32_MAX;
    std::uint32_t chinese_;
    std::uint32_t english_;
};

// A printf format in both languages, whose conversions, the same in both,
// are its parameters: the compiler holds a call's values to them.
template <char... Conversions> struct FormatText : Text {
    using Text::Text;

    // Whether values of these types, as printf gets them, fit the conversions.
    template <typename... Values> static constexpr bool fits()
    {
        if constexpr (sizeof...(Conversions) != sizeof...(Values)) {
            return false;
        } else {
            return (fits_one<Conversions, Values>() && ...);
        }
    }

private:
    template <char Conversion, typename Value> static constexpr bool fits_one()
    {
        using Passed = std::decay_t<decltype(+std::declval<Value>())>;
        if constexpr (Conversion == 'd' || Conversion == 'c' || Conversion == 'u') {
            return std::is_same_v<Passed, int> || std::is_same_v<Passed, unsigned>;  // as printf's check holds them
        } else {
            return Conversion == 's' && (std::is_same_v<Passed, const char *> || std::is_same_v<Passed, char *>);
        }
    }
};

// write_format and format_text for a format of the program's: each value
// goes to printf as it takes it (a text as its bytes).
template <char... Conversions, typename... Values>
int write_format(Output &out, const FormatText<Conversions...> &format, const Values &...values)
{
    static_assert(FormatText<Conversions...>::template fits<Values...>(), "the values fit the conversions");
    return write_format(out, static_cast<const char *>(format), +values...);
}

template <char... Conversions, typename... Values>
std::size_t format_text(char *buffer, std::size_t size, const FormatText<Conversions...> &format,
                        const Values &...values)
{
    static_assert(FormatText<Conversions...>::template fits<Values...>(), "the values fit the conversions");
    return format_text(buffer, size, static_cast<const char *>(format), +values...);
}
