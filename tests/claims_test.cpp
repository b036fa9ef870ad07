#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "dialogue/level_query.h"
#include "explain/explanation.h"
#include "reading_model.h"
#include "temporary_file.h"

namespace {

// A tree as a student means it: whole levels, nodes only under nodes.
std::string meant_tree(std::mt19937 &random, int levels)
{
    std::string tree;
    for (int p = 1; p < (1 << levels); ++p) {
        const bool parent = p == 1 || tree[static_cast<std::size_t>(p / 2) - 1] != '0';
        tree += parent && random() % 4 != 0 ? static_cast<char>('A' + p % 26) : '0';
    }
    return tree;
}

int nodes_of(const std::string &tree)
{
    return static_cast<int>(tree.size()) - static_cast<int>(std::count(tree.begin(), tree.end(), '0'));
}

// cppcheck-suppress constParameter ; drawing advances the generator
std::string pick(std::mt19937 &random, std::initializer_list<const char *> choices)
{
    return *(choices.begin() + random() % choices.size());
}

// The mistakes students make, one or two at a time, and what they type
// after, while the program waits.
std::string student_input(std::mt19937 &random)
{
    std::string tree = meant_tree(random, 1 + static_cast<int>(random() % 4));
    int count = nodes_of(tree);
    std::string after_count = "\n";
    switch (random() % 12) {
    case 0:
        count += 1 + static_cast<int>(random() % 3);
        break;
    case 1:
        count -= 1 + static_cast<int>(random() % 2);
        break;
    case 2:
        after_count = pick(random, {" \n", "  \n", "\n\n", "x\n", "\t\n", "\r\n", "\r\r\n", " \r\n"});
        break;
    case 3:
        tree.resize(tree.size() > 2 ? tree.size() - 1 - random() % 2 : tree.size());
        break;
    case 4:
        tree.insert(1 + random() % tree.size(), pick(random, {" ", ",", "\t", "\xa3\xac", ";"}));
        break;
    case 5:
        tree.insert(random() % (tree.size() + 1), "\n");
        break;
    case 6:
        tree += pick(random, {"X", "0", "00", "X\n"});
        break;
    case 7:
        tree.replace(random() % tree.size(), 1, "\xd6\xd0");
        break;
    case 8:  // a node under an empty position, counted as typed
        tree[random() % tree.size()] = '0';
        count = nodes_of(tree) + static_cast<int>(tree.find('0') == std::string::npos ? 0 : random() % 2);
        break;
    case 9:
        count = -static_cast<int>(random() % 2);
        break;
    default:
        break;
    }
    const std::string value = pick(random, {"E", "A", "e", "a", "0", "", "Z", "\xd6\xd0", "C", "\xff"});
    const std::string line_end = random() % 4 == 0 ? "\r\n" : "\n";  // a file made on Windows
    return std::to_string(count) + after_count + tree + line_end + value + line_end +
           pick(random, {"", "0000000\nE\n", "\n\n\n\n\n\n\n\n\n", "00000000000000000\nA\n"});
}

// The bytes of a string as a source, all in one fill: no file for each run.
long fill_from_string(ByteSource &source, char *buffer, std::size_t size)
{
    auto &text = *static_cast<std::string *>(source.context);
    const std::size_t given = text.size() < size ? text.size() : size;
    text.copy(buffer, given);
    text.erase(0, given);
    return static_cast<long>(given);
}

// Every claim --explain makes of a run holds for the bytes typed, by a model
// of the reading rules of its own: over 20000 student-style runs, none fails.
TEST(ExplanationClaims, EveryClaimHoldsForTheBytesTyped)
{
    std::mt19937 random(20261223);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same runs every time
    int answered = 0;
    int claims = 0;
    int false_claims = 0;
    const TemporaryFile out;  // what the runs write is not looked at
    for (int run_number = 0; run_number < 20000; ++run_number) {
        const std::string input = student_input(random);
        std::string unread = input;
        ByteSource in{};
        in.fill = fill_from_string;
        in.context = &unread;
        QueryRecord record{};
        std::rewind(out.stream());
        const bool ok = run_level_query(in, out.stream(), {}, &record).status == RunStatus::ok;
        const ModelRun model = model_read(input);
        ASSERT_EQ(ok, model.answered) << testing::PrintToString(input);
        if (!ok) {
            continue;
        }
        ++answered;
        ASSERT_EQ(std::string(&record.tree[1], model.tree.size()), model.tree) << testing::PrintToString(input);
        const Diagnosis diagnosis = diagnose(record);
        for (int i = 0; i < diagnosis.count; ++i) {
            ++claims;
            std::string why;
            if (!claim_holds(model, diagnosis.claims[i], why)) {
                ++false_claims;
                ADD_FAILURE() << testing::PrintToString(input) << ": claim "
                              << static_cast<int>(diagnosis.claims[i].finding) << " false: " << why;
            }
        }
    }
    std::printf("20000 runs, %d answered, %d claims checked, %d false\n", answered, claims, false_claims);
    EXPECT_EQ(false_claims, 0);
    EXPECT_GT(claims, 10000);
}

}  // namespace
