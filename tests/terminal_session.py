#!/usr/bin/env python3
"""Runs level_query on a pseudo-terminal as a person would: each answer is
typed only once its prompt is on the screen, so a prompt that is not flushed
before the program waits makes the session time out.

usage: python3 -m tests.terminal_session PROGRAM   (from the repository's root)
"""
import fcntl
import os
import select
import subprocess
import sys
import tempfile
import termios
import time
from dataclasses import dataclass, field

from tests import harness, practice_model
from tests.harness import EXAMPLE_TYPED, SIX_FULL_LEVELS, environment
from tests.texts import (
    columns,
    BLANK_GLOSSED,
    WIDE_COMMA,
    cause,
    practice_question,
    EXAMPLE_DRAWING,
    HELP,
    MESSAGES,
    PROMPTS,
    USAGE_LINE,
    WAITING_FOR_LEVEL_4,
    draw_found,
    error,
    result,
    word,
)

TIMEOUT = 10.0
UTF8_PROMPTS = [prompt.encode() for prompt in PROMPTS]


class Session:
    def __init__(self, command, locale_env, nonblocking=False, stdin=None, stderr=None, by_line=True):
        """stdin and stderr are the terminal unless given. Without by_line
        a read gives what has arrived, lines or not, as a terminal set to
        non-canonical mode does."""
        env = environment(locale_env)
        self.master, slave = os.openpty()
        if nonblocking:  # as another program may leave a terminal
            fcntl.fcntl(slave, fcntl.F_SETFL, fcntl.fcntl(slave, fcntl.F_GETFL) | os.O_NONBLOCK)
        if not by_line:
            modes = termios.tcgetattr(slave)
            modes[3] &= ~(termios.ICANON | termios.ECHO)
            termios.tcsetattr(slave, termios.TCSANOW, modes)
        self.process = subprocess.Popen(
            command,
            stdin=slave if stdin is None else stdin,
            stdout=slave,
            stderr=slave if stderr is None else stderr,
            env=env,
            close_fds=True,
        )
        os.close(slave)
        self.screen = bytearray()
        self.mark = 0  # where the last text waited for began

    def wait_for(self, expected: bytes, timeout=TIMEOUT) -> bool:
        """Reads the screen until expected appears, at or after the start of
        the text waited for last."""
        if not harness.read_until(self.master, expected, self.screen, self.mark, timeout):
            return False
        self.mark = self.screen.index(expected, self.mark)
        return True

    def answer(self, prompts, typed) -> list:
        """Types each answer once its prompt (bytes) is on the screen, and
        stops at the first prompt that is not; returns the problems."""
        for prompt, keys in zip(prompts, typed):
            if not self.wait_for(prompt):
                return ["prompt {!r} not shown before the wait".format(prompt)]
            self.type(keys)
        return []

    def type(self, keys: bytes):
        os.write(self.master, keys)

    def paste(self, keys: bytes, piece: int):
        """Types keys a piece at a time, as fast as the program takes them,
        reading the screen meanwhile so that neither side waits on the other."""
        os.set_blocking(self.master, False)
        while keys:
            readable, writable, _ = select.select([self.master], [self.master], [], TIMEOUT)
            if not readable and not writable:
                break
            if readable:
                try:
                    self.screen += os.read(self.master, 4096)
                except OSError:
                    break
            if writable:
                keys = keys[os.write(self.master, keys[:piece]) :]
        os.set_blocking(self.master, True)

    def read_to_end(self):
        """Reads the screen until the program has gone."""
        while self.wait_for(b"\0never shown\0"):
            pass

    def finish(self) -> int:
        try:
            status = self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = None
        os.close(self.master)
        return status


def dialogue(command, locale_env, encoding, typed, want_screen, want_status, nonblocking=False):
    """Types each answer after its prompt; returns a list of problems."""
    prompts = [t.encode(encoding) for t in PROMPTS]
    session = Session(command, locale_env, nonblocking)
    problems = session.answer(prompts, typed)
    if isinstance(want_screen, str):
        want_screen = want_screen.replace("\n", "\r\n")  # as the terminal shows line ends
    want = want_screen.encode(encoding) if isinstance(want_screen, str) else want_screen
    if not problems and not session.wait_for(want):
        problems.append("no {!r} on the screen".format(want))
    status = session.finish()
    if status != want_status:
        problems.append("status {}, want {}".format(status, want_status))
    if problems:
        problems.append("screen: {!r}".format(session.screen))
    return problems


def practice_round(program) -> list:
    """A round of seed 21 at a UTF-8 terminal, each answer typed after its
    prompt: the first tree with a blank in it, told and answered; every
    other answer right; the score and the seed at the end, status 0; every
    line within 80 columns."""
    exercises = practice_model.exercises(21)
    session = Session([program, "--practice", "--seed", "21"], UTF8)
    problems = []
    for n, exercise in enumerate(exercises):
        tree = exercise["tree"].encode()
        steps = [
            (word("PRACTICE_ASK_TREE"), tree[:1] + b" " + tree[1:] + b"\n" if n == 0 else tree + b"\n"),
            (practice_question(exercise), str(exercise["answer"]).encode() + b"\n"),
        ]
        for prompt, keys in steps:
            if not session.wait_for(prompt.encode()):
                problems.append("{!r} not shown before the wait".format(prompt))
                break
            session.type(keys)
    session.read_to_end()
    for wanted in [
        word("PRACTICE_FIRST_WRONG_FORMAT", 2, exercises[0]["tree"][1], "\\s"),
        word("PRACTICE_SLIP_SEPARATOR"),
        word("PRACTICE_SCORE_FORMAT", 5, 10, 9).lstrip("\n"),
        word("PRACTICE_SEED_FORMAT", 21, 2),
    ]:
        if wanted.encode() not in session.screen:
            problems.append("no {!r} on the screen".format(wanted))
    status = session.finish()
    if status != 0:
        problems.append("status {}, want 0".format(status))
    wide = [line for line in written_lines(session.screen) if columns(line) > 80]
    problems += ["wider than 80 columns: {!r}".format(line) for line in wide]
    return problems + (["screen: {!r}".format(session.screen)] if problems else [])


def long_paste_read_whole(program) -> list:
    """A round of seed 21 pasted at a UTF-8 terminal that hands on what has
    arrived: the first tree a line of 'x' and 6000 Chinese characters,
    several times the program's buffer, so that reads end within
    characters, also where the buffer ends; every answer after it right.
    Every answer is read, in order: the score counts nine of the ten right."""
    exercises = practice_model.exercises(21)
    typed = ("x" + "二" * 6000 + "\n").encode() + str(exercises[0]["answer"]).encode() + b"\n"
    for exercise in exercises[1:]:
        typed += exercise["tree"].encode() + b"\n" + str(exercise["answer"]).encode() + b"\n"
    session = Session([program, "--practice", "--seed", "21"], UTF8, by_line=False)
    if not session.wait_for(word("PRACTICE_ASK_TREE").encode()):
        problems = ["the first tree not asked for"]
    else:
        session.paste(typed, 4096)
        score = word("PRACTICE_SCORE_FORMAT", 5, 10, 9).lstrip("\n")
        problems = [] if session.wait_for(score.encode()) else ["no {!r} on the screen".format(score)]
    status = session.finish()
    if status != 0:
        problems.append("status {}, want 0".format(status))
    return problems + (["screen: {!r}".format(bytes(session.screen[-600:]))] if problems else [])


def gbk_characters():
    """Every character that GBK gives a pair, as Python's codec has it."""
    found = []
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            try:
                character = bytes([lead, trail]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if not 0xE000 <= ord(character) <= 0xF8FF:
                found.append(character)
    return found


def every_character_comes_back(program) -> list:
    """Types every GBK character on a UTF-8 terminal, 31 a run (a root of
    'x', then levels 2 to 6 full of characters), and reads them back from
    --print-tree; returns the characters of the first run that did not
    give them all back."""
    characters = gbk_characters()
    for start in range(0, len(characters), 31):
        batch = characters[start : start + 31]
        batch += ["yy"] * (31 - len(batch))  # two positions each, as a character takes
        session = Session([program, "--print-tree"], {"LANG": "C.UTF-8"})
        session.answer(UTF8_PROMPTS, [b"63\n", ("x" + "".join(batch) + "\n").encode(), b"x\n"])
        want = (
            "x\r\n"
            + "".join(batch[0:1])
            + "\r\n"
            + "".join(batch[1:3])
            + "\r\n"
            + "".join(batch[3:7])
            + "\r\n"
            + "".join(batch[7:15])
            + "\r\n"
            + "".join(batch[15:31])
            + "\r\n"
        )
        came_back = session.wait_for(want.encode())
        session.finish()
        if not came_back:
            return [c for c in batch if c.encode() not in session.screen] or batch
    return []


def written_lines(screen: bytes) -> list:
    """The lines the program wrote from its answer on; the lines before hold
    what was typed after each prompt, which is the person's."""
    lines = screen.decode("utf-8", "replace").split("\r\n")
    answers = [i for i, line in enumerate(lines) if "在第" in line]
    return lines[answers[0] :] if answers else lines


def drawing_fits(program) -> list:
    """A full six-level tree drawn on a UTF-8 terminal: every line of the
    screen within 80 columns. Returns the problems."""
    session = Session([program, "--draw-tree"], {"LANG": "C.UTF-8"})
    problems = session.answer(UTF8_PROMPTS, [b"63\n", SIX_FULL_LEVELS + b"\n", b"#\n"])
    shown = session.wait_for(draw_found(63, 6).encode())
    status = session.finish()
    lines = written_lines(session.screen)
    problems += ["{} columns: {!r}".format(columns(line), line) for line in lines if columns(line) > 80]
    if not shown or status != 0:
        problems.append("status {}, screen {!r}".format(status, session.screen))
    return problems


def answer_after_piped_input(program) -> list:
    """Input from a pipe, output to a terminal: nothing was typed on the
    screen, so the answer follows the last prompt on its line."""
    session = Session([program], {"LANG": "C.UTF-8"}, stdin=subprocess.PIPE)
    session.process.stdin.write(b"5\nABCD0E0\nE\n")
    session.process.stdin.close()
    session.read_to_end()
    status = session.finish()
    want = ("".join(PROMPTS) + result("E", 3)).replace("\n", "\r\n").encode()
    return (
        []
        if session.screen == want and status == 0
        else ["screen {!r}, want {!r}, status {}".format(session.screen, want, status)]
    )


def error_into_a_file(program) -> list:
    """Errors to a file, output to a terminal: the file gets the message
    alone, with no line end before it that was meant for the screen."""
    with tempfile.TemporaryFile() as log:
        session = Session([program], {"LANG": "C.UTF-8"}, stderr=log.fileno())
        shown = session.wait_for(PROMPTS[0].encode())
        session.type(b"\x04")
        session.read_to_end()
        status = session.finish()
        log.seek(0)
        written = log.read()
    want = error(MESSAGES["count_ended"]).encode("utf-8")  # a message follows the locale's encoding, in a file too
    return (
        []
        if shown and written == want and status == 1
        else ["file {!r}, want {!r}, status {}, screen {!r}".format(written, want, status, session.screen)]
    )


def sheet_at_the_terminal(program) -> list:
    """--sheet with a terminal for its output: the message that says how to
    write the page to a file, status 2, and not a byte of the page."""
    session = Session([program, "--practice", "--seed", "7", "--sheet"], UTF8)
    session.read_to_end()
    status = session.finish()
    want = error(MESSAGES["sheet_to_terminal"]).replace("\n", "\r\n").encode("utf-8")
    return (
        []
        if session.screen == want and status == 2
        else ["screen {!r}, status {}".format(session.screen[:300], status)]
    )


def stopped_output_is_waited_for(program) -> list:
    """A terminal left non-blocking whose output is stopped with Ctrl-S: the
    answer waits for Ctrl-Q instead of being lost."""
    session = Session([program], {"LANG": "C.UTF-8"}, nonblocking=True)
    problems = session.answer([p.encode() for p in PROMPTS], [b"5\n", b"ABCD0E0\n"])
    if session.wait_for(PROMPTS[2].encode()):
        session.type(b"\x13E\n")  # Ctrl-S, then the value
        time.sleep(0.5)
        stopped = session.process.poll() is None
        session.type(b"\x11")  # Ctrl-Q
        if not stopped:
            problems.append("the program ended while its output was stopped")
    if not session.wait_for(result("E", 3).replace("\n", "\r\n").encode()):
        problems.append("no answer after Ctrl-Q")
    status = session.finish()
    if status != 0:
        problems.append("status {}".format(status))
    return problems + (["screen {!r}".format(session.screen)] if problems else [])


@dataclass
class Typing:
    """A person's session: the locale, the screen's encoding, the keys typed
    at each prompt, the program's arguments, what the screen must end with
    (a str in the screen's encoding, or bytes), and the exit status."""

    name: str
    locale: dict
    encoding: str
    typed: list
    screen: object
    status: int = 0
    args: list = field(default_factory=list)


UTF8 = {"LANG": "C.UTF-8"}
GBK = {"LC_ALL": "zh_CN.GBK"}
# A Latin-1 terminal whose user reads Chinese, as LANGUAGE says before the
# locale's own language: its texts pass in GBK, byte for byte.
LATIN_1 = {"LC_ALL": "en_US.ISO-8859-1", "LANGUAGE": "zh_CN"}


# The notes on 汬 (9B 48) as the value's first byte and at positions 2 and
# 3 of the tree, their first lines.
CHARACTER_9BH = word("CHARACTER_SHOWN_FORMAT", word("CHARACTER_IDEOGRAPH"), "9BH")
CHARACTER_NOTE_9BH = word("FINDING_VALUE_CHARACTER_FORMAT", "9B", CHARACTER_9BH).split("\n")[0]
TREE_CHARACTER_NOTE_9BH = word("FINDING_CHARACTER_FORMAT", 2, 3, CHARACTER_9BH).split("\n")[0]


def on_screen(text: str) -> bytes:
    """The program's GBK text as a terminal that shows bytes unchanged gets it."""
    return text.encode("gbk").replace(b"\n", b"\r\n")


CTRL_D = b"\x04"
CHINESE = ["3\n".encode(), "中A\n".encode(), "A\n".encode()]
ANSWER = result("E", 3)

# fmt: off
SESSIONS = [
    Typing("UTF-8 locale shows UTF-8", UTF8, "utf-8", EXAMPLE_TYPED, ANSWER),
    Typing("LC_CTYPE decides over LANG", {"LC_CTYPE": "C.UTF-8", "LANG": "C"}, "utf-8", EXAMPLE_TYPED, ANSWER),
    Typing("C locale shows GBK", {"LC_ALL": "C", "LANG": "C.UTF-8"}, "gbk", EXAMPLE_TYPED, ANSWER),
    Typing("no locale shows GBK", {}, "gbk", EXAMPLE_TYPED, ANSWER),
    Typing("GBK locale shows GBK", {"LANG": "zh_CN.GBK"}, "gbk", EXAMPLE_TYPED, ANSWER),
    Typing("typed Chinese fills two positions", UTF8, "utf-8", CHINESE, result("A", 2)),
    Typing("a character split across two reads", UTF8, "utf-8", [b"3\n", b"\xe4\xb8" + CTRL_D + b"\xadA\n", b"A\n"],
           result("A", 2)),
    Typing("GBK typed in the C locale passes unchanged", {"LC_ALL": "C"}, "gbk",
           [b"3\n", "中A\n".encode("gbk"), b"A\n"], result("A", 2)),
    Typing("emoji reaches the dialogue as ?", UTF8, "utf-8", [b"1\n", "😀\n".encode(), b"?\n"], result("?", 1)),
    Typing("Chinese value shows as a replacement", UTF8, "utf-8", CHINESE[:2] + ["中\n".encode()],
           PROMPTS[2] + "中\n" + result("\ufffd", 1)),
    Typing("value ended by Ctrl-D answers on a line of its own", UTF8, "utf-8", EXAMPLE_TYPED[:2] + [b"E" + CTRL_D],
           PROMPTS[2] + "E\n" + ANSWER),
    # The usual mistakes, each named by its cause at a UTF-8 terminal.
    Typing("--explain: full-width commas fill two positions each", UTF8, "utf-8", [b"5\n", "A，B，C，D\n".encode()],
           cause("FINDING_WIDE_SEPARATOR_FORMAT", 2, 3, WIDE_COMMA), args=["--explain"]),
    Typing("--explain: a blank before the value", UTF8, "utf-8", [b"5\n", b"ABCD0E0\n", b" E\n"],
           cause("FINDING_VALUE_SEPARATOR_FORMAT", BLANK_GLOSSED, "E"), args=["--explain"]),
    Typing("--explain: # for an empty position", UTF8, "utf-8", [b"5\n", b"ABCD#E#\n", b"E\n"],
           cause("FINDING_OTHER_MARK_FORMAT", 2, word("QUOTED_FORMAT", "#"), 5), args=["--explain"]),
    Typing("--explain: a count below the line's nodes", UTF8, "utf-8", [b"3\n", b"ABCD0E0\n"],
           cause("FINDING_COUNT_BELOW_FORMAT", 3, 5, 2, 3, "D", "0", 5), args=["--explain"]),
    Typing("error in UTF-8", UTF8, "utf-8", [b"five\n"], error(MESSAGES["count_not_integer"]), 1),
    Typing("Ctrl-D at the first prompt", UTF8, "utf-8", [CTRL_D], PROMPTS[0] + "\n" + error(MESSAGES["count_ended"]), 1),
    Typing("Ctrl-D at the tree prompt", UTF8, "utf-8", [b"5\n", CTRL_D], PROMPTS[1] + "\n" + error(MESSAGES["tree_ended"]), 1),
    Typing("Ctrl-D after typing", {"LC_ALL": "C"}, "gbk", [b"5\n", b"AB" + CTRL_D + CTRL_D],
           "AB\n" + error(MESSAGES["tree_ended"]), 1),
    Typing("Ctrl-D on a fresh line", UTF8, "utf-8", [b"5\n", b"AB\n" + CTRL_D], "AB\n" + error(MESSAGES["tree_ended"]), 1),
    # Each byte shows where it is stored: a character only where both its
    # halves lie on one line.
    Typing("--print-tree: halves on two lines", UTF8, "utf-8", CHINESE, result("A", 2) + "\ufffd\n\ufffdA\n",
           args=["--print-tree"]),
    Typing("--print-tree: characters across levels", UTF8, "utf-8", ["4\n".encode(), "中中A00\n".encode(), b"A\n"],
           result("A", 3) + "\ufffd\n\ufffd\ufffd\n\ufffdA**\n", args=["--print-tree"]),
    Typing("--print-tree: a character within a level", UTF8, "utf-8", [b"3\n", "A中\n".encode(), b"A\n"],
           result("A", 1) + "A\n中\n", args=["--print-tree"]),
    Typing("--print-tree: a half that is ASCII", UTF8, "utf-8", [b"3\n", "諥B\n".encode(), b"B\n"],
           result("B", 2) + "\ufffd\n\ufffdB\n", args=["--print-tree"]),
    Typing("--print-tree: a character split across two reads", UTF8, "utf-8",
           [b"3\n", b"A\xe4\xb8" + CTRL_D + b"\xad\n", b"A\n"], result("A", 1) + "A\n中\n", args=["--print-tree"]),
    # The byte thrown away after the count is the first half of 中: the
    # root is its second half, and level 2 holds A and B.
    Typing("--print-tree: framed from the byte after the count", UTF8, "utf-8", ["3中AB\n".encode(), b"B\n"],
           result("B", 2) + "\ufffd\nAB\n", args=["--print-tree"]),
    # Control bytes typed into the tree or as the value would act on the
    # terminal; they show as the stand-ins --draw-tree draws.
    Typing("a control byte value shows as its stand-in", UTF8, "utf-8", [b"1\n", b"\x1b\n", b"\x1b\n"],
           "^[\n" + result("^[", 1)),
    Typing("a control byte value shows as its stand-in in the C locale", {"LC_ALL": "C"}, "gbk",
           [b"1\n", b"\x1b\n", b"\x1b\n"], "^[\n" + result("^[", 1)),
    Typing("Enter alone at the value shows as its stand-in in the answer", UTF8, "utf-8",
           EXAMPLE_TYPED[:2] + [b"\n"], PROMPTS[2] + "\n" + result("\\n", -1)),
    Typing("DEL as the value shows as its stand-in", UTF8, "utf-8", [b"1\n", b"\x16\x7f\n", b"\x16\x7f\n"],
           result("^?", 1)),
    # Under the C locale the terminal gets bytes unchanged: a lone byte
    # 0x80..0x9F would be a C1 control there (0x9B is CSI).
    Typing("a C1 byte as the value shows as its stand-in in the C locale", {"LC_ALL": "C"}, "gbk",
           [b"1\n", b"\x9b\n", b"\x9b\n"], b"9B" + result("", 1).encode("gbk").replace(b"\n", b"\r\n")),
    Typing("--print-tree shows C1 bytes as stand-ins in the C locale", {"LC_ALL": "C"}, "gbk",
           [b"3\n", b"\x9b2J\n", b"2\n"], result("2", 2).encode("gbk").replace(b"\n", b"\r\n") + b"9B\r\n2J\r\n",
           args=["--print-tree"]),
    # A terminal of another 8-bit charset shows each byte alone: a byte
    # 0x80..0x9F is a C1 control there inside a GBK pair too.
    Typing("--print-tree shows a C1 byte inside a GBK pair as its stand-in in the C locale", {"LC_ALL": "C"}, "gbk",
           [b"3\n", b"A\x9b\x5b\n", b"A\n"], on_screen(result("A", 1)) + b"A\r\n9B[\r\n", args=["--print-tree"]),
    Typing("--print-tree shows a C1 byte inside a GBK pair as its stand-in in Latin-1", LATIN_1, "gbk",
           [b"3\n", b"A\x9bH\n", b"A\n"], on_screen(result("A", 1)) + b"A\r\n9BH\r\n", args=["--print-tree"]),
    Typing("--explain's character note shows a C1 byte as its stand-in in Latin-1", LATIN_1, "gbk",
           [b"1\n", b"A\n", b"\x9bH\n"],
           on_screen(result("9B", -1) + word("EXPLAIN_CAUSE") + CHARACTER_NOTE_9BH), args=["--explain"]),
    Typing("--explain's note on a character in the tree shows a C1 byte as its stand-in in Latin-1", LATIN_1, "gbk",
           [b"3\n", b"A\x9bH\n", b"Z\n"], on_screen(word("EXPLAIN_CAUSE") + TREE_CHARACTER_NOTE_9BH), args=["--explain"]),
    Typing("a refused argument shows a C1 byte inside a GBK pair as its stand-in in Latin-1", LATIN_1, "gbk", [],
           on_screen(error(MESSAGES["unknown_argument"] % "--9BH")), 2, args=[b"--\x9bH"]),
    # A terminal that speaks GBK joins a lead byte with the byte after it:
    # a byte that is no character alone shows as its stand-in, and a pair
    # whole.
    Typing("--print-tree passes a GBK pair in a GBK locale", GBK, "gbk", [b"3\n", b"A\x9b\x5b\n", b"A\n"],
           on_screen(result("A", 1)) + b"A\r\n\x9b\x5b\r\n", args=["--print-tree"]),
    Typing("a lead byte as the value does not join the answer in a GBK locale", GBK, "gbk",
           [b"1\n", b"A\n", b"\xd6\xd0\n"], on_screen(result("D6", -1))),
    Typing("--print-tree: a half does not join the byte after it in a GBK locale", GBK, "gbk",
           [b"3\n", b"\xd6\xd0A\n", b"A\n"], on_screen(result("A", 2)) + b"D6\r\nD0A\r\n", args=["--print-tree"]),
    Typing("a refused argument's lead byte does not join the message in a GBK locale", GBK, "gbk", [],
           on_screen(error(MESSAGES["unknown_argument"] % "abcD6")), 2, args=[b"abc\xd6"]),
    Typing("a refused argument's GBK pair is shown whole in a GBK locale", GBK, "gbk", [],
           on_screen(error(MESSAGES["unknown_argument"] % "abc中")), 2, args=["abc中".encode("gbk")]),
    Typing("--print-tree shows control bytes as stand-ins", UTF8, "utf-8", [b"3\n", b"\t\x1bA\n", b"A\n"],
           result("A", 2) + "\\t\n^[A\n", args=["--print-tree"]),
    Typing("--draw-tree in UTF-8", UTF8, "utf-8", EXAMPLE_TYPED, ANSWER + EXAMPLE_DRAWING, args=["--draw-tree"]),
    Typing("--help in UTF-8, whole", UTF8, "utf-8", [], HELP, args=["--help"]),
    Typing("--help in the C locale is GBK", {"LC_ALL": "C"}, "gbk", [], USAGE_LINE, args=["--help"]),
]
# fmt: on


def piped_stays_gbk(program) -> list:
    """A pipe gets the program's own GBK bytes whatever the locale says."""
    env = environment({"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
    piped = subprocess.run(
        [program], input=b"5\nABCD0E0\nE", capture_output=True, env=env, timeout=TIMEOUT, check=False
    )
    want = ("".join(PROMPTS) + ANSWER).encode("gbk")
    return [] if piped.stdout == want and piped.returncode == 0 else ["stdout {!r}".format(piped.stdout)]


WAITING_WORD = WAITING_FOR_LEVEL_4


def word_while_a_level_waits(program, explain) -> list:
    """6 nodes, then ABCD0E0 and Enter: level 4 has its first position, the
    line end, and waits for 7 more. With --explain the person is told so
    before the wait; without it nothing comes between."""
    session = Session([program] + (["--explain"] if explain else []), UTF8)
    problems = session.answer([p.encode() for p in PROMPTS], [b"6\n", b"ABCD0E0\n"])
    # Without the option, a second is long enough to see that nothing comes.
    shown = session.wait_for(
        ("ABCD0E0\n" + WAITING_WORD + "\n").replace("\n", "\r\n").encode(), TIMEOUT if explain else 1.0
    )
    if shown != explain:
        problems.append("the word for level 4 {} shown".format("is" if shown else "is not"))
    session.type(b"0000000\n")
    if not session.wait_for(PROMPTS[2].encode()):
        problems.append("no value prompt after the level was completed")
    session.type(b"E\n")
    if not session.wait_for(result("E", 3).replace("\n", "\r\n").encode()):
        problems.append("no answer")
    session.read_to_end()
    status = session.finish()
    if status != 0:
        problems.append("status {}".format(status))
    return problems + (["screen {!r}".format(session.screen)] if problems else [])


def word_at_each_wait(program, count: bytes, line: bytes, want: str) -> list:
    """With --explain, a line end after which the program waits gets its
    word before the wait; Ctrl-D then ends the run, whose failure is
    explained after its message."""
    session = Session([program, "--explain"], UTF8)
    problems = session.answer(UTF8_PROMPTS, [count, line])
    if not problems and not session.wait_for(want.replace("\n", "\r\n").encode()):
        problems.append("no word {!r} before the wait".format(want))
    session.type(CTRL_D)
    if not session.wait_for(word("FAILED_HEADING").encode()):
        problems.append("the failed run is not explained")
    session.read_to_end()
    if session.finish() != 1:
        problems.append("status not 1")
    return problems + (["screen {!r}".format(session.screen)] if problems else [])


# fmt: off
WAITS = [
    ("5, AB: level 2 ends with the line end", b"5\n", b"AB\n", word("WAIT_LEVEL_DONE_FORMAT", 2, 3, 3, 5, 3, 4)),
    ("7, ABCD0E: level 3 ends with the line end", b"7\n", b"ABCD0E\n",
     word("WAIT_LEVEL_DONE_FORMAT", 3, 7, 6, 7, 4, 8)),
    ("5, ABCD0E: the line end completes the tree", b"5\n", b"ABCD0E\n", word("WAIT_TREE_DONE_FORMAT", 7)),
    ("6, ABCD0E0: 5 nodes of 6", b"6\n", b"ABCD0E0\n", WAITING_FOR_LEVEL_4),
    ("5, ABC: a line cut short or the count too high, both named", b"5\n", b"ABC\n", word("WAIT_NEXT_LEVEL_FORMAT", 2, 3, 5, 3, 4) + word("WAIT_COUNT_ABOVE_FORMAT", 3, 3).split("\n")[0]),
    ("5个: the root from the count's line", "5个\n".encode(), b"", word("WAIT_AFTER_COUNT_FORMAT", 5, 2)),
]
# fmt: on


def count_too_high_at_the_terminal(program) -> list:
    """--explain, 6 nodes, then ABCD0E0 and Enter: the line held a whole
    tree of 5 nodes, so the word says the count is probably too high and
    that Ctrl+D stops; Ctrl+D then ends the run, whose explanation names the
    count as the likely cause."""
    session = Session([program, "--explain"], UTF8)
    problems = session.answer(UTF8_PROMPTS, [b"6\n", b"ABCD0E0\n"])
    way_out = word("WAIT_WAY_OUT_FORMAT", word("STOP_KEYS_CTRL_D"), "")
    if not problems and not session.wait_for(
        (WAITING_FOR_LEVEL_4 + "\n" + way_out + "\n").replace("\n", "\r\n").encode()
    ):
        problems.append("no way out told at the wait")
    session.type(CTRL_D)
    cause = word("EXPLAIN_CAUSE") + word("FINDING_COUNT_ABOVE_FORMAT", 6, 5, 3, 4, 8, 5, 5).split("\n")[0]
    if not problems and not session.wait_for((error(MESSAGES["tree_ended"]) + cause).replace("\n", "\r\n").encode()):
        problems.append("the failed run's explanation does not name the count first")
    session.read_to_end()
    if session.finish() != 1:
        problems.append("status not 1")
    return problems + (["screen {!r}".format(session.screen)] if problems else [])


def repeat_at_the_terminal(program) -> list:
    """--repeat on a terminal: after the example's answer the same tree
    answers C and then A, each value asked for again, until Enter alone
    ends the run well."""
    session = Session([program, "--repeat"], UTF8)
    problems = session.answer(UTF8_PROMPTS, [b"5\n", b"ABCD0E0\n", b"E\n"])
    for value, level in ((b"C\n", 2), (b"A\n", 1)):
        if not problems and not session.wait_for(UTF8_PROMPTS[2]):
            problems.append("the value not asked for again")
        session.type(value)
        shown = result(value.decode().strip(), level).replace("\n", "\r\n").encode()
        if not problems and not session.wait_for(shown):
            problems.append("no answer for {!r}".format(value))
    session.type(b"\n")
    session.read_to_end()
    if session.finish() != 0:
        problems.append("status not 0 after Enter alone")
    return problems + (["screen {!r}".format(session.screen)] if problems else [])


def explanation_fits(program) -> list:
    """The explanation of a full six-level tree on a UTF-8 terminal: every
    line within 80 columns."""
    session = Session([program, "--explain"], UTF8)
    problems = session.answer(UTF8_PROMPTS, [b"63\n", SIX_FULL_LEVELS + b"\n", b"#\n"])
    session.read_to_end()
    status = session.finish()
    lines = written_lines(session.screen)
    problems += ["{} columns: {!r}".format(columns(line), line) for line in lines if columns(line) > 80]
    if status != 0 or len(lines) < 20:
        problems.append("status {}, screen {!r}".format(status, session.screen))
    return problems


# A locale named without its code set pairs bytes as GBK does when that
# code set is GB2312: the program asks the locale, not its name.
LEAD_BYTE_ALONE = [
    ("a lead byte as the value does not join the answer", [b"1\n", b"A\n", b"\xd6\n"], on_screen(result("D6", -1)), []),
    (
        "--print-tree: a half does not join the byte after it",
        [b"3\n", b"\xd6\xd0A\n", b"A\n"],
        on_screen(result("A", 2)) + b"D6\r\nD0A\r\n",
        ["--print-tree"],
    ),
    (
        "a refused argument's lead byte does not join the message",
        [],
        on_screen(error(MESSAGES["unknown_argument"] % "abcD6")),
        [b"abc\xd6"],
    ),
]


def lead_bytes_in_gb2312_locales(program, checks):
    locales = harness.gb2312_locales()
    if not locales and os.environ.get("CI") == "true":
        checks.record("zh_CN and zh_SG made by localedef", ["localedef cannot make them"])
    elif not locales:
        print("note: localedef cannot make zh_CN and zh_SG: their GB2312 not checked", file=sys.stderr)
    for locale in locales:
        for name, typed, screen, args in LEAD_BYTE_ALONE:
            status = 0 if typed else 2
            checks.record(
                "{} in {} (GB2312)".format(name, locale["LANG"]),
                dialogue([program] + args, locale, "gbk", typed, screen, status),
            )


def check_all(program, checks):
    for case in SESSIONS:
        checks.record(
            case.name, dialogue([program] + case.args, case.locale, case.encoding, case.typed, case.screen, case.status)
        )
    lead_bytes_in_gb2312_locales(program, checks)
    checks.record("pipe under a UTF-8 locale stays GBK", piped_stays_gbk(program))
    # A terminal left non-blocking: the dialogue waits for the typing.
    checks.record(
        "non-blocking terminal is waited for",
        dialogue([program], UTF8, "utf-8", EXAMPLE_TYPED, ANSWER, 0, nonblocking=True),
    )
    checks.record("input from a pipe: the answer on the prompt's line", answer_after_piped_input(program))
    checks.record("errors into a file: the message alone", error_into_a_file(program))
    checks.record("stopped output is waited for", stopped_output_is_waited_for(program))
    checks.record("--sheet to a terminal: only how to write it to a file", sheet_at_the_terminal(program))
    checks.record("a full six-level tree drawn within 80 columns", drawing_fits(program))
    checks.record("--explain: a word while a level waits", word_while_a_level_waits(program, True))
    checks.record("no word while a level waits without --explain", word_while_a_level_waits(program, False))
    checks.record("--explain: a full six-level tree within 80 columns", explanation_fits(program))
    checks.record("--practice: a round at the terminal, answered and scored", practice_round(program))
    checks.record("a paste cut between reads within characters is read whole", long_paste_read_whole(program))
    checks.record("--explain: a count too high, its way out, and Ctrl-D", count_too_high_at_the_terminal(program))
    checks.record("--repeat: two more values of one tree, then Enter alone", repeat_at_the_terminal(program))
    for name, count, line, want in WAITS:
        checks.record("--explain: a word at the wait, " + name, word_at_each_wait(program, count, line, want))
    # Every GBK character comes back as it was typed.
    lost = every_character_comes_back(program)
    checks.record(
        "every GBK character typed comes back from --print-tree",
        ["{} lost, among them {!r}".format(len(lost), lost[:10])] if lost else [],
    )


class TerminalSession(harness.Checks):
    def test_sessions(self):
        check_all(self.arguments[0], self)


def main():
    harness.run_checks(TerminalSession, sys.argv[1:])


if __name__ == "__main__":
    main()
