#include "practice/practice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "file_source.h"
#include "sample_text.h"
#include "temporary_file.h"
#include "texts/texts.h"

namespace {

std::string level_order(const SeqTree &tree)
{
    return {tree.begin() + 1, tree.begin() + 1 + seqtree_stored_size(tree)};
}

SeqTree stored(const std::string &positions)
{
    SeqTree tree{};
    EXPECT_TRUE(seqtree_set(tree, positions.data(), static_cast<int>(positions.size())));
    return tree;
}

// The first outputs of SplitMix64 from 0, as its authors publish them: the
// high halves are the numbers below 2^32 - 1.
TEST(PracticeRandom, IsSplitMix64)
{
    PracticeRandom random{0};
    EXPECT_EQ(random_below(random, 0xFFFFFFFFU), 0xE220A839U);
    EXPECT_EQ(random_below(random, 0xFFFFFFFFU), 0x6E789E6AU);
    EXPECT_EQ(random_below(random, 0xFFFFFFFFU), 0x06C45D18U);
}

// The set of seed 7, the same on every platform and build, as
// tests/practice_model.py makes it; each answer worked out by hand.
struct PinnedExercise {
    const char *tree;
    const char *kind;
    int asked;
    int answer;
};

const PinnedExercise SEED_SEVEN[] = {
    {"ZD0YJ00BH000000", "parent", 8, 4},      // 8 / 2
    {"IJQ", "right_child", 1, 3},             // 2 * 1 + 1
    {"KAWR0JV0000OZ0U", "parent", 13, 6},     // 13 / 2, rounded down
    {"Z0E00KW0000QTHD", "left_child", 3, 6},  // 2 * 3
    {"TDY", "parent", 3, 1},                  // 3 / 2, rounded down
};

TEST(Exercises, SeedSevenGivesItsSet)
{
    PracticeRandom random{7};
    for (const PinnedExercise &want : SEED_SEVEN) {
        const Exercise exercise = make_exercise(random);
        EXPECT_EQ(level_order(exercise.tree), want.tree);
        EXPECT_STREQ(question_name(exercise), want.kind) << want.tree;
        EXPECT_EQ(exercise.asked, want.asked) << want.tree;
        EXPECT_EQ(question_answer(exercise), want.answer) << want.tree;
    }
}

// Every exercise is a binary tree of 3 to 10 distinct capital letters on 2
// to 4 levels, each level holding a node, each node under a node; its
// question is about a node, a parent's never about the root.
TEST(Exercises, AreTreesOfTheirRulesForManySeeds)
{
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        PracticeRandom random{seed};
        for (int n = 0; n < PRACTICE_EXERCISES; ++n) {
            const Exercise e = make_exercise(random);
            const std::string positions = level_order(e.tree);
            ASSERT_EQ(positions.size(), static_cast<std::size_t>((1 << e.levels) - 1)) << seed;
            std::string letters;
            for (int p = 1; p <= static_cast<int>(positions.size()); ++p) {
                if (e.tree[p] != EMPTY_MARK) {
                    EXPECT_TRUE(e.tree[p] >= 'A' && e.tree[p] <= 'Z') << positions;
                    EXPECT_EQ(letters.find(e.tree[p]), std::string::npos) << positions;
                    EXPECT_TRUE(p == 1 || e.tree[p / 2] != EMPTY_MARK) << positions;
                    letters += e.tree[p];
                }
            }
            EXPECT_GE(e.levels, 2);
            EXPECT_LE(e.levels, 4);
            EXPECT_EQ(static_cast<int>(letters.size()), e.nodes) << positions;
            EXPECT_GE(e.nodes, 3);
            EXPECT_LE(e.nodes, 10);
            EXPECT_NE(positions.substr(positions.size() / 2).find_first_not_of('0'), std::string::npos) << positions;
            EXPECT_NE(e.tree[e.asked], EMPTY_MARK) << positions;
            EXPECT_TRUE(std::string(question_name(e)) != "parent" || e.asked > 1) << positions;
        }
    }
}

struct TreeAnswer {
    const char *name;
    std::string typed;
    int first_wrong;
    Slip slip;
};

void PrintTo(const TreeAnswer &answer, std::ostream *os)
{
    *os << answer.name;
}

class TreeAnswerTest : public testing::TestWithParam<TreeAnswer> {};

// The example's tree, ABCD0E0, answered rightly and in each wrong way a
// student is likely to.
TEST_P(TreeAnswerTest, FindsTheFirstWrongPositionAndTheLikelySlip)
{
    const TreeAnswer &answer = GetParam();
    const TreeVerdict verdict = judge_tree(stored("ABCD0E0"), answer.typed.data(), answer.typed.size());
    EXPECT_EQ(verdict.first_wrong, answer.first_wrong);
    EXPECT_EQ(verdict.slip, answer.slip);
}

INSTANTIATE_TEST_SUITE_P(Answers, TreeAnswerTest,
                         testing::Values(TreeAnswer{"Right", "ABCD0E0", 0, Slip::none},
                                         TreeAnswer{"TrailingZeroLeftOut", "ABCD0E", 7, Slip::trailing_zeros},
                                         TreeAnswer{"NodesOnly", "ABCDE", 5, Slip::nodes_only},
                                         TreeAnswer{"Blanks", "A B C D 0 E 0", 2, Slip::separator},
                                         TreeAnswer{"Commas", "A,B,C,D,0,E,0", 2, Slip::separator},
                                         TreeAnswer{"FullWidthCommas",
                                                    "A\xa3\xac"
                                                    "BCD0E0",
                                                    2, Slip::separator},
                                         TreeAnswer{"IdeographicSpaces",
                                                    "A\xa1\xa1"
                                                    "BCD0E0",
                                                    2, Slip::separator},
                                         TreeAnswer{"PreorderForLevelOrder", "ABD0CE0", 3, Slip::order},
                                         TreeAnswer{"OtherCase", "abcd0e0", 1, Slip::letter_case},
                                         TreeAnswer{"ExtraPosition", "ABCD0E00", 8, Slip::none},
                                         TreeAnswer{"WrongNode", "ABCD0F0", 6, Slip::none},
                                         TreeAnswer{"NodeWhereTheTreeHasNone", "ABCDXE0", 5, Slip::none}),
                         [](const testing::TestParamInfo<TreeAnswer> &info) { return std::string(info.param.name); });

// The round as a pipe gets it, answered from typed.
std::string round_for(std::uint32_t seed, const std::string &typed, RunStatus want = RunStatus::ok)
{
    const TemporaryFile in(typed);
    const TemporaryFile out;
    EXPECT_EQ(run_practice(FileSource(in.stream()), out.stream(), seed).status, want);
    return out.contents();
}

// The right answers of seed 7's set, each line as a student types it.
std::string right_answers(std::size_t exercises = std::size(SEED_SEVEN))
{
    std::string typed;
    for (std::size_t n = 0; n < exercises; ++n) {
        typed += std::string(SEED_SEVEN[n].tree) + "\n" + std::to_string(SEED_SEVEN[n].answer) + "\n";
    }
    return typed;
}

TEST(PracticeRound, RightAnswersScoreEveryQuestion)
{
    const std::string round = round_for(7, right_answers());
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 10, 10) + PRACTICE_ALL_RIGHT), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_SEED_FORMAT, 7)), std::string::npos) << round;
}

// Seed 7's first tree is ZD0YJ00BH000000: leaving out the trailing zeros is
// wrong at position 10, the left child of position 5, J, which has none.
TEST(PracticeRound, AWrongTreeIsToldWhereWhyAndTheAnswer)
{
    const std::string round = round_for(7, "ZD0YJ00BH\n4\n");
    EXPECT_NE(round.find(filled(PRACTICE_FIRST_MISSING_FORMAT, 10, "0")), std::string::npos) << round;
    const std::string why =
        filled(PRACTICE_WHY_LEFT_FORMAT, 10, 5, 5) + filled(PRACTICE_WHY_NO_CHILD_FORMAT, "J", CHILD_LEFT);
    EXPECT_NE(round.find(why), std::string::npos) << round;
    EXPECT_NE(round.find(PRACTICE_SLIP_TRAILING_ZEROS), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_ANSWER_FORMAT, "ZD0YJ00BH000000")), std::string::npos) << round;
    // The question after it was answered rightly: one of two.
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2) + PRACTICE_WRONG_KINDS + KIND_TREE + "1"),
              std::string::npos)
        << round;
}

// Too long: told in positions, as the store counts them, a Chinese
// character two.
TEST(PracticeRound, ATreeTooLongIsToldItsPositions)
{
    EXPECT_NE(round_for(7, "ZD0YJ00BH0000000\n4\n").find(filled(PRACTICE_FIRST_SURPLUS_FORMAT, 4, 15, 16)),
              std::string::npos);
    EXPECT_NE(round_for(7, "ZD0YJ00BH000000\xd6\xd0\n4\n").find(filled(PRACTICE_FIRST_SURPLUS_FORMAT, 4, 15, 17)),
              std::string::npos);
}

TEST(PracticeRound, AWrongAnswerToTheQuestionIsExplained)
{
    const std::string round = round_for(7, "ZD0YJ00BH000000\n5\n");
    EXPECT_NE(round.find(filled(PRACTICE_PARENT_FORMAT, 8, 4, 8)), std::string::npos) << round;
    EXPECT_NE(round.find(std::string(PRACTICE_WRONG_KINDS) + KIND_PARENT + "1"), std::string::npos) << round;
}

TEST(PracticeRound, EnterAloneOrTheEndOfInputStopsIt)
{
    EXPECT_NE(round_for(7, "\n").find(PRACTICE_NONE_DONE), std::string::npos);
    EXPECT_NE(round_for(7, "").find(PRACTICE_NONE_DONE), std::string::npos);
    const std::string two = round_for(7, right_answers(1) + "\n");
    EXPECT_NE(two.find(filled(PRACTICE_SCORE_FORMAT, 2, 2)), std::string::npos) << two;
    std::size_t asked = 0;
    for (std::size_t at = two.find(PRACTICE_ASK_TREE); at != std::string::npos;
         at = two.find(PRACTICE_ASK_TREE, at + 1)) {
        ++asked;
    }
    EXPECT_EQ(asked, 2U) << two;  // the second tree was asked for, and Enter ended the round
}

// A question that cannot be written ends the round before its answer is read.
TEST(PracticeRound, ALostQuestionEndsItUnread)
{
    const RefusingStream out("practice_test_refusing.tmp");
    const TemporaryFile in(right_answers());
    FileSource source(in.stream());
    EXPECT_EQ(run_practice(source, out.stream(), 7).status, RunStatus::write_failed);
    EXPECT_EQ(source.unread() + in.rest(), right_answers());
}

// Every line fits 80 columns, whatever the tree and whichever way it is
// answered wrongly: in GBK a line's bytes are its columns.
TEST(PracticeRound, EveryLineFitsEightyColumns)
{
    const std::vector<std::string> wrong_ways = {"X\n0\n", "A B C\n99\n", std::string(70, 'Q') + "\n1\n"};
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        for (const std::string &typed : wrong_ways) {
            std::string answers;
            for (int n = 0; n < PRACTICE_EXERCISES; ++n) {
                answers += typed;
            }
            for (const std::string &line : lines_of(round_for(seed, answers))) {
                EXPECT_LE(line.size(), 80U) << "seed " << seed << ": " << line;
            }
        }
    }
}

}  // namespace
