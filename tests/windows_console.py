#!/usr/bin/env python3
"""Runs the Windows level_query.exe at its own console, under Wine, on a
terminal that tmux draws, as a person would: cmd.exe sets the code page with
chcp, each answer is typed once its prompt is on the screen, and
console_probe.exe tells the console's code pages before and after the run.

usage: python3 -m tests.windows_console WINE PROBE.exe PROGRAM.exe   (from the repository's root)
Needs tmux; WINEPREFIX names a prefix that has been made already.
"""
import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

from tests import harness, practice_model
from tests.harness import environment, stop_wine
from tests.texts import (
    ENGLISH,
    BLANK_GLOSSED,
    EXAMPLE_DRAWING,
    WIDE_COMMA,
    HOLD_CAUSE,
    hold,
    practice_question,
    MESSAGES,
    PRESS_ENTER_TO_CLOSE,
    PROMPTS,
    WAITING_FOR_LEVEL_4,
    cause,
    draw_found,
    error,
    result,
    word,
)

TIMEOUT = 30.0
# The end of input at a Windows console: Ctrl+Z, then Enter.
END_OF_INPUT = ["C-z", "Enter"]
# The .zip's launcher as its generator writes it, and what it says when the
# program is not beside it: its lines in Chinese, then in English.
LAUNCHER = os.path.join(harness.ROOT, "packaging", "practice.gbk.cmd")
with open(LAUNCHER, "rb") as launcher:
    LAUNCHER_SAYS = [line[5:].decode("gbk") for line in launcher.read().split(b"\r\n") if line.startswith(b"echo ")]


def windows_path(path: str) -> str:
    """Wine's drive Z: is the root of the Unix file system."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Console:
    """One tmux session on a server of its own, running cmd.exe under Wine."""

    count = 0

    def __init__(self, wine, command_line, alone=False, locale=""):
        """Runs command_line under cmd.exe, or with alone the program by
        itself, the only process on its console, as after a double-click;
        Wine under locale (variables for the shell) when given, from which
        it takes the console's code page."""
        Console.count += 1
        self.socket = "level_query_{}_{}".format(os.getpid(), Console.count)
        # Every client of the server speaks UTF-8, whatever the caller's
        # locale; Wine's user reads Chinese, its interface language that of
        # LC_MESSAGES, unless the run's locale says otherwise.
        self.env = environment({"LANG": "C.UTF-8", "TERM": "xterm", "WINEDEBUG": "-all", **chinese_messages()})
        # An interactive shell, as a person has: with its job control, Ctrl-C
        # reaches Wine as the console's Ctrl-C. Ctrl-Z must reach Wine as a
        # key, not suspend it.
        self.tmux("new-session", "-d", "-x", "150", "-y", "40", "bash --norc --noprofile")
        # No prompt: after Ctrl-C the shell may take the terminal back while
        # the probe is still writing, and a prompt would land in its lines.
        if alone:
            self.type("PS1=; stty susp undef; {} {} {}; echo exit $?".format(locale, wine, command_line))
        else:
            self.type("PS1=; stty susp undef; {} cmd /c '{}'".format(wine, command_line))

    def tmux(self, *args):
        return subprocess.run(
            ["tmux", "-L", self.socket, "-f", "/dev/null"] + list(args),
            env=self.env,
            capture_output=True,
            encoding="utf-8",
            timeout=TIMEOUT,
            check=True,
        ).stdout

    def screen(self) -> str:
        return self.tmux("capture-pane", "-p", "-J", "-S", "-", "-E", "-")

    def wait_for(self, pattern, times=1) -> bool:
        """Waits until pattern is on the screen, times over."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if len(re.findall(pattern, self.screen())) >= times:
                return True
            time.sleep(0.2)
        return False

    def times_shown(self, pattern) -> int:
        return len(re.findall(pattern, self.screen()))

    def type(self, keys):
        """Types literal text; a list of tmux key names is sent as keys."""
        if isinstance(keys, list):
            self.tmux("send-keys", *keys)
        else:
            self.tmux("send-keys", "-l", keys)
            self.tmux("send-keys", "Enter")

    def answer(self, steps) -> list:
        """Types each step's keys (None: nothing) once its text is on the
        screen, and stops at the first text that is not; returns the problems."""
        for shown, keys in steps:
            # The screen as tmux gives it has no blanks at the ends of lines.
            if not self.wait_for(re.escape(shown.rstrip())):
                return ["{!r} not shown".format(shown)]
            if keys:
                self.type(keys)
        return []

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True, check=False)


def session(wine, probe, program, code_page, typed, want, want_status, options=""):
    """Returns a list of problems."""
    chcp = "chcp {} >nul & ".format(code_page) if code_page else ""
    console = Console(wine, chcp + "{} {} {}".format(windows_path(probe), windows_path(program), options).rstrip())
    try:
        problems = console.answer(zip(PROMPTS, typed))
        if not problems and not console.wait_for(want):
            problems.append("no {!r} on the screen".format(want))
        if not console.wait_for(r"exit \d+"):
            problems.append("the run did not end")
        screen = console.screen()
    finally:
        console.close()
    pages = re.findall(r"(before|after): input (\d+) output (\d+)", screen)
    pages = {when: (int(i), int(o)) for when, i, o in pages}
    if code_page and pages.get("before") != (code_page, code_page):
        problems.append("code pages before the run {}, want {}".format(pages.get("before"), code_page))
    if "after" in pages and pages.get("after") != pages.get("before"):
        problems.append("code pages {} after the run, {} before".format(pages["after"], pages.get("before")))
    status = re.search(r"exit (\d+)", screen)
    if status and want_status is not None and int(status.group(1)) != want_status:
        problems.append("status {}, want {}".format(status.group(1), want_status))
    if problems:
        problems.append("screen:\n" + screen.rstrip())
    return problems


@dataclass
class ConsoleRun:
    """The keys typed at each prompt, after chcp to code_page (None: the
    default), what the screen must then show (a pattern), and the exit
    status (None: whatever Wine chooses)."""

    name: str
    code_page: object
    typed: list
    screen: str
    status: object = 0
    options: str = ""


CHINESE = ["3", "中A", "A"]
CHINESE_ANSWER = "\n" + re.escape(result("A", 2))
# fmt: off
RUNS = [ConsoleRun("default code page", None, CHINESE, CHINESE_ANSWER)]
RUNS += [ConsoleRun("code page {}".format(cp), cp, CHINESE, CHINESE_ANSWER) for cp in (936, 65001, 850, 437)]
RUNS += [
    ConsoleRun("Chinese value shows as a replacement", 936, ["3", "中A", "中"], "\n" + re.escape(result("\ufffd", 1))),
    ConsoleRun("Ctrl-Z ends the input", 850, [["C-z", "Enter"]], r"\^Z\n" + re.escape(error(MESSAGES["count_ended"])), 1),
    # A control byte typed as the value would act on the console; it shows
    # as the stand-in --draw-tree draws.
    ConsoleRun("a tab as the value shows as its stand-in", 936, ["1", "\t", "\t"], "\n" + re.escape("\\t在第1层")),
    # Wine ends the program on Ctrl-C with a status of its own choosing.
    ConsoleRun("Ctrl-C puts the code page back", 437, [["C-c"]], r"after: ", None),
    # Two of the usual mistakes, each named by its cause at the home console.
    ConsoleRun("--explain: full-width commas fill two positions each", 936, ["5", "A，B，C，D"],
               re.escape(cause("FINDING_WIDE_SEPARATOR_FORMAT", 2, 3, WIDE_COMMA)), 0, "--explain"),
    ConsoleRun("--explain: a blank before the value", 936, ["5", "ABCD0E0", " E"],
               re.escape(cause("FINDING_VALUE_SEPARATOR_FORMAT", BLANK_GLOSSED, "E")), 0, "--explain"),
    # The drawing as the home console, code page 936, shows it.
    ConsoleRun("--draw-tree", 936, ["5", "ABCD0E0", "E"],
               re.escape(EXAMPLE_DRAWING.rstrip("\n")), 0, "--draw-tree"),
]
# fmt: on


def watched(console, check) -> list:
    """The problems that check finds on console, the screen after them if
    there are any; the console is closed after."""
    try:
        problems = check(console)
        if problems:
            problems.append("screen:\n" + console.screen().rstrip())
        return problems
    finally:
        console.close()


def ends_with(console, status, problems, after="") -> list:
    """problems, and one more if no earlier one and the run does not end with
    status."""
    if not problems and not console.wait_for(r"exit {}\b".format(status)):
        problems.append("no exit {}{}".format(status, after))
    return problems


def held_open(console, problems, what="the window closed before Enter"):
    """Notes a window that did not wait: its program ended by itself."""
    time.sleep(1.0)
    if re.search(r"exit \d+", console.screen()):
        problems.append(what)


def waiting_word(wine, probe, program) -> list:
    """--explain at the home console: 6 nodes, then ABCD0E0 and Enter; level
    4 waits for 7 more positions, which the console shows before the wait."""

    def check(console):
        problems = console.answer(
            [
                (PROMPTS[0], "6"),
                (PROMPTS[1], "ABCD0E0"),
                (WAITING_FOR_LEVEL_4, "0000000"),
                (PROMPTS[2], "E"),
                (result("E", 3), None),
            ]
        )
        return ends_with(console, 0, problems)

    return watched(
        Console(wine, "chcp 936 >nul & {} {} --explain".format(windows_path(probe), windows_path(program))), check
    )


def alone_on_its_console(wine, program, typed, want, want_status, close=(" ", "Enter"), held=hold("RP")) -> list:
    """Double-clicked, the program has the console to itself: what it last
    wrote stays, with a line asking for Enter, until the close keys are
    pressed; the run's status is the program's, whichever way it closes.
    An Enter typed along with the last answer is set aside."""

    def check(console):
        *answers, last = typed
        problems = console.answer(
            zip(PROMPTS, answers + [last + ["Enter"] if isinstance(last, list) else [last, "Enter", "Enter"]])
        )
        if not console.wait_for(want + r"\n?" + re.escape(held)):
            problems.append("no {!r} and the request for Enter".format(want))
        held_open(console, problems, "the program ended without waiting for Enter")
        console.type(list(close))
        return ends_with(console, want_status, problems, " after {}".format(close))

    return watched(Console(wine, program, alone=True), check)


def english_alone(wine, program) -> list:
    """Under LANG=en_US.UTF-8 the user's interface language is English: the
    prompts, the answer, the drawing at D and the hold's line in English,
    plain ASCII, within 80 columns."""
    english = {"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8"}
    prompts = [ENGLISH[name] for name in ("PROMPT_NODE_COUNT", "PROMPT_TREE", "PROMPT_VALUE")]
    held = "".join(ENGLISH["HOLD_KEY_" + key] for key in ("EXPLAIN", "DRAW", "ANOTHER_VALUE", "AGAIN"))

    def check(console):
        problems = console.answer(zip(prompts, ["5", "ABCD0E0", ["E", "Enter"]]))
        if not console.wait_for(re.escape((ENGLISH["RESULT_FORMAT"] % ("E", 3)).rstrip())):
            problems.append("no English answer")
        if not console.wait_for(re.escape(held.rstrip())):
            problems.append("no English hold line {!r}".format(held))
        console.type(["d"])
        if not console.wait_for(re.escape((ENGLISH["DRAW_FOUND_FORMAT"] % (6, 3)).rstrip())):
            problems.append("no English drawing")
        screen = console.screen()
        screen = screen[screen.find(prompts[0]) :]  # the program's, not the shell's command
        problems += ["not English: {!r}".format(line) for line in screen.splitlines() if not line.isascii()]
        problems += ["{} columns: {!r}".format(len(line), line) for line in screen.splitlines() if len(line) > 80]
        if not console.wait_for(re.escape(ENGLISH["PRESS_ENTER_TO_CLOSE"]), times=2):
            problems.append("the hold's line not shown again after D")
        console.type([" ", "Enter"])  # as the other runs close the window
        return ends_with(console, 0, problems, " after Enter")

    locale = " ".join("{}={}".format(name, value) for name, value in english.items())
    return watched(Console(wine, program, alone=True, locale=locale), check)


def status_of_ctrl_c(wine, program, before) -> tuple:
    """Alone on its console: the keys of before typed at the first prompts
    (a refused count, then R at the hold), then 5 at the count's prompt and
    Ctrl-C at the tree's; the status the run ends with, and the problems."""
    console = Console(wine, program, alone=True)
    try:
        problems = []
        steps = before + [(PROMPTS[0], "5"), (PROMPTS[1], ["C-c"])]
        for step, (shown, keys) in enumerate(steps):
            times = [earlier for earlier, _ in steps[: step + 1]].count(shown)  # a prompt asked again comes again
            if not console.wait_for(pattern(shown), times):
                return None, ["{!r} not shown".format(shown), console.screen().rstrip()]
            console.type(keys)
        if not console.wait_for(r"exit \d+"):
            problems.append("the program was not ended")
        found = re.search(r"exit (\d+)", console.screen())
        return (int(found.group(1)) if found else None), problems
    finally:
        console.close()


def ctrl_c_in_a_run_again(wine, program) -> list:
    """Ctrl-C in a dialogue begun again by R at the hold ends it as Ctrl-C
    ends a first dialogue, not with the refused run's status 1: the hold's
    way of closing with that status is gone once a key is taken."""
    first, problems = status_of_ctrl_c(wine, program, [])
    again, more = status_of_ctrl_c(wine, program, [(PROMPTS[0], "x"), (hold("ERP"), ["r"])])
    problems += more
    if not problems and (again != first or again == 1):
        problems.append("Ctrl-C after R ends with {}, a first dialogue with {}".format(again, first))
    return problems


def pattern(text: str) -> str:
    """A text of the program's at the start of a line, as the screen shows
    it: tmux gives no blanks at the ends of lines."""
    return r"(?m)^" + r" *\n".join(re.escape(line.rstrip()) for line in text.rstrip("\n").split("\n"))


def follow(console, steps, problems):
    """Waits for each line of the program's in turn, at the start of a line,
    and types its keys (None: nothing); stops at the first that is not shown.
    A line the screen already shows from before the last keys typed must
    come again: the hold's line after each key, a prompt asked again."""
    before = {}
    for step, (shown, keys) in enumerate(steps):
        if problems:
            return
        if not console.wait_for(pattern(shown), before.get(step, 0) + 1):
            problems.append("{!r} not shown".format(shown))
        elif keys:
            before = {later: console.times_shown(pattern(steps[later][0])) for later in range(step + 1, len(steps))}
            console.type(keys)


def lesson_alone(wine, program) -> list:
    """Double-clicked: 6, then ABCD0E0 gets the word as with --explain;
    after the answer, E writes the explanation and D the drawing, each key
    offered again after another, the window held until Enter, which closes
    it with status 0."""

    def check(console):
        problems = console.answer(
            [(PROMPTS[0], "6"), (PROMPTS[1], "ABCD0E0"), (WAITING_FOR_LEVEL_4, "0000000"), (PROMPTS[2], "E")]
        )
        follow(
            console,
            [
                (hold("EDVRP"), ["e"]),
                (word("EXPLAIN_HEADING"), None),
                (hold("DVRP"), ["d"]),
                (draw_found(6, 3), None),
                (hold("EVRP"), None),
            ],
            problems,
        )
        held_open(console, problems)
        console.type(["Enter"])
        return ends_with(console, 0, problems, " after Enter")

    return watched(Console(wine, program, alone=True), check)


def enter_after_each_key(wine, program, code_page) -> list:
    """Double-clicked, a student pressing Enter after every key at the hold:
    E and D each show their view, Enter pressed as it shows; V with Enter
    right after still asks for the value, which is answered; P with Enter
    right after starts a round whose first tree is asked once, not answered
    by that Enter. The window stays open until an Enter of its own."""

    def check(console):
        problems = console.answer([(PROMPTS[0], "5"), (PROMPTS[1], "ABCD0E0"), (PROMPTS[2], "E")])
        follow(
            console,
            [
                (hold("EDVRP"), ["e"]),
                (word("EXPLAIN_HEADING"), ["Enter"]),
                (hold("DVRP"), ["d"]),
                (draw_found(6, 3), ["Enter"]),
                (hold("EVRP"), ["v", "Enter"]),
                (PROMPTS[2], "C"),
                (result("C", 2), None),
                (hold("EDVRP"), ["p", "Enter"]),
                (word("PRACTICE_ASK_TREE"), END_OF_INPUT),
                (word("PRACTICE_NONE_DONE").strip(), None),
                (hold("EDVRP"), None),
            ],
            problems,
        )
        if not problems and console.times_shown(re.escape(word("PRACTICE_ASK_TREE"))) != 1:
            problems.append("the round's first tree asked again: the Enter after P was taken as its answer")
        held_open(console, problems)
        console.type(["Enter"])
        return ends_with(console, 0, problems, " after Enter")

    return alone_in_code_page(wine, program, code_page, check)


def cause_lines_alone(wine, program, code_page) -> list:
    """Double-clicked: # typed for each 0 answers E's level rightly, and the
    hold says so, with the tree's mistake under E; then R, and a blank typed
    before the value, a slip in the value alone: the hold names V, which
    asks the same tree again and answers."""

    def check(console):
        problems = console.answer([(PROMPTS[0], "5"), (PROMPTS[1], "ABCD#E#"), (PROMPTS[2], "E")])
        follow(
            console,
            [
                (word("HOLD_TREE_FAULT").strip(), None),
                (hold("EDVRP"), ["r"]),
                (PROMPTS[0], "5"),
                (PROMPTS[1], "ABCD0E0"),
                (PROMPTS[2], " E"),
                (word("HOLD_VALUE_SLIP").strip(), None),
                (hold("EDVRP"), ["v"]),
                (PROMPTS[2], "E"),
                (result("E", 3), None),
                (hold("EDVRP"), ["Enter"]),
            ],
            problems,
        )
        return ends_with(console, 0, problems, " after Enter")

    return alone_in_code_page(wine, program, code_page, check)


def failed_lesson_alone(wine, program) -> list:
    """Double-clicked, input ended inside the tree: the hold offers E, which
    tells what was read, and Enter closes with the run's status, 1."""

    def check(console):
        problems = console.answer([(PROMPTS[0], "5"), (PROMPTS[1], ["A", "B", "C", "D", "Enter", "C-z", "Enter"])])
        follow(
            console,
            [
                (error(MESSAGES["tree_ended"]), None),
                (hold("ERP"), ["E"]),
                (word("FAILED_HEADING"), None),
                (hold("RP"), ["Enter"]),
            ],
            problems,
        )
        return ends_with(console, 1, problems, " after Enter")

    return watched(Console(wine, program, alone=True), check)


def keys_not_offered_alone(wine, program) -> list:
    """Double-clicked, input ended inside the tree: the hold offers E, R and
    P; D and V, which need a tree, do nothing there, and Enter then closes
    with the run's status, 1."""

    def check(console):
        problems = console.answer([(PROMPTS[0], "5"), (PROMPTS[1], ["A", "B", "C", "D", "Enter", "C-z", "Enter"])])
        follow(console, [(error(MESSAGES["tree_ended"]), None), (hold("ERP"), None)], problems)
        if problems:
            return problems
        before = console.screen()
        console.type(["d", "D", "v"])
        time.sleep(1.5)
        if console.screen() != before:
            problems.append("a key not offered was taken")
        console.type(["Enter"])
        return ends_with(console, 1, problems, " after Enter")

    return watched(Console(wine, program, alone=True), check)


def again_after(typed, ending, held, explained=None):
    """A check: double-clicked, a run typed so (the keys at each prompt),
    then ending on the screen and the hold offering held; with explained,
    E shows it first and the hold comes again without E; R leads the
    dialogue again in the same window, whose example answers rightly; Enter
    then closes with status 0, the last run's."""

    def check(console):
        problems = console.answer(zip(PROMPTS, typed))
        # E first, when given what it explains: the hold comes again without it.
        seen = [(hold(held), ["e"]), (explained, None), (hold(held.replace("E", "")), ["r"])] if explained else []
        steps = [(ending, None)] + (seen or [(hold(held), ["r"])])
        steps += [(PROMPTS[0], "5"), (PROMPTS[1], "ABCD0E0"), (PROMPTS[2], "E")]
        follow(console, steps + [(result("E", 3), None), (hold("EDVRP"), ["Enter"])], problems)
        return ends_with(console, 0, problems, " after Enter")

    return check


_CHINESE_LOCALE = []


def chinese_messages() -> dict:
    """The variables of a user who reads Chinese, whatever the code page:
    LC_MESSAGES of the zh_CN.UTF-8 locale chinese_locale makes, from which
    Wine takes the user's interface language."""
    return {"LOCPATH": chinese_locale().split()[0].split("=", 1)[1], "LC_MESSAGES": "zh_CN.UTF-8"}


def chinese_locale() -> str:
    """The shell's variables for a zh_CN.UTF-8 locale, made once with
    localedef where the system has none: Wine under it gives a console code
    page 936, as a Chinese Windows does, and still writes UTF-8 to tmux."""
    if not _CHINESE_LOCALE:
        folder = tempfile.mkdtemp(prefix="zh-locale-")
        made = subprocess.run(
            ["localedef", "--no-archive", "-i", "zh_CN", "-f", "UTF-8", os.path.join(folder, "zh_CN.UTF-8")],
            capture_output=True,
            check=False,
        )
        atexit.register(shutil.rmtree, folder, ignore_errors=True)
        if made.returncode not in (0, 1):
            raise RuntimeError("localedef cannot make zh_CN.UTF-8: " + made.stderr.decode(errors="replace"))
        _CHINESE_LOCALE.append("LOCPATH={} LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8".format(folder))
    return _CHINESE_LOCALE[0]


def alone_in_code_page(wine, program, code_page, check) -> list:
    """The program alone on a console of code_page, 936 as on a Chinese
    Windows, or 437, which Wine gives under C.UTF-8."""
    locale = chinese_locale() if code_page == 936 else ""
    return watched(Console(wine, program, alone=True, locale=locale), check)


def value_taken_then_again(wine, program, code_page) -> list:
    """The trailing 0 left out: the line end is the tree's last position
    and E, typed as the value, is thrown away after it; the hold tells first
    that the answer may not be the one meant, then R and the tree typed
    rightly answer E on its level."""
    # E typed at once: the value's prompt comes only once E is thrown away.
    typed = ["5", ["A", "B", "C", "D", "0", "E", "Enter", "E", "Enter"]]
    return alone_in_code_page(wine, program, code_page, again_after(typed, HOLD_CAUSE, "EDVRP"))


def another_value_twice(wine, program, code_page) -> list:
    """After the example's answer, V asks the same tree for a value twice,
    neither count nor tree typed again; E then explains the last value's
    search and D marks it. The example has no cause to tell at the hold."""

    def check(console):
        problems = console.answer([(PROMPTS[0], "5"), (PROMPTS[1], "ABCD0E0"), (PROMPTS[2], "E")])
        follow(
            console,
            [
                (result("E", 3), None),
                (hold("EDVRP"), ["v"]),
                (PROMPTS[2], "C"),
                (result("C", 2), None),
                (hold("EDVRP"), ["V"]),
                (PROMPTS[2], "A"),
                (result("A", 1), None),
                (hold("EDVRP"), ["e"]),
                (word("EXPLAIN_HIT_FORMAT", 1, 1, "A", 1, 1, 1, 1), None),
                (hold("DVRP"), ["d"]),
                (draw_found(1, 1), None),
                (hold("EVRP"), ["Enter"]),
            ],
            problems,
        )
        if not problems and console.times_shown(re.escape(HOLD_CAUSE)) != 0:
            problems.append("a cause told after a right answer")
        if not problems and console.times_shown(pattern(PROMPTS[0])) != 1:
            problems.append("the count asked again")
        return ends_with(console, 0, problems, " after Enter")

    return alone_in_code_page(wine, program, code_page, check)


def count_too_high_alone(wine, program, code_page) -> list:
    """Double-clicked, 6 and ABCD0E0: the line held a whole tree of 5
    nodes, so the word says the count is probably too high, and how to stop:
    Ctrl+Z, Enter, then R. Done so, E names the count as the likely cause,
    and R with the count typed rightly answers."""
    way_out = word("WAIT_WAY_OUT_FORMAT", word("STOP_KEYS_CTRL_Z"), word("STOP_THEN_AGAIN"))
    cause = word("EXPLAIN_CAUSE") + word("FINDING_COUNT_ABOVE_FORMAT", 6, 5, 3, 4, 8, 5, 5).split("\n")[0]

    def check(console):
        problems = console.answer([(PROMPTS[0], "6"), (PROMPTS[1], "ABCD0E0")])
        steps = [
            (way_out, ["C-z", "Enter"]),
            (error(MESSAGES["tree_ended"]), None),
            (hold("ERP"), ["e"]),
            (cause, None),
            (hold("RP"), ["r"]),
            (PROMPTS[0], "5"),
            (PROMPTS[1], "ABCD0E0"),
            (PROMPTS[2], "E"),
            (result("E", 3), None),
            (hold("EDVRP"), ["Enter"]),
        ]
        follow(console, steps, problems)
        return ends_with(console, 0, problems, " after Enter")

    return alone_in_code_page(wine, program, code_page, check)


def launcher_holds_its_round(wine, program) -> list:
    """The .zip's practice.cmd, double-clicked: cmd.exe runs the program in
    its window, where a round starts; Ctrl+Z at the first tree ends it, and
    the window is held as the program's own is, P for another round,
    until Enter closes it."""
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(program, os.path.join(folder, "level_query.exe"))
        shutil.copy(LAUNCHER, os.path.join(folder, "practice.cmd"))

        def check(console):
            problems = console.answer([(word("PRACTICE_ASK_TREE"), END_OF_INPUT)])
            # P at the hold plays another set, and the hold offers P again.
            follow(
                console, [(hold("P"), ["p"]), (word("PRACTICE_ASK_TREE"), END_OF_INPUT), (hold("P"), None)], problems
            )
            held_open(console, problems)
            console.type(["Enter"])
            return ends_with(console, 0, problems, " after Enter")

        command = "cmd /c '{}'".format(windows_path(os.path.join(folder, "practice.cmd")))
        return watched(Console(wine, command, alone=True), check)


def launcher_inside_the_zip(wine, code_page) -> list:
    """practice.cmd opened inside the .zip, which Explorer runs from a folder
    of its own without the program: it says, in Chinese at code page 936 and
    in English at any, to extract the .zip first, and the window stays until
    a key is pressed."""
    said = [line for line in LAUNCHER_SAYS if code_page == 936 or line.isascii()]
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(LAUNCHER, os.path.join(folder, "practice.cmd"))

        def check(console):
            problems = ["{!r} not shown".format(line) for line in said if not console.wait_for(re.escape(line))]
            held_open(console, problems, "the window closed before a key")
            console.type(["x"])
            return ends_with(console, 0, problems, " after a key")

        locale = chinese_locale() if code_page == 936 else ""
        command = "cmd /c '{}'".format(windows_path(os.path.join(folder, "practice.cmd")))
        return watched(Console(wine, command, alone=True, locale=locale), check)


def practice_at_the_console(wine, probe, program) -> list:
    """--practice --seed 21 at the home console: the model's first tree,
    typed with its trailing zeros left out, is told with the right answer;
    its question answered rightly; Enter alone at the next tree asks it
    again, and the stop word then ends the round, 1 of 2, with the seed to
    do it again."""
    first = practice_model.exercises(21)[0]

    def check(console):
        problems = console.answer(
            [
                (word("PRACTICE_ASK_TREE"), first["tree"].rstrip("0")),
                (word("PRACTICE_SLIP_TRAILING_ZEROS"), None),
                (word("PRACTICE_ANSWER_FORMAT", first["tree"]), None),
                (practice_question(first), str(first["answer"])),
                (word("PRACTICE_ASK_TREE"), ["Enter"]),
                (word("PRACTICE_ASK_TREE") + "\n" + word("PRACTICE_ASK_TREE"), word("PRACTICE_STOP_WORD")),
                (word("PRACTICE_SCORE_FORMAT", 1, 2, 1).lstrip("\n"), None),
                (word("PRACTICE_SEED_FORMAT", 21, 2), None),
            ]
        )
        return ends_with(console, 0, problems)

    return watched(
        Console(wine, "chcp 936 >nul & {} {} --practice --seed 21".format(windows_path(probe), windows_path(program))),
        check,
    )


def long_answer_at_the_console(wine, probe, program, filler) -> list:
    """--practice --seed 21 at the home console, the first tree answered with
    filler A's and one character beyond U+FFFF after it: GBK lacks it, so it
    is one position, whether or not the console's read ends between its two
    UTF-16 halves (with 1,008 A's it does)."""
    first = practice_model.exercises(21)[0]
    size = len(first["tree"])
    told = word("PRACTICE_FIRST_SURPLUS_FORMAT", first["levels"], size, size + filler + 1)

    def check(console):
        problems = console.answer([(word("PRACTICE_ASK_TREE"), first["tree"] + "A" * filler + "\U0001f600")])
        if not problems and not console.wait_for(re.escape(told.strip())):
            problems.append("no {!r}".format(told.strip()))
        return problems

    return watched(
        Console(wine, "chcp 936 >nul & {} {} --practice --seed 21".format(windows_path(probe), windows_path(program))),
        check,
    )


def practice_at_the_hold(wine, program) -> list:
    """Double-clicked, after the answer: P starts a round at the same
    console, whose first tree is answered by what is typed next, not by the
    rest of the value's line; Ctrl+Z at the question ends it, one
    wrong of one, and the hold offers everything again, P for a new set."""

    def check(console):
        problems = console.answer([(PROMPTS[0], "5"), (PROMPTS[1], "ABCD0E0"), (PROMPTS[2], "E")])
        follow(
            console,
            [
                (hold("EDVRP"), ["p"]),
                (word("PRACTICE_INTRODUCTION_FORMAT", 5, 2).split("\n")[0], None),
                (word("PRACTICE_ASK_TREE"), "#"),
                # The answer's start alone: the tree is the clock's.
                (word("PRACTICE_ANSWER_FORMAT", ""), END_OF_INPUT),
                (word("PRACTICE_SCORE_FORMAT", 1, 1, 0).lstrip("\n"), None),
                (hold("EDVRP"), ["Enter"]),
            ],
            problems,
        )
        return ends_with(console, 0, problems, " after Enter")

    return watched(Console(wine, program, alone=True), check)


def killed_at_a_prompt(wine, probe, program) -> list:
    """Ended by taskkill /F at a prompt, the program leaves the console's
    code pages as it found them: it never changed them."""
    console = Console(wine, "chcp 437 >nul & {} {}".format(windows_path(probe), windows_path(program)))
    try:
        problems = console.answer([(PROMPTS[0], "5"), (PROMPTS[1], None)])
        subprocess.run(
            [wine, "taskkill", "/F", "/IM", os.path.basename(program)],
            env=environment({}),
            capture_output=True,
            timeout=TIMEOUT,
            check=False,
        )
        if not problems and not console.wait_for(r"after: input \d+ output \d+"):
            problems.append("the program was not ended")
        screen = console.screen()
    finally:
        console.close()
    pages = dict(
        (when, (int(i), int(o))) for when, i, o in re.findall(r"(before|after): input (\d+) output (\d+)", screen)
    )
    if not problems and pages.get("after") != (437, 437):
        problems.append("code pages {} after taskkill, {} before".format(pages.get("after"), pages.get("before")))
    return problems + (["screen:\n" + screen.rstrip()] if problems else [])


def no_lesson_from_cmd(wine, probe, program) -> list:
    """Started from cmd the window is not the program's: no word without
    --explain, and no hold after the answer."""

    def check(console):
        problems = console.answer([(PROMPTS[0], "6"), (PROMPTS[1], "ABCD0E0")])
        time.sleep(1.5)
        if re.search(pattern(WAITING_FOR_LEVEL_4), console.screen()):
            problems.append("a word without --explain")
        console.type("0000000")
        problems = ends_with(console, 0, problems + console.answer([(PROMPTS[2], "E")]), " by itself")
        if re.search(re.escape(PRESS_ENTER_TO_CLOSE), console.screen()):
            problems.append("a hold from cmd")
        return problems

    return watched(Console(wine, "chcp 437 >nul & {} {}".format(windows_path(probe), windows_path(program))), check)


def file_shows(path, expected: bytes) -> bool:
    """Waits until the file holds expected: a prompt written there."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        if os.path.exists(path):
            with open(path, "rb") as written:
                if expected in written.read():
                    return True
        time.sleep(0.2)
    return False


def alone_into_a_file(wine, program) -> list:
    """Alone on its console with standard output redirected: the window is
    not the program's to hold, and the file gets the dialogue alone."""
    with tempfile.TemporaryDirectory() as folder:
        written = os.path.join(folder, "out.txt")
        console = Console(wine, "{} > {}".format(program, written), alone=True)
        try:
            problems = []
            for prompt, keys in zip(PROMPTS, ["5", "ABCD0E0", "E"]):
                if not file_shows(written, prompt.encode("gbk")):
                    problems.append("{!r} not written".format(prompt))
                    break
                console.type(keys)
            if not problems and not console.wait_for(r"exit 0\b"):
                problems.append("no exit 0 without Enter")
            screen = console.screen()
        finally:
            console.close()
        with open(written, "rb") as out:
            got = out.read()
    want = ("".join(PROMPTS) + result("E", 3)).replace("\n", "\r\n").encode("gbk")
    if got != want:
        problems.append("file {!r}, want {!r}".format(got, want))
    return problems + (["screen:\n" + screen.rstrip()] if problems else [])


def check_all(wine, probe, program, checks):
    for run in RUNS:
        checks.record(
            run.name, session(wine, probe, program, run.code_page, run.typed, run.screen, run.status, run.options)
        )
    checks.record("--explain: a word while a level waits", waiting_word(wine, probe, program))
    checks.record(
        "alone on its console, the answer stays until Enter",
        alone_on_its_console(
            wine, program, ["5", "ABCD0E0", "E"], re.escape(result("E", 3).rstrip()), 0, held=hold("EDVRP")
        ),
    )
    checks.record("alone on its console, a lesson: the word, then E and D at the hold", lesson_alone(wine, program))
    checks.record("alone under an English locale, in English", english_alone(wine, program))
    checks.record("alone on its console, a failed run explained by E", failed_lesson_alone(wine, program))
    for code_page in (936, 437):
        checks.record(
            "alone at code page {}, E, D, V and P each with Enter after: the window stays".format(code_page),
            enter_after_each_key(wine, program, code_page),
        )
    checks.record(
        "alone, a right answer from a faulty tree told so; a value slip names V", cause_lines_alone(wine, program, 936)
    )
    checks.record("alone on its console, a key not offered does nothing", keys_not_offered_alone(wine, program))
    for code_page in (936, 437):
        checks.record(
            "alone at code page {}, a value taken by a mistake: the cause at the hold, then R".format(code_page),
            value_taken_then_again(wine, program, code_page),
        )
    for code_page in (936, 437):
        checks.record(
            "alone at code page {}, a count too high: the way out, Ctrl+Z, E names the count, R".format(code_page),
            count_too_high_alone(wine, program, code_page),
        )
    checks.record(
        "alone, R after input ended in the tree",
        watched(
            Console(wine, program, alone=True),
            again_after(["5", ["A", "B", "C", "D", "Enter", "C-z", "Enter"]], error(MESSAGES["tree_ended"]), "ERP"),
        ),
    )
    checks.record(
        "alone, E and R after a count that is not an integer",
        watched(
            Console(wine, program, alone=True),
            again_after(
                ["x"],
                error(MESSAGES["count_not_integer"]),
                "ERP",
                word("EXPLAIN_CAUSE") + word("FINDING_COUNT_WORD_FORMAT", "x").split("\n")[0],
            ),
        ),
    )
    checks.record(
        "alone, Ctrl-C in a dialogue begun again by R ends it as in a first", ctrl_c_in_a_run_again(wine, program)
    )
    for code_page in (936, 437):
        checks.record(
            "alone at code page {}, V twice on one tree, then E and D".format(code_page),
            another_value_twice(wine, program, code_page),
        )
    checks.record("--practice at the home console", practice_at_the_console(wine, probe, program))
    checks.record("alone on its console, P at the hold starts a round", practice_at_the_hold(wine, program))
    checks.record("the .zip's practice.cmd: a round, and its window held", launcher_holds_its_round(wine, program))
    for code_page in (936, 437):
        checks.record(
            "practice.cmd at code page {} without its program: extract first, held".format(code_page),
            launcher_inside_the_zip(wine, code_page),
        )
    for filler in (1007, 1008):
        checks.record(
            "--practice: a character beyond U+FFFF after {} A's is one position".format(filler),
            long_answer_at_the_console(wine, probe, program, filler),
        )
    checks.record("from cmd, no word and no hold", no_lesson_from_cmd(wine, probe, program))
    checks.record(
        "taskkill /F at a prompt leaves the code pages as they were", killed_at_a_prompt(wine, probe, program)
    )
    checks.record(
        "alone on its console, the message stays until Enter",
        alone_on_its_console(wine, program, [["C-z", "Enter"]], re.escape(error(MESSAGES["count_ended"]).rstrip()), 1),
    )
    checks.record(
        "alone on its console, Ctrl-C at the hold closes with the run's status",
        alone_on_its_console(
            wine, program, [["C-z", "Enter"]], re.escape(error(MESSAGES["count_ended"]).rstrip()), 1, close=["C-c"]
        ),
    )
    checks.record("alone on its console with output to a file, no hold", alone_into_a_file(wine, program))


class WindowsConsole(harness.Checks):
    def test_consoles(self):
        try:
            check_all(*self.arguments[:3], self)
        finally:
            stop_wine(environment({"WINEDEBUG": "-all"}))


def main():
    harness.run_checks(WindowsConsole, sys.argv[1:])


if __name__ == "__main__":
    main()
