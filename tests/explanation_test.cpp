#include "explain/explanation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "dialogue/dialogue.h"
#include "file_source.h"
#include "locale_scope.h"
#include "reading_model.h"
#include "sample_text.h"
#include "temporary_file.h"
#include "texts/texts.h"
#include "wording/sentence.h"

#ifndef _WIN32
#include "pseudo_terminal.h"
#endif

namespace {

// A stand-in said what it is, as at its first appearance in a run.
std::string glossed(const char *name, const char *stand_in)
{
    return filled(GLOSS_FORMAT, name, stand_in);
}

// A character named as itself: 汉字“中”, 逗号“,”.
std::string as_itself(const char *name, const char *character)
{
    return filled(CHARACTER_SHOWN_FORMAT, name, character);
}

// What --explain writes after the result line for piped input.
std::string explanation(const std::string &input)
{
    const TemporaryFile in(input);
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(FileSource(in.stream()), out.stream(), views_of({"--explain"})).status, RunStatus::ok);
    const std::string written = out.contents();
    // After the result line, whose first byte, the value, may be a line end.
    const std::size_t value = written.find(PROMPT_VALUE) + std::strlen(PROMPT_VALUE);
    return written.substr(written.find('\n', value + 1) + 1);
}

TEST(Explanation, ExampleShowsTheCountTheLevelsTheThrownBytesAndTheSearch)
{
    EXPECT_EQ(explanation("5\nABCD0E0\nE"),
              std::string(EXPLAIN_HEADING) + filled(EXPLAIN_COUNT_FORMAT, 5, glossed(NAME_LINE_END, "\\n").c_str()) +
                  filled(EXPLAIN_ROOT_LEVEL_FORMAT, 1, 1) + "  A\n" + filled(EXPLAIN_GO_ON_FORMAT, 1, 5) +
                  filled(EXPLAIN_LEVEL_FORMAT, 2, 2, 3) + "  B  C\n" + filled(EXPLAIN_GO_ON_FORMAT, 3, 5) +
                  filled(EXPLAIN_LEVEL_FORMAT, 3, 4, 7) + "  D  0  E  0\n" + filled(EXPLAIN_STOP_FORMAT, 5, 5) +
                  filled(EXPLAIN_AFTER_TREE_FORMAT, "\\n") + filled(EXPLAIN_VALUE_FORMAT, "E") +
                  filled(EXPLAIN_MISS_FORMAT, 1, "E") + filled(EXPLAIN_MISS_FORMAT, 2, "E") +
                  filled(EXPLAIN_HIT_FORMAT, 3, 6, "E", 4, 6, 7, 3));
}

// Complete trees typed right, the count first, then its level's trailing
// 0s: the note on nodes with no 0 between them says where they landed, and
// never that a 0 was left out.
TEST(Explanation, CompleteTreeTypedRightIsNotToldAZeroIsMissing)
{
    for (const char *input : {"6\nABCDEF0\nF\n", "5\nABCDE00\nE\n", "4\nABCD000\nD\n", "9\nABCDEFGHI000000\nI\n"}) {
        const std::string text = explanation(input);
        EXPECT_EQ(text.find(ZERO_LEFT_OUT), std::string::npos) << input << text;
        EXPECT_EQ(text.find(EXPLAIN_CAUSE), std::string::npos) << input << text;
    }
}

TEST(Explanation, SearchEndsAtTheFirstPositionHoldingTheValue)
{
    const std::string root = explanation("5\nABCD0E0\nA");
    EXPECT_NE(root.find(filled(EXPLAIN_HIT_FORMAT, 1, 1, "A", 1, 1, 1, 1)), std::string::npos);
    EXPECT_EQ(root.find(filled(EXPLAIN_MISS_FORMAT, 2, "A")), std::string::npos);

    const std::string absent = explanation("5\nABCD0E0\nZ");
    EXPECT_NE(absent.find(filled(EXPLAIN_MISS_FORMAT, 3, "Z") + EXPLAIN_ABSENT), std::string::npos);
}

// A mistake a student makes, what the explanation must give as its cause
// (empty: none), and the notes it must add after the trace.
struct MistakeCase {
    const char *name;
    std::string input;                      // cppcheck-suppress unusedStructMember ; read through GetParam()
    std::string cause;                      // cppcheck-suppress unusedStructMember ; read through GetParam()
    std::vector<std::string> notes;         // cppcheck-suppress unusedStructMember ; read through GetParam()
    Language language = Language::chinese;  // cppcheck-suppress unusedStructMember ; the cases' and the run's
};

void PrintTo(const MistakeCase &c, std::ostream *os)
{
    *os << c.name;
}

class MistakeTest : public testing::TestWithParam<MistakeCase> {};

// A claim as one line: its own continuation lines and the breaks that fit
// it to 80 columns both start six blanks in. English breaks at a blank,
// which the break takes: a blank joins its lines again.
std::string unbroken(std::string text)
{
    const std::string joint = language_in_use() == Language::english ? " " : "";
    for (std::size_t at = text.find("\n      "); at != std::string::npos; at = text.find("\n      ", at)) {
        text.replace(at, 7, joint);
    }
    return text;
}

// Where the trace ends: after the answer's line, the search's last, whose
// words before the level found are the hit format's.
std::size_t search_end_of(const std::string &text)
{
    const std::size_t absent = text.find(EXPLAIN_ABSENT);
    if (absent != std::string::npos) {
        return absent + std::strlen(EXPLAIN_ABSENT);
    }
    const std::string hit(EXPLAIN_HIT_FORMAT);
    const std::size_t level = hit.rfind("%d");
    const std::size_t words = hit.rfind("%d", level - 1) + 2;
    return text.find('\n', text.rfind(hit.substr(words, level - words))) + 1;
}

// The cause comes first, before the trace; the notes come last, and nothing
// else is said. Every line fits 80 columns.
TEST_P(MistakeTest, GivesTheCauseFirstAndOnlyTheNotesThatAddToIt)
{
    const MistakeCase &c = GetParam();
    const LanguageScope language(c.language);
    const std::string text = explanation(c.input);
    for (const std::string &line : lines_of(text)) {
        EXPECT_LE(line.size(), 80U) << line;
    }
    const std::size_t heading = text.find(EXPLAIN_HEADING);
    ASSERT_NE(heading, std::string::npos) << text;
    EXPECT_EQ(unbroken(text.substr(0, heading)), unbroken(c.cause.empty() ? "" : EXPLAIN_CAUSE + c.cause));
    // The notes follow the search, which ends with the answer's line.
    const std::size_t search_end = search_end_of(text);
    std::string notes;
    for (const std::string &note : c.notes) {
        notes += EXPLAIN_NOTE + note;
    }
    EXPECT_EQ(unbroken(text.substr(search_end)), unbroken(notes)) << text;
}

// NOLINTNEXTLINE(readability-function-size): the table of cases, a row each, made in the language in use
std::vector<MistakeCase> mistake_cases()
{
    return {
        MistakeCase{"AsMeant", "5\nABCD0E0\nE", "", {}},
        MistakeCase{"BlankAfterCount",
                    "5 \nABCD0E0\nE",
                    filled(FINDING_AFTER_COUNT_FORMAT, 5, glossed(NAME_BLANK, "\\s").c_str(),
                           glossed(NAME_LINE_END, "\\n").c_str()),
                    {}},
        MistakeCase{"TwoBlanksAfterCount",
                    "5  \nABCD0E0\n",
                    filled(FINDING_AFTER_COUNT_FORMAT, 5, glossed(NAME_BLANK, "\\s").c_str(), "\\s"),
                    {}},
        MistakeCase{
            "ChineseAfterCount",
            "5\xb8\xf6\nABCD0E0\nE",
            filled(FINDING_AFTER_COUNT_FORMAT, 5,
                   filled(GLOSS_FIRST_BYTE_FORMAT, as_itself(CHARACTER_IDEOGRAPH, "\xb8\xf6").c_str(), "B8").c_str(),
                   filled(GLOSS_SECOND_BYTE_FORMAT, as_itself(CHARACTER_IDEOGRAPH, "\xb8\xf6").c_str(), "F6").c_str()),
            {}},
        MistakeCase{"EmptyLineAfterCount", "3\n\nAB\nA", std::string(FINDING_EMPTY_LINE), {}},
        MistakeCase{"TreeOnTwoLines",
                    "5\nABC\nD0E0\nE",
                    filled(FINDING_TWO_LINES_FORMAT, 4) + filled(TWO_LINES_PART_FORMAT, 5, 7, 2) + TWO_LINES_END,
                    {}},
        MistakeCase{"TreeOnThreeLines",
                    "5\nABC\nD\n0E0\nE",
                    filled(FINDING_TWO_LINES_FORMAT, 4) + filled(TWO_LINES_ONE_FORMAT, 5, 2) +
                        filled(TWO_LINES_ONE_FORMAT, 7, 3) + TWO_LINES_END,
                    {}},
        MistakeCase{
            "CountAboveTheLine", "6\nABCD0E0\n0000000\nE", filled(FINDING_COUNT_ABOVE_FORMAT, 6, 5, 3, 4, 8, 5, 5), {}},
        MistakeCase{
            "CountBelowTheLine", "3\nABCD0E0\nE", filled(FINDING_COUNT_BELOW_FORMAT, 3, 5, 2, 3, "D", "0", 5), {}},
        MistakeCase{"CountOneBelowAndTheValuesCase",
                    "4\nABCD0E0\ne",
                    filled(FINDING_VALUE_CASE_FORMAT, "e", 6, "E"),
                    {filled(FINDING_MORE_NODES_FORMAT, 5, 4)}},
        MistakeCase{"SurplusByte",
                    "5\nABCD0E0X\nE",
                    filled(FINDING_SURPLUS_FORMAT, 3, 7, "X", glossed(NAME_LINE_END, "\\n").c_str()),
                    {}},
        MistakeCase{
            "FullWidthCommaAfterTheTree",
            "5\nABCD0E0\xa3\xac\nE",
            filled(FINDING_SURPLUS_FORMAT, 3, 7,
                   filled(GLOSS_FIRST_BYTE_FORMAT, as_itself(NAME_WIDE_COMMA, "\xa3\xac").c_str(), "A3").c_str(),
                   filled(GLOSS_SECOND_BYTE_FORMAT, as_itself(NAME_WIDE_COMMA, "\xa3\xac").c_str(), "AC").c_str()),
            {}},
        MistakeCase{"LevelCutShort", "3\nAB\n0\nB", filled(FINDING_LEVEL_CUT_FORMAT, 2, 3, 2, 3), {}},
        MistakeCase{"MissingTrailingZero", "5\nABCD0E\nE\n", filled(FINDING_LAST_ZERO_FORMAT, 3, 7, "E"), {}},
        MistakeCase{"MissingTrailingZeros",
                    "4\nABCD\n000\nE",
                    filled(FINDING_MISSING_ZEROS_FORMAT, 3, 3, 5),
                    {filled(FINDING_NO_ZEROS_FORMAT, 4, 4)}},
        MistakeCase{"OnlyTheNodes",
                    "5\nABCDE\nE\nE\n",
                    filled(FINDING_MISSING_ZEROS_FORMAT, 3, 2, 6),
                    {filled(FINDING_NO_ZEROS_FORMAT, 5, 5)}},
        MistakeCase{"OnlyTheNodesThenZeros", "5\nABCDE00\nE", "", {filled(FINDING_NO_ZEROS_FORMAT, 5, 5)}},
        MistakeCase{"BlankSeparators",
                    "5\nA B C D 0 E 0\nE",
                    filled(FINDING_SEPARATOR_FORMAT, 2, glossed(NAME_BLANK, "\\s").c_str()) +
                        filled(FINDING_VALUE_FROM_LINE_FORMAT, "0"),
                    {}},
        MistakeCase{"CommaSeparators",
                    "3\nA,B,C\nA",
                    filled(FINDING_SEPARATOR_FORMAT, 2, as_itself(NAME_COMMA, ",").c_str()) +
                        filled(FINDING_VALUE_FROM_LINE_FORMAT, "C"),
                    {}},
        MistakeCase{"TabSeparators",
                    "3\nA\tB\tC\nA",
                    filled(FINDING_SEPARATOR_FORMAT, 2, glossed(NAME_TAB, "\\t").c_str()) +
                        filled(FINDING_VALUE_FROM_LINE_FORMAT, "C"),
                    {}},
        MistakeCase{
            "FullWidthCommas",
            "5\nA\xa3\xac"
            "B\xa3\xac"
            "C\xa3\xac"
            "D\nE",
            filled(FINDING_WIDE_SEPARATOR_FORMAT, 2, 3, as_itself(NAME_WIDE_COMMA, "\xa3\xac").c_str()) +
                filled(FINDING_VALUE_FROM_LINE_FORMAT,
                       filled(GLOSS_SECOND_BYTE_FORMAT, as_itself(NAME_WIDE_COMMA, "\xa3\xac").c_str(), "AC").c_str()),
            {}},
        // 甲乙丙 and 甲 in UTF-8, as a UTF-8 shell pipes them.
        MistakeCase{"Utf8TreeAndValueThroughAPipe",
                    "3\n\xe7\x94\xb2\xe4\xb9\x99\xe4\xb8\x99\n\xe7\x94\xb2\n",
                    std::string(FINDING_UTF8_INPUT),
                    {}},
        MistakeCase{"Utf8ValueThroughAPipe", "5\nABCD0E0\n\xe7\x94\xb2\n", std::string(FINDING_UTF8_INPUT), {}},
        // A byte no UTF-8 text holds: read as the GBK it is.
        MistakeCase{"Utf8CharacterBesideGbk",
                    "3\n\xe7\x94\xb2\nA\xd6\xd0\n",
                    filled(FINDING_CHARACTER_FORMAT, 1, 2, as_itself(CHARACTER_IDEOGRAPH, "\xe7\x94").c_str()),
                    {}},
        // 一 in GBK is also a two-byte UTF-8 sequence: GBK still.
        MistakeCase{"GbkIdeographValidAsTwoByteUtf8",
                    "3\n\xd2\xbb\nA\n",
                    filled(FINDING_CHARACTER_FORMAT, 1, 2, as_itself(CHARACTER_IDEOGRAPH, "\xd2\xbb").c_str()),
                    {}},
        MistakeCase{"ChineseNode",
                    "3\n\xd6\xd0"
                    "A\nA",
                    filled(FINDING_CHARACTER_FORMAT, 1, 2, as_itself(CHARACTER_IDEOGRAPH, "\xd6\xd0").c_str()),
                    {}},
        // The character, not the comma after it, shifts what follows first.
        MistakeCase{"ChineseNodeBeforeAComma",
                    "4\n\xd6\xd0"
                    "A,B00\nA",
                    filled(FINDING_CHARACTER_FORMAT, 1, 2, as_itself(CHARACTER_IDEOGRAPH, "\xd6\xd0").c_str()),
                    {}},
        // U+4E00, the first of the ideographs.
        MistakeCase{"FirstIdeographAsNode",
                    "3\n\xd2\xbb"
                    "A\nA",
                    filled(FINDING_CHARACTER_FORMAT, 1, 2, as_itself(CHARACTER_IDEOGRAPH, "\xd2\xbb").c_str()),
                    {}},
        MistakeCase{
            "FullWidthLetter",
            "3\n\xa3\xc1"
            "A\nA",
            filled(FINDING_WIDE_CHARACTER_FORMAT, 1, 2, as_itself(CHARACTER_WIDE_LETTER, "\xa3\xc1").c_str(), 'A'),
            {}},
        MistakeCase{
            "FullWidthDigitForTheEmptyMark",
            "3\nA\xa3\xb0"
            "B\nB",
            filled(FINDING_WIDE_CHARACTER_FORMAT, 2, 3, as_itself(CHARACTER_WIDE_DIGIT, "\xa3\xb0").c_str(), '0') +
                filled(FINDING_VALUE_FROM_LINE_FORMAT, glossed(NAME_LINE_END, "\\n").c_str()),
            {}},
        // 甲乙丙: the count reached inside the line, whose 丙 gives the value.
        MistakeCase{
            "ChineseNodesGiveTheValue",
            "3\n\xbc\xd7\xd2\xd2\xb1\xfb\n\xd2\xd2\n",
            filled(FINDING_CHARACTER_FORMAT, 1, 2, as_itself(CHARACTER_IDEOGRAPH, "\xbc\xd7").c_str()) +
                filled(
                    FINDING_VALUE_FROM_LINE_FORMAT,
                    filled(GLOSS_FIRST_BYTE_FORMAT, as_itself(CHARACTER_IDEOGRAPH, "\xb1\xfb").c_str(), "B1").c_str()),
            {}},
        MistakeCase{"ZeroForAnA0", "6\n0ABCDEF\nA\n", filled(FINDING_LEADING_ZERO_FORMAT, "A", 2), {}},
        MistakeCase{"ListInBrackets",
                    "5\n[A,B,C,D,0,E,0]\nE\n",
                    filled(FINDING_BRACKETS_FORMAT, filled(QUOTED_FORMAT, "[").c_str()) +
                        filled(FINDING_VALUE_FROM_LINE_FORMAT, ","),
                    {}},
        MistakeCase{"BracketsAlone",
                    "5\n[ABCD0E0]\nE\n",
                    filled(FINDING_BRACKETS_FORMAT, filled(QUOTED_FORMAT, "[").c_str()) +
                        filled(FINDING_VALUE_FROM_LINE_FORMAT, "]"),
                    {}},
        MistakeCase{"HashMarks",
                    "5\nABCD#E#\nE",
                    filled(FINDING_OTHER_MARK_FORMAT, 2, filled(QUOTED_FORMAT, "#").c_str(), 5),
                    {}},
        MistakeCase{"NullMarks", "5\nABnullC\nC", filled(FINDING_WORD_MARK_FORMAT, 1, "null", 3, 6), {}},
        MistakeCase{"EvenOrphan", "3\nA0BC000\nC", filled(FINDING_ORPHAN_FORMAT, 4, "C", 2, 4), {}},
        MistakeCase{"OddOrphan", "3\nA0B0C00\nC", filled(FINDING_ORPHAN_FORMAT, 5, "C", 2, 5), {}},
        MistakeCase{"OrphanAndTheValuesCase",
                    "3\nA0BC000\nc",
                    filled(FINDING_ORPHAN_FORMAT, 4, "C", 2, 4),
                    {filled(FINDING_VALUE_CASE_FORMAT, "c", 4, "C")}},
        // The blank after the tree made 0 the value: the empty mark is told after the cause.
        MistakeCase{"ZeroSearchedAfterASurplus",
                    "5\nABCD0E0 0\n",
                    filled(FINDING_SURPLUS_FORMAT, 3, 7, glossed(NAME_BLANK, "\\s").c_str(), "0"),
                    {}},
        MistakeCase{"MoreNodesThanCounted", "2\nABC\nA", filled(FINDING_MORE_NODES_FORMAT, 3, 2), {}},
        MistakeCase{"EnterAloneAtTheValue", "5\nABCD0E0\n\n", std::string(FINDING_VALUE_LINE_END), {}},
        MistakeCase{"BlankBeforeTheValue",
                    "5\nABCD0E0\n E\n",
                    filled(FINDING_VALUE_SEPARATOR_FORMAT, glossed(NAME_BLANK, "\\s").c_str(), "E"),
                    {}},
        MistakeCase{"ValueOfTwoCharacters", "5\nABCD0E0\nDE\n", "", {filled(FINDING_VALUE_MORE_FORMAT, "D", "E")}},
        MistakeCase{"ValueInTheOtherCase", "5\nABCD0E0\ne", filled(FINDING_VALUE_CASE_FORMAT, "e", 6, "E"), {}},
        MistakeCase{"ValueIsTheEmptyMark", "5\nABCD0E0\n0", filled(FINDING_VALUE_EMPTY_MARK_FORMAT, 5), {}},
        MistakeCase{"ChineseValue",
                    "1\nA\n\xd6\xd0",
                    filled(FINDING_VALUE_CHARACTER_FORMAT, "D6", as_itself(CHARACTER_IDEOGRAPH, "\xd6\xd0").c_str()),
                    {}},
        MistakeCase{"FullWidthLetterAsValue",
                    "5\nABCD0E0\n\xa3\xc5",
                    filled(FINDING_VALUE_WIDE_FORMAT, "A3", as_itself(CHARACTER_WIDE_LETTER, "\xa3\xc5").c_str(), 'E'),
                    {}},
        MistakeCase{"FullWidthSmallLetterAsValue",
                    "5\nABCD0E0\n\xa3\xe5",
                    filled(FINDING_VALUE_WIDE_FORMAT, "A3", as_itself(CHARACTER_WIDE_LETTER, "\xa3\xe5").c_str(), 'e'),
                    {}},
        MistakeCase{"FullWidthCommaAsValue",
                    "1\nA\n\xa3\xac",
                    filled(FINDING_VALUE_CHARACTER_FORMAT, "A3", as_itself(NAME_WIDE_COMMA, "\xa3\xac").c_str()),
                    {}},
        MistakeCase{"LeadByteAtTheEnd", "1\nA\n\xd6", filled(FINDING_VALUE_LEAD_BYTE_FORMAT, "D6"), {}},
        // 0xFE, the last lead byte, before a byte that pairs with no lead.
        MistakeCase{"LastLeadByte", "1\nA\n\xfe\x50", filled(FINDING_VALUE_LEAD_BYTE_FORMAT, "FE"), {}},
        MistakeCase{"ByteOfNoCharacterAsValue", "1\nA\n\xff", "", {}},
        MistakeCase{"CountOfZero", "0\nXY", filled(FINDING_NO_TREE_FORMAT, 0, "X", "Y"), {}},
        MistakeCase{"CountOfZeroThenABlank",
                    "0 \nXY",
                    filled(FINDING_NO_TREE_FORMAT, 0, glossed(NAME_LINE_END, "\\n").c_str(), "X"),
                    {}},
        MistakeCase{"NegativeCount", "-3\nXYZ", filled(FINDING_NO_TREE_FORMAT, -3, "X", "Y"), {}}};
}

// The same cases with English texts, run in English.
std::vector<MistakeCase> english_mistake_cases()
{
    const LanguageScope english(Language::english);
    std::vector<MistakeCase> cases = mistake_cases();
    for (MistakeCase &c : cases) {
        c.language = Language::english;
    }
    return cases;
}

std::string mistake_name(const testing::TestParamInfo<MistakeCase> &info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Mistakes, MistakeTest, testing::ValuesIn(mistake_cases()), mistake_name);
INSTANTIATE_TEST_SUITE_P(MistakesInEnglish, MistakeTest, testing::ValuesIn(english_mistake_cases()), mistake_name);

// With --repeat, what --explain writes for the value asked last: after its
// prompt and its result line.
std::string last_value_explained(const std::string &input)
{
    const TemporaryFile in(input);
    const TemporaryFile out;
    EXPECT_EQ(
        run_level_query(FileSource(in.stream()), out.stream(), views_of({"--explain"}), nullptr, {true, false}).status,
        RunStatus::ok);
    std::string written = out.contents();
    written.erase(written.rfind(PROMPT_VALUE));  // the prompt an empty line left unanswered
    const std::size_t value = written.rfind(PROMPT_VALUE) + std::strlen(PROMPT_VALUE);
    return written.substr(written.find('\n', value) + 1);
}

// A value asked again was typed at its own prompt: the line's findings count
// the tree's line, the first value's, and never say the value came from it;
// the trace shows the tree with the first value only.
TEST(Explanation, ValueAskedAgainIsNotTakenFromTheTreesLine)
{
    const std::string below = last_value_explained("3\nABCD0E0\nE\n\n");
    EXPECT_EQ(unbroken(below.substr(0, below.find(EXPLAIN_HEADING))),
              unbroken(EXPLAIN_CAUSE + filled(FINDING_COUNT_BELOW_LATER_FORMAT, 3, 5, 2, 3, "D", "E", 5)))
        << below;
    const std::string count_line = filled(EXPLAIN_COUNT_FORMAT, 3, "");
    EXPECT_EQ(below.find(count_line.substr(0, count_line.size() - 1)), std::string::npos) << below;
    EXPECT_EQ(below.find(filled(EXPLAIN_AFTER_TREE_FORMAT, "D")), std::string::npos) << below;
    EXPECT_NE(below.find(filled(EXPLAIN_VALUE_FORMAT, "E")), std::string::npos) << below;

    // The blank after the tree took the first value, not this one.
    const std::string surplus = last_value_explained("5\nABCD0E0 \nE\n\n");
    EXPECT_EQ(surplus.rfind(EXPLAIN_HEADING, 0), 0U) << surplus;

    // The trailing 0 left out holds for the tree whatever value is asked: its
    // line end at position 7 is the cause, not the node that it adds.
    const std::string last_zero = last_value_explained("5\nABCD0E\nE\nE\n\n");
    EXPECT_EQ(unbroken(last_zero.substr(0, last_zero.find(EXPLAIN_HEADING))),
              unbroken(EXPLAIN_CAUSE + filled(FINDING_LAST_ZERO_FORMAT, 3, 7, "E")))
        << last_zero;

    const std::string no_tree = last_value_explained("0\nXY\nE\n\n");
    EXPECT_EQ(unbroken(no_tree.substr(0, no_tree.find(EXPLAIN_HEADING))),
              unbroken(EXPLAIN_CAUSE + filled(FINDING_NO_TREE_LATER_FORMAT, 0, "X", "E")))
        << no_tree;
}

// What --explain writes after the message of a run that failed in its tree.
std::string failure_explained(const std::string &input)
{
    const TemporaryFile in(input);
    const TemporaryFile out;
    QueryRecord record{};
    (void)run_level_query(FileSource(in.stream()), out.stream(), {}, &record);
    const TemporaryFile explained;
    Output shown = output_to(explained.stream());
    explain_failure(shown, record);
    EXPECT_TRUE(finish_output(shown));
    return explained.contents();
}

// A count too high ends in a level that input did not fill: the line ends
// the store took count as nodes, and the failed run says so, not that the
// nodes read reached the count as if nothing were wrong.
TEST(Explanation, FailedRunCountsTheLineEndsAmongItsNodes)
{
    const std::string text = failure_explained("6\nABCD0E0\n");
    EXPECT_NE(text.find(filled(FAILED_TREE_ENDED_FORMAT, 4, 8, 15, 7, 6, 6) + filled(FAILED_LINE_ENDS_FORMAT, 1, 5)),
              std::string::npos)
        << text;
    // No line end among them: nothing more is said.
    EXPECT_EQ(failure_explained("5\nABCD").find(filled(FAILED_LINE_ENDS_FORMAT, 0, 4)), std::string::npos);
    const std::string cut = failure_explained("5\nABCD");
    EXPECT_EQ(cut.substr(cut.size() - std::strlen(filled(FAILED_TREE_ENDED_FORMAT, 3, 4, 7, 3, 4, 5).c_str())),
              filled(FAILED_TREE_ENDED_FORMAT, 3, 4, 7, 3, 4, 5));
}

// Only the nodes typed, then the end of input: nothing came after the line
// end to fill the level, and the cause must not say that the next line did.
TEST(Explanation, FailedRunOfOnlyTheNodesSaysTheInputEndedInTheLevel)
{
    const std::string only_nodes = failure_explained("5\nABCDE\n");
    EXPECT_EQ(unbroken(only_nodes).rfind(unbroken(EXPLAIN_CAUSE + filled(FINDING_ZEROS_THEN_END_FORMAT, 3, 2, 6)), 0),
              0U)
        << only_nodes;
    // Part of the next line arrived, not enough for the level.
    const std::string part = failure_explained("4\nABCD\n0");
    EXPECT_EQ(unbroken(part).rfind(unbroken(EXPLAIN_CAUSE + filled(FINDING_ZEROS_THEN_END_FORMAT, 3, 3, 5)), 0), 0U)
        << part;
}

// A right chain of six levels: a node at the last position of each level.
std::string six_level_chain()
{
    std::string tree(63, '0');
    for (int p = 1; p <= 63; p = 2 * p + 1) {
        tree[static_cast<std::size_t>(p) - 1] = 'A';
    }
    return tree;
}

// A run that failed in its tree, and the cause its explanation must give first.
struct FailedCause {
    const char *name;
    std::string input;
    std::string cause;
};

// The count against the nodes typed: the positions counted for nodes, 0s
// and all, are named so; a count a six-level line cannot reach is named as
// any count too high.
TEST(Explanation, FailedRunGivesTheCountItsCauseFirst)
{
    const FailedCause cases[] = {
        {"count of the positions", "7\nABCD0E0\n", filled(FINDING_COUNT_POSITIONS_FORMAT, 7, 3, 5, 3, 4, 8, 5)},
        {"count above the nodes", "8\nABCD0E0\n", filled(FINDING_COUNT_ABOVE_FORMAT, 8, 5, 3, 4, 8, 5, 5)},
        {"count of the characters", "6\nABCD0E\n", filled(FINDING_LEVEL_CUT_POSITIONS_FORMAT, 6, 3, 7, 5)},
        {"count above the line cut", "7\nABCD0E\n", filled(FINDING_LEVEL_CUT_FORMAT, 3, 7, 5, 7)},
        {"six levels, a count above", "7\n" + six_level_chain() + "\nA\n",
         filled(FINDING_BEYOND_LEVELS_FORMAT, 7, 6, 6, 6)},
        {"six levels, their positions", "63\n" + six_level_chain() + "\nA\n",
         filled(FINDING_BEYOND_LEVELS_POSITIONS_FORMAT, 63, 6, 6)},
    };
    for (const FailedCause &c : cases) {
        const std::string text = failure_explained(c.input);
        EXPECT_EQ(unbroken(text.substr(0, text.find(FAILED_HEADING))), unbroken(EXPLAIN_CAUSE + c.cause))
            << c.name << "\n"
            << text;
    }
}

// A sentence too long for 80 columns breaks after the last punctuation mark
// past the line's middle, not inside the phrase after it; with no such mark,
// at the last character that fits.
TEST(Explanation, LongSentenceBreaksAfterAPhrase)
{
    std::string phrase;
    std::string word;
    for (int i = 0; i < 30; ++i) {
        phrase += "\xce\xbb";  // 位: 60 columns
    }
    for (int i = 0; i < 10; ++i) {
        word += "\xd6\xc3";  // 置: 20 columns, past the 80th after the comma
    }
    const auto written = [](const std::string &text) {
        Sentence sentence{};
        sentence_format(sentence, "%s", text.c_str());
        const TemporaryFile file;
        Output out = output_to(file.stream());
        write_sentence(out, sentence, 6);
        EXPECT_TRUE(finish_output(out));
        return file.contents();
    };
    const std::string comma = "\xa3\xac";
    EXPECT_EQ(written(phrase + comma + word), phrase + comma + "\n      " + word + "\n");
    // A comma before the middle leaves too short a line: the break is where the line is full.
    const std::string early = phrase.substr(0, 20) + comma + phrase.substr(20) + word;
    EXPECT_EQ(written(early), early.substr(0, 80) + "\n      " + early.substr(80) + "\n");
}

// A count of 0 or less reads no level, and the trace says so.
TEST(Explanation, NoLevelReadForACountOfZero)
{
    EXPECT_NE(explanation("0\nXY").find(EXPLAIN_NO_LEVEL), std::string::npos);
}

// The bytes thrown away after the count and after the tree are each their own.
TEST(Explanation, TellsEachThrownByteApart)
{
    const std::string text = explanation("1xA\nA");
    EXPECT_NE(text.find(filled(EXPLAIN_COUNT_FORMAT, 1, "x")), std::string::npos) << text;
    EXPECT_NE(text.find(filled(EXPLAIN_AFTER_TREE_FORMAT, glossed(NAME_LINE_END, "\\n").c_str())), std::string::npos)
        << text;
}

// A stand-in is said what it is where it first appears, and then no more;
// half of a two-byte character is said so each time, as the half it is.
struct GlossCase {
    const char *name;
    std::string input;                // cppcheck-suppress unusedStructMember ; read through GetParam()
    std::vector<std::string> once;    // cppcheck-suppress unusedStructMember ; read through GetParam()
    std::vector<std::string> absent;  // cppcheck-suppress unusedStructMember ; read through GetParam()
};

void PrintTo(const GlossCase &c, std::ostream *os)
{
    *os << c.name;
}

class GlossTest : public testing::TestWithParam<GlossCase> {};

TEST_P(GlossTest, SaysWhatAStandInIsWhereItFirstAppears)
{
    const GlossCase &c = GetParam();
    const std::vector<std::string> lines = lines_of(explanation(c.input));
    for (const std::string &line : c.once) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
    for (const std::string &line : c.absent) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 0) << line;
    }
}

// A text of one line, without its line end.
std::string line_of(const std::string &text)
{
    return text.substr(0, text.find('\n'));
}

std::string legend(const std::string &entries)
{
    return line_of(LEGEND_START + entries + LEGEND_END);
}

const std::string WIDE_COMMA = as_itself(NAME_WIDE_COMMA, "\xa3\xac");

INSTANTIATE_TEST_SUITE_P(
    StandIns, GlossTest,
    testing::Values(GlossCase{"LoneByteInTheCells",
                              "3\nAB\xff\nA",
                              {legend(filled(LEGEND_ONE_FORMAT, "FF", NAME_LONE_BYTE)),
                               line_of(filled(EXPLAIN_COUNT_FORMAT, 3, glossed(NAME_LINE_END, "\\n").c_str())),
                               line_of(filled(EXPLAIN_AFTER_TREE_FORMAT, "\\n"))},
                              {line_of(filled(EXPLAIN_AFTER_TREE_FORMAT, glossed(NAME_LINE_END, "\\n").c_str()))}},
                    GlossCase{"FullWidthCommasAndTheValueTheirHalf",
                              "5\nA\xa3\xac"
                              "B\xa3\xac"
                              "C\xa3\xac"
                              "D\nE",
                              {legend(filled(LEGEND_PAIR_FORMAT, "A3", "AC", WIDE_COMMA.c_str())),
                               line_of(filled(EXPLAIN_AFTER_TREE_FORMAT,
                                              filled(GLOSS_FIRST_BYTE_FORMAT, WIDE_COMMA.c_str(), "A3").c_str())),
                               line_of(filled(EXPLAIN_VALUE_FORMAT,
                                              filled(GLOSS_SECOND_BYTE_FORMAT, WIDE_COMMA.c_str(), "AC").c_str()))},
                              {line_of(filled(EXPLAIN_VALUE_FORMAT, "AC"))}},
                    // FE is the last lead byte: FE 40 is one character, not a lone byte and a @.
                    GlossCase{
                        "LastLeadByteInTheCells",
                        "3\nA\xfe\x40\nA",
                        {legend(filled(LEGEND_PAIR_FORMAT, "FE", "@", as_itself(CHARACTER_OTHER, "\xfe\x40").c_str()))},
                        {legend(filled(LEGEND_ONE_FORMAT, "FE", NAME_LONE_BYTE))}}),
    [](const testing::TestParamInfo<GlossCase> &info) { return std::string(info.param.name); });

// The continuation row of the sixth level starts under its first cell.
TEST(Explanation, SixthLevelRowsLineUp)
{
    const std::vector<std::string> lines = lines_of(explanation(std::string("63\n") + SIX_FULL_LEVELS + "\n#"));
    const std::string head = filled(EXPLAIN_LEVEL_FORMAT, 6, 32, 63);
    std::size_t first = 0;
    while (first + 1 < lines.size() && lines[first].rfind(head, 0) != 0) {
        ++first;
    }
    ASSERT_LT(first + 1, lines.size());
    const std::string &next = lines[first + 1];
    EXPECT_EQ(lines[first].substr(head.size()), "  f  g  h  i  j  k  l  m  n  o  p  q  r  s  t  u");
    EXPECT_EQ(next, std::string(head.size(), ' ') + "  v  w  x  y  z  1  2  3  4  5  6  7  8  9  !  #");
}

TEST(Explanation, SixFullLevelsFitEightyColumns)
{
    for (const std::string &line : lines_of(explanation(std::string("63\n") + SIX_FULL_LEVELS + "\n#"))) {
        EXPECT_LE(line.size(), 80U) << line;
    }
}

// The word at a line end, as the store reports where it stands, with the
// count and the positions typed so far.
std::string word_at(const std::string &typed, int level_last, std::int32_t nodes, std::int32_t count,
                    char after_count = '\n')
{
    QueryRecord run{};
    run.node_count = count;
    run.after_count = after_count;
    std::copy(typed.begin(), typed.end(), &run.tree[1]);
    run.first_line_end = static_cast<int>(typed.find('\n')) + 1;
    const TemporaryFile file;
    Output out = output_to(file.stream());
    explain_waiting(out, {static_cast<int>(typed.size()), level_last, '\n', nodes}, run);
    EXPECT_TRUE(finish_output(out));
    return file.contents();
}

// The word at a line end, for each position of the six levels a line end
// may take after nodes alone, with a count below, at and above the nodes:
// the level, the positions still wanted and the level read next, as the
// reading model works them out. A line end that begins a level names
// what went wrong instead, told apart above.
TEST(Explanation, WordAtEachPositionAgreesWithTheModel)
{
#ifdef _WIN32
    const std::string way_out = filled(WAIT_WAY_OUT_FORMAT, STOP_KEYS_CTRL_Z, "");
#else
    const std::string way_out = filled(WAIT_WAY_OUT_FORMAT, STOP_KEYS_CTRL_D, "");
#endif
    for (int position = 1; position <= SEQTREE_MAX_POSITIONS; ++position) {
        const std::string typed = std::string(static_cast<std::size_t>(position - 1), 'A') + "\n";
        for (const int count : {position - 1, position, position + 1, SEQTREE_MAX_POSITIONS}) {
            const ModelWait m = model_wait(position, position, count);
            const int level_last = (1 << m.level) - 1;
            const std::string word = word_at(typed, level_last, position, count);
            switch (m.kind) {
            case ModelWait::in_level:
                EXPECT_EQ(word, filled(WAIT_IN_LEVEL_FORMAT, m.level, position, m.wanted, position, count)) << position;
                break;
            case ModelWait::level_done:
                EXPECT_EQ(word, filled(WAIT_LEVEL_DONE_FORMAT, m.level, position, position, count, m.next_level,
                                       m.next_first))
                    << position;
                break;
            case ModelWait::tree_done:
                EXPECT_EQ(word, filled(WAIT_TREE_DONE_FORMAT, position) + way_out) << position;
                break;
            case ModelWait::none:
                EXPECT_EQ(word, "") << position << " " << count;
                break;
            case ModelWait::level_begun:
                EXPECT_NE(word, "") << position;
                break;
            }
        }
    }
}

// The word at a line end that begins a level: both readings, the count and
// the tree going on, where the line may be the tree, else that the tree goes
// on one line.
std::string next_level_word(int levels, int nodes, int count, int position, bool whole_tree)
{
    return filled(WAIT_NEXT_LEVEL_FORMAT, levels, nodes, count, levels + 1, position) +
           (whole_tree ? filled(WAIT_COUNT_ABOVE_FORMAT, nodes, nodes) : std::string(WAIT_ONE_LINE));
}

// Each wait after a line end says what arrived against the count and what
// is still wanted; never that nothing is, and never that 0s would fill a
// level the count forces: there it names what went wrong, the count only
// where the line may be the whole tree, and how to stop.
// Text without its blanks and line ends: the same words however a line is broken.
std::string words_of(std::string text)
{
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n'; }), text.end());
    return text;
}

// 5 and ABC: the word at the wait and the failed run's cause give the same
// two readings, the count too high and the tree going on, in the same words.
TEST(Explanation, WaitAndFailureGiveTheSameReadings)
{
    const std::string readings = filled(WAIT_COUNT_ABOVE_FORMAT, 3, 3);
    const std::string both = words_of(readings.substr(0, readings.rfind("\xa3\xa9")));  // without the word's bracket
    EXPECT_NE(words_of(failure_explained("5\nABC\n")).find(both), std::string::npos);
    EXPECT_NE(words_of(word_at("ABC\n", 7, 4, 5)).find(both), std::string::npos);
}

TEST(Explanation, WordAtEachWaitAfterALineEnd)
{
#ifdef _WIN32
    const std::string way_out = filled(WAIT_WAY_OUT_FORMAT, STOP_KEYS_CTRL_Z, "");  // the console's end of input
#else
    const std::string way_out = filled(WAIT_WAY_OUT_FORMAT, STOP_KEYS_CTRL_D, "");
#endif
    // 6, ABCD0E0: five nodes on three levels, the last padded, the line end first of level 4.
    EXPECT_EQ(word_at("ABCD0E0\n", 15, 6, 6), next_level_word(3, 5, 6, 8, true) + way_out);
    // 7, ABCD0E0, then seven 0s though the word named the count: level 5, a second line.
    EXPECT_EQ(word_at("ABCD0E0\n0000000\n", 31, 7, 7), next_level_word(4, 6, 7, 16, false) + way_out);
    // 5, ABC: two whole levels, none padded: a line cut short as likely as a count too high, both said.
    EXPECT_EQ(word_at("ABC\n", 7, 4, 5), next_level_word(2, 3, 5, 4, true) + way_out);
    // 5, A B: a blank among the nodes, not the count.
    EXPECT_EQ(word_at("A B\n", 7, 4, 5), next_level_word(2, 3, 5, 4, false) + way_out);
    // 5个: the count's line went on; the root is the second byte of 个.
    EXPECT_EQ(word_at("\xf6\n", 3, 2, 5, '\xb8'), filled(WAIT_AFTER_COUNT_FORMAT, 5, 2) + way_out);
    // 5, AB: the line end at position 3 ends level 2 with 3 nodes of 5.
    EXPECT_EQ(word_at("AB\n", 3, 3, 5), filled(WAIT_LEVEL_DONE_FORMAT, 2, 3, 3, 5, 3, 4));
    // 9, ABCD0E: the line end at 7 ends level 3, 6 nodes of 9, level 4 next.
    EXPECT_EQ(word_at("ABCD0E\n", 7, 6, 9), filled(WAIT_LEVEL_DONE_FORMAT, 3, 7, 6, 9, 4, 8));
    // 5, ABCD0E: the line end completes the tree; the byte after it is awaited.
    EXPECT_EQ(word_at("ABCD0E\n", 7, 6, 5), filled(WAIT_TREE_DONE_FORMAT, 7) + way_out);
    // 3, AB: the same with no position missing.
    EXPECT_EQ(word_at("AB\n", 3, 3, 3), filled(WAIT_TREE_DONE_FORMAT, 3) + way_out);
    // 7, ABCD: the line end at 5 inside level 3.
    EXPECT_EQ(word_at("ABCD\n", 7, 5, 7), filled(WAIT_IN_LEVEL_FORMAT, 3, 5, 2, 5, 7));
}

// Level 4 gets a line end and then eight more: on a pipe nobody waits, so
// nothing comes between the prompts and the answer.
TEST(Explanation, NoWordWhileALevelWaitsOnAPipe)
{
    const TemporaryFile in("6\nABCD0E0" + std::string(9, '\n') + "E");
    const TemporaryFile out;
    EXPECT_EQ(run_level_query(FileSource(in.stream()), out.stream(), views_of({"--explain"})).status, RunStatus::ok);
    const std::string written = out.contents();
    EXPECT_EQ(written.rfind(std::string(PROMPT_NODE_COUNT) + PROMPT_TREE + PROMPT_VALUE + "E", 0), 0U) << written;
    EXPECT_EQ(written.find(next_level_word(3, 5, 6, 8, true)), std::string::npos);
}

#ifndef _WIN32
// The word is for a person who types and watches: both the input and the
// output must be a terminal, and it goes to the output alone.
constexpr char WAITING_TREE[] = "6\nABCD0E0\n0000000\nE\n";

// Text as a terminal shows it: each line end as CR LF.
std::string on_screen(const std::string &text)
{
    std::string shown;
    for (const char c : text) {
        shown += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return shown;
}

// Which ends of the dialogue are a terminal, and whether the word is written.
struct WaitingEnds {
    const char *name;
    bool input_is_terminal;   // cppcheck-suppress unusedStructMember ; read through GetParam()
    bool output_is_terminal;  // cppcheck-suppress unusedStructMember ; read through GetParam()
};

void PrintTo(const WaitingEnds &c, std::ostream *os)
{
    *os << c.name;
}

class WaitingEndsTest : public testing::TestWithParam<WaitingEnds> {};

TEST_P(WaitingEndsTest, WordOnlyWhenBothInputAndOutputAreATerminal)
{
    const WaitingEnds &c = GetParam();
    const LocaleScope gbk("C");
    const PseudoTerminal terminal;
    const TemporaryFile in(c.input_is_terminal ? "" : WAITING_TREE);
    const TemporaryFile out;
    if (c.input_is_terminal) {
        terminal.type(WAITING_TREE);
    }
    EXPECT_EQ(run_level_query(FileSource(c.input_is_terminal ? terminal.stream() : in.stream()),
                              c.output_is_terminal ? terminal.stream() : out.stream(), views_of({"--explain"}))
                  .status,
              RunStatus::ok);
    const std::string word = next_level_word(3, 5, 6, 8, true);
    const std::string written = c.output_is_terminal ? terminal.screen() : out.contents();
    const bool told = written.find(c.output_is_terminal ? on_screen(word) : word) != std::string::npos;
    EXPECT_EQ(told, c.input_is_terminal && c.output_is_terminal) << written;
}

INSTANTIATE_TEST_SUITE_P(Ends, WaitingEndsTest,
                         testing::Values(WaitingEnds{"BothTerminals", true, true},
                                         WaitingEnds{"OnlyTheOutput", false, true},
                                         WaitingEnds{"OnlyTheInput", true, false}),
                         [](const testing::TestParamInfo<WaitingEnds> &info) { return std::string(info.param.name); });

// UTF-8 bytes typed at a terminal are not told as UTF-8 input: a terminal
// of the program's own locale gives GBK, so such bytes were meant as they are.
TEST(Utf8Input, IsToldOnlyOfInputNotFromATerminal)
{
    const LocaleScope gbk("C");
    const std::string utf8 = "3\n\xe7\x94\xb2\xe4\xb9\x99\xe4\xb8\x99\n\xe7\x94\xb2\n";
    for (const bool at_terminal : {false, true}) {
        const PseudoTerminal terminal;
        const TemporaryFile in(at_terminal ? "" : utf8);
        const TemporaryFile out;
        if (at_terminal) {
            terminal.type(utf8);
        }
        QueryRecord run{};
        EXPECT_EQ(
            run_level_query(FileSource(at_terminal ? terminal.stream() : in.stream()), out.stream(), {}, &run).status,
            RunStatus::ok);
        const Diagnosis diagnosis = diagnose(run);
        const bool told = diagnosis.has_cause && diagnosis.claims[0].finding == Finding::utf8_input;
        EXPECT_EQ(told, !at_terminal);
    }
}
#endif

}  // namespace
