/*
 * Holds the table of question kinds and chooses, words, judges and explains the one question of an
 * exercise. choose_question draws a row and records what it is asked of; the row's functions then
 * work out the answer, the wording and the explanation from the exercise alone. Typed bytes are
 * trimmed, narrowed and freed of the words around a number until one int is left, -1 when
 * unreadable. That int is compared with the right answer, then with what known wrong rules give.
 * The question must be chosen, and an array question's array drawn, before an answer is judged.
 */
#include "practice/questions.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "bytes.h"
#include "gbk.h"
#include "texts/texts.h"
#include "wording/typed_bytes.h"

namespace {

// Walks the level's positions, so empty ones are left out. The count is the bound of
// choose_question's draw, and nth_node_on walks in the same order, so a number below it finds a
// node.
int nodes_on(const SeqTree &tree, int level)
{
    int nodes = 0;
    for (int p = seqtree_level_first(level); p <= seqtree_level_last(level); ++p) {
        nodes += seqtree_holds_node(tree, p) ? 1 : 0;
    }
    return nodes;
}

// The n-th node of a level from the left, counted from 0.
int nth_node_on(const SeqTree &tree, int level, int n)
{
    for (int p = seqtree_level_first(level); p <= seqtree_level_last(level); ++p) {
        // The countdown moves only at a position that holds a node, since && stops first at an
        // empty one. With nodes at 4, 6 and 7 and n = 1, position 4 lowers n to 0, 5 is passed
        // over and 6 is returned.
        if (seqtree_holds_node(tree, p) && n-- == 0) {
            return p;
        }
    }
    // Reached when the level has no n-th node; the root's position stands in.
    return 1;
}

// The node the question names, as --draw-tree shows it.
StandIn asked_node(const Exercise &exercise)
{
    // Meant for questions whose asked is a position: for a level's question the same number would
    // pick an unrelated node.
    return stand_in_of(exercise.tree[exercise.asked]);
}

// The byte at a position, or -1 beyond the stored levels.
int node_at(const Exercise &exercise, int p)
{
    // A wrong rule may look one position past the asked one, so the range is tested before the
    // tree is read. The -1 matches nothing typed, as only answers of 0 or more are compared.
    return p >= 1 && p <= seqtree_stored_size(exercise.tree) ? exercise.tree[p] : -1;
}

// Both the level row's answer and a step of the explanations, so the two cannot disagree. Position
// 6 lies between 4 and 7, which is level 3.
int asked_level(const Exercise &exercise)
{
    return seqtree_level_of_position(exercise.asked);
}

// Shows the position between its level's two ends: for position 5 the numbers after the node are
// 5, 4, 5, 7 and the level 3.
void explain_level(Output &out, const Exercise &exercise)
{
    const int p = exercise.asked;
    const int level = asked_level(exercise);
    (void)write_format(out, PRACTICE_LEVEL_FORMAT, asked_node(exercise).text, p, seqtree_level_first(level), p,
                       seqtree_level_last(level), level);
}

// The last value is the node's place on its level counted from 1: position 6 on level 3 is 6 - 4 +
// 1 = 3, the third from the left.
void explain_position(Output &out, const Exercise &exercise)
{
    const int p = exercise.asked;
    const int level = asked_level(exercise);
    (void)write_format(out, PRACTICE_POSITION_FORMAT, asked_node(exercise).text, p, level,
                       p - seqtree_level_first(level) + 1);
}

void explain_node(Output &out, const Exercise &exercise)
{
    const int p = exercise.asked;
    const int level = asked_level(exercise);
    (void)write_format(out, PRACTICE_NODE_AT_FORMAT, p, level, p - seqtree_level_first(level) + 1,
                       asked_node(exercise).text);
}

// For k = 3 the values are 3, 3, 4, 3, 7, 4: both ends of the level, then the first again as the
// answer.
void explain_level_first(Output &out, const Exercise &exercise)
{
    const int k = exercise.asked;
    (void)write_format(out, PRACTICE_LEVEL_FIRST_FORMAT, k, k, seqtree_level_first(k), k, seqtree_level_last(k),
                       seqtree_level_first(k));
}

// The same values as for the first position, but closing with the level's last: 3, 3, 4, 3, 7, 7
// for k = 3.
void explain_level_last(Output &out, const Exercise &exercise)
{
    const int k = exercise.asked;
    (void)write_format(out, PRACTICE_LEVEL_LAST_FORMAT, k, k, seqtree_level_first(k), k, seqtree_level_last(k),
                       seqtree_level_last(k));
}

void explain_valid(Output &out, const Exercise &exercise)
{
    const int p = exercise.asked;
    // 0 means that every node in the array has its parent. Otherwise p counts from 1 and the array
    // from 0: for p = 5 the node is array[4] and its empty parent position is 2.
    if (p == 0) {
        write_string(out, PRACTICE_VALID_YES);
    } else {
        (void)write_format(out, PRACTICE_VALID_NO_FORMAT, p, stand_in_of(exercise.array[p - 1]).text, p / 2);
    }
}

// A null name marks an unused slot. Slots a row leaves out altogether are zeroed to the same
// state, so a search must test the name before it calls answer.
constexpr KnownMistake NONE{};

}  // namespace

// The order of rows matters: a draw picks a row by its index, so moving one changes the set a seed
// gives, and the score counts a row by its index + 1. Within a row the mistakes are tried from the
// first, and the first that gives the typed answer names the verdict.
const Question QUESTIONS[] = {
    {"level",
     AnswerWords::level,
     KIND_LEVEL,
     Asked::node_below_root,
     AnswerKind::number,
     asked_level,
     [](const Exercise &e) { return filled(PRACTICE_ASK_LEVEL_FORMAT, asked_node(e).text); },
     explain_level,
     {{"root_level_zero", [](const Exercise &e) { return asked_level(e) - 1; }, PRACTICE_MISTAKE_ROOT_LEVEL_ZERO},
      NONE}},
    {"position",
     AnswerWords::position,
     KIND_POSITION,
     Asked::node,
     AnswerKind::position,
     [](const Exercise &e) { return e.asked; },
     [](const Exercise &e) { return filled(PRACTICE_ASK_POSITION_FORMAT, asked_node(e).text); },
     explain_position,
     {{"zero_based_position", [](const Exercise &e) { return e.asked - 1; }, PRACTICE_MISTAKE_ZERO_BASED_POSITION},
      NONE}},
    {"parent",
     AnswerWords::position,
     KIND_PARENT,
     Asked::node_below_root,
     AnswerKind::position,
     [](const Exercise &e) { return e.asked / 2; },
     [](const Exercise &e) { return filled(PRACTICE_ASK_PARENT_FORMAT, e.asked); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_PARENT_FORMAT, e.asked, e.asked / 2, e.asked);
     },
     {{"zero_based_parent", [](const Exercise &e) { return (e.asked - 1) / 2; }, PRACTICE_MISTAKE_ZERO_BASED_PARENT},
      NONE}},
    {"left_child",
     AnswerWords::position,
     KIND_CHILD,
     Asked::node,
     AnswerKind::position,
     [](const Exercise &e) { return 2 * e.asked; },
     [](const Exercise &e) { return filled(PRACTICE_ASK_LEFT_FORMAT, e.asked); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_LEFT_CHILD_FORMAT, e.asked, 2 * e.asked, e.asked);
     },
     {{"zero_based_left", [](const Exercise &e) { return 2 * e.asked + 1; }, PRACTICE_MISTAKE_ZERO_BASED_LEFT}, NONE}},
    {"right_child",
     AnswerWords::position,
     KIND_CHILD,
     Asked::node,
     AnswerKind::position,
     [](const Exercise &e) { return 2 * e.asked + 1; },
     [](const Exercise &e) { return filled(PRACTICE_ASK_RIGHT_FORMAT, e.asked); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_RIGHT_CHILD_FORMAT, e.asked, 2 * e.asked + 1, e.asked);
     },
     {{"zero_based_right", [](const Exercise &e) { return 2 * e.asked + 2; }, PRACTICE_MISTAKE_ZERO_BASED_RIGHT},
      {"left_for_right", [](const Exercise &e) { return 2 * e.asked; }, PRACTICE_MISTAKE_LEFT_FOR_RIGHT}}},
    {"node",
     AnswerWords::none,
     KIND_NODE,
     Asked::node,
     AnswerKind::node,
     [](const Exercise &e) { return node_at(e, e.asked); },
     [](const Exercise &e) { return filled(PRACTICE_ASK_NODE_FORMAT, e.asked); },
     explain_node,
     {{"zero_based_node", [](const Exercise &e) { return node_at(e, e.asked + 1); }, PRACTICE_MISTAKE_ZERO_BASED_NODE},
      NONE}},
    {"level_first",
     AnswerWords::position,
     KIND_LEVEL_POSITIONS,
     Asked::level,
     AnswerKind::number,
     [](const Exercise &e) { return seqtree_level_first(e.asked); },
     [](const Exercise &e) { return filled(PRACTICE_ASK_LEVEL_FIRST_FORMAT, e.asked); },
     explain_level_first,
     {{"last_for_first", [](const Exercise &e) { return seqtree_level_last(e.asked); },
       PRACTICE_MISTAKE_LAST_FOR_FIRST},
      {"root_level_zero", [](const Exercise &e) { return seqtree_level_first(e.asked + 1); },
       PRACTICE_MISTAKE_ROOT_LEVEL_ZERO}}},
    {"level_last",
     AnswerWords::position,
     KIND_LEVEL_POSITIONS,
     Asked::level,
     AnswerKind::number,
     [](const Exercise &e) { return seqtree_level_last(e.asked); },
     [](const Exercise &e) { return filled(PRACTICE_ASK_LEVEL_LAST_FORMAT, e.asked); },
     explain_level_last,
     {{"first_for_last", [](const Exercise &e) { return seqtree_level_first(e.asked); },
       PRACTICE_MISTAKE_FIRST_FOR_LAST},
      {"next_level_first", [](const Exercise &e) { return seqtree_level_first(e.asked + 1); },
       PRACTICE_MISTAKE_NEXT_LEVEL_FIRST},
      {"root_level_zero", [](const Exercise &e) { return seqtree_level_last(e.asked + 1); },
       PRACTICE_MISTAKE_ROOT_LEVEL_ZERO}}},
    {"positions",
     AnswerWords::count,
     KIND_POSITIONS,
     Asked::level,
     AnswerKind::number,
     [](const Exercise &e) { return seqtree_level_last(e.asked); },
     [](const Exercise &e) { return filled(PRACTICE_ASK_POSITIONS_FORMAT, e.asked); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_POSITIONS_FORMAT, e.asked, e.asked, seqtree_level_last(e.asked));
     },
     {{"power_of_two", [](const Exercise &e) { return seqtree_level_first(e.asked + 1); },
       PRACTICE_MISTAKE_POWER_OF_TWO},
      {"last_level_only", [](const Exercise &e) { return seqtree_level_first(e.asked); },
       PRACTICE_MISTAKE_LAST_LEVEL_ONLY}}},
    {"index",
     AnswerWords::index,
     KIND_INDEX,
     Asked::node,
     AnswerKind::number,
     [](const Exercise &e) { return e.asked - 1; },
     [](const Exercise &e) { return filled(PRACTICE_ASK_INDEX_FORMAT, asked_node(e).text); },
     [](Output &out, const Exercise &e) {
         (void)write_format(out, PRACTICE_INDEX_FORMAT, asked_node(e).text, e.asked, e.asked - 1);
     },
     {{"position_for_index", [](const Exercise &e) { return e.asked; }, PRACTICE_MISTAKE_POSITION_FOR_INDEX}, NONE}},
    {"valid",
     AnswerWords::none,
     KIND_VALID,
     Asked::array,
     AnswerKind::node,
     [](const Exercise &e) { return static_cast<int>(e.asked == 0 ? EMPTY_MARK : e.array[e.asked - 1]); },
     [](const Exercise &e) { return filled(PRACTICE_ASK_VALID_FORMAT, e.array); },
     explain_valid,
     {NONE, NONE}},
};

// Counted here because the header declares the table without its size.
const int QUESTION_KINDS = static_cast<int>(std::size(QUESTIONS));

// NOLINTNEXTLINE(cert-dcl50-cpp): declared so in questions.h
FilledText filled(const char *format, ...)
{
    // The template in questions.h checks the values against the format's conversions, then hands
    // both to this function.
    FilledText text{};
    std::va_list values;
    va_start(values, format);
    (void)format_list(text.bytes, sizeof text.bytes, format, values);
    // Every va_start needs its va_end in the same function, so the list is closed before the
    // return.
    va_end(values);
    return text;
}
// The score counts row r in wrong[r + 1] of an array of QUESTION_KINDS_AT_MOST + 1, so one row too
// many would be counted past its end.
static_assert(std::size(QUESTIONS) <= QUESTION_KINDS_AT_MOST, "the score has no room for another kind");

namespace {

// A typed answer with the blanks around it dropped.
struct Typed {
    // Points into the caller's buffer and has no closing NUL: it lasts as long as that buffer, and
    // size alone bounds it.
    const char *bytes;
    std::size_t size;
};

Typed trimmed(const char *typed, std::size_t size)
{
    // The end goes first, so a line of blanks is already empty when the second loop starts.
    // Cutting single bytes cannot split a GBK character, whose second byte is never a blank.
    while (size > 0 && typed[size - 1] == ' ') {
        --size;
    }
    while (size > 0 && typed[0] == ' ') {
        ++typed;
        --size;
    }
    return {typed, size};
}

// The number typed, or -1 for anything but digits.
int number_of(Typed typed)
{
    int value = 0;
    for (std::size_t i = 0; i < typed.size; ++i) {
        // The limit is tested before the multiplication, so value stays below 10000 and cannot
        // overflow: in 12345 the 5 meets 1234 and gives -1.
        if (typed.bytes[i] < '0' || typed.bytes[i] > '9' || value >= 1000) {
            return -1;
        }
        value = value * 10 + (typed.bytes[i] - '0');
    }
    // Nothing typed is no number rather than 0, which is also how inside reports a frame that does
    // not match.
    return typed.size > 0 ? value : -1;
}

// A typed answer with GBK's full-width digits made ASCII; every other
// two-byte character kept whole, so that no second byte is taken for a first.
struct Narrowed {
    char bytes[64];
    std::size_t size;
};

Narrowed narrowed(Typed typed)
{
    Narrowed narrow{};
    // The + 1 keeps room for two bytes, the most that one step writes.
    for (std::size_t i = 0; i < typed.size && narrow.size + 1 < sizeof narrow.bytes; ++i) {
        const GbkPair pair = gbk_pair_at(&typed.bytes[i], typed.size - i);
        // Two typed bytes become one here, so i moves once more to pass the second.
        if (pair.kind == GbkPairKind::wide_digit) {
            narrow.bytes[narrow.size++] = pair.half_width;
            ++i;
        } else if (pair.kind != GbkPairKind::none) {
            narrow.bytes[narrow.size++] = typed.bytes[i++];
            narrow.bytes[narrow.size++] = typed.bytes[i];
        } else {
            narrow.bytes[narrow.size++] = typed.bytes[i];
        }
    }
    return narrow;
}

// The words around a number that one kind of words allows.
struct NumberFrame {
    AnswerWords words;
    const char *before;
    const char *after;
};

// A bare number needs no row, as number_in falls back on it. Of a[2] the index row leaves 2.
constexpr NumberFrame FRAMES[] = {
    {AnswerWords::level, ANSWER_LEVEL_BEFORE, ANSWER_LEVEL_AFTER},
    {AnswerWords::level, "", ANSWER_LEVEL_AFTER},
    {AnswerWords::level, ANSWER_LEVEL_BEFORE, ""},
    {AnswerWords::position, ANSWER_POSITION_BEFORE, ""},
    {AnswerWords::position, "", ANSWER_POSITION_AFTER},
    {AnswerWords::count, "", ANSWER_COUNT_AFTER},
    {AnswerWords::count, "", ANSWER_POSITIONS_AFTER},
    {AnswerWords::index, "a[", "]"},
    {AnswerWords::index, ANSWER_INDEX_BEFORE, ""},
};

// What is left of typed between the frame's words, blanks dropped; no bytes
// when the words are not there.
Typed inside(Typed typed, const NumberFrame &frame)
{
    const std::size_t before = text_length(frame.before);
    const std::size_t after = text_length(frame.after);
    // The size is tested first, so that both comparisons stay within the typed bytes and at least
    // one byte is left between the words: a[] has 3 bytes, no more than its frame, and is refused.
    if (typed.size <= before + after || !same_bytes(typed.bytes, frame.before, before) ||
        !same_bytes(typed.bytes + typed.size - after, frame.after, after)) {
        return {typed.bytes, 0};
    }
    return trimmed(typed.bytes + before, typed.size - before - after);
}

// The number typed, bare or in the question's words, in half-width or
// full-width digits; -1 when there is none.
int number_in(Typed typed, AnswerWords words)
{
    // plain points into narrow, so narrow has to live until the number is read.
    const Narrowed narrow = narrowed(typed);
    const Typed plain{narrow.bytes, narrow.size};
    // A frame counts only if a number is left inside it; otherwise the next one for the same words
    // is tried.
    const auto *const framed = std::find_if(std::begin(FRAMES), std::end(FRAMES), [&](const NumberFrame &frame) {
        return frame.words == words && number_of(inside(plain, frame)) >= 0;
    });
    return framed == std::end(FRAMES) ? number_of(plain) : number_of(inside(plain, *framed));
}

// What was typed as the question's kind of answer reads it: a number, or
// one byte for a node; -1 when it is neither.
int typed_answer(const Question &question, Typed typed)
{
    if (question.answer_kind == AnswerKind::node) {
        const Narrowed narrow = narrowed(typed);
        // Read as unsigned, so that a byte above 127 is not negative and taken for unreadable.
        return narrow.size == 1 ? static_cast<unsigned char>(narrow.bytes[0]) : -1;
    }
    return number_in(typed, question.words);
}

// Brings an answer to the unsigned form that typed_answer gives a node. Values from 0 to 255 come
// out as they went in, and a negative one stays negative, so it equals nothing readable.
int byte_value(int answer)
{
    return answer < 0 ? answer : static_cast<unsigned char>(static_cast<char>(answer));
}

// A mistake that is the same for every kind of question of its answer's
// kind: the node typed for its position, or the position for its node.
struct Confusion {
    const char *name;  // cppcheck-suppress unusedStructMember ; read through find_if's result
    // Takes the typed bytes and not a number, since a letter typed for a position has no number to
    // compare.
    bool (*followed)(const Exercise &exercise, Typed typed);
    Text text;  // cppcheck-suppress unusedStructMember ; read through find_if's result
};

constexpr Confusion CONFUSIONS[] = {
    {"node_for_position",
     [](const Exercise &e, Typed typed) {
         const int answer = e.question->answer(e);
         // The order of the tests guards the read of the tree: the left child of 6 is 12, beyond a
         // tree of three stored levels, and node_at stops there first.
         return e.question->answer_kind == AnswerKind::position && typed.size == 1 && node_at(e, answer) > 0 &&
                seqtree_holds_node(e.tree, answer) && typed.bytes[0] == e.tree[answer];
     },
     PRACTICE_MISTAKE_NODE_FOR_POSITION},
    {"position_for_node",
     [](const Exercise &e, Typed typed) {
         // For the node question asked is the position it shows, for the array question that of
         // the node without a parent.
         return e.question->answer_kind == AnswerKind::node && number_in(typed, AnswerWords::position) == e.asked;
     },
     PRACTICE_MISTAKE_POSITION_FOR_NODE},
    {"node_case",
     [](const Exercise &e, Typed typed) {
         const int answer = e.question->answer(e);
         return e.question->answer_kind == AnswerKind::node && typed.size == 1 && answer >= 'A' && answer <= 'Z' &&
                typed.bytes[0] == answer - 'A' + 'a';
     },
     PRACTICE_MISTAKE_NODE_CASE},
};

// The wrong rule a wrong answer followed: the question's own first, then
// the confusions; no name when none is known.
KnownMistake mistake_followed(const Exercise &exercise, Typed typed)
{
    const Question &question = *exercise.question;
    // May be -1, as for a letter where a number is asked. The question's own rules then cannot
    // match, but the confusions still can.
    const int got = typed_answer(question, typed);
    const auto *const own =
        std::find_if(std::begin(question.mistakes), std::end(question.mistakes), [&](const KnownMistake &mistake) {
            // The name comes first because an unused slot has no answer function to call. For the
            // parent of 6, a typed 2 matches (6 - 1) / 2 and names zero_based_parent.
            return mistake.name != nullptr && got >= 0 && byte_value(mistake.answer(exercise)) == got;
        });
    if (own != std::end(question.mistakes)) {
        return *own;
    }
    const auto *const confusion = std::find_if(std::begin(CONFUSIONS), std::end(CONFUSIONS),
                                               [&](const Confusion &c) { return c.followed(exercise, typed); });
    // A confusion has no answer function, so callers may use only the name and the text of what is
    // returned.
    return confusion != std::end(CONFUSIONS) ? KnownMistake{confusion->name, nullptr, confusion->text} : NONE;
}

}  // namespace

// Needs a tree of at least 2 levels, or the draws below have no level to choose from. Each draw
// moves the generator on, so their number and order are part of what a seed gives.
void choose_question(PracticeRandom &random, Exercise &exercise)
{
    exercise.question = &QUESTIONS[random_below(random, static_cast<std::uint32_t>(QUESTION_KINDS))];
    // asked is left as it was: it depends on the array, which is drawn later.
    if (exercise.question->asked == Asked::array) {
        return;
    }
    if (exercise.question->asked == Asked::level) {
        // Level 1 is never asked: with 4 levels the draw gives 0 to 2, so the level is 2 to 4.
        exercise.asked = 2 + static_cast<int>(random_below(random, static_cast<std::uint32_t>(exercise.levels - 1)));
        return;
    }
    // A level first, each as likely, then a node on it: a deep tree's
    // questions are not all on its widest levels.
    const int top = exercise.question->asked == Asked::node_below_root ? 2 : 1;
    const int level =
        top + static_cast<int>(random_below(random, static_cast<std::uint32_t>(exercise.levels - top + 1)));
    // random_below needs a bound of at least 1, so each level down to exercise.levels must hold a
    // node.
    const auto choices = static_cast<std::uint32_t>(nodes_on(exercise.tree, level));
    exercise.asked = nth_node_on(exercise.tree, level, static_cast<int>(random_below(random, choices)));
}

bool asks_about_root(const Exercise &exercise)
{
    const Question &question = *exercise.question;
    // For these two kinds asked is no position in the exercise's tree, so a 1 there would not mean
    // the root.
    if (question.asked == Asked::level || question.asked == Asked::array) {
        return false;
    }
    // The parent of 2 or 3 is position 1, so it counts as the root too. The index of position 2 is
    // also 1, but that answer is a plain number and does not count.
    return exercise.asked == 1 || (question.answer_kind == AnswerKind::position && question.answer(exercise) == 1);
}

const char *question_name(const Exercise &exercise)
{
    return exercise.question->name;
}

int question_answer(const Exercise &exercise)
{
    return exercise.question->answer(exercise);
}

// What is not readable is asked again without being counted. For a node anything can be judged; a
// letter typed for a position passes only when it is the node standing at the right answer.
bool answer_is_readable(const Exercise &exercise, const char *typed, std::size_t size)
{
    const Typed answer = trimmed(typed, size);
    return exercise.question->answer_kind == AnswerKind::node || typed_answer(*exercise.question, answer) >= 0 ||
           mistake_followed(exercise, answer).name != nullptr;
}

bool answers_rightly(const Exercise &exercise, const char *typed, std::size_t size)
{
    const int got = typed_answer(*exercise.question, trimmed(typed, size));
    // Without the first test, an unreadable -1 could equal a right answer of -1.
    return got >= 0 && got == byte_value(question_answer(exercise));
}

const char *question_mistake(const Exercise &exercise, const char *typed, std::size_t size)
{
    // Rightness comes first because a wrong rule can hit the right answer: for the parent of 5,
    // both 5 / 2 and (5 - 1) / 2 are 2.
    if (answers_rightly(exercise, typed, size)) {
        return "";
    }
    const KnownMistake mistake = mistake_followed(exercise, trimmed(typed, size));
    return mistake.name != nullptr ? mistake.name : "";
}

// Does not test whether the answer is right, so the caller must have found it wrong; the
// explanation is written whether or not a known rule was followed.
void write_question_verdict(Output &out, const Exercise &exercise, const char *typed, std::size_t size)
{
    exercise.question->explain(out, exercise);
    const KnownMistake mistake = mistake_followed(exercise, trimmed(typed, size));
    if (mistake.name != nullptr) {
        write_string(out, mistake.text);
    }
}
