#include "drawing/tree_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "sample_text.h"
#include "seqtree_stdio.h"
#include "temporary_file.h"
#include "texts/texts.h"

namespace {

// The drawing of the tree typed for count nodes, searched for value, as a
// pipe or a file gets it.
std::string drawing(std::int32_t count, const std::string &typed, char value)
{
    SeqTree tree{};
    const TemporaryFile in(typed);
    seqtree_read(tree, count, in.stream());
    const TemporaryFile file;
    Output out = output_to(file.stream());
    draw_tree(out, tree, seqtree_find(tree, value));
    EXPECT_TRUE(finish_output(out));
    return file.contents();
}

// The example's drawing with no position marked: its lines of marks
// dropped, and the last line saying none holds the value.
std::string unmarked(const std::string &marked)
{
    std::istringstream lines(marked);
    std::string kept;
    std::string last;
    for (std::string line; std::getline(lines, line);) {
        if (line.find_first_not_of(" ^") != std::string::npos) {
            kept += last;
            last = line + "\n";
        }
    }
    return kept + DRAW_ABSENT;
}

// In either language: the example's drawing is written once, in the texts.
TEST(DrawTree, ExampleMarksTheFoundPositionInBothPictures)
{
    for (const Language language : {Language::chinese, Language::english}) {
        const LanguageScope in(language);
        EXPECT_EQ(drawing(5, "ABCD0E0", 'E'), EXAMPLE_DRAWING);
    }
}

TEST(DrawTree, AbsentValueIsMarkedNowhere)
{
    for (const Language language : {Language::chinese, Language::english}) {
        const LanguageScope in(language);
        EXPECT_EQ(drawing(5, "ABCD0E0", 'Z'), unmarked(std::string(EXAMPLE_DRAWING)));
    }
}

TEST(DrawTree, EmptyStoreDrawsNoPosition)
{
    EXPECT_EQ(drawing(0, "", 'A'), std::string(DRAW_ARRAY_HEADING) + DRAW_TREE_HEADING + DRAW_ABSENT);
}

TEST(DrawTree, GapsOnEveryLevelDrawNeitherNodeNorBranch)
{
    // A at 1, B at 2, C at 5, D at 10, E at 21, F at 42: one node a level.
    std::string typed(63, '0');
    for (const auto &[position, value] : {std::pair{1, 'A'}, {2, 'B'}, {5, 'C'}, {10, 'D'}, {21, 'E'}, {42, 'F'}}) {
        typed[static_cast<std::size_t>(position - 1)] = value;
    }
    const std::string tree = std::string(DRAW_TREE_HEADING) + "                                A\n"
                                                              "                 ______________/\n"
                                                              "                B\n"
                                                              "                 \\______\n"
                                                              "                        C\n"
                                                              "                     __/\n"
                                                              "                    D\n"
                                                              "                     \\\n"
                                                              "                      E\n"
                                                              "                     /\n"
                                                              "                     F\n"
                                                              "                     ^\n";
    const std::string text = drawing(6, typed, 'F');
    EXPECT_NE(text.find(tree + filled(DRAW_FOUND_FORMAT, 42, 6)), std::string::npos) << text;
}

TEST(DrawTree, SixFullLevelsFitEightyColumns)
{
    const std::string text = drawing(63, SIX_FULL_LEVELS, '#');
    const std::vector<std::string> lines = lines_of(text);
    for (const std::string &line : lines) {
        EXPECT_LE(line.size(), 80U) << line;
    }
    // The array in rows of 26 positions; the sixth level's 32 nodes side by side, the last one marked.
    EXPECT_NE(text.find("  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\n"
                        "  A  B  C  D  E  F  G  H  I  J  K  L  M  N  O  P  Q  R  S  T  U  V  W  X  Y  Z\n"),
              std::string::npos);
    EXPECT_NE(text.find(" / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\ / \\\n"
                        " f g h i j k l m n o p q r s t u v w x y z 1 2 3 4 5 6 7 8 9 ! #\n"
                        "                                                               ^\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(lines.back() + "\n", filled(DRAW_FOUND_FORMAT, 63, 6));
}

// The mark under the first position of a row, and at the root.
TEST(DrawTree, MarksTheFirstPositionOfARow)
{
    const std::string text = drawing(5, "ABCD0E0", 'A');
    EXPECT_NE(text.find("  1  2  3  4  5  6  7\n"
                        "  A  B  C  D  0  E  0\n"
                        "  ^\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("            A\n            ^\n"), std::string::npos) << text;
}

// The mark under the last position of an array row: 7 of a row of 7, and
// 26, the last of a full row of 26.
TEST(DrawTree, MarksTheLastPositionOfARow)
{
    EXPECT_NE(drawing(7, "ABCDEFG", 'G')
                  .find("  1  2  3  4  5  6  7\n"
                        "  A  B  C  D  E  F  G\n"
                        "                    ^\n"),
              std::string::npos);
    EXPECT_NE(drawing(63, SIX_FULL_LEVELS, 'Z')
                  .find("  A  B  C  D  E  F  G  H  I  J  K  L  M  N  O  P  Q  R  S  T  U  V  W  X  Y  Z\n" +
                        std::string(77, ' ') + "^\n"),
              std::string::npos);
}

TEST(DrawTree, BytesWithoutAGlyphHaveTwoCharacterStandIns)
{
    // blank, tab, line end, carriage return, a control byte, DEL, and both
    // halves of a Chinese character (GBK D6 D0)
    const std::string typed = " \t\n\r\x01\x7f\xd6\xd0"
                              "0000000";
    const std::string text = drawing(8, typed, '\xd0');
    EXPECT_NE(text.find("  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15\n"
                        " \\s \\t \\n \\r ^A ^? D6 D0  0  0  0  0  0  0  0\n"
                        "                      ^^\n"),
              std::string::npos)
        << text;
    // The halves lie on levels 3 and 4, each drawn where it is stored.
    EXPECT_NE(text.find("^A          ^?          D6\n    _/\n  D0\n  ^^\n"), std::string::npos) << text;
    EXPECT_EQ(lines_of(text).back() + "\n", filled(DRAW_FOUND_FORMAT, 8, 4));
}

}  // namespace
