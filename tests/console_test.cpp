/*
 * Checks how the console code derives the messages' language, the character set and the form of
 * output from locale names, environment variables and the kind of stream. The tests on names pass
 * their strings straight in and touch no environment. Those on the locale variables run in a
 * fixture that clears LC_ALL, LC_CTYPE and LANG first and puts them back afterwards, since the
 * environment belongs to the whole process. The last tests write bytes to a temporary file and
 * read them back.
 */
#include "posix/locale_charset.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "console.h"
#include "pseudo_terminal.h"
#include "temporary_file.h"

namespace {

// The messages' language as gettext would choose between the program's two:
// LANGUAGE's first English or Chinese entry, else the locale's language,
// and Chinese, the program's own, under C or POSIX whatever LANGUAGE says.
struct LanguageCase {
    const char *languages;  ///< LANGUAGE, nullptr when unset
    const char *locale;     ///< the first of LC_ALL, LC_MESSAGES and LANG set, nullptr for none
    Language expected;
};

// LANGUAGE is searched from left to right: "de:fr:en_GB:zh" passes over de and fr, takes en_GB as
// English and never gets to zh. With "de:fr" nothing matches, so en_US.UTF-8 decides, as it does
// for an empty LANGUAGE. "eng_XX" guards against taking any name that starts with "en" as English.
constexpr LanguageCase LANGUAGE_CASES[] = {
    {nullptr, "en_US.UTF-8", Language::english},
    {nullptr, "en_GB.ISO-8859-1", Language::english},
    {nullptr, "en", Language::english},
    {nullptr, "en@quot", Language::english},
    {nullptr, "zh_CN.UTF-8", Language::chinese},
    {nullptr, "zh_CN.GBK", Language::chinese},
    {nullptr, "de_DE.UTF-8", Language::chinese},
    {nullptr, "C", Language::chinese},
    {nullptr, "C.UTF-8", Language::chinese},
    {nullptr, "POSIX", Language::chinese},
    {nullptr, nullptr, Language::chinese},
    {nullptr, "eng_XX", Language::chinese},
    {"en", "C.UTF-8", Language::chinese},
    {"en", "POSIX", Language::chinese},
    {"en", "zh_CN.UTF-8", Language::english},
    {"zh_CN", "en_US.UTF-8", Language::chinese},
    {"de:fr:en_GB:zh", "de_DE.UTF-8", Language::english},
    {"de:zh_TW", "en_US.UTF-8", Language::chinese},
    {"de:fr", "en_US.UTF-8", Language::english},
    {"", "en_US.UTF-8", Language::english},
};

TEST(MessagesLanguage, FollowsGettextsOrderBetweenTheTwoLanguages)
{
    for (const LanguageCase &c : LANGUAGE_CASES) {
        // A failure shows a null in words, so an unset LANGUAGE can be told from an empty one.
        EXPECT_EQ(messages_language(c.languages, c.locale), c.expected)
            << (c.languages != nullptr ? c.languages : "(unset)") << " " << (c.locale != nullptr ? c.locale : "(none)");
    }
}

TEST(LocaleIsUtf8, RecognisesTheUtf8Charset)
{
    for (const char *name :
         {"C.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF_8", "en_US.utf8", "de_DE.UTF-8@euro", "UTF-8", "utf8"}) {
        EXPECT_TRUE(locale_is_utf8(name)) << name;
    }
}

TEST(LocaleIsUtf8, RefusesEveryOtherLocale)
{
    // A bare "zh_CN" names no charset and is refused, and "C.UTF-8x" and "UTF" show that the
    // charset must match as a whole, not by its beginning.
    for (const char *name :
         {"C", "POSIX", "", "zh_CN.GBK", "zh_CN.GB18030", "zh_CN", "en_US.UTF-16", "C.UTF-8x", "UTF"}) {
        EXPECT_FALSE(locale_is_utf8(name)) << name;
    }
    // Null stands apart from the loop because the braced list deduces a single element type, which
    // a nullptr among the strings would break.
    EXPECT_FALSE(locale_is_utf8(nullptr));
}

TEST(LocaleIsGbk, RecognisesTheCharsetsThatPairBytesAsGbkDoes)
{
    for (const char *name : {"zh_CN.GBK", "zh_CN.gbk", "zh_CN.GB2312", "zh_SG.GB2312", "zh_CN.GB18030", "zh_CN.EUC-CN",
                             "zh_CN.eucCN", "CP936", "zh_CN.GBK@modifier"}) {
        EXPECT_TRUE(locale_is_gbk(name)) << name;
    }
    // BIG5 also uses two-byte characters but pairs them differently; "GBKX" and "GB" rule out a
    // match on part of a name.
    for (const char *name : {"C", "POSIX", "", "zh_CN.UTF-8", "en_US.ISO-8859-1", "zh_TW.BIG5", "zh_CN.GBKX", "GB"}) {
        EXPECT_FALSE(locale_is_gbk(name)) << name;
    }
    EXPECT_FALSE(locale_is_gbk(nullptr));
}

// The variables that name the locale, in the order they are asked.
constexpr std::array<const char *, 3> LOCALE_VARIABLES = {"LC_ALL", "LC_CTYPE", "LANG"};

// Clears the three locale variables for one test and restores them afterwards.
class LocaleEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < LOCALE_VARIABLES.size(); ++i) {
            if (const char *value = std::getenv(LOCALE_VARIABLES[i])) {
                // The value is copied, since the pointer from getenv need not survive the unsetenv
                // below.
                saved_[i] = value;
            }
            unsetenv(LOCALE_VARIABLES[i]);
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < LOCALE_VARIABLES.size(); ++i) {
            if (saved_[i]) {
                // A variable that was set but empty comes back empty, not unset; the 1 lets setenv
                // overwrite what the test left.
                setenv(LOCALE_VARIABLES[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(LOCALE_VARIABLES[i]);
            }
        }
    }

private:
    // Parallel to LOCALE_VARIABLES by index; an entry without a value means the variable was
    // unset.
    std::array<std::optional<std::string>, LOCALE_VARIABLES.size()> saved_;
};

// The variables set, in the order LC_ALL, LC_CTYPE, LANG (nullptr: unset),
// and the locale that decides.
struct LocaleCase {
    const char *name;
    std::array<const char *, LOCALE_VARIABLES.size()> values;
    const char *decides;
};

const LocaleCase LOCALE_CASES[] = {
    {"LcAllComesFirst", {"C", "C.UTF-8", "C.UTF-8"}, "C"},
    {"LcCtypeBeforeLang", {nullptr, "zh_CN.GBK", "C.UTF-8"}, "zh_CN.GBK"},
    {"EmptyValuesAreSkipped", {"", "", "zh_CN.UTF-8"}, "zh_CN.UTF-8"},
    {"NoneSet", {nullptr, nullptr, nullptr}, nullptr},
};

TEST_F(LocaleEnvironment, TheFirstSetAndNotEmptyDecides)
{
    for (const LocaleCase &c : LOCALE_CASES) {
        // All three are set or unset for each case, so nothing carries over from the case before.
        for (std::size_t i = 0; i < LOCALE_VARIABLES.size(); ++i) {
            if (c.values[i] != nullptr) {
                setenv(LOCALE_VARIABLES[i], c.values[i], 1);
            } else {
                unsetenv(LOCALE_VARIABLES[i]);
            }
        }
        const char *decided = ctype_locale_from_environment();
        // EXPECT_STREQ takes null on both sides as equal but null and "" as different, so NoneSet
        // demands a null pointer.
        EXPECT_STREQ(decided, c.decides) << c.name;
    }
}

TEST_F(LocaleEnvironment, MessagesFollowTheLocaleOnAFileTheDialogueDoesNot)
{
    const TemporaryFile file;
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(messages_to(file.stream()).form, OutputForm::utf8);
    EXPECT_EQ(output_to(file.stream()).form, OutputForm::bytes);
    // A file under a GBK locale gets the form bytes, not gbk, which the terminal test below
    // expects for the same locale.
    setenv("LC_ALL", "zh_CN.GBK", 1);
    EXPECT_EQ(messages_to(file.stream()).form, OutputForm::bytes);
    unsetenv("LC_ALL");
    EXPECT_EQ(messages_to(file.stream()).form, OutputForm::bytes);
}

// A terminal is written in the form its locale reads: UTF-8 converted, GBK
// unchanged where it pairs bytes as GBK does, and unchanged, each byte
// alone, in any other.
TEST_F(LocaleEnvironment, ATerminalIsWrittenAsItsLocaleReads)
{
    const PseudoTerminal terminal;
    for (const auto &[locale, form] : {std::pair{"C.UTF-8", OutputForm::utf8},
                                       {"zh_CN.GBK", OutputForm::gbk},
                                       {"zh_CN.GB18030", OutputForm::gbk},
                                       {"en_US.ISO-8859-1", OutputForm::bytes},
                                       {"C", OutputForm::bytes}}) {
        // One terminal serves all the rows, so output_to has to look at the environment on each
        // call; a form remembered from the first row would fail the second.
        setenv("LC_ALL", locale, 1);
        const Output out = output_to(terminal.stream());
        EXPECT_TRUE(out.terminal) << locale;
        EXPECT_EQ(out.form, form) << locale;
    }
}

TEST(OutputTo, FilesGetTheBytesUnchanged)
{
    const TemporaryFile file;
    Output out = output_to(file.stream());
    EXPECT_EQ(out.form, OutputForm::bytes);
    EXPECT_FALSE(out.terminal);
    // The first write ends after a lead byte, so the two-byte character is split across calls and
    // must still arrive whole and in order.
    write_text(out, "\xd6", 1);
    write_text(out, "\xd4\xda\n", 3);
    EXPECT_TRUE(finish_output(out));
    EXPECT_EQ(file.contents(), "\xd6\xd4\xda\n");
}

TEST(OutputTo, FilesGetStrayBytesUnchanged)
{
    const TemporaryFile file;
    Output out = output_to(file.stream());
    // The literal is in two pieces because a hex escape takes every hex digit that follows, and A
    // is one.
    write_stray_bytes(out,
                      "\xd0"
                      "A",
                      2);
    EXPECT_TRUE(finish_output(out));
    EXPECT_EQ(file.contents(), "\xd0"
                               "A");
}

}  // namespace
