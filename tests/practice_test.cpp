#include "practice/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "file_source.h"
#include "practice/sheet.h"
#include "practice/tree_judging.h"
#include "practice_sets.h"
#include "sample_text.h"
#include "temporary_file.h"
#include "texts/texts.h"
#include "wording/typed_bytes.h"

#ifndef _WIN32
#include "pseudo_terminal.h"
#endif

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

// The model's row of a kind of question.
const ModelKind &model_kind(const std::string &name)
{
    const ModelKind *kind = std::find_if(std::begin(MODEL_KINDS), std::end(MODEL_KINDS),
                                         [&name](const ModelKind &k) { return name == k.name; });
    EXPECT_NE(kind, std::end(MODEL_KINDS)) << name;
    return kind != std::end(MODEL_KINDS) ? *kind : MODEL_KINDS[0];
}

std::string typed_answer(const Exercise &exercise)
{
    const int answer = question_answer(exercise);
    return std::strcmp(model_kind(question_name(exercise)).answer_kind, "node") == 0
               ? std::string(1, static_cast<char>(answer))
               : std::to_string(answer);
}

// Every set of the model's is the program's, on every platform and build:
// the trees, the questions and their answers.
TEST(Exercises, EachSeedGivesTheModelsSet)
{
    for (const ModelSet &model : MODEL_SETS) {
        const PracticeSet set = make_set(model.seed, model.difficulty);
        for (int n = 0; n < PRACTICE_EXERCISES; ++n) {
            const Exercise &exercise = set.exercises[n];
            const ModelExercise &want = model.exercises[n];
            const std::string where = "seed " + std::to_string(model.seed) + " exercise " + std::to_string(n + 1);
            EXPECT_EQ(level_order(exercise.tree), want.tree) << where;
            EXPECT_STREQ(question_name(exercise), want.kind) << where;
            EXPECT_EQ(exercise.asked, want.asked) << where;
            EXPECT_EQ(typed_answer(exercise), want.answer) << where;
        }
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
    const std::string of = model_kind(question_name(e)).of;
    if (of == "array") {
        expect_an_array_of_its_rules(e);
    } else {
        EXPECT_TRUE(of == "level" ? e.asked >= 2 && e.asked <= e.levels : e.tree[e.asked] != EMPTY_MARK) << positions;
    }
    EXPECT_TRUE(of != "below_root" || e.asked > 1) << positions;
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
        EXPECT_EQ(kinds.size(), std::size(MODEL_KINDS)) << "difficulty " << difficulty;
    }
}

// What a class does with seeds 0 to 299 at a difficulty: how many sets
// break a rule, and how often the commonest shape and each asked level come.
struct ClassFigures {
    int with_letter_o;                               // trees, arrays or answers
    int asking_twice;                                // sets with one question twice
    int two_without_inner_empty;                     // sets with two trees that need no 0 inside
    int commonest_shape_sets;                        // sets holding the commonest shape
    std::map<int, std::map<int, int>> levels_asked;  // by the tree's levels, each level asked of a node
};

std::string shape_of(const Exercise &e)
{
    std::string shape = level_order(e.tree);
    std::replace_if(
        shape.begin(), shape.end(), [](char c) { return c != EMPTY_MARK; }, 'X');
    return shape;
}

// What tells one question's words from another's: its kind, and the node
// it names, the position or level, or the array it shows.
std::string question_words(const Exercise &e)
{
    const std::string kind = question_name(e);
    const bool names_a_node = kind == "level" || kind == "position" || kind == "index";
    return kind + " " + (names_a_node ? std::string(1, e.tree[e.asked]) : std::to_string(e.asked)) + " " + e.array;
}

void count_set(ClassFigures &figures, const PracticeSet &set, std::map<std::string, int> &shape_sets)
{
    std::set<std::string> questions;
    std::set<std::string> shapes;
    int without_inner_empty = 0;
    for (const Exercise &e : set.exercises) {
        const std::string asked = question_words(e);
        figures.with_letter_o += level_order(e.tree).find('O') != std::string::npos ||
                                 std::string(e.array).find('O') != std::string::npos || question_answer(e) == 'O';
        questions.insert(asked);
        shapes.insert(shape_of(e));
        without_inner_empty += has_inner_empty(e.tree) ? 0 : 1;
        if (question_name(e) == std::string("level")) {
            ++figures.levels_asked[e.levels][question_answer(e)];
        }
    }
    figures.asking_twice += questions.size() < std::size(set.exercises) ? 1 : 0;
    figures.two_without_inner_empty += without_inner_empty >= 2 ? 1 : 0;
    for (const std::string &shape : shapes) {
        figures.commonest_shape_sets = std::max(figures.commonest_shape_sets, ++shape_sets[shape]);
    }
}

ClassFigures class_figures(int difficulty)
{
    ClassFigures figures{};
    std::map<std::string, int> shape_sets;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        count_set(figures, make_set(seed, difficulty), shape_sets);
    }
    return figures;
}

// Over the seeds a class uses: no letter O beside the empty mark 0, no
// question twice in a set, no shape in more than 30% of the sets, at
// difficulty 2 at most one tree a set that needs no 0 inside, and a node's
// level asked of every level below the root, none twice as often as an even
// share.
TEST(Exercises, SetsWorthDoingOverThreeHundredSeeds)
{
    for (int difficulty = PRACTICE_EASIEST; difficulty <= PRACTICE_HARDEST; ++difficulty) {
        const ClassFigures figures = class_figures(difficulty);
        EXPECT_EQ(figures.with_letter_o, 0) << "difficulty " << difficulty;
        EXPECT_EQ(figures.asking_twice, 0) << "difficulty " << difficulty;
        EXPECT_LE(figures.commonest_shape_sets, 90) << "difficulty " << difficulty;
        EXPECT_TRUE(difficulty != 2 || figures.two_without_inner_empty == 0) << figures.two_without_inner_empty;
        for (const auto &[levels, asked] : figures.levels_asked) {
            int total = 0;
            for (const auto &[level, times] : asked) {
                total += times;
            }
            EXPECT_EQ(asked.count(1), 0U) << "difficulty " << difficulty << ": the root's level asked";
            for (int level = 2; level <= levels; ++level) {
                const int times = asked.count(level) == 0 ? 0 : asked.at(level);
                EXPECT_GT(times, 0) << "difficulty " << difficulty << ", level " << level << " of " << levels;
                EXPECT_LE(times * (levels - 1), 2 * total)
                    << "difficulty " << difficulty << ", level " << level << " of " << levels;
            }
        }
    }
}

// A question on the root is one asked of it or answered by it.
TEST(Exercises, AQuestionOnTheRootIsAskedOfItOrAnsweredByIt)
{
    int on_root = 0;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        for (const Exercise &e : make_set(seed, PRACTICE_DEFAULT_DIFFICULTY).exercises) {
            const ModelKind &kind = model_kind(question_name(e));
            const bool position_answer = std::strcmp(kind.answer_kind, "position") == 0;
            const bool of_a_node = std::strcmp(kind.of, "level") != 0 && std::strcmp(kind.of, "array") != 0;
            const bool want = of_a_node && (e.asked == 1 || (position_answer && question_answer(e) == 1));
            EXPECT_EQ(asks_about_root(e), want) << level_order(e.tree) << " " << kind.name << " " << e.asked;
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
        TreeAnswer{"TrailingTab", "ABCD0E0\t", 8, "trailing_blank"},
        TreeAnswer{"TrailingBlankAndTab", "ABCD0E0 \t", 8, "trailing_blank"},
        TreeAnswer{"ByteOrderMark",
                   "\xef\xbb\xbf"
                   "ABCD0E0",
                   1, "byte_order_mark"},
        TreeAnswer{"HashForEmpty", "ABCD#E#", 5, "empty_mark"},
        TreeAnswer{"NullForEmpty", "ABCDnullEnull", 5, "empty_mark"},
        TreeAnswer{"UpperNullForEmpty", "ABCDNULLENULL", 5, "empty_mark"},
        TreeAnswer{"AtForEmpty", "ABCD@E@", 5, "empty_mark"},
        TreeAnswer{"NullLastOfAll", "ABCD0Enull", 7, "empty_mark"},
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

// Seed 21's set as the model draws it, which the round's tests answer.
const ModelSet &ROUND_SET = MODEL_SETS[0];
const ModelExercise &FIRST = ROUND_SET.exercises[0];

// The right answers of seed 21's set, each line as a student types it.
std::string right_answers(int exercises = PRACTICE_EXERCISES)
{
    std::string typed;
    for (int n = 0; n < exercises; ++n) {
        typed += std::string(ROUND_SET.exercises[n].tree) + "\n" + ROUND_SET.exercises[n].answer + "\n";
    }
    return typed;
}

// The first tree with its last level's trailing 0s left out.
std::string first_without_trailing_zeros()
{
    const std::string tree = FIRST.tree;
    return tree.substr(0, tree.find_last_not_of(EMPTY_MARK) + 1);
}

// The levels of the first tree, as the store counts its positions.
int first_levels()
{
    return seqtree_level_of_position(static_cast<int>(std::strlen(FIRST.tree)));
}

TEST(PracticeRound, RightAnswersScoreEveryQuestion)
{
    const std::string round = round_for(ROUND_SET.seed, right_answers());
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 5, 10, 10) + PRACTICE_ALL_RIGHT), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_SEED_FORMAT, ROUND_SET.seed, ROUND_SET.difficulty)), std::string::npos)
        << round;
}

// A round in English, from the same rows: the tree's verdict, its slip,
// the answer and the score, every line plain ASCII within 80 columns.
TEST(PracticeRound, SpeaksEnglishFromTheSameRows)
{
    const LanguageScope english(Language::english);
    const std::string round = round_for(ROUND_SET.seed, first_without_trailing_zeros() + "\n" + FIRST.answer + "\n");
    EXPECT_NE(round.find(filled(PRACTICE_FIRST_MISSING_FORMAT, MODEL_FIRST_MISSING, "0")), std::string::npos) << round;
    EXPECT_NE(round.find(PRACTICE_SLIP_TRAILING_ZEROS), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_ANSWER_FORMAT, FIRST.tree)), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 1) + PRACTICE_WRONG_KINDS +
                         filled(PRACTICE_WRONG_KIND_FORMAT, KIND_TREE, 1)),
              std::string::npos)
        << round;
    for (const std::string &line : lines_of(round)) {
        EXPECT_LE(line.size(), 80U) << line;
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; })) << line;
    }
}

// Leaving out the trailing zeros of the first tree is wrong at the first
// position left out, told why as the model says it.
TEST(PracticeRound, AWrongTreeIsToldWhereWhyAndTheAnswer)
{
    const std::string round = round_for(ROUND_SET.seed, first_without_trailing_zeros() + "\n" + FIRST.answer + "\n");
    EXPECT_NE(round.find(filled(PRACTICE_FIRST_MISSING_FORMAT, MODEL_FIRST_MISSING, "0")), std::string::npos) << round;
    EXPECT_NE(round.find(MODEL_FIRST_MISSING_WHY), std::string::npos) << round;
    EXPECT_NE(round.find(PRACTICE_SLIP_TRAILING_ZEROS), std::string::npos) << round;
    EXPECT_NE(round.find(filled(PRACTICE_ANSWER_FORMAT, FIRST.tree)), std::string::npos) << round;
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
    const char root = FIRST.tree[0];
    const std::string full_width = {'\xa3', static_cast<char>(root + 0x80)};  // GBK's full-width letters
    const std::string round = round_for(ROUND_SET.seed, full_width + (FIRST.tree + 1) + "\n" + FIRST.answer + "\n");
    const std::string letter = filled(QUOTED_FORMAT, full_width.c_str());
    const std::string named = filled(GLOSS_FIRST_BYTE_FORMAT, letter.c_str(), "A3");
    EXPECT_NE(round.find(filled(PRACTICE_FIRST_WRONG_FORMAT, 1, std::string(1, root).c_str(), named.c_str())),
              std::string::npos)
        << round;
    EXPECT_NE(round.find(PRACTICE_SLIP_FULL_WIDTH), std::string::npos) << round;
}

// Two bytes in GBK's ranges that name no character are no character: the
// first is named as a byte of its own, not as the first half of one.
TEST(PracticeRound, AnUnassignedPairIsNamedByItsFirstByte)
{
    const std::string unassigned = "\xaa\xa1";  // user-defined in code page 936, no character
    const std::string round = round_for(ROUND_SET.seed, unassigned + (FIRST.tree + 1) + "\n" + FIRST.answer + "\n");
    const std::string root(1, FIRST.tree[0]);
    const StandIn named = stand_in_of(unassigned[0]);
    EXPECT_NE(round.find(filled(PRACTICE_FIRST_WRONG_FORMAT, 1, root.c_str(), named.text)), std::string::npos) << round;
}

// Too long: told in positions, as the store counts them, a Chinese
// character two.
TEST(PracticeRound, ATreeTooLongIsToldItsPositions)
{
    const std::string tree = FIRST.tree;
    const int size = static_cast<int>(tree.size());
    const std::string answer = std::string("\n") + FIRST.answer + "\n";
    const auto surplus = [&](std::size_t typed) {
        return filled(PRACTICE_FIRST_SURPLUS_FORMAT, first_levels(), size, std::to_string(typed).c_str());
    };
    EXPECT_NE(round_for(ROUND_SET.seed, tree + "0" + answer).find(surplus(size + 1)), std::string::npos);
    EXPECT_NE(round_for(ROUND_SET.seed, tree + "\xd6\xd0" + answer).find(surplus(size + 2)), std::string::npos);
    // Beyond what the round keeps of a line, every byte still counts.
    EXPECT_NE(round_for(ROUND_SET.seed, tree + std::string(60, '0') + answer).find(surplus(size + 60)),
              std::string::npos);
}

// A line of more than 2 GB, or 4 GB, is counted in full: the count wraps
// in no 32-bit number.
TEST(PracticeRound, ALongTreeIsCountedInFull)
{
    const PracticeSet set = make_set(ROUND_SET.seed, PRACTICE_DEFAULT_DIFFICULTY);
    const std::string tree = FIRST.tree;
    const std::string kept = tree + std::string(64 - tree.size(), 'A');
    for (const std::uint64_t size : {2147483717ULL, 4294967311ULL, 18446744073709551615ULL}) {
        const TemporaryFile file;
        Output out = output_to(file.stream());
        write_tree_verdict(out, set.exercises[0], kept.data(), kept.size(), size);
        EXPECT_TRUE(finish_output(out));
        const std::string told = filled(PRACTICE_FIRST_SURPLUS_FORMAT, first_levels(), static_cast<int>(tree.size()),
                                        std::to_string(size).c_str());
        EXPECT_NE(file.contents().find(told), std::string::npos) << file.contents();
    }
}

// The first seed whose first question is of the kind named.
std::uint32_t seed_asking_first(const char *kind)
{
    for (std::uint32_t seed = 0; seed < 1000; ++seed) {
        if (std::strcmp(question_name(make_set(seed, PRACTICE_DEFAULT_DIFFICULTY).exercises[0]), kind) == 0) {
            return seed;
        }
    }
    ADD_FAILURE() << "no set begins with a question of the kind " << kind;
    return 0;
}

// The last position of a level answered with the next level's first: why
// the answer is what it is, the wrong rule named, and its kind counted.
TEST(PracticeRound, AWrongAnswerToTheQuestionIsExplained)
{
    const std::uint32_t seed = seed_asking_first("level_last");
    const Exercise e = make_set(seed, PRACTICE_DEFAULT_DIFFICULTY).exercises[0];
    const int k = e.asked;
    const std::string round = round_for(seed, level_order(e.tree) + "\n" + std::to_string(1 << k) + "\n");
    EXPECT_NE(round.find(filled(PRACTICE_LEVEL_LAST_FORMAT, k, k, 1 << (k - 1), k, (1 << k) - 1, (1 << k) - 1)),
              std::string::npos)
        << round;
    EXPECT_NE(round.find(PRACTICE_MISTAKE_NEXT_LEVEL_FIRST), std::string::npos) << round;
    EXPECT_NE(round.find(PRACTICE_WRONG_KINDS + filled(PRACTICE_WRONG_KIND_FORMAT, KIND_LEVEL_POSITIONS, 1)),
              std::string::npos)
        << round;
}

// Both halves wrong: the kinds each on a line of their own, the tree first.
TEST(PracticeRound, EachWrongKindIsListed)
{
    const std::string round = round_for(ROUND_SET.seed, first_without_trailing_zeros() + "\n99\n");
    EXPECT_NE(round.find(PRACTICE_WRONG_KINDS + filled(PRACTICE_WRONG_KIND_FORMAT, KIND_TREE, 1) +
                         filled(PRACTICE_WRONG_KIND_FORMAT, FIRST.score_name, 1)),
              std::string::npos)
        << round;
}

// The answer to a question may have blanks around it, more than a line
// keeps too; what else follows them, however far, makes it wrong.
TEST(PracticeRound, BlanksAroundAnAnswerAreNoMistake)
{
    const std::string answer = FIRST.answer;
    const std::string far = std::string(63, ' ');
    struct Typed {
        std::string line;  ///< the answer line as typed
        int right;         ///< how many of the exercise's two answers are right
    };
    for (const Typed &typed :
         {Typed{" " + answer, 2}, Typed{answer + " ", 2}, Typed{"  " + answer + "  ", 2},
          Typed{answer + std::string(70, ' '), 2}, Typed{answer + far + "\t\t\t", 2}, Typed{answer + far + "xyz", 1},
          Typed{std::string(answer).append(64, ' ').append(answer), 1}}) {
        const std::string round = round_for(ROUND_SET.seed, std::string(FIRST.tree) + "\n" + typed.line + "\n");
        EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, typed.right)), std::string::npos)
            << typed.line.size() << round;
    }
}

// A node is one byte: the node with anything but blanks before or after it
// is another answer, and wrong.
TEST(PracticeRound, ANodeAnswerIsOneByte)
{
    const std::uint32_t seed = seed_asking_first("node");
    const Exercise e = make_set(seed, PRACTICE_DEFAULT_DIFFICULTY).exercises[0];
    const std::string node(1, e.tree[e.asked]);
    struct Typed {
        std::string line;  ///< the answer line as typed
        int right;         ///< how many of the exercise's two answers are right
    };
    for (const Typed &typed : {Typed{node, 2}, Typed{" " + node + " ", 2}, Typed{node + "X", 1}, Typed{"X" + node, 1},
                               Typed{node + node, 1}, Typed{std::string{node[0], ' ', node[0]}, 1}}) {
        const std::string round = round_for(seed, level_order(e.tree) + "\n" + typed.line + "\n");
        EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, typed.right)), std::string::npos)
            << typed.line << round;
    }
}

// Each known wrong rule, answered as the model works it out, is named.
TEST(Questions, EachKnownWrongRuleIsNamed)
{
    std::set<std::string> named;
    for (const ModelSet &model : MODEL_SETS) {
        const PracticeSet set = make_set(model.seed, model.difficulty);
        for (int n = 0; n < PRACTICE_EXERCISES; ++n) {
            for (const ModelMistake &mistake : model.exercises[n].mistakes) {
                if (mistake.name != nullptr) {
                    EXPECT_STREQ(question_mistake(set.exercises[n], mistake.typed, std::strlen(mistake.typed)),
                                 mistake.name)
                        << "seed " << model.seed << " exercise " << n + 1 << ": " << mistake.typed;
                    named.insert(mistake.name);
                }
            }
        }
    }
    EXPECT_EQ(named, std::set<std::string>(std::begin(MODEL_MISTAKE_NAMES), std::end(MODEL_MISTAKE_NAMES)));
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
    EXPECT_NE(round_for(ROUND_SET.seed, stop).find(PRACTICE_NONE_DONE), std::string::npos);
    EXPECT_NE(round_for(ROUND_SET.seed, "").find(PRACTICE_NONE_DONE), std::string::npos);
    const std::string two = round_for(ROUND_SET.seed, right_answers(1) + stop + right_answers());
    EXPECT_NE(two.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << two;
    EXPECT_EQ(trees_asked(two), 2U) << two;  // the second tree was asked for, and the stop word ended the round
}

// Enter alone, as a student presses it after every answer, is no answer:
// the same is asked again, and the round goes on.
TEST(PracticeRound, AStrayEnterAsksAgain)
{
    const std::string first = FIRST.tree;
    const std::string round = round_for(ROUND_SET.seed, "\n" + first + "\n\n\n" + FIRST.answer + "\n\n");
    EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << round;
    EXPECT_EQ(trees_asked(round), 4U) << round;  // twice for the first, then the second's until the input ended
    const std::string question = FIRST.question;
    EXPECT_NE(round.find(question + "\n" + question + "\n" + question), std::string::npos) << round;
}

// A number as students write it, in the words the question uses or in
// full-width digits, is the number: here the last position of a level.
TEST(PracticeRound, ANumberInTheQuestionsWordsIsTheNumber)
{
    const std::uint32_t seed = seed_asking_first("level_last");
    const Exercise e = make_set(seed, PRACTICE_DEFAULT_DIFFICULTY).exercises[0];
    const std::string last = std::to_string((1 << e.asked) - 1);
    std::string full_width;  // GBK's full-width digits, 0xA3 then the digit + 0x80
    for (const char digit : last) {
        full_width += {'\xa3', static_cast<char>(digit + 0x80)};
    }
    for (const std::string &typed : {last + "\xba\xc5", "\xce\xbb\xd6\xc3" + last, full_width,
                                     " \xce\xbb\xd6\xc3 " + full_width + " "}) {  // 号, 位置
        const std::string round = round_for(seed, level_order(e.tree) + "\n" + typed + "\n");
        EXPECT_NE(round.find(filled(PRACTICE_SCORE_FORMAT, 1, 2, 2)), std::string::npos) << typed << round;
    }
}

// An answer that holds no number is told what to write and asked again,
// not judged; the words of another kind of question are no number here.
TEST(PracticeRound, NoNumberWhereOneIsAskedIsAskedAgain)
{
    const std::uint32_t seed = seed_asking_first("level_last");
    const Exercise e = make_set(seed, PRACTICE_DEFAULT_DIFFICULTY).exercises[0];
    const std::string last = std::to_string((1 << e.asked) - 1);
    for (const std::string &typed :
         {std::string("\xc8\xfd"), std::string("x"), "\xb5\xda" + last + "\xb2\xe3"}) {  // 三, x, 第3层
        std::string answers = level_order(e.tree) + "\n";
        answers += typed + "\n";
        answers += last + "\n";
        const std::string round = round_for(seed, answers);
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
    EXPECT_EQ(run_practice(source, out.stream(), ROUND_SET.seed).status, RunStatus::write_failed);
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

#ifndef _WIN32
namespace {

// A worksheet is markup in UTF-8, no text to show: to a terminal nothing of
// it is written, and the run ends with the status that says how to save it.
TEST(Worksheet, ToATerminalWritesNothingThere)
{
    const PseudoTerminal terminal;
    EXPECT_EQ(write_sheets(terminal.stream(), 7, 7, 2).status, RunStatus::sheet_to_terminal);
    EXPECT_EQ(terminal.screen(), "");
    const TemporaryFile file;
    EXPECT_EQ(write_sheets(file.stream(), 7, 7, 2).status, RunStatus::ok);
    EXPECT_NE(file.contents().find("</html>"), std::string::npos);
}

}  // namespace
#endif
