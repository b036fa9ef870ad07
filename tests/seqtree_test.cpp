#include "seqtree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "temporary_file.h"

namespace {

struct ReadCase {
    const char *name;
    std::int32_t node_count;
    std::string input;
    SeqTreeReadStatus status;
    int stored_size;
    std::string printed;  // what seqtree_print writes and seqtree_format formats afterwards
    std::string unread;   // what reading must leave in the stream
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class SeqTreeReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(SeqTreeReadTest, StoresWholeLevelsAndStopsWhereItShould)
{
    const ReadCase &c = GetParam();
    const TemporaryFile in(c.input);
    SeqTree tree{};
    EXPECT_EQ(seqtree_read(tree, c.node_count, in.stream()), c.status);
    EXPECT_EQ(seqtree_stored_size(tree), c.stored_size);
    EXPECT_EQ(in.rest(), c.unread);

    const TemporaryFile out;
    seqtree_print(tree, out.stream());
    EXPECT_EQ(out.contents(), c.printed);

    SeqTreeText text;
    EXPECT_EQ(std::string(text.data(), seqtree_format(tree, text)), c.printed);
}

const std::string SIX_EMPTY_LEVELS(63, '0');

INSTANTIATE_TEST_SUITE_P(
    Cases, SeqTreeReadTest,
    testing::Values(
        ReadCase{"ThreeLevels", 5, "ABCD0E0\nE", SeqTreeReadStatus::complete, 7, "A\nBC\nD*E*\n", "\nE"},
        ReadCase{"LastLevelReadWhole", 2, "ABCX", SeqTreeReadStatus::complete, 3, "A\nBC\n", "X"},
        ReadCase{"SparseLevelNeedsNext", 3, "AB0C000", SeqTreeReadStatus::complete, 7, "A\nB*\nC***\n", ""},
        ReadCase{"RootOnly", 1, "AB", SeqTreeReadStatus::complete, 1, "A\n", "B"},
        ReadCase{"ZeroReadsNothing", 0, "AB", SeqTreeReadStatus::complete, 0, "", "AB"},
        ReadCase{"NegativeReadsNothing", -7, "AB", SeqTreeReadStatus::complete, 0, "", "AB"},
        ReadCase{"BlankAndNewlineAreNodes", 2, " \n0", SeqTreeReadStatus::complete, 3, " \n\n*\n", ""},
        ReadCase{"TwoByteCharacterFillsTwoPositions", 2,
                 "\xd6\xd0"
                 "0",
                 SeqTreeReadStatus::complete, 3, "\xd6\n\xd0*\n", ""},
        ReadCase{"SixFullLevels", 63, std::string(63, 'A') + "Z", SeqTreeReadStatus::complete, 63,
                 "A\nAA\nAAAA\nAAAAAAAA\n" + std::string(16, 'A') + "\n" + std::string(32, 'A') + "\n", "Z"},
        ReadCase{"EndInsideLevelKeepsCompleteLevels", 5, "ABCD0", SeqTreeReadStatus::input_ended, 3, "A\nBC\n", ""},
        ReadCase{"EndBeforeRoot", 1, "", SeqTreeReadStatus::input_ended, 0, "", ""},
        ReadCase{"SeventhLevelIsNotRead", 1, SIX_EMPTY_LEVELS + "A", SeqTreeReadStatus::too_deep, 63,
                 "*\n**\n****\n********\n" + std::string(16, '*') + "\n" + std::string(32, '*') + "\n", "A"},
        ReadCase{"MoreNodesThanPositions", 64, std::string(63, 'A') + "B", SeqTreeReadStatus::too_deep, 63,
                 "A\nAA\nAAAA\nAAAAAAAA\n" + std::string(16, 'A') + "\n" + std::string(32, 'A') + "\n", "B"}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(SeqTreeRead, NeverWritesBeyondTheSixthLevel)
{
    SeqTree tree;
    tree.fill('#');
    const TemporaryFile in(SIX_EMPTY_LEVELS + std::string(64, 'A'));
    EXPECT_EQ(seqtree_read(tree, 1, in.stream()), SeqTreeReadStatus::too_deep);
    for (int p = SEQTREE_MAX_POSITIONS + 1; p < SEQTREE_CAPACITY; ++p) {
        EXPECT_EQ(tree[p], '#') << "position " << p;
    }
}

SeqTree tree_from(std::int32_t node_count, const std::string &input)
{
    SeqTree tree{};
    const TemporaryFile in(input);
    seqtree_read(tree, node_count, in.stream());
    return tree;
}

TEST(SeqTreeLevelOf, FindsEachLevelOfTheExampleTree)
{
    const SeqTree tree = tree_from(5, "ABCD0E0");
    const std::vector<std::pair<char, std::int32_t>> expected = {{'A', 1}, {'B', 2},  {'C', 2}, {'D', 3},
                                                                 {'E', 3}, {'Z', -1}, {'0', 3}, {'\n', -1}};
    for (const auto &[value, level] : expected) {
        EXPECT_EQ(seqtree_level_of(tree, value), level) << "value " << value;
    }
}

TEST(SeqTreeLevelOf, FirstMatchInLevelOrderDecides)
{
    EXPECT_EQ(seqtree_level_of(tree_from(3, "BAA"), 'A'), 2);
    EXPECT_EQ(seqtree_level_of(tree_from(5, "A0BAC00"), 'A'), 1);
    EXPECT_EQ(seqtree_level_of(tree_from(4, "XY0ZZ00"), 'Z'), 3);
}

TEST(SeqTreePositionOf, LooksFromTheGivenPositionOnInsideTheStore)
{
    const SeqTree tree = tree_from(4, "AB\nA0\n0");
    EXPECT_EQ(seqtree_position_of(tree, 'A'), 1);
    EXPECT_EQ(seqtree_position_of(tree, 'A', 2), 4);
    EXPECT_EQ(seqtree_position_of(tree, '\n', 4), 6);
    EXPECT_EQ(seqtree_position_of(tree, 'B', 3), 0);
    EXPECT_EQ(seqtree_position_of(tree, '0', 8), 0);  // past the stored positions
}

TEST(SeqTreeLevelOf, SeesOnlyTheStoredLevels)
{
    // The read ends inside level 3, so "D" lies beyond the stored size.
    const SeqTree tree = tree_from(5, "AB0D");
    EXPECT_EQ(seqtree_stored_size(tree), 3);
    EXPECT_EQ(seqtree_level_of(tree, 'D'), -1);
}

TEST(SeqTreeLevelOf, EmptyStoreHasNoLevels)
{
    const SeqTree tree = tree_from(0, "");
    for (const char value : {'0', 'A', '\0'}) {
        EXPECT_EQ(seqtree_level_of(tree, value), -1);
    }
}

TEST(SeqTreeLevelOf, SixthLevelIsTheDeepest)
{
    const SeqTree tree = tree_from(1, std::string(62, '0') + "Q");
    EXPECT_EQ(seqtree_level_of(tree, 'Q'), 6);
    EXPECT_EQ(seqtree_level_of(tree, '0'), 1);
}

}  // namespace
