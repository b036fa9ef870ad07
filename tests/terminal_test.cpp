/*
 * Tests how a text encoding is settled from locale names, the environment and the kind of stream,
 * and whether the GBK and UTF-8 texts agree. The tests that set locale variables share a fixture
 * that clears them first and puts them back, since the environment belongs to the whole process.
 * The texts are compared by passing the GBK form through iconv.
 */
#include "terminal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <optional>
#include <string>
#include <utility>

#include "texts.h"

namespace {

TEST(LocaleIsUtf8, RecognisesTheUtf8Charset)
{
    for (const char *name : {"C.UTF-8", "zh_CN.UTF-8", "en_US.utf8", "de_DE.UTF-8@euro", "UTF-8", "utf8"}) {
        EXPECT_TRUE(locale_is_utf8(name)) << name;
    }
}

TEST(LocaleIsUtf8, RefusesEveryOtherLocale)
{
    // The charset must match to its end, so C.UTF-8x and en_US.UTF-16 are refused, and zh_CN names
    // no charset.
    for (const char *name :
         {"C", "POSIX", "", "zh_CN.GBK", "zh_CN.GB18030", "zh_CN", "en_US.UTF-16", "C.UTF-8x", "UTF"}) {
        EXPECT_FALSE(locale_is_utf8(name)) << name;
    }
    EXPECT_FALSE(locale_is_utf8(nullptr));
}

// Clears the three locale variables for one test and restores them afterwards.
class LocaleEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < NAMES.size(); ++i) {
            // The value is copied before unsetenv, which may invalidate the pointer getenv
            // returned.
            if (const char *value = std::getenv(NAMES[i])) {
                saved_[i] = value;
            }
            unsetenv(NAMES[i]);
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < NAMES.size(); ++i) {
            // An empty optional means the variable was unset, which differs from one set to an
            // empty string.
            if (saved_[i]) {
                setenv(NAMES[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(NAMES[i]);
            }
        }
    }

private:
    static constexpr std::array<const char *, 3> NAMES = {"LC_ALL", "LC_CTYPE", "LANG"};
    std::array<std::optional<std::string>, 3> saved_;
};

TEST_F(LocaleEnvironment, LcAllComesFirst)
{
    setenv("LC_ALL", "C", 1);
    setenv("LC_CTYPE", "C.UTF-8", 1);
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_STREQ(ctype_locale_from_environment(), "C");
}

TEST_F(LocaleEnvironment, LcCtypeBeforeLang)
{
    setenv("LC_CTYPE", "zh_CN.GBK", 1);
    setenv("LANG", "C.UTF-8", 1);
    EXPECT_STREQ(ctype_locale_from_environment(), "zh_CN.GBK");
}

TEST_F(LocaleEnvironment, EmptyValuesAreSkipped)
{
    // Set but empty counts as unset here, so the lookup falls through to LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_CTYPE", "", 1);
    setenv("LANG", "zh_CN.UTF-8", 1);
    EXPECT_STREQ(ctype_locale_from_environment(), "zh_CN.UTF-8");
}

TEST_F(LocaleEnvironment, NoneSet)
{
    EXPECT_EQ(ctype_locale_from_environment(), nullptr);
}

TEST(StreamEncoding, FilesGetGbk)
{
    std::FILE *file = std::tmpfile();
    EXPECT_EQ(stream_encoding(file), TextEncoding::gbk);
    std::fclose(file);
}

// Fails the running test when the converter is missing or the bytes are not GBK; in the second
// case what was converted before the bad byte is still returned.
std::string gbk_to_utf8(const char *gbk)
{
    iconv_t converter = iconv_open("UTF-8", "GBK");
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT: iconv's own failure value
        ADD_FAILURE() << "iconv has no GBK converter";
        return {};
    }
    std::string input = gbk;
    // Four bytes of output for each byte of input are more than UTF-8 needs for GBK text; the
    // extra one keeps the buffer non-empty for an empty text.
    std::string output(4 * input.size() + 1, '\0');
    char *in_pointer = input.data();
    char *out_pointer = output.data();
    std::size_t in_left = input.size();
    std::size_t out_left = output.size();
    if (iconv(converter, &in_pointer, &in_left, &out_pointer, &out_left) == static_cast<std::size_t>(-1)) {
        ADD_FAILURE() << "not valid GBK: " << gbk;
    }
    iconv_close(converter);
    // iconv lowered out_left by what it wrote: two bytes of input give a buffer of 9, a three-byte
    // result leaves 6, and the length becomes 3.
    output.resize(output.size() - out_left);
    return output;
}

TEST(Texts, PromptsHaveTheirByteLengths)
{
    EXPECT_EQ(std::strlen(PROMPT_NODE_COUNT), 17U);
    EXPECT_EQ(std::strlen(PROMPT_TREE), 20U);
    EXPECT_EQ(std::strlen(PROMPT_VALUE), 11U);
    EXPECT_EQ(std::strlen(RESULT_FORMAT), 11U);
}

TEST(Texts, GbkAndUtf8FormsSayTheSame)
{
    // Every member of a TextSet is a text; this fails when one is added here
    // but not to the list below.
    constexpr std::size_t TEXT_COUNT = 12;
    static_assert(sizeof(TextSet) == TEXT_COUNT * sizeof(const char *));
    // The array's size is fixed, so a row left out would become a pair of null pointers.
    const std::pair<const char *, const char *> pairs[TEXT_COUNT] = {
        {GBK_TEXTS.prompt_node_count, UTF8_TEXTS.prompt_node_count},
        {GBK_TEXTS.prompt_tree, UTF8_TEXTS.prompt_tree},
        {GBK_TEXTS.prompt_value, UTF8_TEXTS.prompt_value},
        {GBK_TEXTS.result_format, UTF8_TEXTS.result_format},
        {GBK_TEXTS.error_count_ended, UTF8_TEXTS.error_count_ended},
        {GBK_TEXTS.error_count_not_integer, UTF8_TEXTS.error_count_not_integer},
        {GBK_TEXTS.error_count_out_of_range, UTF8_TEXTS.error_count_out_of_range},
        {GBK_TEXTS.error_count_too_large, UTF8_TEXTS.error_count_too_large},
        {GBK_TEXTS.error_tree_ended, UTF8_TEXTS.error_tree_ended},
        {GBK_TEXTS.error_tree_too_deep, UTF8_TEXTS.error_tree_too_deep},
        {GBK_TEXTS.error_value_ended, UTF8_TEXTS.error_value_ended},
        {GBK_TEXTS.error_write_failed, UTF8_TEXTS.error_write_failed},
    };
    for (const auto &[gbk, utf8_text] : pairs) {
        EXPECT_EQ(gbk_to_utf8(gbk), utf8_text);
        // Plain ASCII has the same bytes in both encodings, so this also demands at least one
        // character beyond it in each text.
        EXPECT_NE(std::string(gbk), utf8_text);
    }
}

}  // namespace
