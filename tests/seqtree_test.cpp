/*
 * Checks the tree store against typed bytes: how it is read, set, formatted and searched.
 * Positions count from 1 in level order, a '0' marks an empty one, and levels are kept whole, so a
 * stored size is 0, 1, 3, 7 and so on up to 63. The parameterized tests take their rows from
 * tables of cases, and tree_from turns bytes into a store for the find, position and set tests.
 */
#include "seqtree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "seqtree_stdio.h"
#include "temporary_file.h"

namespace {

struct ReadCase {
    const char *name;
    // Reading goes on by whole levels until the nodes met reach this count: for 5, "ABCD0E0" gives
    // 1, then 3, then 5 nodes and stops after 7 positions.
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
    // Taken from where the read left the stream, so a byte read too far would be missing here.
    EXPECT_EQ(in.rest(), c.unread);

    const TemporaryFile out;
    seqtree_print(tree, out.stream());
    EXPECT_EQ(out.contents(), c.printed);

    SeqTreeText text;
    EXPECT_EQ(std::string(text.data(), seqtree_format(tree, text)), c.printed);
}

// Six levels hold 1 + 2 + 4 + 8 + 16 + 32 = 63 positions, so these zeros fill the deepest tree
// without one node.
const std::string SIX_EMPTY_LEVELS(63, '0');

// "AB0" holds 2 of the 3 nodes wanted, so another level is read; with a count of 2, "ABCX" meets
// it at B, yet C is still read to finish the level. Blanks and line ends count as nodes, and each
// byte of a two-byte character takes its own position.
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
    // The filler shows up a write past position 63; the 64 'A's are as many as a seventh level
    // would take, so input would not run out first.
    tree.fill('#');
    const TemporaryFile in(SIX_EMPTY_LEVELS + std::string(64, 'A'));
    EXPECT_EQ(seqtree_read(tree, 1, in.stream()), SeqTreeReadStatus::too_deep);
    for (int p = SEQTREE_MAX_POSITIONS + 1; p < SEQTREE_CAPACITY; ++p) {
        EXPECT_EQ(tree[p], '#') << "position " << p;
    }
}

// Drops the status: input that ends early still gives the whole levels before the end, as "AB0D"
// gives its first 3 positions.
SeqTree tree_from(std::int32_t node_count, const std::string &input)
{
    SeqTree tree{};
    const TemporaryFile in(input);
    seqtree_read(tree, node_count, in.stream());
    return tree;
}

struct FindCase {
    const char *name;
    std::int32_t node_count;
    std::string input;
    char value;
    SeqTreeFound found;
};

void PrintTo(const FindCase &c, std::ostream *os)
{
    *os << c.name;
}

class SeqTreeFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(SeqTreeFindTest, GivesTheFirstPositionInLevelOrderAndItsLevel)
{
    const FindCase &c = GetParam();
    const SeqTreeFound found = seqtree_find(tree_from(c.node_count, c.input), c.value);
    EXPECT_EQ(found.position, c.found.position);
    EXPECT_EQ(found.level, c.found.level);
}

// A '0' is found like other bytes, but an empty store matches neither '0' nor NUL, so the search
// has to end at the stored size.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeqTreeFindTest,
    testing::Values(FindCase{"Root", 5, "ABCD0E0", 'A', {1, 1}}, FindCase{"LeftChild", 5, "ABCD0E0", 'B', {2, 2}},
                    FindCase{"RightChild", 5, "ABCD0E0", 'C', {3, 2}},
                    FindCase{"ThirdLevel", 5, "ABCD0E0", 'E', {6, 3}},
                    FindCase{"AbsentValue", 5, "ABCD0E0", 'Z', {0, -1}},
                    FindCase{"TheEmptyMarkIsStoredToo", 5, "ABCD0E0", '0', {5, 3}},
                    FindCase{"FirstMatchDecides", 3, "BAA", 'A', {2, 2}},
                    FindCase{"FirstMatchAboveALaterOne", 5, "A0BAC00", 'A', {1, 1}},
                    FindCase{"FirstMatchOnItsLevel", 4, "XY0ZZ00", 'Z', {4, 3}},
                    // The read ends inside level 3, so "D" lies beyond the stored size.
                    FindCase{"OnlyTheStoredLevels", 5, "AB0D", 'D', {0, -1}},
                    FindCase{"EmptyStore", 0, "", '0', {0, -1}}, FindCase{"NulInAnEmptyStore", 0, "", '\0', {0, -1}},
                    FindCase{"SixthLevelIsTheDeepest", 1, std::string(62, '0') + "Q", 'Q', {63, 6}}),
    [](const testing::TestParamInfo<FindCase> &info) { return std::string(info.param.name); });

TEST(SeqTreePositionOf, LooksFromTheGivenPositionOnInsideTheStore)
{
    // Positions 1 to 7 hold A, B, line end, A, 0, line end, 0; the fourth node is met at position
    // 4, and the level is read to its end.
    const SeqTree tree = tree_from(4, "AB\nA0\n0");
    EXPECT_EQ(seqtree_position_of(tree, 'A'), 1);
    EXPECT_EQ(seqtree_position_of(tree, 'A', 2), 4);
    EXPECT_EQ(seqtree_position_of(tree, '\n', 4), 6);
    EXPECT_EQ(seqtree_position_of(tree, 'B', 3), 0);
    EXPECT_EQ(seqtree_position_of(tree, '0', 8), 0);  // past the stored positions
}

// Setting a tree stores what reading the same positions stores.
TEST(SeqTreeSet, StoresWholeLevelsAsAReadWould)
{
    for (const std::string &positions : std::vector<std::string>{"", "A", "ABC", "ABCD0E0", std::string(63, 'Q')}) {
        SeqTree set;
        set.fill('#');
        EXPECT_TRUE(seqtree_set(set, positions.data(), static_cast<int>(positions.size()))) << positions;
        // The size serves as the node count: "ABCD0E0" asks for 7 nodes but holds 5, so the read
        // meets the end of input with all 7 positions kept.
        const SeqTree read = tree_from(static_cast<std::int32_t>(positions.size()), positions);
        EXPECT_EQ(seqtree_stored_size(set), seqtree_stored_size(read)) << positions;
        EXPECT_EQ(std::string(set.begin() + 1, set.begin() + 1 + seqtree_stored_size(set)),
                  std::string(read.begin() + 1, read.begin() + 1 + seqtree_stored_size(read)));
        // A match would mean that filler from before the set was counted as stored.
        EXPECT_EQ(seqtree_find(set, '#').position, 0) << positions;
    }
}

TEST(SeqTreeSet, RefusesPartOfALevel)
{
    // A whole tree has 2^n - 1 positions; these sizes fall just beside 1, 3, 7 and 63, or below
    // zero.
    for (const int size : {2, 4, 6, 62, 64, -1}) {
        SeqTree tree{};
        EXPECT_FALSE(seqtree_set(tree, std::string(64, 'A').data(), size)) << size;
        EXPECT_EQ(seqtree_stored_size(tree), 0) << size;
    }
}

TEST(SeqTreeSet, AnEmptyTreeHasItsLevelsAndNoNode)
{
    for (int levels = 0; levels <= SEQTREE_MAX_LEVELS; ++levels) {
        SeqTree tree;
        tree.fill('#');
        seqtree_set_empty(tree, levels);
        EXPECT_EQ(seqtree_stored_size(tree), (1 << levels) - 1);
        // Runs past the stored size too, where filler must not pass for a node.
        for (int p = 1; p < SEQTREE_CAPACITY; ++p) {
            EXPECT_FALSE(seqtree_holds_node(tree, p)) << "position " << p;
        }
    }
}

// The store tells its caller of every byte it keeps, with the node count so
// far and where the level ends.
TEST(SeqTreeRead, TellsOfEachByteKept)
{
    const std::string typed = "AB0\nC00Z";
    std::size_t next = 0;
    std::vector<std::string> told;
    SeqTree tree{};
    // Yields what getc would: the cast keeps a byte of 0x80 or more from turning negative and
    // being taken for EOF.
    const auto read = [&] { return next < typed.size() ? static_cast<unsigned char>(typed[next++]) : EOF; };
    const auto kept = [&](const SeqTreeProgress &at) {
        told.push_back(std::to_string(at.position) + at.byte + std::to_string(at.level_last) + "/" +
                       std::to_string(at.nodes));
    };
    EXPECT_EQ(seqtree_read(tree, 3, read, kept), SeqTreeReadStatus::complete);
    // Each entry is position, byte, the level's last position and the nodes so far: "4\n7/3" is a
    // line end at position 4, the third node. That meets the count, yet positions 5 to 7 still
    // follow.
    EXPECT_EQ(told, (std::vector<std::string>{"1A1/1", "2B3/2", "303/2", "4\n7/3", "5C7/4", "607/4", "707/4"}));
    EXPECT_EQ(next, typed.size() - 1);
}

}  // namespace
