#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "dialogue/dialogue.h"
#include "explain/explanation.h"
#include "reading_model.h"
#include "temporary_file.h"

namespace {

// A tree as a student means it: whole levels, nodes only under nodes, now
// and then a letter in lower case, so that a value may be in the tree in
// both cases.
std::string meant_tree(std::mt19937 &random, int levels)
{
    std::string tree;
    for (int p = 1; p < (1 << levels); ++p) {
        const bool parent = p == 1 || tree[static_cast<std::size_t>(p / 2) - 1] != '0';
        const char letter = static_cast<char>((random() % 5 == 0 ? 'a' : 'A') + p % 26);
        tree += parent && random() % 4 != 0 ? letter : '0';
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

// What a student types for an empty position when another course taught it.
std::string other_marks(std::mt19937 &random, std::string tree)
{
    const std::string mark = pick(random, {"#", "*", "^", "-", "@", "null"});
    for (std::size_t p = tree.find('0'); p != std::string::npos; p = tree.find('0', p + mark.size())) {
        tree.replace(p, 1, mark);
    }
    return tree;
}

// A two-byte character anywhere: between nodes, as a node, after the tree.
std::string with_two_bytes(std::mt19937 &random, std::string tree)
{
    const std::string character =
        pick(random, {"\xa3\xac", "\xd6\xd0", "\xa1\xa2", "\xa3\xc1", "\xb8\xf6", "\xa3\xb0", "\xa3\xe5"});
    tree.insert(random() % (tree.size() + 1), character);
    return tree;
}

// The tree as a list in brackets, as another language writes an array.
std::string bracketed(std::mt19937 &random, const std::string &tree)
{
    const std::string separator = pick(random, {",", ", ", "", " "});
    std::string list = pick(random, {"[", "(", "{"});
    for (std::size_t i = 0; i < tree.size(); ++i) {
        list += (i > 0 ? separator : "") + tree.substr(i, 1);
    }
    return list + "]";
}

// Each node written as a Chinese character, the 0s kept.
std::string chinese_nodes(const std::string &tree)
{
    std::string written;
    for (const char node : tree) {
        written += node == '0' ? std::string("0") : std::string{'\xbc', static_cast<char>('\xd7' + node % 8)};
    }
    return written;
}

// Each node written as a Chinese character in UTF-8, as a UTF-8 shell pipes
// it: 甲乙丙丁戊己庚辛, the 0s kept.
std::string utf8_nodes(const std::string &tree)
{
    const char *const characters[] = {"\xe7\x94\xb2", "\xe4\xb9\x99", "\xe4\xb8\x99", "\xe4\xb8\x81",
                                      "\xe6\x88\x8a", "\xe5\xb7\xb1", "\xe5\xba\x9a", "\xe8\xbe\x9b"};
    std::string written;
    for (const char node : tree) {
        written += node == '0' ? "0" : characters[node % 8];
    }
    return written;
}

// Mistakes in the count and what follows it.
void count_mistake(std::mt19937 &random, std::string &tree, int &count, std::string &after_count)
{
    switch (random() % 6) {
    case 0:
        count += 1 + static_cast<int>(random() % 3);
        break;
    case 4:  // the positions counted, 0s and all
        count = static_cast<int>(tree.size());
        break;
    case 1:
        count -= 1 + static_cast<int>(random() % 2);
        break;
    case 2:
        after_count = pick(random, {" \n", "  \n", "\n\n", "x\n", "\t\n", "\r\n", "\r\r\n", " \r\n", "\xb8\xf6\n"});
        break;
    case 3:  // a node under an empty position, counted as typed
        tree[random() % tree.size()] = '0';
        count = nodes_of(tree) + static_cast<int>(tree.find('0') == std::string::npos ? 0 : random() % 2);
        break;
    default:
        count = -static_cast<int>(random() % 2);
        break;
    }
}

// Slips of typing in the tree's line.
void typing_mistake(std::mt19937 &random, std::string &tree)
{
    switch (random() % 5) {
    case 0:
        tree.resize(tree.size() > 2 ? tree.size() - 1 - random() % 2 : tree.size());
        break;
    case 1:
        tree.insert(1 + random() % tree.size(), pick(random, {" ", ",", "\t", "\xa3\xac", ";"}));
        break;
    case 2:
        tree.insert(random() % (tree.size() + 1), "\n");
        break;
    case 3:
        tree += pick(random, {"X", "0", "00", "X\n", "\xa3\xac"});
        break;
    default:
        tree.replace(random() % tree.size(), 1, "\xd6\xd0");
        break;
    }
}

// The tree written in a form other courses or habits teach.
void form_mistake(std::mt19937 &random, std::string &tree)
{
    switch (random() % 8) {
    case 7:  // every node a Chinese character in UTF-8, through a pipe
        tree = utf8_nodes(tree);
        break;
    case 5:  // a 0 first, for an a[0]
        tree.insert(0, "0");
        break;
    case 6:  // a list in brackets, with or without commas
        tree = bracketed(random, tree);
        break;
    case 0:
        tree = other_marks(random, tree);
        break;
    case 1:
        tree = with_two_bytes(random, tree);
        break;
    case 2:  // only the nodes typed, no 0 among them
        tree.erase(std::remove(tree.begin(), tree.end(), '0'), tree.end());
        break;
    case 3:  // a complete tree typed right: its nodes first, then its level's trailing 0s
        std::stable_partition(tree.begin(), tree.end(), [](char c) { return c != '0'; });
        break;
    default:  // every node a Chinese character, as 甲乙丙
        tree = chinese_nodes(tree);
        break;
    }
}

// The tree's mistakes, one at a time, with the count and what follows it;
// now and then none.
void tree_mistake(std::mt19937 &random, std::string &tree, int &count, std::string &after_count)
{
    const auto kind = random() % 16;
    if (kind < 5) {
        count_mistake(random, tree, count, after_count);
    } else if (kind < 10) {
        typing_mistake(random, tree);
    } else if (kind < 15) {
        form_mistake(random, tree);
    }
}

// The value as typed: a blank or another byte before it, or more after it.
std::string value_typed(std::mt19937 &random)
{
    std::string value =
        pick(random, {"E", "A", "e", "a", "0", "", "Z", "\xd6\xd0", "C", "\xff", "\xa3\xc5", "\xa3\xe1", "\xa3\xb0",
                      "\xe7\x94\xb2", "\xef\xbc\xa5"});  // the last two UTF-8: 甲, a full-width E
    switch (random() % 6) {
    case 0:
        return pick(random, {" ", "  ", "\t", ",", "x", "\xa3\xac"}) + value;
    case 1:
        return value + pick(random, {"E", "DE", " ", "\xa3\xac"});
    default:
        return value;
    }
}

// The mistakes students make, one or two at a time, and what they type
// after, while the program waits.
std::string student_input(std::mt19937 &random)
{
    // Now and then six levels, the most the store holds.
    std::string tree = meant_tree(random, random() % 8 == 0 ? 6 : 1 + static_cast<int>(random() % 4));
    int count = nodes_of(tree);
    std::string after_count = "\n";
    tree_mistake(random, tree, count, after_count);
    const std::string value = value_typed(random);
    const std::string line_end = random() % 4 == 0 ? "\r\n" : "\n";  // a file made on Windows
    // Now and then a count the program refuses, in every form a student types.
    const std::string count_typed =
        random() % 16 != 0 ? std::to_string(count)
                           : pick(random, {"\xa3\xb5", "\xa3\xb1\xa3\xb2", "\xce\xe5", "\xc1\xbd", "\xca\xae\xb6\xfe",
                                           "\xa9\x96", "abc", "x", "-", "+", "\xd6\xd0", "64", "99", "2147483647",
                                           "99999999999", "\xef\xbb\xbf\x35", " \xa3\xb3"});
    return count_typed + after_count + tree + line_end + value + line_end +
           pick(random, {"", "0000000\nE\n", "\n\n\n\n\n\n\n\n\n", "00000000000000000\nA\n", "E\n", "e\nA\n\n", " E\n",
                         "0\n", "DE\nC\n"});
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

// The claims of one run, answered or failed in its tree, against the model;
// how many were made, and how many of them were false.
struct ClaimsTally {
    int claims;
    int false_claims;
    std::set<int> findings;  // the findings made at least once
};

void check_run(const std::string &input, const QueryRecord &record, const ModelRun &model, ClaimsTally &tally)
{
    ASSERT_EQ(std::string(&record.tree[1], static_cast<std::size_t>(record.positions_read)), model.tree)
        << testing::PrintToString(input);
    const Diagnosis diagnosis = diagnose(record);
    for (int i = 0; i < diagnosis.count; ++i) {
        ++tally.claims;
        tally.findings.insert(static_cast<int>(diagnosis.claims[i].finding));
        std::string why;
        if (!claim_holds(model, diagnosis.claims[i], why)) {
            ++tally.false_claims;
            ADD_FAILURE() << testing::PrintToString(input) << ": claim "
                          << static_cast<int>(diagnosis.claims[i].finding) << " false: " << why;
        }
    }
}

// How a run's values are asked: once, with --repeat, or once and then again
// at the hold (V), on a line of its own.
enum class Asking { once, repeat, again_at_the_hold };

// The run in memory, its record kept; true when it answered.
bool run_asking(const std::string &input, Asking asking, std::FILE *out, QueryRecord &record)
{
    std::string unread = input;
    ByteSource in{};
    in.fill = fill_from_string;
    in.context = &unread;
    const QueryManner manner{asking == Asking::repeat, false};
    return run_level_query(in, out, {}, &record, manner).status == RunStatus::ok;
}

// At the hold, V and a value's line typed, from a source of its own.
void ask_again_at_the_hold(const std::string &line, std::FILE *out, QueryRecord &record)
{
    std::string unread = line;
    ByteSource in{};
    in.fill = fill_from_string;
    in.context = &unread;
    (void)answer_another_value(in, out, record);
}

// Every claim --explain makes of a run holds for the bytes typed, by a model
// of the reading rules of its own: over 20000 student-style runs, none fails,
// whether the value is the first or one asked again (--repeat, V at the hold).
TEST(ExplanationClaims, EveryClaimHoldsForTheBytesTyped)
{
    std::mt19937 random(20261223);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same runs every time
    int answered = 0;
    int later_values = 0;
    ClaimsTally tally{0, 0, {}};
    const TemporaryFile out;  // what the runs write is not looked at
    for (int run_number = 0; run_number < 20000; ++run_number) {
        const std::string input = student_input(random);
        const auto asking = static_cast<Asking>(run_number % 3);
        QueryRecord record{};
        std::rewind(out.stream());
        const bool ok = run_asking(input, asking, out.stream(), record);
        ModelRun model = model_read(input, asking == Asking::repeat);
        if (ok && asking == Asking::again_at_the_hold) {
            const std::string again = pick(random, {"E\n", "e\n", " E\n", "0\n", "\xd6\xd0\n", "DE\n"});
            ask_again_at_the_hold(again, out.stream(), record);
            model_ask_again(model, again);
        }
        later_values += model.value_number > 1 ? 1 : 0;
        ASSERT_EQ(ok, model.answered) << testing::PrintToString(input);
        ASSERT_EQ(record.count_read, model.count_read) << testing::PrintToString(input);
        answered += ok ? 1 : 0;
        if (model.count_read || count_refused(record)) {
            check_run(input, record, model, tally);
        }
    }
    std::printf("20000 runs, %d answered, %d of a value asked again, %d claims checked, %d false\n", answered,
                later_values, tally.claims, tally.false_claims);
    EXPECT_EQ(tally.false_claims, 0);
    EXPECT_GT(later_values, 6000);
    EXPECT_GT(tally.claims, 10000);
    // The runs make every mistake the explanation tells.
    EXPECT_EQ(static_cast<int>(tally.findings.size()), findings_known());
}

}  // namespace
