#!/usr/bin/env python3
"""Runs the built level_query with piped input and checks stdout byte for byte,
stderr and the exit status.

usage: python3 -m tests.end_to_end [EMULATOR...] PROGRAM   (from the repository's root)
A Windows build (PROGRAM ends in .exe) writes CRLF line ends and also gets
each input with CRLF line ends, as typed on its console.
"""
import contextlib
import errno
import fcntl
import os
import re
import resource
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

from tests import harness, practice_model, texts
from tests.dialogue_cases import read_cases
from tests.harness import EXAMPLE
from tests.texts import EXIT_STATUSES, EXAMPLE_DRAWING, EXAMPLE_EXPLANATION, HELP, MESSAGES, PROMPTS, REASON_SEPARATOR

P1, P2, P3 = (prompt.encode("gbk") for prompt in PROMPTS)
PROMPTS = P1 + P2 + P3


def result(value: bytes, level: int) -> bytes:
    return value + texts.result("", level).encode("gbk")


def error(text: str) -> bytes:
    return texts.error(text).encode("gbk")


# The version CTest passes on; run by hand, any version number will do.
VERSION = re.escape(os.environ["EXPECTED_VERSION"]) if "EXPECTED_VERSION" in os.environ else r"[0-9]+(\.[0-9]+)*"

# Piped bytes pass unchanged in every locale; a UTF-8 locale is the one in
# which a terminal would translate, so a run that mistook a pipe for a
# terminal shows there. No locale of the caller's reaches the program.
UTF8_LOCALE = {"LC_ALL": "C.UTF-8"}


@dataclass
class Run:
    """One run of the program: what it is given and what it must give back.
    stdout is None when standard output goes elsewhere than a pipe."""

    name: str
    stdin: object  # the bytes to pipe in, or an open file descriptor
    stdout: bytes = None
    stderr: bytes = b""
    status: int = 0
    args: list = field(default_factory=list)
    locale: dict = field(default_factory=lambda: dict(UTF8_LOCALE))
    output_to: object = subprocess.PIPE
    preexec_fn: object = None
    messages: bool = False  # stdout is the program's help, not the dialogue


# Each status's exit number, written here apart from the table the program
# is built from: a kind changed there by mistake is a wrong exit status.
PINNED_EXIT_STATUSES = {
    "ok": 0,
    "count_ended": 1,
    "count_not_integer": 1,
    "count_byte_order_mark": 1,
    "count_out_of_range": 1,
    "count_too_large": 1,
    "tree_ended": 1,
    "tree_too_deep": 1,
    "value_ended": 1,
    "read_failed": 1,
    "write_failed": 1,
    "unknown_argument": 2,
    "two_views": 2,
    "not_alone": 2,
    "repeated_argument": 2,
    "practice_with_view": 2,
    "seed_without_practice": 2,
    "seed_not_number": 2,
    "difficulty_without_practice": 2,
    "difficulty_not_level": 2,
    "sheet_without_practice": 2,
    "seed_range_refused": 2,
    "lang_not_known": 2,
    "sheet_to_terminal": 2,
    "pages_without_sheet": 2,
    "pages_not_known": 2,
}


def pinned_status_problems():
    """Every status of the table is pinned here, at the number the table
    gives it."""
    return [
        "{}: the table says {}, pinned {}".format(name, EXIT_STATUSES.get(name), PINNED_EXIT_STATUSES.get(name))
        for name in sorted(set(EXIT_STATUSES) | set(PINNED_EXIT_STATUSES))
        if EXIT_STATUSES.get(name) != PINNED_EXIT_STATUSES.get(name)
    ]


def dialogue_run(case) -> Run:
    """A case of the table that the unit suite shares, as a piped run."""
    shown = [P1, P1 + P2, PROMPTS][case.prompts - 1]
    if case.ending == "ok":
        return Run(case.name, case.input, shown + result(case.value, case.level))
    return Run(case.name, case.input, shown, error(MESSAGES[case.ending]), PINNED_EXIT_STATUSES[case.ending])


DIALOGUE = [dialogue_run(case) for case in read_cases()]


def explanation_of_a_value_asked_again(value: str, search: list, thrown="") -> bytes:
    """What --explain writes for a value asked again of the example's tree:
    the tree was shown with the first value, so the heading, then that
    value, what was thrown of its line, and its search, a line each."""
    head = texts.word("EXPLAIN_HEADING") + "\n"
    lines = [texts.word("EXPLAIN_VALUE_FORMAT", value)] + ([thrown] if thrown else []) + search
    return (head + "".join(line + "\n" for line in lines)).encode("gbk")


REPEAT_A = explanation_of_a_value_asked_again(
    "A",
    [texts.word("EXPLAIN_HIT_FORMAT", 1, 1, "A", 1, 1, 1, 1)],
    texts.word("EXPLAIN_THROWN_FORMAT", 3, "x \\s y", ""),
)

# fmt: off
OPTIONS = [
    Run("--print-tree", EXAMPLE, PROMPTS + result(b"E", 3) + b"A\nBC\nD*E*\n", args=["--print-tree"]),
    Run("--print-tree with a Chinese tree", "3\n中A\nA".encode("gbk"), PROMPTS + result(b"A", 2) + b"\xd6\n\xd0A\n",
        args=["--print-tree"]),
    Run("--print-tree keeps every byte where it lies", "4\n中中A00\nA".encode("gbk"),
        PROMPTS + result(b"A", 3) + b"\xd6\n\xd0\xd6\n\xd0A**\n", args=["--print-tree"]),
    Run("--print-tree after an error", b"5\nABCD", P1 + P2, error(MESSAGES["tree_ended"]), 1, args=["--print-tree"]),
    Run("--print-tree passes control bytes unchanged", b"3\n\t\x1bA\n\x1b",
        PROMPTS + result(b"\x1b", 2) + b"\t\n\x1bA\n", args=["--print-tree"]),
    Run("--draw-tree, GBK byte for byte", EXAMPLE, PROMPTS + result(b"E", 3) + EXAMPLE_DRAWING.encode("gbk"),
        args=["--draw-tree"]),
    Run("--draw-tree after an error", b"5\nABCD", P1 + P2, error(MESSAGES["tree_ended"]), 1, args=["--draw-tree"]),
    Run("--draw-tree with --print-tree: one view at a time", EXAMPLE, b"", error(MESSAGES["two_views"]), 2,
        args=["--draw-tree", "--print-tree"]),
    Run("unknown option is named", EXAMPLE, b"", error(MESSAGES["unknown_argument"] % "--bogus"), 2, args=["--bogus"]),
    # A refused argument is named as it was typed, in one line that nothing
    # in it can act on, and the hint after it is always there.
    Run("an accented argument is named as typed", EXAMPLE, b"", error(MESSAGES["unknown_argument"] % "--café"), 2,
        args=["--café"]),
    Run("a Chinese argument is named as typed", EXAMPLE, b"", error(MESSAGES["unknown_argument"] % "--中文"), 2,
        args=["--中文"]),
    # 樹 is 0x98 0x65 in GBK: a lead byte that alone would be a C1 control.
    Run("a Chinese argument with a lead byte below 0xA0 is named as typed", EXAMPLE, b"",
        error(MESSAGES["unknown_argument"] % "--樹"), 2, args=["--樹"]),
    Run("an en dash pasted for a hyphen", EXAMPLE, b"", error(MESSAGES["unknown_argument"] % "\u2013help"), 2,
        args=["\u2013help"]),
    Run("escape sequences in an argument do not act", EXAMPLE, b"",
        error(MESSAGES["unknown_argument"] % "--^[]0;pwned^G^[[2J"), 2, args=["--\x1b]0;pwned\a\x1b[2J"]),
    Run("a line end in an argument keeps the message one line", EXAMPLE, b"",
        error(MESSAGES["unknown_argument"] % "--a\\nb"), 2, args=["--a\nb"]),
    Run("an empty argument is named visibly", EXAMPLE, b"", error(MESSAGES["unknown_argument"] % '""'), 2, args=[""]),
    Run("a long argument is cut and the hint kept", EXAMPLE, b"",
        error(MESSAGES["unknown_argument"] % ("--" + "中" * 19 + "…")), 2, args=["--" + "中" * 40]),
    Run("--help with another option", EXAMPLE, b"", error(MESSAGES["not_alone"] % "--help"), 2, args=["--help", "--version"]),
    Run("--help", b"", HELP.encode("gbk"), args=["--help"], messages=True),
    Run("--explain, GBK byte for byte", EXAMPLE, PROMPTS + result(b"E", 3) + EXAMPLE_EXPLANATION.encode("gbk"),
        args=["--explain"]),
    Run("--explain, then the drawing", EXAMPLE,
        PROMPTS + result(b"E", 3) + (EXAMPLE_EXPLANATION + EXAMPLE_DRAWING).encode("gbk"),
        args=["--draw-tree", "--explain"]),
    Run("--explain, then the levels", EXAMPLE,
        PROMPTS + result(b"E", 3) + EXAMPLE_EXPLANATION.encode("gbk") + b"A\nBC\nD*E*\n",
        args=["--explain", "--print-tree"]),
    Run("--explain after an error tells how the run failed", b"5\nABCD", P1 + P2 + texts.FAILED_IN_LEVEL_3.encode("gbk"),
        error(MESSAGES["tree_ended"]), 1, args=["--explain"]),
    Run("--explain after a count that needs a seventh level", b"64\nA",
        P1 + (texts.cause("FINDING_COUNT_TOO_LARGE_FORMAT", 64) + "\n").encode("gbk"), error(MESSAGES["count_too_large"]),
        1, args=["--explain"]),
    Run("--explain with two views", EXAMPLE, b"", error(MESSAGES["two_views"]), 2,
        args=["--explain", "--draw-tree", "--print-tree"]),
    Run("--explain twice", EXAMPLE, b"", error(MESSAGES["repeated_argument"] % "--explain"), 2, args=["--explain", "--explain"]),
    Run("--practice takes no view", b"", b"", error(MESSAGES["practice_with_view"]), 2, args=["--practice", "--explain"]),
    Run("--seed without --practice", EXAMPLE, b"", error(MESSAGES["seed_without_practice"]), 2, args=["--seed", "7"]),
    Run("--repeat: three values of one tree, then an empty line", b"5\nABCD0E0\nE\nA\nC\n\n",
        PROMPTS + result(b"E", 3) + P3 + result(b"A", 1) + P3 + result(b"C", 2) + P3, args=["--repeat"]),
    Run("--repeat until the end of input", b"5\nABCD0E0\nE\nB", PROMPTS + result(b"E", 3) + P3 + result(b"B", 2),
        args=["--repeat"]),
    Run("--repeat with --explain: the tree once, each value its search, and the rest of its line named",
        b"5\nABCD0E0\nE\nAx y\n\n",
        PROMPTS + result(b"E", 3) + EXAMPLE_EXPLANATION.encode("gbk") + P3 + result(b"A", 1) + REPEAT_A + P3,
        args=["--explain", "--repeat"]),
    Run("--repeat with --practice", b"", b"", error(MESSAGES["practice_with_view"]), 2, args=["--repeat", "--practice"]),
    Run("--seed with no number", b"", b"", error(MESSAGES["seed_not_number"] % "x"), 2,
        args=["--practice", "--seed", "x"]),
    Run("--difficulty without --practice", EXAMPLE, b"", error(MESSAGES["difficulty_without_practice"]), 2,
        args=["--difficulty", "1"]),
    Run("--difficulty beyond 3", b"", b"", error(MESSAGES["difficulty_not_level"] % "4"), 2,
        args=["--practice", "--difficulty", "4"]),
    Run("--sheet without --practice", EXAMPLE, b"", error(MESSAGES["sheet_without_practice"]), 2, args=["--sheet"]),
    Run("a range of seeds without --sheet", b"", b"", error(MESSAGES["seed_range_refused"] % "1-2"), 2,
        args=["--practice", "--seed", "1-2"]),
    Run("--pages without --sheet", b"", b"", error(MESSAGES["pages_without_sheet"]), 2,
        args=["--practice", "--pages", "key"]),
    Run("--pages with a word it does not know", b"", b"", error(MESSAGES["pages_not_known"] % "keys"), 2,
        args=["--practice", "--sheet", "--pages", "keys"]),
]
# fmt: on


def practice_problems(command, crlf):
    """A round of seed 21 through a pipe: the model's set, twice alike. The
    first tree typed without its trailing zeros, every other answer right:
    the program tells the first and accepts the rest, 9 of 10, and names
    the seed."""
    exercises = practice_model.exercises(21)
    first = exercises[0]["tree"].rstrip("0")
    typed = "".join("{}\n{}\n".format(first if n == 0 else e["tree"], e["answer"]) for n, e in enumerate(exercises))
    got = [
        execute(command, Run("practice", crlf(typed.encode()), args=["--practice", "--seed", "21"])) for _ in range(2)
    ]
    out = got[0].stdout.replace(b"\r\n", b"\n").decode("gbk")
    problems = (
        []
        if got[0].returncode == 0 and not got[0].stderr
        else ["status {}, stderr {!r}".format(got[0].returncode, got[0].stderr)]
    )
    if got[1].stdout != got[0].stdout:
        problems.append("a second run of the seed gave another round")
    wanted = [
        texts.word("PRACTICE_ANSWER_FORMAT", exercises[0]["tree"]),
        texts.word("PRACTICE_SLIP_TRAILING_ZEROS"),
        texts.word("PRACTICE_SCORE_FORMAT", 5, 10, 9),
        texts.word("PRACTICE_SEED_FORMAT", 21, 2),
    ]
    wanted += [texts.practice_question(e) for e in exercises]
    # Why the first missing position holds what it does, by the model's tree.
    wanted.append(
        "".join(texts.word(name, *values) for name, values in practice_model.why(exercises[0]["tree"], len(first) + 1))
    )
    problems += ["no {!r}".format(line) for line in wanted if line not in out]
    rights = out.count(texts.word("PRACTICE_CORRECT"))
    if rights != 9:
        problems.append("{} answers said right, want 9".format(rights))
    return problems + (["stdout:\n" + out] if problems else [])


def posix_runs():
    """Runs that need POSIX: descriptors, devices and locales."""

    def write_failed(reason):
        return error(MESSAGES["write_failed"] + REASON_SEPARATOR + os.strerror(reason))

    full = os.open("/dev/full", os.O_WRONLY)
    directory = os.open("/", os.O_RDONLY)
    # fmt: off
    runs = [
        # The three standard streams and one more descriptor are all it may open.
        Run("--print-tree with few descriptors left", EXAMPLE, PROMPTS + result(b"E", 3) + b"A\nBC\nD*E*\n",
            args=["--print-tree"], preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (4, 4))),
        Run("write to a full device", EXAMPLE, None, write_failed(errno.ENOSPC), 1, output_to=full),
        Run("--help to a full device", b"", None, write_failed(errno.ENOSPC), 1, args=["--help"], output_to=full),
        Run("--version to a full device", b"", None, write_failed(errno.ENOSPC), 1, args=["--version"],
            output_to=full),
        Run("read from a directory", directory, P1, error(MESSAGES["read_failed"] + REASON_SEPARATOR + os.strerror(errno.EISDIR)),
            1),
    ]
    # fmt: on
    # Messages and help in the locale's encoding: GBK under C, UTF-8 (the
    # other runs) under C.UTF-8, while the dialogue stays GBK in both.
    runs.append(
        Run(
            "a message under the C locale is GBK",
            b"five\n",
            P1,
            error(MESSAGES["count_not_integer"]),
            1,
            locale={"LC_ALL": "C"},
        )
    )
    runs.append(
        Run(
            "--help under the C locale is GBK",
            b"",
            HELP.encode("gbk"),
            args=["--help"],
            messages=True,
            locale={"LC_ALL": "C"},
        )
    )
    # A file made on Windows: CR LF reads as one line end, a CR alone stays.
    runs.append(Run("CR LF reads as one line end", b"5\r\nABCD0E0\r\nE\r\n", PROMPTS + result(b"E", 3)))
    runs.append(Run("a CR alone stays a byte", b"2\n\rAB\n\r", PROMPTS + result(b"\r", 1)))
    runs.append(Run("CR LF in the tree is one node", b"2\n\r\nA\n\n\n", PROMPTS + result(b"\n", 1)))
    # The same bytes whatever the locale, or none.
    for locale in ({"LC_ALL": "C"}, {"LANG": "zh_CN.GBK"}, {}):
        runs.append(
            Run(
                "piped under {}".format(locale or "no locale"),
                "3\nA中\n中".encode("gbk"),
                PROMPTS + result("中".encode("gbk")[:1], 2) + "A\n中\n".encode("gbk"),
                args=["--print-tree"],
                locale=locale,
            )
        )
    return runs, (full, directory)


def lost_stream_runs(crlf):
    """Streams lost before the start, alike on every platform: the system's
    reason, in the same words; a lost prompt ends the run without waiting
    for input that never comes."""

    def failed(name, reason):
        return crlf(error(MESSAGES[name] + REASON_SEPARATOR + os.strerror(reason)))

    full = os.open("/dev/full", os.O_WRONLY)
    read_end, closed_pipe = os.pipe()
    os.close(read_end)
    silent, kept_open = os.pipe()
    runs = [
        Run(
            "a prompt lost to a full device ends the run at once",
            silent,
            None,
            failed("write_failed", errno.ENOSPC),
            1,
            output_to=full,
        ),
        Run(
            "a question lost to a closed pipe ends --practice at once",
            silent,
            None,
            failed("write_failed", errno.EPIPE),
            1,
            args=["--practice", "--seed", "21"],
            output_to=closed_pipe,
        ),
        Run(
            "a closed output pipe is a broken pipe",
            EXAMPLE,
            None,
            failed("write_failed", errno.EPIPE),
            1,
            output_to=closed_pipe,
        ),
        Run(
            "a closed standard input is a bad descriptor",
            EXAMPLE,
            crlf(P1),
            failed("read_failed", errno.EBADF),
            1,
            preexec_fn=lambda: os.close(0),
        ),
    ]
    return runs, (full, closed_pipe, silent, kept_open)


# A user who reads English, as every variable that gettext reads says.
ENGLISH_LOCALE = {"LANGUAGE": "en", "LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}


def english(name, *values) -> bytes:
    """A text of the program's in English, filled in as it writes it."""
    return (texts.ENGLISH[name] % values if values else texts.ENGLISH[name]).encode("ascii")


ENGLISH_PROMPTS = english("PROMPT_NODE_COUNT") + english("PROMPT_TREE") + english("PROMPT_VALUE")


def english_round() -> bytes:
    """Seed 7's round answered wrongly: each tree without its trailing 0s,
    each question with 0, or with the model's answer's wrong rule."""
    answers = []
    for exercise in practice_model.exercises(7):
        wrong = [str(typed) for typed in exercise["mistakes"].values()]
        answers += [exercise["tree"].rstrip("0"), wrong[0] if wrong else "0"]
    return "".join(answer + "\n" for answer in answers).encode()


# Runs with --lang en, each of whose lines must be English: plain ASCII,
# which any console shows, within 80 columns. Every input is ASCII.
ENGLISH_RUNS = [
    ("--help", ["--help"], b""),
    ("the example explained and drawn", ["--explain", "--draw-tree"], EXAMPLE),
    ("a trailing 0 left out", ["--explain", "--draw-tree"], b"5\nABCD0E\nE\n"),
    ("a count below the line", ["--explain"], b"3\nABCD0E0\nE"),
    ("separators", ["--explain"], b"5\nA B C D E\nB\n"),
    ("a count of 0", ["--explain"], b"0\nXY"),
    ("an orphan", ["--explain", "--draw-tree"], b"3\nA0BC000\nC"),
    ("the value in the other case", ["--explain"], b"5\nABCD0E0\ne"),
    ("the empty mark as the value", ["--explain"], b"5\nABCD0E0\n0"),
    ("two values on the line", ["--explain", "--repeat"], b"5\nABCD0E0\nDE\nA\n\n"),
    ("the tree on two lines", ["--explain"], b"7\nABC\nDEFG\nA\n"),
    ("only the nodes", ["--explain", "--print-tree"], b"5\nABCDE\nE\n"),
    ("a word for an empty position", ["--explain"], b"5\nABnullC\nC"),
    ("input ended in the tree", ["--explain"], b"5\nABCD"),
    ("a count that is no integer", ["--explain"], b"x\n"),
    ("a count above 63", ["--explain"], b"99\n"),
    ("a tree of seven levels", ["--explain"], b"64\n" + b"A" * 63 + b"\n"),
    ("an unknown argument", ["--bogus"], b""),
    ("a seed without --practice", ["--seed", "1"], EXAMPLE),
    ("a round answered wrongly", ["--practice", "--seed", "7"], english_round()),
    ("a round ended at once", ["--practice", "--seed", "8", "--difficulty", "3"], b""),
]


def english_output_problems(command, crlf):
    """Each run's output, both streams, in ASCII and 80 columns."""
    problems = []
    for name, args, typed in ENGLISH_RUNS:
        got = execute(command, Run(name, crlf(typed), args=["--lang", "en"] + args))
        if not got.stdout + got.stderr:
            problems.append("{}: nothing written".format(name))
        # A prompt waits on the line where the answer is typed.
        out = got.stdout.replace(english("PROMPT_NODE_COUNT"), b"").replace(english("PROMPT_TREE"), b"")
        out = out.replace(english("PROMPT_VALUE"), b"").replace(english("PRACTICE_ASK_TREE"), b"")
        for line in (out + b"\n" + got.stderr).replace(b"\r\n", b"\n").split(b"\n"):
            if not line.isascii() or len(line) > 80:
                problems.append("{}: {} columns, {!r}".format(name, len(line), line))
    return problems


def english_sheet_problems(command):
    """--lang en --sheet: a page in English, which says so, in ASCII."""
    got = execute(command, Run("sheet", b"", args=["--lang", "en", "--practice", "--sheet", "--seed", "7"]))
    problems = [] if got.returncode == 0 else ["status {}, {!r}".format(got.returncode, got.stderr)]
    if b'<html lang="en">' not in got.stdout:
        problems.append('no <html lang="en">: {!r}'.format(got.stdout[:80]))
    if not got.stdout.isascii() or english("SHEET_KEY_ANSWER") not in got.stdout:
        problems.append("not the English texts in ASCII")
    return problems


def english_runs(crlf):
    """--lang en through a pipe, and the pipe's bytes as ever under an
    English locale."""
    return [
        Run(
            "--lang en through a pipe",
            EXAMPLE,
            crlf(ENGLISH_PROMPTS + english("RESULT_FORMAT", "E", 3)),
            args=["--lang", "en"],
        ),
        Run(
            "--lang en: an absent value still -1",
            b"5\nABCD0E0\nZ",
            crlf(ENGLISH_PROMPTS + english("RESULT_FORMAT", "Z", -1)),
            args=["--lang", "en"],
        ),
        Run(
            "--lang en after --help",
            b"",
            crlf(texts.ENGLISH_HELP.encode()),
            args=["--help", "--lang", "en"],
            messages=True,
        ),
        Run(
            "--lang zh under an English locale",
            EXAMPLE,
            crlf(PROMPTS + result(b"E", 3)),
            args=["--lang", "zh"],
            locale=ENGLISH_LOCALE,
        ),
        Run(
            "--lang fr is refused",
            EXAMPLE,
            b"",
            crlf(error(MESSAGES["lang_not_known"] % "fr")),
            2,
            args=["--lang", "fr"],
        ),
        Run(
            "--lang without a language",
            EXAMPLE,
            b"",
            crlf(error(MESSAGES["lang_not_known"] % '""')),
            2,
            args=["--lang"],
        ),
        Run(
            "--lang en's refusal in English",
            b"",
            b"",
            crlf(b"level_query: " + english("ERROR_UNKNOWN_ARGUMENT_FORMAT", "--bogus") + b"\n"),
            2,
            args=["--lang", "en", "--bogus"],
        ),
    ]


def environment(locale):
    return dict(harness.environment(locale), WINEDEBUG="-all")


def execute(command, run: Run):
    source = {"stdin": run.stdin} if isinstance(run.stdin, int) else {"input": run.stdin}
    # Arguments typed in the run's UTF-8 locale, whatever the caller's is.
    args = [arg.encode("utf-8") for arg in run.args]

    def run_once():
        return subprocess.run(
            command + args,
            **source,
            stdout=run.output_to,
            stderr=subprocess.PIPE,
            env=environment(run.locale),
            timeout=60,
            check=False,
            preexec_fn=run.preexec_fn
        )

    got = run_once()
    # Wine now and then starts no program at all, about once in a thousand
    # runs: status 1 and not a byte written, whatever the program. That run
    # is made once more; a program that writes nothing fails both.
    if len(command) > 1 and got.returncode == 1 and not got.stdout and not got.stderr and isinstance(run.stdin, bytes):
        got = run_once()
    return got


def is_windows(command) -> bool:
    return command[-1].lower().endswith(".exe")


def in_locale(run: Run, gbk, command):
    """On POSIX the program's messages and help follow the locale's encoding
    on a pipe too: UTF-8 under a UTF-8 locale. On Windows they stay GBK."""
    utf8 = any("UTF-8" in value.upper() for value in run.locale.values())
    return gbk.decode("gbk").encode("utf-8") if gbk and utf8 and not is_windows(command) else gbk


def problems_of(command, run: Run):
    try:
        got = execute(command, run)
    except subprocess.TimeoutExpired:
        return ["still running after 60 s"]
    problems = []
    want_out = in_locale(run, run.stdout, command) if run.messages else run.stdout
    want_err = in_locale(run, run.stderr, command)
    if want_out is not None and got.stdout != want_out:
        problems.append("stdout {!r}, want {!r}".format(got.stdout, want_out))
    if got.stderr != want_err:
        problems.append("stderr {!r}, want {!r}".format(got.stderr, want_err))
    if got.returncode != run.status:
        problems.append("status {}, want {}".format(got.returncode, run.status))
    return problems


# 甲乙丙 and 甲 as a UTF-8 shell pipes them, which the program reads as GBK.
UTF8_TYPED = "3\n甲乙丙\n甲\n".encode("utf-8")


def utf8_pipe_problems(command, crlf):
    """UTF-8 input through a pipe: the cause says the input is UTF-8 and how
    to give it as GBK, and names no character read from its bytes."""
    problems = []
    for args, cause in (
        (["--explain"], (texts.word("EXPLAIN_CAUSE") + texts.word("FINDING_UTF8_INPUT")).encode("gbk")),
        (["--lang", "en", "--explain"], english("EXPLAIN_CAUSE") + english("FINDING_UTF8_INPUT")),
    ):
        got = execute(command, Run("UTF-8 through a pipe", crlf(UTF8_TYPED), args=args))
        start = got.stdout.find(cause[:6])
        shown = b"".join(got.stdout[start:].split())
        if start < 0 or not shown.startswith(b"".join(cause.split())):
            problems.append("{}: no UTF-8 cause first in {!r}".format(args, got.stdout))
        elif "鐢".encode("gbk") in got.stdout[start : got.stdout.find(b"\n", start)]:
            problems.append("{}: the cause names a character nobody typed".format(args))
        if got.returncode != 0:
            problems.append("{}: status {}".format(args, got.returncode))
    return problems


def version_problems(command, crlf):
    got = execute(command, Run("--version", b"", args=["--version"]))
    want = re.escape(crlf(b"level_query ")) + VERSION.encode() + re.escape(crlf(b"\n"))
    if re.fullmatch(want, got.stdout) is None or got.stderr != b"" or got.returncode != 0:
        return ["stdout {!r}, stderr {!r}, status {}".format(got.stdout, got.stderr, got.returncode)]
    return []


def not_ready_problems(command, parts=(b"5\n", b"ABCD0E0\nE")):
    """Input on a non-blocking pipe whose writer has not written yet is
    waited for, not taken for a failed read; the parts arrive one by one."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(read_end, fcntl.F_SETFL, fcntl.fcntl(read_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    process = subprocess.Popen(
        command, stdin=read_end, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment(UTF8_LOCALE)
    )
    os.close(read_end)
    problems = []
    try:
        for part in parts:
            if not harness.waits_for(process.pid, write_end):
                problems.append("{!r} was not waited for".format(part))
            os.write(write_end, part)
    except BrokenPipeError:  # the program gave up without waiting
        pass
    os.close(write_end)
    out, err = process.communicate(timeout=60)
    if out != PROMPTS + result(b"E", 3) or err != b"" or process.returncode != 0:
        problems.append("stdout {!r}, stderr {!r}, status {}".format(out, err, process.returncode))
    return problems


def late_reader_problems(command, args, typed):
    """Output to a full pipe left non-blocking, whose reader starts only once
    the program waits on it: every byte is waited for, and the same bytes
    arrive as through an ordinary pipe."""
    want = execute(command, Run("", typed, args=args)).stdout
    if not want:
        return ["nothing through an ordinary pipe"]
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETFL, fcntl.fcntl(write_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    filler = 0
    try:
        while True:
            filler += os.write(write_end, b"x" * 4096)
    except BlockingIOError:
        pass
    process = subprocess.Popen(
        command + args, stdin=subprocess.PIPE, stdout=write_end, stderr=subprocess.PIPE, env=environment(UTF8_LOCALE)
    )
    os.close(write_end)
    process.stdin.write(typed)
    process.stdin.close()
    waited = harness.waits_for(process.pid)  # on the full pipe: nothing else is left to wait for
    with os.fdopen(read_end, "rb") as reader:
        out = reader.read()[filler:]
    err = process.stderr.read()
    process.stderr.close()
    if process.wait(timeout=60) != 0 or err or out != want:
        return ["stdout {!r}, stderr {!r}, status {}".format(out[:200], err, process.returncode)]
    return [] if waited else ["the program did not wait on the full pipe"]


def short_memory_problems(command, library):
    """With allocations failing from a size on, the answer is the right one
    or the run says it failed; never another answer. 4096 takes the C
    library's stream buffers, 1 every allocation."""
    problems = []
    for fail_from, may_fail in ((4096, False), (1, True)):
        env = dict(environment(UTF8_LOCALE), LD_PRELOAD=library, FAIL_ALLOCATIONS_FROM=str(fail_from))
        got = subprocess.run(
            command, input=b"5\r\nABCD0E0\r\nE\r\n", capture_output=True, env=env, timeout=60, check=False
        )
        right = got.stdout == PROMPTS + result(b"E", 3) and got.returncode == 0
        honest = (
            may_fail
            and got.returncode == 1
            and got.stderr.startswith(
                in_locale(Run("", b""), error(MESSAGES["read_failed"] + REASON_SEPARATOR), command).rstrip(b"\n")
            )
        )
        if not (right or honest):
            problems.append(
                "from {} bytes: stdout {!r}, stderr {!r}, status {}".format(
                    fail_from, got.stdout, got.stderr, got.returncode
                )
            )
    return problems


def prompt_by_prompt_problems(command, crlf, nonblocking=False, cpu_limit=None):
    """Pipes both ways, each answer sent only once its prompt has come back:
    every prompt must arrive before the program waits. On a non-blocking
    pipe the program must wait asleep, at little cost in CPU."""
    read_end, write_end = os.pipe()
    if nonblocking:
        fcntl.fcntl(read_end, fcntl.F_SETFL, fcntl.fcntl(read_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    process = subprocess.Popen(
        command, stdin=read_end, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=environment(UTF8_LOCALE)
    )
    os.close(read_end)
    problems = []
    seen = bytearray()
    for prompt, answer in zip((P1, P2, P3), (b"5\n", b"ABCD0E0\n", b"E\n")):
        if not harness.read_until(process.stdout.fileno(), prompt, seen, len(seen), 10.0):
            problems.append("{!r} did not arrive before the wait".format(prompt))
            break
        if nonblocking and not harness.waits_for(process.pid, write_end):
            problems.append("no wait, asleep, after {!r}".format(prompt))
        try:
            os.write(write_end, crlf(answer))
        except BrokenPipeError:
            problems.append("the program stopped reading before {!r}".format(answer))
            break
    os.close(write_end)
    rest = process.stdout.read()
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    err = process.stderr.read()
    process.stderr.close()
    if bytes(seen) + rest != crlf(PROMPTS + result(b"E", 3)) or err or process.returncode != 0:
        problems.append("stdout {!r}, stderr {!r}, status {}".format(bytes(seen) + rest, err, process.returncode))
    cpu = usage.ru_utime + usage.ru_stime
    if cpu_limit is not None and cpu > cpu_limit:
        problems.append("{:.2f} s of CPU for three waits".format(cpu))
    return problems


# The runs whose explanation the READMEs quote.
QUOTED_RUNS = [b"5\nABCD0E0\nE\n", b"5\nABCD0E\nE\n", b"6\nABCD0E0\n0000000\nE\n"]
EXPLANATION_LINES = re.compile(
    r"^    ((?:原因|读入和查找的过程|结点个数：|第\d层（|  结点数|树之后丢弃|结点值：|查找第|      [\u4e00-\u9fff]).*)$", re.MULTILINE
)


# The same in English, as README.md's Language quotes it.
ENGLISH_EXPLANATION_LINES = re.compile(
    r"^    ((?:Cause: |How the input was read|Node count: |Level \d \(|  Nodes read: |Skipped after |Searching level ).*)$",
    re.MULTILINE,
)


def quoted_explanation_problems(command):
    """Every line of an explanation that a README quotes is one the program
    writes for the runs it quotes: a hand-edited copy fails here."""
    written = set()
    for typed in QUOTED_RUNS:
        got = execute(command, Run("quoted", typed, args=["--explain"]))
        written.update(got.stdout.decode("gbk").split("\n"))
        got = execute(command, Run("quoted", typed, args=["--lang", "en", "--explain"]))
        written.update(got.stdout.decode("ascii").split("\n"))
    problems = []
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for document in ("README.md", "README.zh-CN.md"):
        with open(os.path.join(root, document), encoding="utf-8") as text:
            quoted = text.read()
            for line in EXPLANATION_LINES.findall(quoted) + ENGLISH_EXPLANATION_LINES.findall(quoted):
                if line not in written:
                    problems.append("{} quotes {!r}, which the program does not write".format(document, line))
    return problems


PRACTICE_LINES = re.compile(
    r"^    ((?:第\d题：|按层序写出|不对。|位置\d+(?:是|的)|最后一层末尾|正确答案：|对了。|你写的是|2\^k是|第\d+层的).*)$", re.MULTILINE
)


def practice_claims_problems(command, crlf, seeds=range(1, 21)):
    """Each tree of many sets typed with one wrong character, at a position
    that moves from set to set: the program's first wrong position, what
    belongs there and why are the model's, whatever the position is (the
    root, a left or a right child, of a node or of an empty position)."""
    problems = []
    for seed in seeds:
        exercises = practice_model.exercises(seed)
        typed, wanted = "", []
        for n, e in enumerate(exercises):
            tree = e["tree"]
            p = 1 + (seed * 7 + n * 5) % len(tree)
            typed += tree[: p - 1] + "#" + tree[p:] + "\n" + str(e["answer"]) + "\n"
            wanted.append(
                texts.word("PRACTICE_FIRST_WRONG_FORMAT", p, tree[p - 1], "#")
                + "\n"
                + "".join(texts.word(name, *values) for name, values in practice_model.why(tree, p))
            )
        got = execute(command, Run("practice", crlf(typed.encode()), args=["--practice", "--seed", str(seed)]))
        out = got.stdout.replace(b"\r\n", b"\n").decode("gbk")
        problems += ["seed {}: no {!r}".format(seed, line) for line in wanted if line not in out]
    return problems


# Where each README names the seed of the round it quotes.
QUOTED_SEED = {
    "README.md": re.compile(r"For seed (\d+)'s first tree"),
    "README.zh-CN.md": re.compile(r"例如种子(\d+)的第一棵树"),
}


def quoted_practice_problems(command, document):
    """Every line of the round that a README quotes is one the program
    writes for the seed it names, the first tree and its question answered
    as the quote shows after their prompts: a prompt with what the student
    typed after it, as a terminal shows it."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(os.path.join(root, document), encoding="utf-8") as text:
        whole = text.read()
    seed, quoted = QUOTED_SEED[document].search(whole), PRACTICE_LINES.findall(whole)
    if not seed or not quoted:
        return ["{} quotes no round, or names no seed for it".format(document)]
    first = practice_model.exercises(int(seed.group(1)))[0]
    asks = [texts.word("PRACTICE_ASK_TREE"), texts.practice_question(first)]
    typed = [next((line[len(ask) :] for line in quoted if line.startswith(ask)), "") for ask in asks]
    run = Run("quoted", "".join(t + "\n" for t in typed).encode("gbk"), args=["--practice", "--seed", seed.group(1)])
    written = execute(command, run).stdout.decode("gbk").split("\n")
    prompts = [line for line in written if line.endswith(("：", "？"))]
    problems = []
    for line in quoted:
        typed_after = any(line.startswith(prompt) and line[len(prompt) :].isascii() for prompt in prompts)
        if line not in written and not typed_after:
            problems.append("{} quotes {!r}, which the program does not write".format(document, line))
    return problems


def nothing_read_problems(command, crlf):
    """An unknown option leaves standard input where it was."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(EXAMPLE)
        stdin.seek(0)
        problems = problems_of(
            command,
            Run(
                "unknown option",
                stdin.fileno(),
                b"",
                crlf(error(MESSAGES["unknown_argument"] % "--bogus")),
                2,
                args=["--bogus"],
            ),
        )
        offset = os.lseek(stdin.fileno(), 0, os.SEEK_CUR)
    return problems + (["{} bytes of input were read".format(offset)] if offset else [])


@contextlib.contextmanager
def wine_server_for(command):
    """Wine's first run starts its server and its background processes, which
    would inherit the pipes of that run and hold each run open until they went
    idle. For a program run by Wine, they are started once here, on no pipe,
    kept while the block runs and stopped after it."""
    if not (is_windows(command) and len(command) > 1):
        yield
        return
    quiet = {
        "stdin": subprocess.DEVNULL,
        "stdout": subprocess.DEVNULL,
        "stderr": subprocess.DEVNULL,
        "env": environment({}),
    }
    server = subprocess.Popen(["wineserver", "--foreground", "--persistent"], **quiet)
    try:
        subprocess.run([command[0], "wineboot"], **quiet, timeout=120, check=True)
        yield
    finally:
        harness.stop_wine(environment({}))
        server.wait(timeout=60)


def check_all(command, windows, checks):
    def crlf(b):
        return b.replace(b"\n", b"\r\n") if windows and b is not None else b

    checks.record("every exit status is pinned by number", pinned_status_problems())

    for run in DIALOGUE + OPTIONS:
        checks.record(
            run.name, problems_of(command, Run(**dict(vars(run), stdout=crlf(run.stdout), stderr=crlf(run.stderr))))
        )
        if windows and isinstance(run.stdin, bytes) and not run.args:
            checks.record(
                run.name + " (CRLF typed)",
                problems_of(
                    command,
                    Run(**dict(vars(run), stdin=crlf(run.stdin), stdout=crlf(run.stdout), stderr=crlf(run.stderr))),
                ),
            )
    for run in DIALOGUE:
        english_locale = Run(**dict(vars(run), stdout=crlf(run.stdout), stderr=crlf(run.stderr), locale=ENGLISH_LOCALE))
        checks.record(run.name + ", byte for byte under an English locale", problems_of(command, english_locale))
    for run in english_runs(crlf):
        checks.record(run.name, problems_of(command, run))
    checks.record("--lang en: every line ASCII, within 80 columns", english_output_problems(command, crlf))
    checks.record("--lang en --sheet: an English page", english_sheet_problems(command))
    runs, descriptors = lost_stream_runs(crlf)
    for run in runs:
        checks.record(run.name, problems_of(command, run))
    for descriptor in descriptors:
        os.close(descriptor)
    # 0x1A ends a text stream on Windows, as its text mode ends one; on
    # POSIX it is a byte like any other, a node of level 3.
    end_mark = b"5\nABCD\x1a0E0\nE"
    if windows:
        checks.record(
            "0x1A ends piped input",
            problems_of(command, Run("0x1A", end_mark, crlf(P1 + P2), crlf(error(MESSAGES["tree_ended"])), 1)),
        )
        # Past the first read's end too: the A's after it would answer A at level 1.
        checks.record(
            "nothing after 0x1A is read, however far on",
            problems_of(
                command,
                Run("0x1A", b"1\n\x1a" + b"A" * 100000 + b"\nA", crlf(P1 + P2), crlf(error(MESSAGES["tree_ended"])), 1),
            ),
        )
    else:
        checks.record("0x1A is a byte", problems_of(command, Run("0x1A", end_mark, PROMPTS + result(b"\n", -1))))
    checks.record("--version", version_problems(command, crlf))
    checks.record("UTF-8 input through a pipe is told as UTF-8", utf8_pipe_problems(command, crlf))
    checks.record("unknown option reads nothing", nothing_read_problems(command, crlf))
    checks.record("each prompt arrives before its wait", prompt_by_prompt_problems(command, crlf))
    checks.record("--practice --seed 21 through a pipe: the model's set, checked", practice_problems(command, crlf))
    checks.record(
        "--practice: each first wrong position and why, by the model", practice_claims_problems(command, crlf)
    )
    if windows:
        return
    checks.record(
        "a non-blocking pipe is waited for at little cost",
        prompt_by_prompt_problems(command, crlf, nonblocking=True, cpu_limit=0.3),
    )
    checks.record("input not ready yet is waited for", not_ready_problems(command))
    for name, args, typed in (
        ("the dialogue", [], EXAMPLE),
        ("--help", ["--help"], b""),
        ("--practice", ["--practice", "--seed", "21"], b"RJUWV0HAQL000C\n8\n"),
    ):
        checks.record(
            "{} to a full non-blocking pipe is waited for".format(name), late_reader_problems(command, args, typed)
        )
    checks.record(
        "CR LF split across two reads is one line end", not_ready_problems(command, (b"5\r", b"\nABCD0E0\r", b"\nE"))
    )
    checks.record("a CR held across reads is used once", not_ready_problems(command, (b"5\r", b"\nABCD0E0\n", b"E")))
    if "FAIL_ALLOCATIONS_LIBRARY" in os.environ:
        checks.record(
            "short memory gives the right answer or fails honestly",
            short_memory_problems(command, os.environ["FAIL_ALLOCATIONS_LIBRARY"]),
        )
    checks.record("the READMEs quote the explanation as the program writes it", quoted_explanation_problems(command))
    for document in QUOTED_SEED:
        checks.record(
            "{} quotes a round of practice as the program writes it".format(document),
            quoted_practice_problems(command, document),
        )
    runs, descriptors = posix_runs()
    for run in runs:
        checks.record(run.name, problems_of(command, run))
    for descriptor in descriptors:
        os.close(descriptor)


class EndToEnd(harness.Checks):
    def test_piped_runs(self):
        command = self.arguments
        windows = is_windows(command)
        with wine_server_for(command):
            check_all(command, windows, self)


def main():
    harness.run_checks(EndToEnd, sys.argv[1:])


if __name__ == "__main__":
    main()
