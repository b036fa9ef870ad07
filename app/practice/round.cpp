#include <algorithm>
#include <cerrno>

#include "bytes.h"
#include "drawing/tree_drawing.h"
#include "practice/practice.h"
#include "practice/questions.h"
#include "practice/tree_judging.h"
#include "texts/texts.h"

namespace {

// The part of the score an exercise's tree counts in; a question of row r
// counts in part r + 1.
constexpr int TREE_PART = 0;

// The answers right and wrong; the wrong ones by the tree and by the
// question's row (row + 1).
struct Score {
    int exercises;  // whose tree was answered
    int right;
    int asked;
    int wrong[QUESTION_KINDS_AT_MOST + 1];
};

void count_answer(Score &score, int part, bool right)
{
    ++score.asked;
    score.right += right ? 1 : 0;
    score.wrong[part] += right ? 0 : 1;
}

const char *score_name(int part)
{
    return part == TREE_PART ? KIND_TREE : QUESTIONS[part - 1].score_name;
}

// The wrong answers under part's score name, all told at the first part
// that has the name and none at the others.
int wrong_under_name(const Score &score, int part)
{
    for (int earlier = 0; earlier < part; ++earlier) {
        if (score_name(earlier) == score_name(part)) {
            return 0;
        }
    }
    int wrong = 0;
    for (int later = part; later <= QUESTION_KINDS; ++later) {
        wrong += score_name(later) == score_name(part) ? score.wrong[later] : 0;
    }
    return wrong;
}

// One typed line, its line end dropped: as much as fits is kept, the rest
// counted. ended: nothing at all came, the input was over.
struct TypedLine {
    char bytes[64];
    std::size_t size;   // every byte of the line, kept or not
    std::size_t meant;  // the bytes up to its last one that is not a blank or a tab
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
        if (c != ' ' && c != '\t') {
            line.meant = line.size;
        }
    }
    line.failed = c == EOF && in.failure != 0;
    return line;
}

std::size_t kept(const TypedLine &line)
{
    return std::min(line.size, sizeof line.bytes);
}

// Whether every byte but the blanks after the answer was kept: only then
// is the kept line the answer.
bool kept_whole(const TypedLine &line)
{
    return line.meant <= sizeof line.bytes;
}

// The round as it goes: the source, the output, the score.
struct Round {
    ByteSource &in;
    Output out;
    Score score;
    RunStatus status;
};

bool is_stop_word(const TypedLine &line)
{
    const char *word = PRACTICE_STOP_WORD;
    return line.size == text_length(word) && same_bytes(line.bytes, word, line.size);
}

// Asks and waits for the answer, asked again after Enter alone; false when
// the round is over: the stop word, the end of input, a failed read, which
// status then tells, or a question lost on its way out, which the output
// remembers.
bool read_answer(Round &round, const char *asked, TypedLine &line)
{
    do {
        write_string(round.out, asked);
        if (!show_output(round.out)) {
            return false;  // nobody sees the question, so nobody answers it
        }
        line = read_line(round.in);
        end_typed_line(round.out);
        if (!input_is_terminal(round.in)) {
            write_text(round.out, "\n", 1);  // nothing typed shows there: a line end stands for the Enter
        }
    } while (line.size == 0 && !line.ended);
    if (line.failed) {
        round.status = RunStatus::read_failed;
    }
    return !line.failed && !line.ended && !is_stop_word(line);
}

bool practise_tree(Round &round, const Exercise &exercise)
{
    TypedLine line{};
    if (!read_answer(round, PRACTICE_ASK_TREE, line)) {
        return false;
    }
    const bool right = judge_tree(exercise.tree, line.bytes, kept(line)).first_wrong == 0;
    if (right) {
        write_string(round.out, PRACTICE_CORRECT);
    } else {
        write_tree_verdict(round.out, exercise, line.bytes, kept(line), line.size);
    }
    count_answer(round.score, TREE_PART, right);
    ++round.score.exercises;
    return true;
}

// An answer with no number where one is asked is told what to write and
// asked again, not counted.
bool practise_question(Round &round, const Exercise &exercise)
{
    TypedLine line{};
    const FilledText asked = exercise.question->ask(exercise);
    if (!read_answer(round, asked.bytes, line)) {
        return false;
    }
    while (kept_whole(line) && !answer_is_readable(exercise, line.bytes, kept(line))) {
        write_string(round.out, PRACTICE_WRITE_A_NUMBER);
        if (!read_answer(round, asked.bytes, line)) {
            return false;
        }
    }
    // A line longer than what is kept is never a right answer.
    const bool right = kept_whole(line) && answers_rightly(exercise, line.bytes, kept(line));
    if (right) {
        write_string(round.out, PRACTICE_CORRECT);
    } else {
        write_question_verdict(round.out, exercise, line.bytes, kept(line));
    }
    count_answer(round.score, static_cast<int>(exercise.question - QUESTIONS) + 1, right);
    return true;
}

// What went wrong, by kind, a line each: the trees first, then the
// questions' score names in the table's order.
void write_wrong_kinds(Output &out, const Score &score)
{
    write_string(out, PRACTICE_WRONG_KINDS);
    for (int part = 0; part <= QUESTION_KINDS; ++part) {
        const int wrong = wrong_under_name(score, part);
        if (wrong > 0) {
            (void)write_format(out, PRACTICE_WRONG_KIND_FORMAT, score_name(part), wrong);
        }
    }
}

void write_score(Output &out, const Score &score, std::uint32_t seed, int difficulty)
{
    if (score.asked == 0) {
        write_string(out, PRACTICE_NONE_DONE);
    } else {
        (void)write_format(out, PRACTICE_SCORE_FORMAT, score.exercises, score.asked, score.right);
    }
    if (score.asked > 0 && score.right == score.asked) {
        write_string(out, PRACTICE_ALL_RIGHT);
    } else if (score.asked > 0) {
        write_wrong_kinds(out, score);
    }
    (void)write_format(out, PRACTICE_SEED_FORMAT, static_cast<unsigned>(seed), difficulty);
}

}  // namespace

RunResult run_practice(ByteSource &in, std::FILE *out, std::uint32_t seed, int difficulty)
{
    Round round{in, output_to(out), {}, RunStatus::ok};
    const PracticeSet set = make_set(seed, difficulty);
    begin_line(round.out);  // a round asked for at the double-click hold starts below its line
    (void)write_format(round.out, PRACTICE_INTRODUCTION_FORMAT, PRACTICE_EXERCISES, difficulty);
    for (int n = 1; n <= PRACTICE_EXERCISES; ++n) {
        const Exercise &exercise = set.exercises[n - 1];
        (void)write_format(round.out, PRACTICE_TREE_FORMAT, n, exercise.levels, exercise.nodes);
        draw_tree_picture(round.out, exercise.tree);
        if (!practise_tree(round, exercise) || !practise_question(round, exercise)) {
            break;
        }
    }
    if (round.status != RunStatus::ok) {
        return {round.status, in.failure};
    }
    write_score(round.out, round.score, seed, difficulty);
    return finish_output(round.out) ? RunResult{} : RunResult{RunStatus::write_failed, errno};
}
