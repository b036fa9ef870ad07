#include "practice/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "file_source.h"
#include "practice/tree_judging.h"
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

// The set of seed 7 at the default difficulty, the same on every platform
// and build, as tests/practice_model.py makes it; each answer worked out by
// hand.
struct PinnedExercise {
    const char *tree;
    const char *kind;
    int asked;
    int answer;
};

const PinnedExercise SEED_SEVEN[] = {
    {"ZD0YJ00BH000000", "level_last", 2, 3},    // 2^2 - 1
    {"IJQ", "level", 1, 1},                     // the root
    {"KAWR0JV0000OZ0U", "index", 3, 2},         // a[3 - 1]
    {"Z0E00KW0000QTHD", "parent", 14, 7},       // 14/2
    {"NAMVI00D00T0000", "right_child", 8, 17},  // 2 * 8 + 1
};

TEST(Exercises, SeedSevenGivesItsSet)
{
    const PracticeSet set = make_set(7, PRACTICE_DEFAULT_DIFFICULTY);
    for (int n = 0; n < PRACTICE_EXERCISES; ++n) {
        const Exercise &exercise = set.exercises[n];
        const PinnedExercise &want = SEED_SEVEN[n];
        EXPECT_EQ(level_order(exercise.tree), want.tree);
        EXPECT_STREQ(question_name(exercise), want.kind) << want.tree;
        EXPECT_EQ(exercise.asked, want.asked) << want.tree;
        EXPECT_EQ(question_answer(exercise), want.answer) << want.tree;
    }
}

// The levels and nodes of each difficulty's trees.
struct TreeSizes {
    int least_levels;
    int most_levels;
    int least_nodes;
    int most_nodes;
};

constexpr TreeSizes SIZES[] = {{2, 3, 3, 6}, {2, 4, 3, 10}, {4, 5, 7, 14}};

// The array a question on validity shows: three levels of distinct
// capital letters, and asked the one node whose parent position is empty,
// or 0 when every node but the root has a parent; the answer that node, or
// 0.
void expect_an_array_of_its_rules(const Exercise &e)
{
    const std::string array = e.array;
    ASSERT_EQ(array.size(), 7U);
    std::string letters;
    int orphan = 0;
    for (int p = 1; p <= 7; ++p) {
        if (array[p - 1] != EMPTY_MARK) {
            EXPECT_TRUE(array[p - 1] >= 'A' && array[p - 1] <= 'Z') << array;
            EXPECT_EQ(letters.find(array[p - 1]), std::string::npos) << array;
            letters += array[p - 1];
            EXPECT_TRUE(p == 1 || orphan == 0 || array[p / 2 - 1] != EMPTY_MARK) << array;  // one orphan at most
            orphan = p > 1 && array[p / 2 - 1] == EMPTY_MARK ? p : orphan;
        }
    }
    EXPECT_EQ(e.asked, orphan) << array;
    EXPECT_EQ(question_answer(e), orphan == 0 ? EMPTY_MARK : array[orphan - 1]) << array;
}

// Every exercise is a binary tree of distinct capital letters within its
// difficulty's levels and nodes, each level holding a node, each node under
// a node; its question is about a node or a level of it, a parent's never
// about the root.
void expect_a_tree_of_its_rules(const Exercise &e, const TreeSizes &sizes)
{
    const std::string positions = level_order(e.tree);
    ASSERT_EQ(positions.size(), static_cast<std::size_t>((1 << e.levels) - 1));
    std::string letters;
    for (int p = 1; p <= static_cast<int>(positions.size()); ++p) {
        if (e.tree[p] != EMPTY_MARK) {
            EXPECT_TRUE(e.tree[p] >= 'A' && e.tree[p] <= 'Z') << positions;
            EXPECT_EQ(letters.find(e.tree[p]), std::string::npos) << positions;
            EXPECT_TRUE(p == 1 || e.tree[p / 2] != EMPTY_MARK) << positions;
            letters += e.tree[p];
        }
    }
    EXPECT_GE(e.levels, sizes.least_levels) << positions;
    EXPECT_LE(e.levels, sizes.most_levels) << positions;
    EXPECT_EQ(static_cast<int>(letters.size()), e.nodes) << positions;
    EXPECT_GE(e.nodes, std::max(sizes.least_nodes, e.levels)) << positions;
    EXPECT_LE(e.nodes, sizes.most_nodes) << positions;
    EXPECT_NE(positions.substr(positions.size() / 2).find_first_not_of('0'), std::string::npos) << positions;
    const std::string kind = question_name(e);
    const bool of_a_level = kind == "level_first" || kind == "level_last" || kind == "positions";
    if (kind == "valid") {
        expect_an_array_of_its_rules(e);
    } else {
        EXPECT_TRUE(of_a_level ? e.asked >= 2 && e.asked <= e.levels : e.tree[e.asked] != EMPTY_MARK) << positions;
    }
    EXPECT_TRUE(kind != "parent" || e.asked > 1) << positions;
}

bool shapes_differ(const Exercise &a, const Exercise &b)
{
    std::string one = level_order(a.tree);
    std::string other = level_order(b.tree);
    for (std::string *shape : {&one, &other}) {
        std::replace_if(
            shape->begin(), shape->end(), [](char c) { return c != EMPTY_MARK; }, 'X');
    }
    return one != other;
}

// A rule every set keeps, counted over its exercises.
struct SetRule {
    const char *name;
    bool (*kept)(const PracticeSet &set);
};

int count_of(const PracticeSet &set, bool (*has)(const Exercise &))
{
    return static_cast<int>(std::count_if(std::begin(set.exercises), std::end(set.exercises), has));
}

const SetRule SET_RULES[] = {
    {"at most one tree of 2 levels",
     [](const PracticeSet &set) { return count_of(set, [](const Exercise &e) { return e.levels == 2; }) <= 1; }},
    {"at least three trees with an empty position before the last node",
     [](const PracticeSet &set) {
         return count_of(set, [](const Exercise &e) {
                    const std::string positions = level_order(e.tree);
                    return positions.substr(0, positions.find_last_not_of('0')).find('0') != std::string::npos;
                }) >= 3;
     }},
    {"no two trees of one shape",
     [](const PracticeSet &set) {
         for (int i = 0; i < PRACTICE_EXERCISES; ++i) {
             for (int j = i + 1; j < PRACTICE_EXERCISES; ++j) {
                 if (!shapes_differ(set.exercises[i], set.exercises[j])) {
                     return false;
                 }
             }
         }
         return true;
     }},
    {"at most one question on the root", [](const PracticeSet &set) { return count_of(set, asks_about_root) <= 1; }},
};

// Over a thousand seeds and each difficulty: every tree keeps its rules,
// every set the set's rules, and every kind of question occurs.
TEST(Exercises, EverySetKeepsTheRulesAtEveryDifficulty)
{
    for (int difficulty = PRACTICE_EASIEST; difficulty <= PRACTICE_HARDEST; ++difficulty) {
        std::set<std::string> kinds;
        for (std::uint32_t seed = 0; seed < 1000; ++seed) {
            const PracticeSet set = make_set(seed, difficulty);
            for (const Exercise &e : set.exercises) {
                expect_a_tree_of_its_rules(e, SIZES[difficulty - PRACTICE_EASIEST]);
                kinds.insert(question_name(e));
            }
            for (const SetRule &rule : SET_RULES) {
                EXPECT_TRUE(rule.kept(set)) << rule.name << ", seed " << seed << ", difficulty " << difficulty;
            }
        }
        EXPECT_EQ(kinds.size(), 11U) << "difficulty " << difficulty;
    }
}

// A question on the root is one asked of it or answered by it.
TEST(Exercises, AQuestionOnTheRootIsAskedOfItOrAnsweredByIt)
{
    int on_root = 0;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        for (const Exercise &e : make_set(seed, PRACTICE_DEFAULT_DIFFICULTY).exercises) {
            const std::string kind = question_name(e);
            const bool position_answer =
                kind == "position" || kind == "parent" || kind == "left_child" || kind == "right_child";
            const bool of_a_level = kind == "level_first" || kind == "level_last" || kind == "positions";
            const bool of_an_array = kind == "valid";
            const bool want =
                !of_a_level && !of_an_array && (e.asked == 1 || (position_answer && question_answer(e) == 1));
            EXPECT_EQ(asks_about_root(e), want) << level_order(e.tree) << " " << kind << " " << e.asked;
            on_root += want ? 1 : 0;
        }
    }
    EXPECT_GT(on_root, 0);
}

struct TreeAnswer {
    const char *name;
    std::string typed;
    int first_wrong;
    const char *slip;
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
    EXPECT_STREQ(verdict.slip, answer.slip);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TreeAnswerTest,
    testing::Values(
        TreeAnswer{"Right", "ABCD0E0", 0, ""}, TreeAnswer{"TrailingZeroLeftOut", "ABCD0E", 7, "trailing_zeros"},
        TreeAnswer{"CutShortBeforeANode", "ABCD", 5, ""}, TreeAnswer{"NodesOnly", "ABCDE", 5, "nodes_only"},
        TreeAnswer{"Blanks", "A B C D 0 E 0", 2, "separator"}, TreeAnswer{"Commas", "A,B,C,D,0,E,0", 2, "separator"},
        TreeAnswer{"FullWidthCommas",
                   "A\xa3\xac"
                   "BCD0E0",
                   2, "separator"},
        TreeAnswer{"IdeographicSpaces",
                   "A\xa1\xa1"
                   "BCD0E0",
                   2, "separator"},
        TreeAnswer{"TrailingBlank", "ABCD0E0 ", 8, "trailing_blank"},
        TreeAnswer{"ByteOrderMark",
                   "\xef\xbb\xbf"
                   "ABCD0E0",
                   1, "byte_order_mark"},
        TreeAnswer{"HashForEmpty", "ABCD#E#", 5, "empty_mark"},
        TreeAnswer{"NullForEmpty", "ABCDnullEnull", 5, "empty_mark"},
        // A mark where the first empty position is, with another mistake after it.
        TreeAnswer{"HashForEmptyAndTheLastLeftOut", "ABCD#E", 5, "empty_mark"},
        TreeAnswer{"HashWhereANodeBelongs", "AB#D0E0", 3, ""},
        TreeAnswer{"NulByteIsNoEmptyMark", std::string("ABCD\0E\0", 7), 5, ""},
        TreeAnswer{"FullWidthLetter",
                   "\xa3\xc1"
                   "BCD0E0",
                   1, "full_width"},
        TreeAnswer{"FullWidthZero",
                   "ABCD\xa3\xb0"
                   "E0",
                   5, "full_width"},
        TreeAnswer{"Preorder", "ABDCE", 3, "preorder"}, TreeAnswer{"Inorder", "DBAEC", 1, "inorder"},
        TreeAnswer{"Postorder", "DBECA", 1, "postorder"}, TreeAnswer{"LeftAndRightSwapped", "ACB0E0D", 2, "mirrored"},
        TreeAnswer{"PreorderWithItsZeros", "ABD0CE0", 3, "preorder"},
        TreeAnswer{"InorderWithItsZeros", "DB0AEC0", 1, "inorder"},
        TreeAnswer{"PostorderWithItsZeros", "D0BE0CA", 1, "postorder"},
        TreeAnswer{"SameCharactersInAnotherOrder", "ACBD0E0", 2, "order"},
        TreeAnswer{"ALeadingZeroForAZero", "0ABCD0E0", 1, "leading_zero"},
        TreeAnswer{"OtherCase", "abcd0e0", 1, "letter_case"}, TreeAnswer{"ExtraPosition", "ABCD0E00", 8, ""},
        TreeAnswer{"WrongNode", "ABCD0F0", 6, ""}, TreeAnswer{"NodeWhereTheTreeHasNone", "ABCDXE0", 5, ""}),
    [](const testing::TestParamInfo<TreeAnswer> &info) { return std::string(info.param.name); });

// The round as a pipe gets it, answered from typed.
std::string round_for(std::uint32_t seed, const std::string &typed, int difficulty = PRACTICE_DEFAULT_DIFFICULTY)
{
    const TemporaryFile in(typed);
    const TemporaryFile out;
    EXPECT_EQ(run_practice(FileSource(in.stream()), out.stream(), seed, difficulty).status, RunStatus::ok);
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
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 5, 10, 10) + PRACTICE_ALL_RIGHT), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_SEED_FORMAT, 7, 2)), std::string::npos) << round;
}

// Seed 7's first tree is ZD0YJ00BH000000: leaving out the trailing zeros is
// wrong at position 10, the left child of position 5, J, which has none.
TEST(PracticeRound, AWrongTreeIsToldWhereWhyAndTheAnswer)
{
    const std::string round = round_for(7, "ZD0YJ00BH\n3\n");
    EXPECT_NE(round.find(filled(PRACTICE_FIRST_MISSING_FORMAT, 10, "0")), std::string::npos) << round;
    const std::string why =
        filled(PRACTICE_WHY_LEFT_FORMAT, 10, 5, 5) + filled(PRACTICE_WHY_NO_CHILD_FORMAT, "J", CHILD_LEFT);
    EXPECT_NE(round.find(why), std::string::npos) << round;
    EXPECT_NE(round.find(PRACTICE_SLIP_TRAILING_ZEROS), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_ANSWER_FORMAT, "ZD0YJ00BH000000")), std::string::npos) << round;
    // The question after it was answered rightly: one of two.
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 1) + PRACTICE_WRONG_KINDS +
                         filled(PRACTICE_WRONG_KIND_FORMAT, KIND_TREE, 1)),
              std::string::npos)
        << round;
}

// A full-width letter at the first wrong position is named by the letter
// the student typed, not by its first byte alone.
TEST(PracticeRound, AFullWidthLetterIsNamedByItsCharacter)
{
    const std::string round = round_for(7, "\xa3\xda"
                                           "D0YJ00BH000000\n3\n");  // Ｚ in GBK
    const std::string letter = filled(QUOTED_FORMAT, "\xa3\xda");
    const std::string named = filled(GLOSS_FIRST_BYTE_FORMAT, letter.c_str(), "A3");
    EXPECT_NE(round.find(filled(PRACTICE_FIRST_WRONG_FORMAT, 1, "Z", named.c_str())), std::string::npos) << round;
    EXPECT_NE(round.find(PRACTICE_SLIP_FULL_WIDTH), std::string::npos) << round;
}

// Too long: told in positions, as the store counts them, a Chinese
// character two.
TEST(PracticeRound, ATreeTooLongIsToldItsPositions)
{
    EXPECT_NE(round_for(7, "ZD0YJ00BH0000000\n4\n").find(filled(PRACTICE_FIRST_SURPLUS_FORMAT, 4, 15, "16")),
              std::string::npos);
    EXPECT_NE(round_for(7, "ZD0YJ00BH000000\xd6\xd0\n4\n").find(filled(PRACTICE_FIRST_SURPLUS_FORMAT, 4, 15, "17")),
              std::string::npos);
    // Beyond what the round keeps of a line, every byte still counts.
    EXPECT_NE(round_for(7, "ZD0YJ00BH000000" + std::string(60, '0') + "\n4\n")
                  .find(filled(PRACTICE_FIRST_SURPLUS_FORMAT, 4, 15, "75")),
              std::string::npos);
}

// A line of more than 2 GB, or 4 GB, is counted in full: the count wraps
// in no 32-bit number.
TEST(PracticeRound, ALongTreeIsCountedInFull)
{
    const PracticeSet set = make_set(7, PRACTICE_DEFAULT_DIFFICULTY);
    const std::string kept = "ZD0YJ00BH000000" + std::string(49, 'A');
    for (const std::uint64_t size : {2147483717ULL, 4294967311ULL, 18446744073709551615ULL}) {
        const TemporaryFile file;
        Output out = output_to(file.stream());
        write_tree_verdict(out, set.exercises[0], kept.data(), kept.size(), size);
        EXPECT_TRUE(finish_output(out));
        const std::string told = filled(PRACTICE_FIRST_SURPLUS_FORMAT, 4, 15, std::to_string(size).c_str());
        EXPECT_NE(file.contents().find(told), std::string::npos) << file.contents();
    }
}

TEST(PracticeRound, AWrongAnswerToTheQuestionIsExplained)
{
    const std::string round = round_for(7, "ZD0YJ00BH000000\n5\n");
    EXPECT_NE(round.find(filled(PRACTICE_LEVEL_LAST_FORMAT, 2, 2, 2, 2, 3, 3)), std::string::npos) << round;
    EXPECT_NE(round.find(PRACTICE_WRONG_KINDS + filled(PRACTICE_WRONG_KIND_FORMAT, KIND_LEVEL_POSITIONS, 1)),
              std::string::npos)
        << round;
}

// Both halves wrong: the kinds each on a line of their own, the tree first.
TEST(PracticeRound, EachWrongKindIsListed)
{
    const std::string round = round_for(7, "ZD0YJ00BH\n5\n");
    EXPECT_NE(round.find(PRACTICE_WRONG_KINDS + filled(PRACTICE_WRONG_KIND_FORMAT, KIND_TREE, 1) +
                         filled(PRACTICE_WRONG_KIND_FORMAT, KIND_LEVEL_POSITIONS, 1)),
              std::string::npos)
        << round;
}

// The answer to a question may have blanks around its number.
TEST(PracticeRound, BlanksAroundANumberAreNoMistake)
{
    for (const char *typed : {" 3", "3 ", "  3  "}) {
        const std::string round = round_for(7, "ZD0YJ00BH000000\n" + std::string(typed) + "\n");
        EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << typed << round;
    }
}

// Each known wrong rule, answered as the rule works it out here, is named;
// the rules written again, as the oracle.
struct WrongRule {
    const char *kind;
    const char *mistake;
    std::string (*answer)(const Exercise &e);
};

std::string number(int n)
{
    return std::to_string(n);
}

const WrongRule WRONG_RULES[] = {
    {"level", "root_level_zero", [](const Exercise &e) { return number(seqtree_level_of_position(e.asked) - 1); }},
    {"position", "zero_based_position", [](const Exercise &e) { return number(e.asked - 1); }},
    {"position", "node_for_position", [](const Exercise &e) { return std::string(1, e.tree[e.asked]); }},
    {"parent", "zero_based_parent", [](const Exercise &e) { return number((e.asked - 1) / 2); }},
    {"parent", "node_for_position", [](const Exercise &e) { return std::string(1, e.tree[e.asked / 2]); }},
    {"left_child", "zero_based_left", [](const Exercise &e) { return number(2 * e.asked + 1); }},
    {"right_child", "zero_based_right", [](const Exercise &e) { return number(2 * e.asked + 2); }},
    {"right_child", "left_for_right", [](const Exercise &e) { return number(2 * e.asked); }},
    {"node", "position_for_node", [](const Exercise &e) { return number(e.asked); }},
    {"node", "node_case",
     [](const Exercise &e) { return std::string(1, static_cast<char>(e.tree[e.asked] - 'A' + 'a')); }},
    {"level_first", "last_for_first", [](const Exercise &e) { return number((1 << e.asked) - 1); }},
    {"level_first", "root_level_zero", [](const Exercise &e) { return number(1 << e.asked); }},
    {"level_last", "first_for_last", [](const Exercise &e) { return number(1 << (e.asked - 1)); }},
    {"level_last", "next_level_first", [](const Exercise &e) { return number(1 << e.asked); }},
    {"level_last", "root_level_zero", [](const Exercise &e) { return number((1 << (e.asked + 1)) - 1); }},
    {"positions", "power_of_two", [](const Exercise &e) { return number(1 << e.asked); }},
    {"positions", "last_level_only", [](const Exercise &e) { return number(1 << (e.asked - 1)); }},
    {"index", "position_for_index", [](const Exercise &e) { return number(e.asked); }},
    {"valid", "position_for_node", [](const Exercise &e) { return number(e.asked); }},
};

TEST(Questions, EachKnownWrongRuleIsNamed)
{
    for (const WrongRule &rule : WRONG_RULES) {
        int named = 0;
        for (std::uint32_t seed = 0; seed < 300; ++seed) {
            for (const Exercise &e : make_set(seed, PRACTICE_HARDEST).exercises) {
                if (question_name(e) != std::string(rule.kind)) {
                    continue;  // a rule's answer means something for its own kind alone
                }
                const std::string typed = rule.answer(e);
                const int right = question_answer(e);
                const bool is_right = typed == number(right) || typed == std::string(1, static_cast<char>(right));
                if (!is_right) {
                    EXPECT_STREQ(question_mistake(e, typed.data(), typed.size()), rule.mistake)
                        << rule.kind << " " << e.asked << " " << typed;
                    ++named;
                }
            }
        }
        EXPECT_GT(named, 0) << rule.mistake;
    }
}

// How many times the round asked for a tree.
std::size_t trees_asked(const std::string &round)
{
    std::size_t asked = 0;
    for (std::size_t at = round.find(PRACTICE_ASK_TREE); at != std::string::npos;
         at = round.find(PRACTICE_ASK_TREE, at + 1)) {
        ++asked;
    }
    return asked;
}

TEST(PracticeRound, TheStopWordOrTheEndOfInputStopsIt)
{
    const std::string stop = std::string(PRACTICE_STOP_WORD) + "\n";
    EXPECT_NE(round_for(7, stop).find(PRACTICE_NONE_DONE), std::string::npos);
    EXPECT_NE(round_for(7, "").find(PRACTICE_NONE_DONE), std::string::npos);
    const std::string two = round_for(7, right_answers(1) + stop + right_answers());
    EXPECT_NE(two.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << two;
    EXPECT_EQ(trees_asked(two), 2U) << two;  // the second tree was asked for, and the stop word ended the round
}

// Enter alone, as a student presses it after every answer, is no answer:
// the same is asked again, and the round goes on.
TEST(PracticeRound, AStrayEnterAsksAgain)
{
    const std::string first = SEED_SEVEN[0].tree;
    const std::string round = round_for(7, "\n" + first + "\n\n\n" + std::to_string(SEED_SEVEN[0].answer) + "\n\n");
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << round;
    EXPECT_EQ(trees_asked(round), 4U) << round;  // twice for the first, then the second's until the input ended
    const std::string question = filled(PRACTICE_ASK_LEVEL_LAST_FORMAT, SEED_SEVEN[0].asked);
    EXPECT_NE(round.find(question + "\n" + question + "\n" + question), std::string::npos) << round;
}

// A number as students write it, in the words the question uses or in
// full-width digits, is the number; seed 7's first question asks the last
// position of level 2, 3.
TEST(PracticeRound, ANumberInTheQuestionsWordsIsTheNumber)
{
    for (const char *typed : {"3\xba\xc5",
                              "\xce\xbb\xd6\xc3"
                              "3",
                              "\xa3\xb3", " \xce\xbb\xd6\xc3 \xa3\xb3 "}) {
        const std::string round = round_for(7, std::string(SEED_SEVEN[0].tree) + "\n" + typed + "\n");
        EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << typed << round;
    }
}

// An answer that holds no number is told what to write and asked again,
// not judged; the words of another kind of question are no number here.
TEST(PracticeRound, NoNumberWhereOneIsAskedIsAskedAgain)
{
    for (const char *typed : {"\xc8\xfd", "x",
                              "\xb5\xda"
                              "3\xb2\xe3"}) {  // 三, x, 第3层
        const std::string round = round_for(7, std::string(SEED_SEVEN[0].tree) + "\n" + typed + "\n" +
                                                   std::to_string(SEED_SEVEN[0].answer) + "\n");
        EXPECT_NE(round.find(PRACTICE_WRITE_A_NUMBER), std::string::npos) << typed << round;
        EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << typed << round;
    }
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
    const std::vector<std::string> wrong_ways = {"X\n0\n", "A B C\n99\n", std::string(70, 'Q') + "\n1\n", "#\nA\n",
                                                 "\xa3\xc1\n2\n"};
    for (int difficulty = PRACTICE_EASIEST; difficulty <= PRACTICE_HARDEST; ++difficulty) {
        for (std::uint32_t seed = 0; seed < 100; ++seed) {
            for (const std::string &typed : wrong_ways) {
                std::string answers;
                for (int n = 0; n < PRACTICE_EXERCISES; ++n) {
                    answers += typed;
                }
                for (const std::string &line : lines_of(round_for(seed, answers, difficulty))) {
                    EXPECT_LE(line.size(), 80U) << "seed " << seed << ": " << line;
                }
            }
        }
    }
}

}  // namespace
