#include "dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "dialogue_cases.h"
#include "file_source.h"
#include "gbk.h"
#include "hold/follow_ups.h"
#include "locale_scope.h"
#include "record/run_statuses.h"
#include "sample_text.h"
#include "temporary_file.h"
#include "texts/texts.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const std::string P1(PROMPT_NODE_COUNT);
const std::string P2(PROMPT_TREE);
const std::string P3(PROMPT_VALUE);
const std::string PROMPTS = P1 + P2 + P3;

// The result line as the dialogue formats it.
std::string result_line(char value, const std::string &level)
{
    return filled(RESULT_FORMAT, value, std::stoi(level));
}

// What a case writes: the prompts it reaches, and the result line.
std::string output_of(const DialogueCase &c)
{
    const std::string prompts = PROMPTS.substr(0, c.prompts == 1   ? P1.size()
                                                  : c.prompts == 2 ? (P1 + P2).size()
                                                                   : PROMPTS.size());
    return c.ending == RunStatus::ok ? prompts + result_line(c.value, std::to_string(c.level)) : prompts;
}

class DialogueTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, WritesPromptsAndAnswerAndConsumesItsLayout)
{
    const DialogueCase &c = GetParam();
    const TemporaryFile in(c.input);
    const TemporaryFile out;
    FileSource source(in.stream());
    EXPECT_EQ(run_level_query(source, out.stream()).status, c.ending);
    EXPECT_EQ(out.contents(), output_of(c));
    EXPECT_EQ(source.unread() + in.rest(), c.unread);
}

// The table that the piped runs of the built program share.
INSTANTIATE_TEST_SUITE_P(Table, DialogueTest, testing::ValuesIn(read_dialogue_cases(LEVEL_QUERY_DIALOGUE_CASES)),
                         [](const testing::TestParamInfo<DialogueCase> &info) { return info.param.name; });

TEST(DialogueOutput, PrintTreeFollowsTheResultLine)
{
    const TemporaryFile in("5\nABCD0E0\nZ");
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(FileSource(in.stream()), out.stream(), views_of({"--print-tree"})).status, RunStatus::ok);
    EXPECT_EQ(out.contents(), PROMPTS + result_line('Z', "-1") + "A\nBC\nD*E*\n");
}

TEST(DialogueOutput, DrawTreeFollowsTheResultLineAndMarksTheAnswer)
{
    const TemporaryFile in("5\nABCD0E0\nE");
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(FileSource(in.stream()), out.stream(), views_of({"--draw-tree"})).status, RunStatus::ok);
    EXPECT_EQ(out.contents(), PROMPTS + result_line('E', "3") + EXAMPLE_DRAWING);
}

TEST(DialogueOutput, PrintTreeWritesNothingAfterAnError)
{
    const TemporaryFile in("5\nABCD");
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(FileSource(in.stream()), out.stream(), views_of({"--print-tree"})).status,
              RunStatus::tree_ended);
    EXPECT_EQ(out.contents(), P1 + P2);
}

// The first prompt that cannot be written ends the run: nobody would see
// what is asked, so nothing of the input is read.
TEST(DialogueOutput, ALostPromptEndsTheRunUnread)
{
    const RefusingStream out("dialogue_test_refusing.tmp");
    const TemporaryFile in("5\nABCD0E0\nE");
    FileSource source(in.stream());
    const RunResult result = run_level_query(source, out.stream());
    EXPECT_EQ(result.status, RunStatus::write_failed);
    EXPECT_NE(result.reason, 0);
    EXPECT_EQ(source.unread() + in.rest(), "5\nABCD0E0\nE");
}

// --repeat: after each answer the same tree is asked for another value,
// the rest of each value's line thrown away, until an empty line or the
// end of input; the run ends well either way.
struct RepeatCase {
    const char *name;
    std::string input;
    std::string output;  // after the first prompts
    std::string unread;
};

TEST(DialogueRepeat, AsksForValuesUntilAnEmptyLineOrTheEnd)
{
    const std::vector<RepeatCase> cases = {
        {"three values, then an empty line", "5\nABCD0E0\nE\nA\nC\n\nnext",
         result_line('E', "3") + P3 + result_line('A', "1") + P3 + result_line('C', "2") + P3, "next"},
        {"the end of input in place of the empty line", "5\nABCD0E0\nE\nB\n",
         result_line('E', "3") + P3 + result_line('B', "2") + P3, ""},
        {"the end of input on a value's line", "5\nABCD0E0\nE\nB", result_line('E', "3") + P3 + result_line('B', "2"),
         ""},
        {"the rest of each line thrown away", "5\nABCD0E0\nEAB\nC D\n\n",
         result_line('E', "3") + P3 + result_line('C', "2") + P3, ""},
        // The trailing 0 left out: the line end is position 7, the value the
        // next line's end, after which the next value is read at once.
        {"a value that is a line end has no rest", "5\nABCD0E\nZ\nA\n\n",
         result_line('\n', "3") + P3 + result_line('A', "1") + P3, ""},
    };
    for (const RepeatCase &c : cases) {
        const TemporaryFile in(c.input);
        const TemporaryFile out;
        FileSource source(in.stream());
        EXPECT_EQ(run_level_query(source, out.stream(), {}, nullptr, {true, false}).status, RunStatus::ok) << c.name;
        EXPECT_EQ(out.contents(), PROMPTS + c.output) << c.name;
        EXPECT_EQ(source.unread() + in.rest(), c.unread) << c.name;
    }
}

// Each value gets its own mark, and the record keeps the last.
TEST(DialogueRepeat, EachValueHasItsOwnView)
{
    const TemporaryFile in("5\nABCD0E0\nZ\nE\n\n");
    const TemporaryFile out;
    QueryRecord record{};
    EXPECT_EQ(run_level_query(FileSource(in.stream()), out.stream(), views_of({"--draw-tree"}), &record, {true, false})
                  .status,
              RunStatus::ok);
    EXPECT_EQ(out.contents().find(PROMPTS + result_line('Z', "-1")), 0U);
    EXPECT_NE(out.contents().find(DRAW_ABSENT), std::string::npos);
    EXPECT_NE(out.contents().find(P3 + result_line('E', "3") + EXAMPLE_DRAWING + P3), std::string::npos);
    EXPECT_EQ(record.value, 'E');
    EXPECT_EQ(record.found, 6);
}

// What the double-click hold offers after a run, by its keys in order, and
// what it first tells of the likely cause the explanation found.
struct HeldRun {
    const char *name;
    std::string input;
    std::string keys;
    CauseLine cause;
};

TEST(HoldOffers, KeysFollowHowTheRunEnded)
{
    const std::vector<HeldRun> runs = {
        {"the example answered", "5\nABCD0E0\nE", "EDVRP", CauseLine::none},
        {"a value taken by a trailing 0 left out", "5\nABCD0E\nE\n", "EDVRP", CauseLine::answer},
        {"a value taken by a blank after the tree", "5\nABCD0E0 \nE\n", "EDVRP", CauseLine::answer},
        {"# for each 0: the answer right, the tree not", "5\nABCD#E#\nE\n", "EDVRP", CauseLine::tree},
        {"# for each 0, the value the mark", "5\nABCD#E#\n#\n", "EDVRP", CauseLine::answer},
        {"null for each 0 moves the nodes", "5\nABCDnullEnull\nE\n", "EDVRP", CauseLine::answer},
        {"a blank before the value", "5\nABCD0E0\n E\n", "EDVRP", CauseLine::value},
        {"the value in lower case", "5\nABCD0E0\ne\n", "EDVRP", CauseLine::value},
        {"input ended in the tree", "5\nABCD", "ERP", CauseLine::none},
        {"a seventh level", "2\nA" + std::string(62, '0') + "\nA", "ERP", CauseLine::none},
        {"a count above 63", "64\n", "ERP", CauseLine::none},
        {"a count that is not an integer", "x\n", "ERP", CauseLine::none},
        {"input ended before the count", "", "RP", CauseLine::none},
    };
    for (const HeldRun &run : runs) {
        const TemporaryFile in(run.input);
        const TemporaryFile out;
        QueryRecord record{};
        (void)run_level_query(FileSource(in.stream()), out.stream(), {}, &record);
        EXPECT_EQ(std::string(hold_keys_of(record).keys), run.keys) << run.name;
        EXPECT_EQ(cause_line_of(record), run.cause) << run.name;
    }
    EXPECT_EQ(std::string(hold_keys_of(QueryRecord{}).keys), "P") << "no dialogue: a round of practice alone";
}

std::string cause(const std::string &sentence)
{
    return EXPLAIN_CAUSE + sentence;
}

// E at the hold after a refused count, and --explain after it alike: what
// the first line held where the count was wanted, or the count beyond the
// store, as the cause.
TEST(HoldOffers, ARefusedCountIsExplainedAtTheHold)
{
    const struct {
        const char *input;
        std::string explained;
    } runs[] = {
        {"x\n", cause(filled(FINDING_COUNT_WORD_FORMAT, "x"))},
        {"ABCD0E0\nE\n", cause(filled(FINDING_COUNT_WORD_FORMAT, "ABCD0E0"))},
        {"  \t-\n", cause(filled(FINDING_COUNT_BYTE_FORMAT, filled(GLOSS_FORMAT, NAME_LINE_END, "\\n").c_str()))},
        {"\xa3\xb5\n", cause(filled(FINDING_COUNT_WIDE_DIGITS_FORMAT, "\xa3\xb5", 5))},
        {"\xa3\xb1\xa3\xb2\r\n", cause(filled(FINDING_COUNT_WIDE_DIGITS_FORMAT, "\xa3\xb1\xa3\xb2", 12))},
        {"\xce\xe5\n", cause(filled(FINDING_COUNT_NUMERAL_FORMAT, "\xce\xe5", 5))},  // 五
        {"\xc1\xbd\n", cause(filled(FINDING_COUNT_NUMERAL_FORMAT, "\xc1\xbd", 2))},  // 两
        {"\xca\xae\xb6\xfe\n",                                                       // 十二: not one numeral
         cause(filled(FINDING_COUNT_CHINESE_FORMAT,
                      filled(CHARACTER_SHOWN_FORMAT, CHARACTER_IDEOGRAPH, "\xca\xae").c_str()))},
        {"\xef\x41\n",  // 顰, whose lead byte may begin a byte-order mark
         cause(filled(FINDING_COUNT_CHINESE_FORMAT,
                      filled(CHARACTER_SHOWN_FORMAT, CHARACTER_IDEOGRAPH, "\xef\x41").c_str()))},
        {"64\nA", cause(filled(FINDING_COUNT_TOO_LARGE_FORMAT, 64))},
    };
    for (const auto &run : runs) {
        const TemporaryFile in(run.input);
        const TemporaryFile ignored;
        QueryRecord record{};
        (void)run_level_query(FileSource(in.stream()), ignored.stream(), {}, &record);
        const TemporaryFile out;
        EXPECT_TRUE(write_follow_up(out.stream(), record, 'E'));
        EXPECT_EQ(out.contents(), run.explained) << run.input;
        const TemporaryFile with_explain;
        EXPECT_TRUE(explain_failed_run(with_explain.stream(), record));
        EXPECT_EQ(with_explain.contents(), run.explained) << run.input;
    }
}

// V at the hold: the same tree answers another value, which its views then
// show; an empty line leaves the record as it was.
TEST(HoldOffers, AnotherValueIsAnsweredFromTheSameTree)
{
    const TemporaryFile first("5\nABCD0E0\nZ");
    QueryRecord record{};
    const TemporaryFile ignored;
    ASSERT_EQ(run_level_query(FileSource(first.stream()), ignored.stream(), {}, &record).status, RunStatus::ok);
    const TemporaryFile again("C\n\n");
    FileSource source(again.stream());
    const TemporaryFile out;
    EXPECT_TRUE(answer_another_value(source, out.stream(), record));
    EXPECT_FALSE(answer_another_value(source, out.stream(), record));
    EXPECT_EQ(out.contents(), P3 + result_line('C', "2") + P3);
    EXPECT_EQ(record.value, 'C');
    EXPECT_EQ(record.found, 3);
    EXPECT_EQ(record.level, 2);
}

// A first line that held a whole tree of fewer nodes than the count, then
// the end of input, as the word at the wait tells: the explanation of the
// failed run names the count first. Without the whole levels it does not.
TEST(CountTooHigh, TheFailedRunsExplanationNamesTheCount)
{
    const std::string count_six = std::string(EXPLAIN_CAUSE) + filled(FINDING_COUNT_ABOVE_FORMAT, 6, 5, 3, 4, 8, 5, 5);
    // 7 is the positions of the 3 levels typed, 0s and all, and named so.
    const std::string count_seven =
        std::string(EXPLAIN_CAUSE) + filled(FINDING_COUNT_POSITIONS_FORMAT, 7, 3, 5, 3, 4, 8, 5);
    const struct {
        const char *input;
        std::string cause;  // the count named first, or nothing of it
        bool named;
    } runs[] = {
        {"6\nABCD0E0\n", count_six, true},
        {"7\nABCD0E0\n\n", count_seven, true},
        {"6\nABCD0E0", count_six, false},  // no line end: the line is cut short, not the count
        {"6\nABCD0\n", count_six, false},  // a line end inside a level
    };
    for (const auto &run : runs) {
        const TemporaryFile in(run.input);
        const TemporaryFile ignored;
        QueryRecord record{};
        EXPECT_EQ(run_level_query(FileSource(in.stream()), ignored.stream(), {}, &record).status,
                  RunStatus::tree_ended);
        const TemporaryFile out;
        EXPECT_TRUE(explain_failed_run(out.stream(), record));
        EXPECT_EQ(out.contents().substr(0, run.cause.size()) == run.cause, run.named) << run.input;
    }
}

// With its descriptor closed underneath, every read of a stream fails, as on
// a broken device.
void close_descriptor(std::FILE *stream)
{
#ifdef _WIN32
    _close(_fileno(stream));
#else
    close(fileno(stream));
#endif
}

TEST(DialogueInput, FailedReadIsNotTheEndOfInput)
{
    const TemporaryFile out;
    const TemporaryFile in("5\nABCD0E0\nE");
    close_descriptor(in.stream());
    const RunResult result = run_level_query(FileSource(in.stream()), out.stream());
    EXPECT_EQ(result.status, RunStatus::read_failed);
    EXPECT_EQ(result.reason, EBADF);
    EXPECT_EQ(out.contents(), P1);
}

// A source that gives its text one byte a fill, and fails once it is out.
struct Trickle {
    std::string text;
    std::size_t given = 0;
    bool fails_at_the_end = false;
};

long trickle(ByteSource &source, char *buffer, std::size_t /*size*/)
{
    Trickle &bytes = *static_cast<Trickle *>(source.context);
    if (bytes.given == bytes.text.size()) {
        errno = EIO;
        return bytes.fails_at_the_end ? -1 : 0;
    }
    buffer[0] = bytes.text[bytes.given++];
    return 1;
}

ByteSource source_of(Trickle &bytes)
{
    ByteSource source{};
    source.fill = trickle;
    source.context = &bytes;
    return source;
}

// However small the reads, CR LF is one line end, a CR held for the next.
TEST(ByteSourceTest, OneByteAFillReadsAsTheWhole)
{
    Trickle bytes{"5\r\nABCD0E0\r\nE\r\n"};
    ByteSource source = source_of(bytes);
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(source, out.stream()).status, RunStatus::ok);
    EXPECT_EQ(out.contents(), PROMPTS + result_line('E', "3"));
}

// A read that fails is an error with its reason, never an end that answers.
TEST(ByteSourceTest, AFailedReadIsAnErrorNotAnAnswer)
{
    Trickle bytes{"5\nABCD0E0\n", 0, true};
    ByteSource source = source_of(bytes);
    const TemporaryFile out;
    const RunResult result = run_level_query(source, out.stream());
    EXPECT_EQ(result.status, RunStatus::read_failed);
    EXPECT_EQ(result.reason, EIO);
    EXPECT_EQ(out.contents(), PROMPTS);
}

// With --repeat too: a read that fails where the next value or the rest of
// a line was awaited (a terminal hung up) is an error, not an empty line.
TEST(ByteSourceTest, AFailedReadDuringRepeatIsAnError)
{
    for (const char *typed : {"5\nABCD0E0\nE\n", "5\nABCD0E0\nEx", "5\nABCD0E0\nE\nB\n", "5\nABCD0E0\nE\nBx y"}) {
        Trickle bytes{typed, 0, true};
        ByteSource source = source_of(bytes);
        const TemporaryFile out;
        const RunResult result = run_level_query(source, out.stream(), {}, nullptr, {true, false});
        EXPECT_EQ(result.status, RunStatus::read_failed) << typed;
        EXPECT_EQ(result.reason, EIO) << typed;
    }
}

TEST(DialogueReport, FailedReadOrWriteGivesTheSystemsReason)
{
    const LocaleScope gbk("C");
    const TemporaryFile err;
    report_error({RunStatus::read_failed, EISDIR}, err.stream());
    report_error({RunStatus::write_failed, ENOSPC}, err.stream());
    // Some C libraries give each reason in the same buffer: one at a time.
    const std::string is_a_directory = std::strerror(EISDIR);
    const std::string no_space = std::strerror(ENOSPC);
    EXPECT_EQ(err.contents(), std::string("level_query: ") + ERROR_READ_FAILED + REASON_SEPARATOR + is_a_directory +
                                  "\n" + "level_query: " + ERROR_WRITE_FAILED + REASON_SEPARATOR + no_space + "\n");
}

// Each status as run_statuses.h lists it, with its message.
struct StatusMessage {
    RunStatus status;
    Text message;
};

constexpr StatusMessage STATUS_MESSAGES[] = {
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage): a row of the table made a pair
#define STATUS_MESSAGE(name, kind, message) {RunStatus::name, message},
    RUN_STATUSES(STATUS_MESSAGE)
#undef STATUS_MESSAGE
};

// The message as a reader gets it: each %s the argument, nothing else
// filled in.
std::string with_argument(std::string message, const std::string &argument)
{
    for (std::size_t at = message.find("%s"); at != std::string::npos; at = message.find("%s", at)) {
        message.replace(at, 2, argument);
        at += argument.size();
    }
    return message;
}

// Every status but ok has its message, one line in GBK; a usage message
// names the argument; no other conversion is left in any.
TEST(DialogueReport, EveryStatusWritesItsMessageOnOneLine)
{
    const LocaleScope gbk("C");
    ASSERT_EQ(static_cast<int>(std::size(STATUS_MESSAGES)), run_status_count());
    for (const StatusMessage &pair : STATUS_MESSAGES) {
        if (pair.status == RunStatus::ok) {
            EXPECT_EQ(pair.message.bytes(), nullptr);
            continue;
        }
        const TemporaryFile err;
        report_error({pair.status, 0, "--bogus"}, err.stream());
        const std::string message = with_argument(std::string(pair.message), "--bogus");
        EXPECT_EQ(message.find('%'), std::string::npos) << name_of(pair.status);
        EXPECT_EQ(err.contents(), "level_query: " + message + "\n") << name_of(pair.status);
    }
}

// On POSIX the messages follow the locale's encoding into a file; Windows
// keeps GBK there.
#ifdef _WIN32
constexpr bool MESSAGES_FOLLOW_LOCALE = false;
#else
constexpr bool MESSAGES_FOLLOW_LOCALE = true;
#endif

// The usage message as a GBK line, naming the argument as shown.
std::string usage_line(const std::string &shown)
{
    return "level_query: " + filled(ERROR_UNKNOWN_ARGUMENT_FORMAT, shown.c_str()) + "\n";
}

std::string reported_usage_error(const char *argument)
{
    const TemporaryFile err;
    report_error({RunStatus::unknown_argument, 0, argument}, err.stream());
    return err.contents();
}

struct ShownArgumentCase {
    const char *name;
    const char *argument;
    std::string shown;  // in GBK
};

// A refused argument is one line a person or a log can trust: nothing in it
// acts on a terminal, and the hint after it always stays.
TEST(DialogueReport, ArgumentsAreShownSafelyInTheMessagesEncoding)
{
    const std::string forty_x(38, 'x');
    const std::vector<ShownArgumentCase> cases = {
        {"escape sequences", "--\x1b]0;pwned\a\x1b[2J\x1b[31mred", "--^[]0;pwned^G^[[2J^[[31mred"},
        {"a line end", "--a\nb", "--a\\nb"},
        {"a carriage return", "--x\rlevel_query: all fine", "--x\\rlevel_query: all fine"},
        {"backspace and delete", "--ab\b\x7f", "--ab^H^?"},
        {"a blank stays a blank", "--a b", "--a b"},
        {"an empty argument", "", "\"\""},
        {"cut at forty columns", "--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
         "--" + forty_x + ARGUMENT_CUT},
        {"forty columns exactly", "--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "--" + forty_x},
#ifndef _WIN32
        // Typed in a UTF-8 locale: each character as it was typed.
        {"Chinese", "--\xe4\xb8\xad\xe6\x96\x87", "--\xd6\xd0\xce\xc4"},
        {"accented", "--caf\xc3\xa9", "--caf\xa8\xa6"},
        {"no GBK form", "--\xf0\x9f\x98\x80", "--?"},
        {"C1 control in UTF-8",
         "--\xc2\x9b"
         "2J",
         "--?2J"},
        {"broken UTF-8", "--\xff", "--?"},
        {"cut at a character",
         "-\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad"
         "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad"
         "\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad",
         "-\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0"
         "\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0\xd6\xd0" +
             std::string(ARGUMENT_CUT)},
#endif
    };
    const LocaleScope utf8("C.UTF-8");
    for (const ShownArgumentCase &c : cases) {
        std::string want = usage_line(c.shown);
        std::string want_utf8(3 * want.size(), '\0');
        want_utf8.resize(gbk_to_utf8(want.data(), want.size(), want_utf8.data(), want_utf8.size()).produced);
        EXPECT_EQ(reported_usage_error(c.argument), MESSAGES_FOLLOW_LOCALE ? want_utf8 : want) << c.name;
    }
}

// Under a C or GBK locale the bytes are the messages' own and pass, but for
// a lone byte that a terminal could take for a C1 control.
TEST(DialogueReport, ArgumentsInACLocalePassButC1Bytes)
{
    const LocaleScope c_locale("C");
    EXPECT_EQ(reported_usage_error("--\xd6\xd0"), usage_line("--\xd6\xd0"));
    EXPECT_EQ(reported_usage_error("--\x9b"
                                   "2J"),
              usage_line("--9B2J"));
    EXPECT_EQ(reported_usage_error("--\x80\xa1"), usage_line("--80\xa1"));
}

}  // namespace
