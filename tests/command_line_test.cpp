/*
 * Turns lists of arguments into a Command and compares its fields with what each list should mean,
 * then compares the version text byte for byte. Lists go through command_for, which supplies the
 * program name, and accepted queries are judged by is_query, which looks at the action and the
 * chosen views together. Refused lists sit in a table of Refusal rows that one loop runs through.
 * The cases share no state, so they can run in any order.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/version.h"
#include "explain/explanation.h"
#include "temporary_file.h"
#include "texts/texts.h"
#include "views/views.h"

namespace {

// Takes the list by value because it puts a program name in front, as argv[0]; a caller's list,
// such as a row of the refusal table, stays as written. The vector is gone on return, but the
// string literals in it are not, so a Command that points at one can still be read.
Command command_for(std::vector<const char *> arguments)
{
    arguments.insert(arguments.begin(), "level_query");
    return command_from_arguments(static_cast<int>(arguments.size()), arguments.data());
}

// A query that shows the views listed after the answer, in that order, and
// no other.
bool is_query(const Command &command, const std::vector<AnswerView> &views = {})
{
    const QueryViews &chosen = command.views;
    // The counts are compared first because this form of std::equal reads as many elements of
    // after_answer as views has. With the default empty list the query must have no views at all.
    return command.action == Action::query && chosen.count == static_cast<int>(views.size()) &&
           std::equal(views.begin(), views.end(), chosen.after_answer);
}

TEST(CommandFromArguments, NoArgumentLeadsTheDialogue)
{
    EXPECT_TRUE(is_query(command_from_arguments(1, std::vector<const char *>{"level_query"}.data())));
    // With a count of 0 there is not even a program name, and the null array must not be read.
    EXPECT_TRUE(is_query(command_from_arguments(0, nullptr)));
}

TEST(CommandFromArguments, KnowsItsOptions)
{
    EXPECT_TRUE(is_query(command_for({"--print-tree"}), {write_printing}));
    EXPECT_TRUE(is_query(command_for({"--draw-tree"}), {write_drawing}));
    EXPECT_TRUE(is_query(command_for({"--explain"}), {write_explanation}));
    EXPECT_TRUE(is_query(command_for({"--explain", "--draw-tree"}), {write_explanation, write_drawing}));
    // The explanation comes first although it was typed last: the order of the views is fixed, not
    // the order of typing.
    EXPECT_TRUE(is_query(command_for({"--print-tree", "--explain"}), {write_explanation, write_printing}));
    EXPECT_FALSE(command_for({"--explain"}).repeat);
    // An option that is no view may stand between two that are; it sets its own flag and leaves
    // the count of views at two.
    const Command repeated = command_for({"--draw-tree", "--repeat", "--explain"});
    EXPECT_TRUE(is_query(repeated, {write_explanation, write_drawing}));
    EXPECT_TRUE(repeated.repeat);
    EXPECT_FALSE(repeated.hold);
    EXPECT_TRUE(command_for({"--practice", "--hold"}).hold);
    EXPECT_EQ(command_for({"--hold", "--practice"}).action, Action::practice);
    EXPECT_TRUE(is_query(command_for({"--hold"})));
    EXPECT_EQ(command_for({"--practice"}).action, Action::practice);
    EXPECT_FALSE(command_for({"--practice"}).seeded);
    // The seed comes before --practice and is accepted, while a seed with no --practice is refused
    // below, so that refusal has to wait until the remaining arguments are known. 4294967295 is
    // the largest 32-bit unsigned value; the table below has 4294967296 refused.
    const Command seeded = command_for({"--seed", "4294967295", "--practice"});
    EXPECT_EQ(seeded.action, Action::practice);
    EXPECT_TRUE(seeded.seeded);
    EXPECT_EQ(seeded.seed, 4294967295U);
    EXPECT_EQ(command_for({"--practice", "--seed", "007"}).seed, 7U);
    EXPECT_EQ(command_for({"--practice"}).difficulty, PRACTICE_DEFAULT_DIFFICULTY);
    EXPECT_FALSE(command_for({"--practice"}).sheet);
    const Command sheet = command_for({"--sheet", "--practice", "--seed", "7"});
    EXPECT_EQ(sheet.action, Action::practice);
    EXPECT_TRUE(sheet.sheet);
    // A single seed is a range of one: last_seed is filled in too, equal to the seed.
    EXPECT_EQ(sheet.last_seed, 7U);
    EXPECT_EQ(sheet.pages, SheetPages::both);
    // std::pair deduces const char * for each word, so words of different lengths give pairs of
    // one type, which the braced list needs in order to be looped over.
    for (const auto &[word, pages] : {std::pair{"exercises", SheetPages::exercises}, std::pair{"key", SheetPages::key},
                                      std::pair{"both", SheetPages::both}}) {
        EXPECT_EQ(command_for({"--practice", "--pages", word, "--sheet"}).pages, pages) << word;
    }
    // A range of seeds, one sheet each, of as many as a class may need.
    const Command range = command_for({"--practice", "--sheet", "--seed", "100-199"});
    EXPECT_EQ(range.action, Action::practice);
    EXPECT_EQ(range.seed, 100U);
    // Both ends count, so 100-199 is 100 seeds, and 100 + 100 - 1 = 199 holds only while
    // PRACTICE_SHEETS_AT_MOST is 100. The range 0-100, one seed more, is refused below. A change
    // of the limit has to change both ranges.
    EXPECT_EQ(range.last_seed, 100U + PRACTICE_SHEETS_AT_MOST - 1);
    // The message spells the limit out in its own text, so this fails when the constant changes
    // and the wording does not.
    EXPECT_NE(std::string(ERROR_SEED_RANGE_FORMAT).find(std::to_string(PRACTICE_SHEETS_AT_MOST)), std::string::npos);
    for (const char *level : {"1", "2", "3"}) {
        const Command command = command_for({"--difficulty", level, "--practice", "--seed", "7"});
        EXPECT_EQ(command.action, Action::practice) << level;
        // The level is one digit, so its character less '0' is its number: "2" gives 2.
        EXPECT_EQ(command.difficulty, level[0] - '0');
    }
    EXPECT_EQ(command_for({"--help"}).action, Action::help);
    EXPECT_EQ(command_for({"--version"}).action, Action::version);
}

struct Refusal {
    std::vector<const char *> arguments;
    RunStatus problem;
    // The argument at fault, which may be an option or the value after it; empty both for an empty
    // value and for a value missing at the end of the list.
    std::string named;
};

// Each refusal says what is wrong and names the argument.
TEST(CommandFromArguments, RefusesEverythingElseAndSaysWhy)
{
    // Where several arguments clash, the rows fix which one is named. --help beside another option
    // is named wherever it stands, and before --version when it comes first; of two tree views the
    // later one is named; --practice is named whether the view comes before or after it. A range
    // that runs backwards, 5-4, counts as no number, while 1-2 without --sheet is a range refused.
    const std::vector<Refusal> refusals = {
        {{"-h"}, RunStatus::unknown_argument, "-h"},
        {{"--HELP"}, RunStatus::unknown_argument, "--HELP"},
        {{"--print-tree="}, RunStatus::unknown_argument, "--print-tree="},
        {{""}, RunStatus::unknown_argument, ""},
        {{"5"}, RunStatus::unknown_argument, "5"},
        {{"--print-tree", "x"}, RunStatus::unknown_argument, "x"},
        {{"--help", "--version"}, RunStatus::not_alone, "--help"},
        {{"--draw-tree", "--help"}, RunStatus::not_alone, "--help"},
        {{"--explain", "--version"}, RunStatus::not_alone, "--version"},
        {{"--draw-tree", "--print-tree"}, RunStatus::two_views, "--print-tree"},
        {{"--explain", "--print-tree", "--draw-tree"}, RunStatus::two_views, "--draw-tree"},
        {{"--explain", "--explain"}, RunStatus::repeated_argument, "--explain"},
        {{"--draw-tree", "--draw-tree"}, RunStatus::repeated_argument, "--draw-tree"},
        {{"--practice", "--explain"}, RunStatus::practice_with_view, "--practice"},
        {{"--draw-tree", "--practice"}, RunStatus::practice_with_view, "--practice"},
        {{"--seed", "7"}, RunStatus::seed_without_practice, "--seed"},
        {{"--explain", "--seed", "7"}, RunStatus::seed_without_practice, "--seed"},
        {{"--practice", "--seed", "x"}, RunStatus::seed_not_number, "x"},
        {{"--practice", "--seed", "-1"}, RunStatus::seed_not_number, "-1"},
        {{"--practice", "--seed", "4294967296"}, RunStatus::seed_not_number, "4294967296"},
        {{"--practice", "--seed", ""}, RunStatus::seed_not_number, ""},
        {{"--practice", "--seed"}, RunStatus::seed_not_number, ""},
        {{"--practice", "--practice"}, RunStatus::repeated_argument, "--practice"},
        {{"--practice", "--seed", "1", "--seed", "2"}, RunStatus::repeated_argument, "--seed"},
        {{"--difficulty", "1"}, RunStatus::difficulty_without_practice, "--difficulty"},
        {{"--practice", "--difficulty", "4"}, RunStatus::difficulty_not_level, "4"},
        {{"--practice", "--difficulty", "0"}, RunStatus::difficulty_not_level, "0"},
        {{"--practice", "--difficulty", "22"}, RunStatus::difficulty_not_level, "22"},
        {{"--practice", "--difficulty", ""}, RunStatus::difficulty_not_level, ""},
        {{"--practice", "--difficulty"}, RunStatus::difficulty_not_level, ""},
        {{"--practice", "--difficulty", "1", "--difficulty", "1"}, RunStatus::repeated_argument, "--difficulty"},
        {{"--repeat", "--explain", "--repeat"}, RunStatus::repeated_argument, "--repeat"},
        {{"--repeat", "--practice"}, RunStatus::practice_with_view, "--practice"},
        {{"--repeat", "--help"}, RunStatus::not_alone, "--help"},
        {{"--hold", "--practice", "--hold"}, RunStatus::repeated_argument, "--hold"},
        {{"--hold", "--version"}, RunStatus::not_alone, "--version"},
        {{"--sheet"}, RunStatus::sheet_without_practice, "--sheet"},
        {{"--sheet", "--practice", "--sheet"}, RunStatus::repeated_argument, "--sheet"},
        {{"--practice", "--seed", "1-2"}, RunStatus::seed_range_refused, "1-2"},
        {{"--practice", "--sheet", "--seed", "0-100"}, RunStatus::seed_range_refused, "0-100"},
        {{"--practice", "--sheet", "--seed", "5-4"}, RunStatus::seed_not_number, "5-4"},
        {{"--practice", "--sheet", "--seed", "5-"}, RunStatus::seed_not_number, "5-"},
        {{"--practice", "--sheet", "--seed", "-5"}, RunStatus::seed_not_number, "-5"},
        {{"--practice", "--sheet", "--seed", "1-2-3"}, RunStatus::seed_not_number, "1-2-3"},
        {{"--practice", "--pages", "key"}, RunStatus::pages_without_sheet, "--pages"},
        {{"--pages", "key"}, RunStatus::pages_without_sheet, "--pages"},
        {{"--practice", "--sheet", "--pages", "Key"}, RunStatus::pages_not_known, "Key"},
        {{"--practice", "--sheet", "--pages"}, RunStatus::pages_not_known, ""},
        {{"--practice", "--sheet", "--pages", "key", "--pages", "key"}, RunStatus::repeated_argument, "--pages"}};
    // The expectations do not stop the loop, so one run reports all the rows that fail.
    for (const Refusal &refusal : refusals) {
        const Command command = command_for(refusal.arguments);
        EXPECT_EQ(command.action, Action::usage_error) << refusal.named;
        EXPECT_EQ(command.problem, refusal.problem) << refusal.named;
        EXPECT_EQ(std::string(command.argument != nullptr ? command.argument : "(none)"), refusal.named);
    }
}

TEST(CommandOutput, VersionIsNameAndNumberOnOneLine)
{
    const TemporaryFile out;
    EXPECT_TRUE(write_version(out.stream()));
    // The whole output is compared, so a missing line end or anything written after it fails as
    // well.
    EXPECT_EQ(out.contents(), std::string("level_query ") + LEVEL_QUERY_VERSION + "\n");
}

}  // namespace
