"""Writes tests/practice_sets.h: sets of --practice as tests/practice_model.py,
written apart from the program, draws them, each exercise with its right
answer and the answers of the wrong rules a student is known to follow, for
the unit suite to hold the program to. Seed 21's set comes first: the round's
tests answer it.

usage: python3 -m tests.make_practice_sets > tests/practice_sets.h"""

import sys

from tests import practice_model, texts
from tools.make_texts import c_literal
from tools.gbk_codec import to_gbk

# Seed 21 at the default difficulty, then enough sets of the hardest that
# every known wrong rule gives a wrong answer somewhere.
SETS = [(21, 2)] + [(seed, 3) for seed in range(40)]
MISTAKES_AT_MOST = 3

HEAD = """\
// Sets of --practice as tests/practice_model.py draws them; made by
// tests/make_practice_sets.py; do not edit.
// Regenerate: python3 -m tests.make_practice_sets > tests/practice_sets.h
// clang-format off
#pragma once

#include "texts/texts.h"

/// A kind of question, as the model has it.
struct ModelKind {
    /// its name, as the program names it
    const char *name;
    /// what it is asked of: "node", "below_root", "level" or "array"
    const char *of;
    /// what its answer is: "position", "number" or "node"
    const char *answer_kind;
};

/// A known wrong rule and the answer it gives to one exercise.
struct ModelMistake {
    /// the rule's name; unused entries have none
    const char *name;
    /// its answer, as a student types it
    const char *typed;
};

/// An exercise, as the model draws it.
struct ModelExercise {
    /// the tree in level order, 0 at each empty position
    const char *tree;
    /// the question's kind, by its name
    const char *kind;
    /// the position, or the level, the question is asked of
    int asked;
    /// the question, as the round asks it
    const char *question;
    /// the right answer, as a student types it
    const char *answer;
    /// what the score calls the question's kind
    Text score_name;
    /// the answers of the known wrong rules that differ from the right one
    ModelMistake mistakes[MISTAKES];
};

/// A set: its seed, its difficulty and its exercises.
struct ModelSet {
    /// the seed it is drawn from
    unsigned seed;
    /// its difficulty
    int difficulty;
    /// its exercises, in order
    ModelExercise exercises[EXERCISES];
};
"""


def wrong_answers(e: dict) -> list:
    """Each known wrong rule whose answer is neither the right one nor that
    of a rule before it."""
    wrong = []
    for name, value in practice_model.known_mistakes(e):
        typed = str(value)
        if value is not None and typed != str(e["answer"]) and typed not in [t for _, t in wrong]:
            wrong.append((name, typed))
    return wrong


def exercise_row(e: dict) -> str:
    mistakes = wrong_answers(e)
    assert len(mistakes) <= MISTAKES_AT_MOST, e
    listed = ", ".join('{{"{}", {}}}'.format(name, c_literal(typed.encode())) for name, typed in mistakes)
    return '        {{"{}", "{}", {}, {}, {}, {}, {{{}}}}},'.format(
        e["tree"],
        e["kind"],
        e["asked"],
        c_literal(to_gbk(texts.practice_question(e))),
        c_literal(str(e["answer"]).encode()),
        e["score_name"],
        listed,
    )


def missing_why(e: dict) -> tuple:
    """The tree with its last level's trailing 0s left out: the position
    where it first goes wrong, and why that position holds what it does, as
    the round says it."""
    p = len(e["tree"].rstrip("0")) + 1
    assert p <= len(e["tree"]), "the first tree of seed 21 has no trailing 0 to leave out"
    return p, "".join(texts.word(name, *values) for name, values in practice_model.why(e["tree"], p))


def header() -> str:
    sets = [(seed, difficulty, practice_model.exercises(seed, difficulty=difficulty)) for seed, difficulty in SETS]
    typed_wrongly = {name for _, _, made in sets for e in made for name, _ in wrong_answers(e)}
    assert typed_wrongly == set(practice_model.MISTAKE_NAMES), set(practice_model.MISTAKE_NAMES) - typed_wrongly
    lines = [HEAD.replace("MISTAKES", str(MISTAKES_AT_MOST)).replace("EXERCISES", str(practice_model.EXERCISES))]
    lines.append("inline constexpr ModelKind MODEL_KINDS[] = {")
    lines += ['    {{"{}", "{}", "{}"}},'.format(k.name, k.of, k.answer_kind) for k in practice_model.KINDS]
    lines.append("};\n")
    lines.append("/// Every known wrong rule, by its name.")
    lines.append("inline constexpr const char *MODEL_MISTAKE_NAMES[] = {")
    lines += ['    "{}",'.format(name) for name in practice_model.MISTAKE_NAMES]
    lines.append("};\n")
    lines.append("inline constexpr ModelSet MODEL_SETS[] = {")
    for seed, difficulty, made in sets:
        lines.append("    {{{}, {}, {{".format(seed, difficulty))
        lines += [exercise_row(e) for e in made]
        lines.append("    }},")
    lines.append("};\n")
    position, why = missing_why(sets[0][2][0])
    lines.append("/// Seed 21's first tree typed without its trailing 0s: where it first goes")
    lines.append("/// wrong, and why that position holds what it does.")
    lines.append("inline constexpr int MODEL_FIRST_MISSING = {};".format(position))
    lines.append("inline constexpr char MODEL_FIRST_MISSING_WHY[] = {};".format(c_literal(to_gbk(why))))
    lines.append("// clang-format on")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.stdout.buffer.write(header().encode())
