#include "level_query.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "memory_stream.h"
#include "texts.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const std::string P1 = PROMPT_NODE_COUNT;
const std::string P2 = PROMPT_TREE;
const std::string P3 = PROMPT_VALUE;
const std::string PROMPTS = P1 + P2 + P3;

// The result line in GBK: the value's byte, "在第", the level, "层", newline.
std::string result_line(char value, const std::string &level)
{
    return std::string(1, value) + "\xd4\xda\xb5\xda" + level + "\xb2\xe3\n";
}

struct DialogueCase {
    const char *name;
    std::string input;
    QueryStatus status;
    std::string output;
    std::string unread;  // the dialogue consumes exactly what its steps read
};

void PrintTo(const DialogueCase &c, std::ostream *os)
{
    *os << c.name;
}

class DialogueTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, WritesPromptsAndAnswerAndConsumesItsLayout)
{
    const DialogueCase &c = GetParam();
    std::FILE *in = input_stream(c.input);
    std::FILE *out = std::tmpfile();
    EXPECT_EQ(run_level_query(in, out), c.status);
    EXPECT_EQ(contents_of(out), c.output);
    EXPECT_EQ(rest_of(in), c.unread);
    std::fclose(in);
    std::fclose(out);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DialogueTest,
    testing::Values(
        DialogueCase{"ExampleTree", "5\nABCD0E0\nE", QueryStatus::ok, PROMPTS + result_line('E', "3"), ""},
        DialogueCase{"Root", "5\nABCD0E0\nA\n", QueryStatus::ok, PROMPTS + result_line('A', "1"), "\n"},
        DialogueCase{"Absent", "5\nABCD0E0\nZ", QueryStatus::ok, PROMPTS + result_line('Z', "-1"), ""},
        DialogueCase{"EmptyMark", "5\nABCD0E0\n0", QueryStatus::ok, PROMPTS + result_line('0', "3"), ""},
        DialogueCase{"BlankAfterCountMakesNewlineTheRoot", "5 \nABCD0E0\nE", QueryStatus::ok,
                     PROMPTS + result_line('\n', "1"), "E"},
        DialogueCase{"SurplusCharacterThrownAwayNextIsValue", "5\nABCD0E0XY\nE", QueryStatus::ok,
                     PROMPTS + result_line('Y', "-1"), "\nE"},
        DialogueCase{"ShortLineContinuesOnTheNext", "5\nABC\nD0E0\nE", QueryStatus::ok,
                     PROMPTS + result_line('\n', "3"), "E"},
        DialogueCase{"EnterAloneSearchesNewline", "5\nABCD0E0\n\n", QueryStatus::ok, PROMPTS + result_line('\n', "-1"),
                     ""},
        DialogueCase{"ZeroCountReadsNoTree", "0\nXY", QueryStatus::ok, PROMPTS + result_line('Y', "-1"), ""},
        DialogueCase{"NegativeCountReadsNoTree", "-3\nXYZ", QueryStatus::ok, PROMPTS + result_line('Y', "-1"), "Z"},
        DialogueCase{"CountAfterBlanksAndSign", " \t\r\n\v\f+5\nABCD0E0\nD", QueryStatus::ok,
                     PROMPTS + result_line('D', "3"), ""},
        DialogueCase{"CountLeadingZeros", std::string(100000, '0') + "1\nA\nA", QueryStatus::ok,
                     PROMPTS + result_line('A', "1"), ""},
        DialogueCase{"AnyByteAfterCountIsThrownAway", "1xA\nA", QueryStatus::ok, PROMPTS + result_line('A', "1"), ""},
        DialogueCase{"SmallestCount", "-2147483648\nXY", QueryStatus::ok, PROMPTS + result_line('Y', "-1"), ""},
        DialogueCase{"SixthLevel", "1\n" + std::string(62, '0') + "Q\nQ", QueryStatus::ok,
                     PROMPTS + result_line('Q', "6"), ""}),
    [](const testing::TestParamInfo<DialogueCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Errors, DialogueTest,
    testing::Values(DialogueCase{"NoInput", "", QueryStatus::count_ended, P1, ""},
                    DialogueCase{"OnlyBlanks", " \n\n ", QueryStatus::count_ended, P1, ""},
                    DialogueCase{"SignAlone", "-", QueryStatus::count_ended, P1, ""},
                    DialogueCase{"EndRightAfterDigits", "5", QueryStatus::count_ended, P1, ""},
                    DialogueCase{"Letters", "abc\n", QueryStatus::count_not_integer, P1, "bc\n"},
                    DialogueCase{"SignWithoutDigits", "+x", QueryStatus::count_not_integer, P1, ""},
                    DialogueCase{"AboveInt32", "2147483648\n", QueryStatus::count_out_of_range, P1, "\n"},
                    DialogueCase{"BelowInt32", "-2147483649\n", QueryStatus::count_out_of_range, P1, "\n"},
                    DialogueCase{"HugeCountStopsAtTheTenthDigit", std::string(23, '9') + "\n",
                                 QueryStatus::count_out_of_range, P1, std::string(13, '9') + "\n"},
                    DialogueCase{"LargestInt32", "2147483647\nA", QueryStatus::count_too_large, P1, "A"},
                    DialogueCase{"MoreThanSixLevelsHold", "64\nA", QueryStatus::count_too_large, P1, "A"},
                    DialogueCase{"TreeCutShort", "5\nABCD", QueryStatus::tree_ended, P1 + P2, ""},
                    DialogueCase{"TreeNeedsSeventhLevel", "1\n" + std::string(63, '0') + "A\nA",
                                 QueryStatus::tree_too_deep, P1 + P2, "A\nA"},
                    DialogueCase{"EndAfterTree", "5\nABCD0E0", QueryStatus::value_ended, P1 + P2, ""},
                    DialogueCase{"EndBeforeValue", "5\nABCD0E0\n", QueryStatus::value_ended, PROMPTS, ""}),
    [](const testing::TestParamInfo<DialogueCase> &info) { return std::string(info.param.name); });

TEST(DialogueOutput, PrintTreeFollowsTheResultLine)
{
    std::FILE *in = input_stream("5\nABCD0E0\nZ");
    std::FILE *out = std::tmpfile();
    EXPECT_EQ(run_level_query(in, out, TreeView::levels), QueryStatus::ok);
    EXPECT_EQ(contents_of(out), PROMPTS + result_line('Z', "-1") + "A\nBC\nD*E*\n");
    std::fclose(in);
    std::fclose(out);
}

TEST(DialogueOutput, DrawTreeFollowsTheResultLineAndMarksTheAnswer)
{
    std::FILE *in = input_stream("5\nABCD0E0\nE");
    std::FILE *out = std::tmpfile();
    EXPECT_EQ(run_level_query(in, out, TreeView::drawing), QueryStatus::ok);
    const std::string written = contents_of(out);
    const std::string answer = PROMPTS + result_line('E', "3") + DRAW_ARRAY_HEADING;
    EXPECT_EQ(written.compare(0, answer.size(), answer), 0) << written;
    EXPECT_NE(written.find("\n   D           E\n               ^\n^ "), std::string::npos) << written;
    std::fclose(in);
    std::fclose(out);
}

TEST(DialogueOutput, PrintTreeWritesNothingAfterAnError)
{
    std::FILE *in = input_stream("5\nABCD");
    std::FILE *out = std::tmpfile();
    EXPECT_EQ(run_level_query(in, out, TreeView::levels), QueryStatus::tree_ended);
    EXPECT_EQ(contents_of(out), P1 + P2);
    std::fclose(in);
    std::fclose(out);
}

TEST(DialogueOutput, FailedWriteIsReported)
{
    // A stream open for reading only refuses every write, as a full disk does.
    const char *path = "dialogue_test_read_only.tmp";
    std::fclose(std::fopen(path, "w"));
    std::FILE *out = std::fopen(path, "r");
    ASSERT_NE(out, nullptr);
    std::FILE *in = input_stream("5\nABCD0E0\nE");
    EXPECT_EQ(run_level_query(in, out), QueryStatus::write_failed);
    std::fclose(in);
    std::fclose(out);
    std::remove(path);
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
    std::FILE *out = std::tmpfile();
    std::FILE *in = input_stream("5\nABCD0E0\nE");
    close_descriptor(in);
    EXPECT_EQ(run_level_query(in, out), QueryStatus::read_failed);
    EXPECT_EQ(contents_of(out), P1);
    std::fclose(out);
    std::fclose(in);  // no stream has taken the closed descriptor since
}

TEST(DialogueReport, FailedReadGivesTheSystemsReason)
{
    std::FILE *err = std::tmpfile();
    report_query_error(QueryStatus::read_failed, EISDIR, err);
    EXPECT_EQ(contents_of(err), std::string("level_query: ") + ERROR_READ_FAILED + ": " + std::strerror(EISDIR) + "\n");
    std::fclose(err);
}

struct ReportCase {
    QueryStatus status;
    const char *message;  // cppcheck-suppress unusedStructMember ; read through GetParam()
};

void PrintTo(const ReportCase &c, std::ostream *os)
{
    *os << "status " << static_cast<int>(c.status);
}

class ReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, WritesOneLineInGbk)
{
    std::FILE *err = std::tmpfile();
    report_query_error(GetParam().status, 0, err);
    EXPECT_EQ(contents_of(err), std::string("level_query: ") + GetParam().message + "\n");
    std::fclose(err);
}

INSTANTIATE_TEST_SUITE_P(Messages, ReportTest,
                         testing::Values(ReportCase{QueryStatus::count_ended, ERROR_COUNT_ENDED},
                                         ReportCase{QueryStatus::count_not_integer, ERROR_COUNT_NOT_INTEGER},
                                         ReportCase{QueryStatus::count_out_of_range, ERROR_COUNT_OUT_OF_RANGE},
                                         ReportCase{QueryStatus::count_too_large, ERROR_COUNT_TOO_LARGE},
                                         ReportCase{QueryStatus::tree_ended, ERROR_TREE_ENDED},
                                         ReportCase{QueryStatus::tree_too_deep, ERROR_TREE_TOO_DEEP},
                                         ReportCase{QueryStatus::value_ended, ERROR_VALUE_ENDED},
                                         ReportCase{QueryStatus::read_failed, ERROR_READ_FAILED},
                                         ReportCase{QueryStatus::write_failed, ERROR_WRITE_FAILED}));

}  // namespace
