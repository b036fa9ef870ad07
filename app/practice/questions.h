#pragma once

#include <cstddef>

#include "practice/practice.h"
#include "texts/text.h"

// What a question is asked of, which decides how the generator chooses it.
enum class Asked {
    node,             ///< any node's position
    node_below_root,  ///< a node's position other than the root's
    level,            ///< a level of the tree from 2 on
    array,            ///< an array of its own, drawn after the question
};

// What the answer is: a position's number (a node typed there is the node
// taken for its position), another number, or a node's byte.
enum class AnswerKind { position, number, node };

// The words a question's number may be written with, as it uses them: a
// level's (第3层), a position's (位置3, 3号), a count of positions' (7个位置),
// an index's (a[2], 下标2); or none, for a node.
enum class AnswerWords { none, level, position, count, index };

// A wrong rule a student is known to follow: the answer it gives, and what
// the verdict says of it.
struct KnownMistake {
    const char *name;                         ///< as tests/practice_model.py names the rule
    int (*answer)(const Exercise &exercise);  ///< the answer the rule gives
    Text text;                                ///< what the verdict says of it
};

inline constexpr int MISTAKES_PER_QUESTION = 3;

// A text of the practice's filled in, in GBK, before it goes out: a
// question, which the round writes and the worksheet prints, or a line of
// the worksheet's.
struct FilledText {
    char bytes[256];
};

// NOLINTNEXTLINE(cert-dcl50-cpp): a C variadic, so that the compiler checks each format's arguments
[[gnu::format(printf, 1, 2)]] FilledText filled(const char *format, ...);

template <char... Conversions, typename... Values>
FilledText filled(const FormatText<Conversions...> &format, const Values &...values)
{
    static_assert(FormatText<Conversions...>::template fits<Values...>(), "the values fit the conversions");
    return filled(static_cast<const char *>(format), +values...);
}

// A kind of question: the draws choose a row, so a new kind is a row of
// QUESTIONS, its texts and its tests (and the model's row). Its name is held
// in the row, not pointed to: every pointer in the table is relocated at
// each start.
struct Question {
    char name[12];                                           ///< as tests/practice_model.py names it; longest + NUL
    AnswerWords words;                                       ///< what an answer's number may be written with
    Text score_name;                                         ///< what the score calls it; rows may share one
    Asked asked;                                             ///< what it is asked of
    AnswerKind answer_kind;                                  ///< what its answer is
    int (*answer)(const Exercise &exercise);                 ///< the right answer: a number, or a node's byte
    FilledText (*ask)(const Exercise &exercise);             ///< the question as the round asks it
    void (*explain)(Output &out, const Exercise &exercise);  ///< why the answer is what it is
    KnownMistake mistakes[MISTAKES_PER_QUESTION];            ///< the known wrong rules; unused ones have no name
};

extern const Question QUESTIONS[];
extern const int QUESTION_KINDS;
inline constexpr int QUESTION_KINDS_AT_MOST = 15;  // what the score has room for

// Chooses the kind of question and what it is asked of; an array of its
// own the generator draws next.
void choose_question(PracticeRandom &random, Exercise &exercise);

// Whether typed can be judged: a node, or a number however the question's
// words and full-width digits write it, or a known wrong rule's answer.
bool answer_is_readable(const Exercise &exercise, const char *typed, std::size_t size);

// Whether typed, its blanks around it dropped, is the answer.
bool answers_rightly(const Exercise &exercise, const char *typed, std::size_t size);

// The verdict on a wrong answer: why the answer is what it is, then the
// wrong rule the typed answer followed, when one is known.
void write_question_verdict(Output &out, const Exercise &exercise, const char *typed, std::size_t size);
