"""Rounds of --practice through a pipe, answered from tests/practice_model.py,
which is written apart from the program: at every difficulty the model's
sets are the program's, and each wrong rule a student is known to follow,
typed as the model works it out, is named in the verdict on its exercise.

Usage: python3 -m tests.practice_rounds [WINE] PROGRAM"""

import sys

from tests import harness, practice_model, texts
from tests.end_to_end import Run, execute, wine_server_for

SEEDS = range(12)

# The program's order of the slips it recognises: the first that fits an
# answer is named, so a wrong tree is typed in a way no earlier slip fits.
SLIP_ORDER = [
    "byte_order_mark",
    "leading_zero",
    "trailing_blank",
    "separator",
    "empty_mark",
    "full_width",
    "trailing_zeros",
    "nodes_only",
    "preorder",
    "inorder",
    "postorder",
    "mirrored",
]
KEPT = 64  # the bytes of a line the round judges
EMPTY_MARKS = ["#", "*", "^", "-", "null", "NULL", "@"]


def mirrored(tree: str) -> str:
    """Each level written from right to left."""
    levels = [tree[2**k - 1 : 2 ** (k + 1) - 1] for k in range(len(tree).bit_length())]
    return "".join(level[::-1] for level in levels)


def full_width(tree: str) -> bytes:
    return "".join(chr(ord(c) + 0xFEE0) for c in tree).encode("gbk")


def wrong_trees(tree: str, n: int) -> dict:
    """Each slip's answer to a tree, as a student following it types it."""
    nodes = tree.replace("0", "")
    mark = EMPTY_MARKS[n % len(EMPTY_MARKS)]
    marked = tree.replace("0", mark)
    return {
        "byte_order_mark": b"\xef\xbb\xbf" + tree.encode(),
        "trailing_blank": tree.encode() + b" ",
        "empty_mark": (marked if len(marked) <= KEPT else tree.replace("0", "#")).encode() if "0" in tree else None,
        "full_width": full_width(tree),
        "leading_zero": b"0" + tree.encode(),
        # the walks every other exercise with the empty positions' 0s
        "preorder": practice_model.traversal(tree, "preorder", zeros=n % 2 == 1).encode(),
        "inorder": practice_model.traversal(tree, "inorder", zeros=n % 2 == 1).encode(),
        "postorder": practice_model.traversal(tree, "postorder", zeros=n % 2 == 1).encode(),
        "mirrored": mirrored(tree).encode(),
        "nodes_only": nodes.encode() if "0" in tree else None,
    }


def tree_slip(tree: str, n: int):
    """A slip for the n-th exercise, in turn, whose answer no slip before
    it in the program's order would also fit, and which is not the tree."""
    answers = wrong_trees(tree, n)
    candidates = [name for name in SLIP_ORDER if answers.get(name) is not None]
    for turn in range(len(candidates)):
        name = candidates[(n + turn) % len(candidates)]
        typed = answers[name]
        earlier = [answers[e] for e in SLIP_ORDER[: SLIP_ORDER.index(name)] if answers.get(e) is not None]
        if typed != tree.encode() and typed not in earlier and typed != tree.encode().rstrip(b"0"):
            return name, typed
    return None, tree.encode()


def answer_text(value) -> bytes:
    return str(value).encode()


def question_mistake(e: dict, n: int):
    """A wrong rule of the exercise's kind, in turn, whose answer is not the
    right one nor a rule's before it; else the node for its position or the
    position for its node."""
    rules = practice_model.known_mistakes(e)
    usable = []
    for i, (name, value) in enumerate(rules):
        if value is not None and str(value) != str(e["answer"]) and all(str(value) != str(v) for _, v in rules[:i]):
            usable.append((name, value))
    return usable[n % len(usable)] if usable else (None, e["answer"])


def segments(out: str, exercises: list) -> list:
    """The round's output cut at each exercise's heading."""
    heads = [
        out.find(texts.word("PRACTICE_TREE_FORMAT", n + 1, e["levels"], e["nodes"]).lstrip("\n"))
        for n, e in enumerate(exercises)
    ]
    return [out[start : (heads[i + 1] if i + 1 < len(heads) else len(out))] for i, start in enumerate(heads)]


def summary_of(exercises: list, wrong: list) -> list:
    """The summary's lines of a round of five exercises, each with its two
    parts' wrongness: the score, then the trees and each kind of question
    that went wrong, a line each, in the order of the questions' kinds."""
    counts = {"KIND_TREE": sum(1 for tree_wrong, _ in wrong if tree_wrong)}
    for kind in practice_model.KINDS:
        counts[kind.score_name] = counts.get(kind.score_name, 0) + sum(
            1 for e, (_, question_wrong) in zip(exercises, wrong) if e["kind"] == kind.name and question_wrong
        )
    wrong_parts = sum(counts.values())
    lines = [texts.word("PRACTICE_SCORE_FORMAT", 5, 10, 10 - wrong_parts).strip("\n")]
    if wrong_parts:
        lines.append(texts.word("PRACTICE_WRONG_KINDS").rstrip("\n"))
    return lines + ["  {}：{}问".format(texts.word(name), n) for name, n in counts.items() if n]


def run_round(command, seed: int, difficulty: int, typed: bytes) -> tuple:
    args = ["--practice", "--seed", str(seed), "--difficulty", str(difficulty)]
    got = execute(command, Run("practice", typed, args=args))
    problems = [] if got.returncode == 0 else ["seed {}: status {}".format(seed, got.returncode)]
    return got.stdout.replace(b"\r\n", b"\n").decode("gbk"), problems


def right_answer_problems(command, difficulty: int) -> list:
    """Every set of the difficulty answered rightly from the model: every
    question the model's, all ten parts right, the repeat line with the
    difficulty."""
    problems = []
    for seed in SEEDS:
        exercises = practice_model.exercises(seed, difficulty=difficulty)
        typed = b"".join(e["tree"].encode() + b"\n" + answer_text(e["answer"]) + b"\n" for e in exercises)
        out, problems_here = run_round(command, seed, difficulty, typed)
        wanted = [texts.practice_question(e) for e in exercises] + [
            texts.word("PRACTICE_SCORE_FORMAT", 5, 10, 10),
            texts.word("PRACTICE_SEED_FORMAT", seed, difficulty),
            texts.word("PRACTICE_INTRODUCTION_FORMAT", 5, difficulty).split("\n")[0],
        ]
        problems += problems_here + ["seed {}: no {!r}".format(seed, line) for line in wanted if line not in out]
    return problems


def mistake_problems(command, difficulty: int, named: set) -> list:
    """Every exercise of many sets answered wrongly, both parts, each the way
    a known wrong rule answers it: its verdict names that rule, and the
    round's summary counts the parts that went wrong by kind."""
    problems = []
    for seed in SEEDS:
        exercises = practice_model.exercises(seed, difficulty=difficulty)
        typed, wanted, wrong = b"", [], []
        for n, e in enumerate(exercises):
            slip, tree = tree_slip(e["tree"], seed + n)
            mistake, answer = question_mistake(e, seed + n)
            wrong.append((tree != e["tree"].encode(), str(answer) != str(e["answer"])))
            typed += tree + b"\n" + answer_text(answer) + b"\n"
            wanted.append(
                [texts.word("PRACTICE_SLIP_" + name.upper()) for name in (slip,) if name]
                + [texts.word("PRACTICE_MISTAKE_" + name.upper()) for name in (mistake,) if name]
            )
            named.update(name for name in (slip, mistake) if name)
        out, problems_here = run_round(command, seed, difficulty, typed)
        problems += problems_here
        summary = summary_of(exercises, wrong)
        lines = out.split("\n")
        start = lines.index(summary[0]) if summary[0] in lines else len(lines)
        if lines[start : start + len(summary)] != summary:
            problems.append("seed {}: the summary is not {!r} in\n{}".format(seed, summary, "\n".join(lines[start:])))
        for n, (segment, lines) in enumerate(zip(segments(out, exercises), wanted)):
            problems += [
                "seed {} exercise {}: no {!r} in\n{}".format(seed, n + 1, line, segment)
                for line in lines
                if line not in segment
            ]
    return problems


# How students write a number in the words each kind of question uses, the
# words written again, as the oracle; and every kind's number in full-width
# digits.
WORDED = {
    "level": ["第{}层", "{}层", "第{}"],
    "position": ["位置{}", "{}号"],
    "parent": ["位置{}", "{}号"],
    "left_child": ["位置{}", "{}号"],
    "right_child": ["位置{}", "{}号"],
    "level_first": ["{}号", "位置{}"],
    "level_last": ["{}号", "位置{}"],
    "positions": ["{}个位置", "{}个"],
    "index": ["a[{}]", "下标{}"],
}


def worded(e: dict, n: int) -> bytes:
    """The exercise's right answer as the n-th of its kind's forms writes it."""
    forms = WORDED.get(e["kind"], []) + ["{}"]
    number = str(e["answer"]).translate({ord(d): ord(d) + 0xFEE0 for d in "0123456789"}) if n % 2 else e["answer"]
    return forms[n % len(forms)].format(number).encode("gbk")


def worded_problems(command, difficulty: int) -> list:
    """Every set of 30 seeds answered rightly, each number in its question's
    words or full-width digits, after an Enter alone before each answer:
    every part is right."""
    problems = []
    for seed in range(30):
        exercises = practice_model.exercises(seed, difficulty=difficulty)
        typed = b"".join(
            b"\n" + e["tree"].encode() + b"\n\n" + worded(e, seed + n) + b"\n" for n, e in enumerate(exercises)
        )
        out, problems_here = run_round(command, seed, difficulty, typed)
        score = texts.word("PRACTICE_SCORE_FORMAT", 5, 10, 10)
        problems += problems_here + ([] if score in out else ["seed {}: not all right:\n{}".format(seed, out)])
    return problems


class PracticeRounds(harness.Checks):
    def test_rounds(self):
        command = self.arguments
        with wine_server_for(command):
            named = set()
            for difficulty in practice_model.DIFFICULTIES:
                self.record(
                    "difficulty {}: the model's sets, answered rightly".format(difficulty),
                    right_answer_problems(command, difficulty),
                )
                self.record(
                    "difficulty {}: each known wrong rule is named, and the summary counts it".format(difficulty),
                    mistake_problems(command, difficulty, named),
                )
                self.record(
                    "difficulty {}: numbers in the questions' words, Enter alone asked again".format(difficulty),
                    worded_problems(command, difficulty),
                )
            every = set(SLIP_ORDER) - {"separator", "trailing_zeros"}
            every |= set(practice_model.MISTAKE_NAMES)
            self.record("every known wrong rule was typed", sorted(every - named))


def main():
    harness.run_checks(PracticeRounds, sys.argv[1:])


if __name__ == "__main__":
    main()
