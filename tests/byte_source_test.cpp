#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "console.h"
#include "sample_text.h"

// The byte source's reading rules, on text handed over a few bytes a fill:
// CR LF reads as one line end wherever a fill ends, and white space and
// leading zeros are skipped exactly, word by word, up to the first other
// byte.

namespace {

// A text given at most chunk bytes a fill; then the end, or a failure.
struct Chunks {
    std::string text;
    std::size_t chunk;
    bool fails_at_the_end = false;
    std::size_t given = 0;
};

long fill_in_chunks(ByteSource &source, char *buffer, std::size_t size)
{
    Chunks &chunks = *static_cast<Chunks *>(source.context);
    if (chunks.given == chunks.text.size()) {
        errno = EIO;
        return chunks.fails_at_the_end ? -1 : 0;
    }
    std::size_t count = std::min({chunks.chunk, size, chunks.text.size() - chunks.given});
    chunks.text.copy(buffer, count, chunks.given);
    chunks.given += count;
    return static_cast<long>(count);
}

ByteSource source_of(Chunks &chunks)
{
    ByteSource source{};
    source.fill = fill_in_chunks;
    source.context = &chunks;
    return source;
}

std::string read_all(ByteSource &source)
{
    std::string out;
    for (int c = read_byte(source); c != EOF; c = read_byte(source)) {
        out += static_cast<char>(c);
    }
    return out;
}

const std::size_t CHUNKS[] = {1, 2, 3, 5, 8, 16, 17, 4096};

// Every text of CR, LF and one other byte up to seven bytes long, in fills of
// every size: CR LF is one line end even when a fill ends between them.
TEST(ByteSourceReading, JoinsCrLfWhereverAFillEnds)
{
    const char alphabet[] = {'\r', '\n', 'a'};
    for (std::size_t length = 0; length <= 7; ++length) {
        std::size_t texts = 1;
        for (std::size_t i = 0; i < length; ++i) {
            texts *= 3;
        }
        for (std::size_t number = 0; number < texts; ++number) {
            std::string text;
            for (std::size_t n = number, i = 0; i < length; ++i, n /= 3) {
                text += alphabet[n % 3];
            }
            for (const std::size_t chunk : CHUNKS) {
                Chunks chunks{text, chunk};
                ByteSource source = source_of(chunks);
                ASSERT_EQ(read_all(source), as_text_stream(text)) << testing::PrintToString(text) << " chunk " << chunk;
            }
        }
    }
}

// A CR is a byte of its own only once the byte after it is known.
TEST(ByteSourceReading, ACrNotYetFollowedHasNotArrived)
{
    struct Case {
        const char *text;
        int arrived;  // after the first byte is read
    };
    for (const Case c : {Case{"x\r", EOF}, Case{"x\r\n", '\n'}, Case{"x\ra", '\r'}, Case{"x", EOF}}) {
        Chunks chunks{c.text, 4096};
        ByteSource source = source_of(chunks);
        ASSERT_EQ(read_byte(source), 'x');
        EXPECT_EQ(arrived_byte(source), c.arrived) << testing::PrintToString(std::string(c.text));
    }
}

// A failed read after a CR ends the input there, with its reason.
TEST(ByteSourceReading, AFailureAfterACrIsNoByte)
{
    Chunks chunks{"a\r", 4096, true};
    ByteSource source = source_of(chunks);
    EXPECT_EQ(read_all(source), "a");
    EXPECT_EQ(source.failure, EIO);
}

// Each of the 250 bytes that are not C white space, at every place within
// and beyond two words of mixed white space, in fills of every size: the
// skip stops on it and leaves the byte after it unread.
TEST(ByteSourceReading, SkipsWhiteSpaceUpToEachOtherByte)
{
    const std::string space = " \t\n\v\f\r";
    for (int stop = 0; stop < 256; ++stop) {
        if (space.find(static_cast<char>(stop)) != std::string::npos) {
            continue;
        }
        for (std::size_t run = 0; run <= 40; ++run) {
            std::string text;
            for (std::size_t i = 0; i < run; ++i) {
                text += space[(i * 5 + run) % space.size()];
            }
            text += static_cast<char>(stop);
            text += "\r\nZ";
            for (const std::size_t chunk : CHUNKS) {
                Chunks chunks{text, chunk};
                ByteSource source = source_of(chunks);
                ASSERT_EQ(skip_c_space(read_byte(source), source), stop) << "run " << run << " chunk " << chunk;
                ASSERT_EQ(read_all(source), "\nZ") << "stop " << stop << " run " << run << " chunk " << chunk;
            }
        }
    }
}

// White space to the end of input gives EOF, and so does a failure within it.
TEST(ByteSourceReading, WhiteSpaceToTheEndIsTheEnd)
{
    for (const bool fails : {false, true}) {
        Chunks chunks{std::string(100, ' ') + "\r\n\t\r", 7, fails};
        ByteSource source = source_of(chunks);
        EXPECT_EQ(skip_c_space(' ', source), EOF);
        EXPECT_EQ(source.failure, fails ? EIO : 0);
    }
}

// Zeros of every run length up to three words, then each other byte, CR LF
// among them read as one line end.
TEST(ByteSourceReading, SkipsZerosUpToEachOtherByte)
{
    for (int stop = 0; stop < 256; ++stop) {
        if (stop == '0') {
            continue;
        }
        for (std::size_t run = 0; run <= 24; ++run) {
            const std::string text = std::string(run, '0') + static_cast<char>(stop) + "\nZ";
            for (const std::size_t chunk : CHUNKS) {
                Chunks chunks{text, chunk};
                ByteSource source = source_of(chunks);
                const int expected = stop == '\r' ? '\n' : stop;
                ASSERT_EQ(skip_repeats(source, '0'), expected) << "run " << run << " chunk " << chunk;
                ASSERT_EQ(read_all(source), stop == '\r' ? "Z" : "\nZ") << "stop " << stop << " run " << run;
            }
        }
    }
}

}  // namespace

// Setting aside before a new question: what was typed but not read is
// dropped, and at a terminal an end of input typed there (Ctrl-D, Ctrl-Z)
// is forgotten, since more can be typed after it; a pipe's end stays.
TEST(ByteSourceSettingAside, DropsWhatWasTypedAndAnEndTypedAtATerminal)
{
    struct Case {
        bool terminal;
        int first_read_after;
    };
    for (const Case c : {Case{true, 'P'}, Case{false, EOF}}) {
        Chunks chunks{"5\nABCD\n", 4096};
        ByteSource source = source_of(chunks);
        source.terminal = c.terminal;
        EXPECT_EQ(read_byte(source), '5');
        set_aside_typed(source);
        chunks.text += "7\n";
        EXPECT_EQ(read_byte(source), '7') << "terminal " << c.terminal;
        EXPECT_EQ(read_all(source), "\n");  // and then the end, as typed
        chunks.text += "P\n";               // typed after it
        set_aside_typed(source);
        EXPECT_EQ(read_byte(source), c.first_read_after) << "terminal " << c.terminal;
    }
}
