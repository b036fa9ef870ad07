#include "explanation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "level_query.h"
#include "locale_scope.h"
#include "temporary_file.h"
#include "texts.h"

#ifndef _WIN32
#include "pseudo_terminal.h"
#endif

namespace {

// What --explain writes after the result line for piped input.
std::string explanation(const std::string &input)
{
    const TemporaryFile in(input);
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(in.stream(), out.stream(), {TreeView::none, true}).status, RunStatus::ok);
    const std::string written = out.contents();
    return written.substr(written.find('\n') + 1);  // after the result line
}

template <typename... Values> std::string format(const char *text, Values... values)
{
    char line[200];
    std::snprintf(line, sizeof line, text, values...);
    return line;
}

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line + "\n");
    }
    return lines;
}

TEST(Explanation, ExampleShowsTheCountTheLevelsTheThrownBytesAndTheSearch)
{
    EXPECT_EQ(explanation("5\nABCD0E0\nE"),
              std::string(EXPLAIN_HEADING) + format(EXPLAIN_COUNT_FORMAT, 5, "\\n") +
                  format(EXPLAIN_LEVEL_FORMAT, 1, 1, 1) + "  A\n" + format(EXPLAIN_GO_ON_FORMAT, 1, 5) +
                  format(EXPLAIN_LEVEL_FORMAT, 2, 2, 3) + "  B  C\n" + format(EXPLAIN_GO_ON_FORMAT, 3, 5) +
                  format(EXPLAIN_LEVEL_FORMAT, 3, 4, 7) + "  D  0  E  0\n" + format(EXPLAIN_STOP_FORMAT, 5, 5) +
                  format(EXPLAIN_AFTER_TREE_FORMAT, "\\n") + format(EXPLAIN_VALUE_FORMAT, "E") +
                  format(EXPLAIN_MISS_FORMAT, 1, 1, 1, "E") + format(EXPLAIN_MISS_FORMAT, 2, 2, 3, "E") +
                  format(EXPLAIN_HIT_FORMAT, 3, 4, 7, 6, "E", 3));
}

TEST(Explanation, SearchEndsAtTheFirstPositionHoldingTheValue)
{
    const std::string root = explanation("5\nABCD0E0\nA");
    EXPECT_NE(root.find(format(EXPLAIN_HIT_FORMAT, 1, 1, 1, 1, "A", 1)), std::string::npos);
    EXPECT_EQ(root.find(format(EXPLAIN_MISS_FORMAT, 2, 2, 3, "A")), std::string::npos);

    const std::string absent = explanation("5\nABCD0E0\nZ");
    EXPECT_NE(absent.find(format(EXPLAIN_MISS_FORMAT, 3, 4, 7, "Z") + EXPLAIN_ABSENT), std::string::npos);
}

struct NoteCase {
    const char *name;
    std::string input;  // cppcheck-suppress unusedStructMember ; read through GetParam()
    std::string note;   // cppcheck-suppress unusedStructMember ; read through GetParam()
};

void PrintTo(const NoteCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExplanationNoteTest : public testing::TestWithParam<NoteCase> {};

TEST_P(ExplanationNoteTest, SaysWhatProbablyWentWrong)
{
    const std::string text = explanation(GetParam().input);
    const std::vector<std::string> lines = lines_of(text);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), GetParam().note), 1) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Notes, ExplanationNoteTest,
    testing::Values(NoteCase{"BlankAfterCount", "5 \nABCD0E0\nE", format(NOTE_AFTER_COUNT_FORMAT, "\\s")},
                    NoteCase{"ShortTreeLine", "5\nABC\nD0E0\nE", format(NOTE_LINE_END_FORMAT, 4)},
                    NoteCase{"MissingTrailingZero", "5\nABCD0E\nE\n", format(NOTE_NEXT_LINE_FORMAT, "E")},
                    NoteCase{"SurplusOnTreeLine", "5\nABCD0E00\nE", format(NOTE_AFTER_TREE_FORMAT, "0")},
                    NoteCase{"MoreNodesThanCounted", "2\nABC\nA", format(NOTE_MORE_NODES_FORMAT, 3, 2)},
                    NoteCase{"NodeUnderAnEmptyPosition", "3\nA0B0C00\nC", format(NOTE_ORPHAN_FORMAT, 5, "C", 2)},
                    NoteCase{"EnterAloneAtTheValue", "5\nABCD0E0\n\n", NOTE_VALUE_LINE_END},
                    NoteCase{"HalfOfAChineseCharacter", "1\nA\n\xd6\xd0", format(NOTE_VALUE_HALF_FORMAT, "D6")},
                    NoteCase{"CountOfZero", "0\nXY", NOTE_NO_TREE}, NoteCase{"NegativeCount", "-3\nXY", NOTE_NO_TREE}),
    [](const testing::TestParamInfo<NoteCase> &info) { return std::string(info.param.name); });

// The blank after the count made the count's own line end the root: that
// note tells it, and the tree line, one position short, was longer than the
// positions left.
TEST(Explanation, BlankAfterCountIsNotTakenForAShortTreeLine)
{
    const std::string text = explanation("5 \nABCD0E0\n");
    EXPECT_EQ(text.find(format(NOTE_LINE_END_FORMAT, 1)), std::string::npos) << text;
    EXPECT_NE(text.find(format(NOTE_AFTER_TREE_FORMAT, "0")), std::string::npos) << text;
}

TEST(Explanation, NoNoteWhenTheInputIsAsMeant)
{
    EXPECT_EQ(explanation("5\nABCD0E0\nE").find("\n\xd7\xa2\xd2\xe2"), std::string::npos);  // no line starts 注意
    const std::string text = explanation("5\nABCD0E0\nE");
    for (const char *note : {NOTE_VALUE_LINE_END, NOTE_NO_TREE}) {
        EXPECT_EQ(text.find(note), std::string::npos);
    }
}

// In GBK a Chinese character takes two bytes and two columns, so a line's
// bytes are its columns.
TEST(Explanation, SixFullLevelsFitEightyColumns)
{
    const std::string values = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789!#";
    for (const std::string &line : lines_of(explanation("63\n" + values + "\n#"))) {
        EXPECT_LE(line.size() - 1, 80U) << line;
    }
}

TEST(Explanation, WaitingLevelSaysHowManyPositionsAreStillNeeded)
{
    const TemporaryFile file;
    Output out = output_to(file.stream());
    explain_waiting_level(out, 8, 15);
    EXPECT_TRUE(finish_output(out));
    EXPECT_EQ(file.contents(), format(EXPLAIN_WAITING_FORMAT, 4, 7));
}

// Level 4 gets a line end and then eight more: on a pipe nobody waits, so
// nothing comes between the prompts and the answer.
TEST(Explanation, NoWordWhileALevelWaitsOnAPipe)
{
    const TemporaryFile in("6\nABCD0E0" + std::string(9, '\n') + "E");
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(in.stream(), out.stream(), {TreeView::none, true}).status, RunStatus::ok);
    const std::string written = out.contents();
    EXPECT_EQ(written.rfind(std::string(PROMPT_NODE_COUNT) + PROMPT_TREE + PROMPT_VALUE + "E", 0), 0U) << written;
    EXPECT_EQ(written.find(format(EXPLAIN_WAITING_FORMAT, 4, 7)), std::string::npos);
}

#ifndef _WIN32
// The word is for a person who types and watches: both the input and the
// output must be a terminal, and it goes to the output alone.
constexpr char WAITING_TREE[] = "6\nABCD0E0\n0000000\nE\n";

TEST(Explanation, WordWhenBothInputAndOutputAreATerminal)
{
    const LocaleScope gbk("C");
    const PseudoTerminal terminal;
    terminal.type(WAITING_TREE);
    EXPECT_EQ(run_level_query(terminal.stream(), terminal.stream(), {TreeView::none, true}).status, RunStatus::ok);
    const std::string word = format(EXPLAIN_WAITING_FORMAT, 4, 7);
    EXPECT_NE(terminal.screen().find(word.substr(0, word.size() - 1)), std::string::npos);
}

TEST(Explanation, NoWordWhenOnlyTheOutputIsATerminal)
{
    const LocaleScope gbk("C");
    const TemporaryFile in(WAITING_TREE);
    const PseudoTerminal terminal;
    EXPECT_EQ(run_level_query(in.stream(), terminal.stream(), {TreeView::none, true}).status, RunStatus::ok);
    const std::string word = format(EXPLAIN_WAITING_FORMAT, 4, 7);
    EXPECT_EQ(terminal.screen().find(word.substr(0, word.size() - 1)), std::string::npos);
}

TEST(Explanation, NoWordWhenOnlyTheInputIsATerminal)
{
    const LocaleScope gbk("C");
    const PseudoTerminal terminal;
    const TemporaryFile out;
    terminal.type(WAITING_TREE);
    EXPECT_EQ(run_level_query(terminal.stream(), out.stream(), {TreeView::none, true}).status, RunStatus::ok);
    EXPECT_EQ(out.contents().find(format(EXPLAIN_WAITING_FORMAT, 4, 7)), std::string::npos);
}
#endif

}  // namespace
