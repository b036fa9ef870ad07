#include "practice/practice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "texts/texts.h"
#include "views/tree_drawing.h"
#include "views/typed_bytes.h"

namespace {

constexpr int MIN_LEVELS = 2;
constexpr int MAX_LEVELS = 4;  // the drawing of four levels is narrow enough to read
constexpr int MIN_NODES = 3;
constexpr int MAX_NODES = 10;
constexpr int LETTERS = 26;

std::uint64_t next_random(PracticeRandom &random)
{
    std::uint64_t z = random.state += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

// A random empty position whose parent holds a node, within the levels. A
// tree short of full always has one; a full one gets its root back.
int free_child(PracticeRandom &random, const SeqTree &tree)
{
    int candidates[SEQTREE_CAPACITY] = {1};
    int count = 0;
    for (int p = 2; p <= seqtree_stored_size(tree); ++p) {
        if (!seqtree_holds_node(tree, p) && seqtree_holds_node(tree, p / 2)) {
            candidates[count++] = p;
        }
    }
    return candidates[random_below(random, static_cast<std::uint32_t>(std::max(count, 1)))];
}

// The shape: a path from the root to the last level, so that every level
// is there, then nodes under random nodes until there are enough; each
// marked, for now, by a letter the values then replace.
void grow_shape(PracticeRandom &random, Exercise &exercise)
{
    seqtree_set_empty(exercise.tree, exercise.levels);
    int p = 1;
    exercise.tree[p] = 'X';
    for (int level = 2; level <= exercise.levels; ++level) {
        p = 2 * p + static_cast<int>(random_below(random, 2));
        exercise.tree[p] = 'X';
    }
    for (int added = exercise.levels; added < exercise.nodes; ++added) {
        exercise.tree[free_child(random, exercise.tree)] = 'X';
    }
}

// Distinct capital letters in level order, drawn without repeats.
void give_values(PracticeRandom &random, Exercise &exercise)
{
    char letters[LETTERS];
    for (int i = 0; i < LETTERS; ++i) {
        letters[i] = static_cast<char>('A' + i);
    }
    int drawn = 0;
    for (int p = 1; p <= seqtree_stored_size(exercise.tree); ++p) {
        if (seqtree_holds_node(exercise.tree, p)) {
            const int pick =
                drawn + static_cast<int>(random_below(random, static_cast<std::uint32_t>(LETTERS - drawn)));
            std::swap(letters[drawn], letters[pick]);
            exercise.tree[p] = letters[drawn++];
        }
    }
}

// The n-th node in level order, counted from 0.
int nth_node(const SeqTree &tree, int n)
{
    for (int p = 1; p <= seqtree_stored_size(tree); ++p) {
        if (seqtree_holds_node(tree, p) && n-- == 0) {
            return p;
        }
    }
    return 1;
}

// The node the question names, as --draw-tree shows it.
StandIn asked_node(const Exercise &exercise)
{
    return stand_in_of(exercise.tree[exercise.asked]);
}

void explain_level(Output &out, const Exercise &exercise)
{
    const int p = exercise.asked;
    const int level = seqtree_level_of_position(p);
    (void)write_format(out, PRACTICE_LEVEL_FORMAT, asked_node(exercise).text, p, seqtree_level_first(level), p,
                       seqtree_level_last(level), level);
}

void explain_position(Output &out, const Exercise &exercise)
{
    const int p = exercise.asked;
    const int level = seqtree_level_of_position(p);
    (void)write_format(out, PRACTICE_POSITION_FORMAT, asked_node(exercise).text, p, level,
                       p - seqtree_level_first(level) + 1);
}

}  // namespace

// A kind of question: the draws choose a row, so a new kind is a row here
// (at the end, to keep every seed's set), its texts and its tests.
struct Question {
    const char *name;        // as tests/practice_model.py names the kind
    const char *score_name;  // what the score calls it; rows may share one
    bool below_root;         // asked only of a node other than the root
    int (*answer)(int asked);
    void (*ask)(Output &out, const Exercise &exercise);
    void (*explain)(Output &out, const Exercise &exercise);  // why the answer is what it is
};

namespace {

constexpr Question QUESTIONS[] = {
    {"level", KIND_LEVEL, false, [](int p) { return seqtree_level_of_position(p); },
     [](Output &out, const Exercise &e) { (void)write_format(out, PRACTICE_ASK_LEVEL_FORMAT, asked_node(e).text); },
     explain_level},
    {"position", KIND_POSITION, false, [](int p) { return p; },
     [](Output &out, const Exercise &e) { (void)write_format(out, PRACTICE_ASK_POSITION_FORMAT, asked_node(e).text); },
     explain_position},
    {"parent", KIND_PARENT, true, [](int p) { return p / 2; },
     [](Output &out, const Exercise &e) { (void)write_format(out, PRACTICE_ASK_PARENT_FORMAT, e.asked); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_PARENT_FORMAT, e.asked, e.asked / 2, e.asked);
     }},
    {"left_child", KIND_CHILD, false, [](int p) { return 2 * p; },
     [](Output &out, const Exercise &e) { (void)write_format(out, PRACTICE_ASK_LEFT_FORMAT, e.asked); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_LEFT_CHILD_FORMAT, e.asked, 2 * e.asked, e.asked);
     }},
    {"right_child", KIND_CHILD, false, [](int p) { return 2 * p + 1; },
     [](Output &out, const Exercise &e) { (void)write_format(out, PRACTICE_ASK_RIGHT_FORMAT, e.asked); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_RIGHT_CHILD_FORMAT, e.asked, 2 * e.asked + 1, e.asked);
     }},
};

constexpr int QUESTION_KINDS = static_cast<int>(sizeof QUESTIONS / sizeof QUESTIONS[0]);

// The question: its kind, then the node it is about, in level order.
void choose_question(PracticeRandom &random, Exercise &exercise)
{
    exercise.question = &QUESTIONS[random_below(random, QUESTION_KINDS)];
    const int first = exercise.question->below_root ? 1 : 0;
    const auto choices = static_cast<std::uint32_t>(exercise.nodes - first);
    exercise.asked = nth_node(exercise.tree, first + static_cast<int>(random_below(random, choices)));
}

// The answers right and wrong; the wrong ones by the tree and by the
// question's row.
struct Score {
    int right;
    int asked;
    int wrong_trees;
    int wrong[QUESTION_KINDS];
};

void count_answer(Score &score, int &wrong, bool right)
{
    ++score.asked;
    score.right += right ? 1 : 0;
    wrong += right ? 0 : 1;
}

// The wrong answers under row's score name, all told at the first row that
// has the name and none at the others.
int wrong_under_name(const Score &score, int row)
{
    const char *name = QUESTIONS[row].score_name;
    for (int earlier = 0; earlier < row; ++earlier) {
        if (QUESTIONS[earlier].score_name == name) {
            return 0;
        }
    }
    int wrong = 0;
    for (int later = row; later < QUESTION_KINDS; ++later) {
        wrong += QUESTIONS[later].score_name == name ? score.wrong[later] : 0;
    }
    return wrong;
}

// One typed line, its line end dropped: as much as fits is kept, the rest
// counted. ended: nothing at all came, the input was over.
struct TypedLine {
    char bytes[64];
    std::size_t size;  // every byte of the line, kept or not
    bool ended;
    bool failed;
};

TypedLine read_line(ByteSource &in)
{
    TypedLine line{};
    int c = read_byte(in);
    line.ended = c == EOF;
    for (; c != EOF && c != '\n'; c = read_byte(in)) {
        if (line.size < sizeof line.bytes) {
            line.bytes[line.size] = static_cast<char>(c);
        }
        ++line.size;
    }
    line.failed = c == EOF && in.failure != 0;
    return line;
}

std::size_t kept(const TypedLine &line)
{
    return std::min(line.size, sizeof line.bytes);
}

bool has_separator(const char *typed, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (is_separator(typed[i]) || (i + 1 < size && is_wide_separator(typed + i))) {
            return true;
        }
    }
    return false;
}

// The stored positions as text, and the same without the empty ones.
struct TreeText {
    char whole[SEQTREE_CAPACITY];
    std::size_t size;
    char nodes[SEQTREE_CAPACITY];
    std::size_t node_count;
};

TreeText text_of(const SeqTree &tree)
{
    TreeText text{};
    for (int p = 1; p <= seqtree_stored_size(tree); ++p) {
        text.whole[text.size++] = tree[p];
        if (seqtree_holds_node(tree, p)) {
            text.nodes[text.node_count++] = tree[p];
        }
    }
    return text;
}

bool same(const char *a, std::size_t a_size, const char *b, std::size_t b_size)
{
    return a_size == b_size && std::memcmp(a, b, a_size) == 0;
}

bool only_zeros_after(const TreeText &text, std::size_t start)
{
    return std::all_of(text.whole + start, text.whole + text.size, [](char c) { return c == EMPTY_MARK; });
}

bool same_characters(const TreeText &text, const char *typed, std::size_t size)
{
    if (size != text.size) {
        return false;
    }
    char sorted_typed[SEQTREE_CAPACITY];
    char sorted_tree[SEQTREE_CAPACITY];
    std::copy(typed, typed + size, sorted_typed);
    std::copy(text.whole, text.whole + size, sorted_tree);
    std::sort(sorted_typed, sorted_typed + size);
    std::sort(sorted_tree, sorted_tree + size);
    return std::memcmp(sorted_typed, sorted_tree, size) == 0;
}

bool same_but_case(const TreeText &text, const char *typed, std::size_t size)
{
    if (size != text.size) {
        return false;
    }
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < size; ++i) {
        if (lower(typed[i]) != lower(text.whole[i])) {
            return false;
        }
    }
    return true;
}

Slip slip_of(const TreeText &text, const char *typed, std::size_t size)
{
    if (has_separator(typed, size)) {
        return Slip::separator;
    }
    if (size < text.size && std::memcmp(typed, text.whole, size) == 0 && only_zeros_after(text, size)) {
        return Slip::trailing_zeros;
    }
    if (text.node_count < text.size && same(typed, size, text.nodes, text.node_count)) {
        return Slip::nodes_only;
    }
    if (same_characters(text, typed, size)) {
        return Slip::order;
    }
    return same_but_case(text, typed, size) ? Slip::letter_case : Slip::none;
}

// Where a student's line and the tree's first differ, from 1.
int first_difference(const TreeText &text, const char *typed, std::size_t size)
{
    const std::size_t common = std::min(size, text.size);
    const auto at = static_cast<std::size_t>(std::mismatch(typed, typed + common, text.whole).first - typed);
    return at < common || size != text.size ? static_cast<int>(at) + 1 : 0;
}

const char *slip_text(Slip slip)
{
    switch (slip) {
    case Slip::separator:
        return PRACTICE_SLIP_SEPARATOR;
    case Slip::trailing_zeros:
        return PRACTICE_SLIP_TRAILING_ZEROS;
    case Slip::nodes_only:
        return PRACTICE_SLIP_NODES_ONLY;
    case Slip::order:
        return PRACTICE_SLIP_ORDER;
    case Slip::letter_case:
        return PRACTICE_SLIP_CASE;
    case Slip::none:
        break;
    }
    return "";
}

// Why a position holds what it holds: the root, or a child of its parent.
void write_why(Output &out, const SeqTree &tree, int p)
{
    if (p == 1) {
        (void)write_format(out, PRACTICE_WHY_ROOT_FORMAT, stand_in_of(tree[1]).text);
        return;
    }
    const int parent = p / 2;
    const bool left = p % 2 == 0;
    (void)write_format(out, left ? PRACTICE_WHY_LEFT_FORMAT : PRACTICE_WHY_RIGHT_FORMAT, p, parent, parent);
    const char *child = left ? CHILD_LEFT : CHILD_RIGHT;
    if (!seqtree_holds_node(tree, parent)) {
        (void)write_format(out, PRACTICE_WHY_EMPTY_PARENT_FORMAT, parent);
    } else if (!seqtree_holds_node(tree, p)) {
        (void)write_format(out, PRACTICE_WHY_NO_CHILD_FORMAT, stand_in_of(tree[parent]).text, child);
    } else {
        (void)write_format(out, PRACTICE_WHY_NODE_FORMAT, stand_in_of(tree[parent]).text, child,
                           stand_in_of(tree[p]).text);
    }
}

void write_tree_verdict(Output &out, const Exercise &exercise, const TypedLine &line, const TreeVerdict &verdict)
{
    const TreeText text = text_of(exercise.tree);
    const int p = verdict.first_wrong;
    if (p > static_cast<int>(text.size)) {
        (void)write_format(out, PRACTICE_FIRST_SURPLUS_FORMAT, exercise.levels, static_cast<int>(text.size),
                           static_cast<int>(line.size));
    } else if (p > static_cast<int>(kept(line))) {
        (void)write_format(out, PRACTICE_FIRST_MISSING_FORMAT, p, stand_in_of(exercise.tree[p]).text);
        write_why(out, exercise.tree, p);
    } else {
        (void)write_format(out, PRACTICE_FIRST_WRONG_FORMAT, p, stand_in_of(exercise.tree[p]).text,
                           stand_in_of(line.bytes[p - 1]).text);
        write_why(out, exercise.tree, p);
    }
    write_string(out, slip_text(verdict.slip));
    char answer[SEQTREE_CAPACITY + 1] = {};
    std::copy(text.whole, text.whole + text.size, answer);
    (void)write_format(out, PRACTICE_ANSWER_FORMAT, answer);
}

// A number typed alone on its line, blanks around it allowed; -1 for
// anything else.
int number_in(const TypedLine &line)
{
    std::size_t i = 0;
    const std::size_t size = kept(line);
    while (i < size && line.bytes[i] == ' ') {
        ++i;
    }
    int value = 0;
    const std::size_t digits_start = i;
    for (; i < size && line.bytes[i] >= '0' && line.bytes[i] <= '9' && value < 1000; ++i) {
        value = value * 10 + (line.bytes[i] - '0');
    }
    const bool digits = i > digits_start;
    while (i < size && line.bytes[i] == ' ') {
        ++i;
    }
    return digits && i == line.size ? value : -1;
}

// The round as it goes: the source, the output, the score.
struct Round {
    ByteSource &in;
    Output out;
    Score score;
    RunStatus status;
};

// Waits for the answer to what was just asked; false when the round is
// over: Enter alone, the end of input, a failed read, which status then
// tells, or a question lost on its way out, which the output remembers.
bool read_answer(Round &round, TypedLine &line)
{
    if (!show_output(round.out)) {
        return false;  // nobody sees the question, so nobody answers it
    }
    line = read_line(round.in);
    end_typed_line(round.out);
    if (!input_is_terminal(round.in)) {
        write_text(round.out, "\n", 1);  // nothing typed shows there: a line end stands for the Enter
    }
    if (line.failed) {
        round.status = RunStatus::read_failed;
    }
    return !line.failed && !line.ended && line.size > 0;
}

bool practise_tree(Round &round, const Exercise &exercise)
{
    TypedLine line{};
    write_string(round.out, PRACTICE_ASK_TREE);
    if (!read_answer(round, line)) {
        return false;
    }
    const TreeVerdict verdict = judge_tree(exercise.tree, line.bytes, kept(line));
    if (verdict.first_wrong == 0) {
        write_string(round.out, PRACTICE_CORRECT);
    } else {
        write_tree_verdict(round.out, exercise, line, verdict);
    }
    count_answer(round.score, round.score.wrong_trees, verdict.first_wrong == 0);
    return true;
}

bool practise_question(Round &round, const Exercise &exercise)
{
    TypedLine line{};
    const Question &question = *exercise.question;
    question.ask(round.out, exercise);
    if (!read_answer(round, line)) {
        return false;
    }
    const bool right = number_in(line) == question.answer(exercise.asked);
    if (right) {
        write_string(round.out, PRACTICE_CORRECT);
    } else {
        question.explain(round.out, exercise);
    }
    count_answer(round.score, round.score.wrong[&question - QUESTIONS], right);
    return true;
}

// What went wrong, by kind: the trees first, then the questions' names in
// the table's order.
void write_wrong_kinds(Output &out, const Score &score)
{
    write_string(out, PRACTICE_WRONG_KINDS);
    const char *separator = "";
    const auto write_kind = [&](const char *name, int wrong) {
        if (wrong > 0) {
            write_string(out, separator);
            (void)write_format(out, PRACTICE_WRONG_KIND_FORMAT, name, wrong);
            separator = PRACTICE_KIND_SEPARATOR;
        }
    };
    write_kind(KIND_TREE, score.wrong_trees);
    for (int row = 0; row < QUESTION_KINDS; ++row) {
        write_kind(QUESTIONS[row].score_name, wrong_under_name(score, row));
    }
    write_string(out, PRACTICE_KINDS_END);
}

void write_score(Output &out, const Score &score, std::uint32_t seed)
{
    if (score.asked == 0) {
        write_string(out, PRACTICE_NONE_DONE);
    } else {
        (void)write_format(out, PRACTICE_SCORE_FORMAT, score.right, score.asked);
    }
    if (score.asked > 0 && score.right == score.asked) {
        write_string(out, PRACTICE_ALL_RIGHT);
    } else if (score.asked > 0) {
        write_wrong_kinds(out, score);
    }
    (void)write_format(out, PRACTICE_SEED_FORMAT, static_cast<unsigned>(seed));
}

}  // namespace

std::uint32_t random_below(PracticeRandom &random, std::uint32_t bound)
{
    return static_cast<std::uint32_t>((next_random(random) >> 32U) % bound);
}

Exercise make_exercise(PracticeRandom &random)
{
    Exercise exercise{};
    exercise.levels = MIN_LEVELS + static_cast<int>(random_below(random, MAX_LEVELS - MIN_LEVELS + 1));
    const int least = std::max(MIN_NODES, exercise.levels);
    const int most = std::min(MAX_NODES, (1 << exercise.levels) - 1);
    exercise.nodes = least + static_cast<int>(random_below(random, static_cast<std::uint32_t>(most - least + 1)));
    grow_shape(random, exercise);
    give_values(random, exercise);
    choose_question(random, exercise);
    return exercise;
}

const char *question_name(const Exercise &exercise)
{
    return exercise.question->name;
}

int question_answer(const Exercise &exercise)
{
    return exercise.question->answer(exercise.asked);
}

TreeVerdict judge_tree(const SeqTree &tree, const char *typed, std::size_t size)
{
    const TreeText text = text_of(tree);
    const int wrong = first_difference(text, typed, size);
    return {wrong, wrong == 0 ? Slip::none : slip_of(text, typed, size)};
}

RunResult run_practice(ByteSource &in, std::FILE *out, std::uint32_t seed)
{
    Round round{in, output_to(out), {}, RunStatus::ok};
    PracticeRandom random{seed};
    begin_line(round.out);  // a round asked for at the double-click hold starts below its line
    (void)write_format(round.out, PRACTICE_INTRODUCTION_FORMAT, PRACTICE_EXERCISES);
    for (int n = 1; n <= PRACTICE_EXERCISES; ++n) {
        const Exercise exercise = make_exercise(random);
        (void)write_format(round.out, PRACTICE_TREE_FORMAT, n, exercise.levels, exercise.nodes);
        draw_tree_picture(round.out, exercise.tree);
        if (!practise_tree(round, exercise) || !practise_question(round, exercise)) {
            break;
        }
    }
    if (round.status != RunStatus::ok) {
        return {round.status, in.failure};
    }
    write_score(round.out, round.score, seed);
    return finish_output(round.out) ? RunResult{} : RunResult{RunStatus::write_failed, errno};
}
