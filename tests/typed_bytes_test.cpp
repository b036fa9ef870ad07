#include "wording/typed_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "seqtree.h"
#include "temporary_file.h"
#include "views/tree_printing.h"

namespace {

// The four ways text reaches a reader, each with the bytes that do not show
// as themselves there when written alone, as a reader of that kind sees it.
struct Reader {
    const char *name;
    OutputForm form;
    bool terminal;
    std::function<bool(unsigned)> shows_no_glyph;
};

bool is_c0_or_del(unsigned code)
{
    return (code < 0x20 && code != '\n') || code == 0x7F;
}

const Reader FILE_READER = {"file", OutputForm::bytes, false, [](unsigned) { return false; }};
const Reader LATIN_1_TERMINAL = {"Latin-1 terminal", OutputForm::bytes, true,
                                 [](unsigned code) { return is_c0_or_del(code) || (code >= 0x80 && code <= 0x9F); }};
const Reader GBK_TERMINAL = {"GBK terminal", OutputForm::gbk, true,
                             [](unsigned code) { return is_c0_or_del(code) || code >= 0x80; }};
const Reader UTF8_TERMINAL = {"UTF-8 terminal", OutputForm::utf8, true, is_c0_or_del};

// What a reader gets of a write.
std::string written(const Reader &reader, const std::function<void(Output &)> &write)
{
    const TemporaryFile file;
    Output out = {file.stream(), reader.form, reader.terminal, 0, nullptr, false};
    write(out);
    EXPECT_TRUE(finish_output(out));
    return file.contents();
}

TEST(TypedBytes, EachReaderGetsAStandInForWhatWouldNotShow)
{
    for (const Reader &reader : {FILE_READER, LATIN_1_TERMINAL, GBK_TERMINAL, UTF8_TERMINAL}) {
        const Output out = {nullptr, reader.form, reader.terminal, 0, nullptr, false};
        for (unsigned code = 0; code <= 0xFF; ++code) {
            EXPECT_EQ(stands_in_on(out, static_cast<char>(code)), reader.shows_no_glyph(code))
                << reader.name << ", byte " << code;
        }
    }
}

TEST(TypedBytes, APairIsSplitWhereEachByteShowsAlone)
{
    struct PairCase {
        const Reader &reader;
        const char *pair;
        const char *shown;
    };
    for (const PairCase &c : {PairCase{LATIN_1_TERMINAL, "\x9bH", "9BH"},
                              {LATIN_1_TERMINAL, "\x81\x9b", "819B"},
                              {LATIN_1_TERMINAL, "\xd6\xd0", "\xd6\xd0"},
                              {GBK_TERMINAL, "\x9bH", "\x9bH"},
                              {UTF8_TERMINAL, "\x9bH", "\x9bH"},
                              {FILE_READER, "\x9bH", "\x9bH"}}) {
        const Output out = {nullptr, c.reader.form, c.reader.terminal, 0, nullptr, false};
        EXPECT_STREQ(shown_pair(out, c.pair).text, c.shown) << c.reader.name << ", " << c.shown;
    }
}

// --print-tree of a tree typed after its count's line end, as each reader
// gets it: halves of a character on two levels, and a pair with a C1 lead.
TEST(PrintTree, ShowsEachByteTrulyToEachReader)
{
    struct PrintCase {
        const Reader &reader;
        const char *typed;
        std::string printed;
    };
    // "\x41" is A, after a hex escape.
    for (const PrintCase &c : {
             PrintCase{FILE_READER, "\xd6\xd0\x41", "\xd6\n\xd0\x41\n"},
             {LATIN_1_TERMINAL, "\xd6\xd0\x41", "\xd6\n\xd0\x41\n"},
             {GBK_TERMINAL, "\xd6\xd0\x41", "D6\nD0A\n"},
#ifndef _WIN32  // UTF-8 is the POSIX terminals' form alone
             {UTF8_TERMINAL, "\xd6\xd0\x41", "\xef\xbf\xbd\n\xef\xbf\xbd\x41\n"},  // U+FFFD for each half
#endif
             {FILE_READER, "A\x9bH", "A\n\x9bH\n"},
             {LATIN_1_TERMINAL, "A\x9bH", "A\n9BH\n"},
             {GBK_TERMINAL, "A\x9bH", "A\n\x9bH\n"},
#ifndef _WIN32
             {UTF8_TERMINAL, "A\x9bH", "A\n\xe6\xb1\xac\n"},  // U+6C6C
#endif
         }) {
        SeqTree tree{};
        ASSERT_TRUE(seqtree_set(tree, c.typed, 3));
        EXPECT_EQ(written(c.reader, [&](Output &out) { print_tree(out, tree, '\n'); }), c.printed)
            << c.reader.name << ", " << c.typed;
    }
}

}  // namespace
