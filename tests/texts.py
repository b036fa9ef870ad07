"""The texts that level_query writes, as the test scripts expect them, as
Unicode; encode them for the form being checked.

The dialogue's four texts are written here again, on their own, as the
oracle the program is held to. The others are read from app/texts/texts.txt, where
the program's texts are written once, and the statuses from
app/record/run_statuses.txt."""
import unicodedata

from tools.make_statuses import read_statuses
from tools.make_texts import read_english, read_texts

PROMPT_NODE_COUNT = "输入实际结点个数:"
PROMPT_TREE = "输入对应的满二叉树: "
PROMPT_VALUE = "输入结点值:"
PROMPTS = [PROMPT_NODE_COUNT, PROMPT_TREE, PROMPT_VALUE]

_TEXTS = read_texts()
# The same texts in English, as the program writes them with --lang en.
ENGLISH = read_english()

_STATUSES = read_statuses()
# Each run status's message, and the exit status that tells of it.
MESSAGES = {status.name: _TEXTS.get(status.message, "") for status in _STATUSES}
EXIT_STATUSES = {status.name: status.exit_status for status in _STATUSES}
REASON_SEPARATOR = _TEXTS["REASON_SEPARATOR"]
PRESS_ENTER_TO_CLOSE = _TEXTS["PRESS_ENTER_TO_CLOSE"]


# The line end after the count, said what it is: its first appearance.
_LINE_END_GLOSSED = _TEXTS["GLOSS_FORMAT"] % (_TEXTS["NAME_LINE_END"], "\\n")

# How the count and the first two levels of ABCD0E0 are read, with count 5.
_FIRST_TWO_LEVELS = [
    _TEXTS["EXPLAIN_COUNT_FORMAT"] % (5, _LINE_END_GLOSSED),
    _TEXTS["EXPLAIN_ROOT_LEVEL_FORMAT"] % (1, 1),
    "  A\n",
    _TEXTS["EXPLAIN_GO_ON_FORMAT"] % (1, 5),
    _TEXTS["EXPLAIN_LEVEL_FORMAT"] % (2, 2, 3),
    "  B  C\n",
    _TEXTS["EXPLAIN_GO_ON_FORMAT"] % (3, 5),
]

# What --explain writes after the answer for the example, 5 ABCD0E0 E.
EXAMPLE_EXPLANATION = "".join(
    [_TEXTS["EXPLAIN_HEADING"]]
    + _FIRST_TWO_LEVELS
    + [
        _TEXTS["EXPLAIN_LEVEL_FORMAT"] % (3, 4, 7),
        "  D  0  E  0\n",
        _TEXTS["EXPLAIN_STOP_FORMAT"] % (5, 5),
        _TEXTS["EXPLAIN_AFTER_TREE_FORMAT"] % "\\n",
        _TEXTS["EXPLAIN_VALUE_FORMAT"] % "E",
        _TEXTS["EXPLAIN_MISS_FORMAT"] % (1, "E"),
        _TEXTS["EXPLAIN_MISS_FORMAT"] % (2, "E"),
        _TEXTS["EXPLAIN_HIT_FORMAT"] % (3, 6, "E", 4, 6, 7, 3),
    ]
)


# What --explain writes after the message for 5, ABCD: input ended in level 3.
FAILED_IN_LEVEL_3 = "".join(
    [_TEXTS["FAILED_HEADING"]] + _FIRST_TWO_LEVELS + [_TEXTS["FAILED_TREE_ENDED_FORMAT"] % (3, 4, 7, 3, 4, 5)]
)


def word(name: str, *values) -> str:
    """One line of the program's, a format of texts.txt filled in, without
    its line end: a word while the program waits, a heading."""
    return (_TEXTS[name] % values if values else _TEXTS[name]).rstrip("\n")


def practice_question(exercise: dict) -> str:
    """The question --practice asks on an exercise of practice_model's."""
    name, values = exercise["ask"]
    return _TEXTS[name] % values


# What each key at the double-click hold does, by the key its text names
# ("按 E 看说明，").
HOLD_OFFERS = {text.split()[1]: text for name, text in _TEXTS.items() if name.startswith("HOLD_KEY_")}
HOLD_CAUSE = word("HOLD_CAUSE")


HOLD_LINE_COLUMNS = 79  # within an 80-column console, which wraps a full line


def hold(keys: str) -> str:
    """The lines at the double-click hold that offer keys, in the order
    given: the order a test expects them shown. An offer that would pass
    the console's width starts a line of its own."""
    lines = [""]
    for offer in [HOLD_OFFERS[key] for key in keys] + [PRESS_ENTER_TO_CLOSE]:
        if lines[-1] and columns(lines[-1] + offer) > HOLD_LINE_COLUMNS:
            lines.append("")
        lines[-1] += offer
    return "\n".join(lines)


def columns(text: str) -> int:
    """The columns a line takes on a terminal or console: East Asian wide
    characters two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


# --explain's word for 6, ABCD0E0: three levels of five nodes, level 4 waits.
WAITING_FOR_LEVEL_4 = word("WAIT_NEXT_LEVEL_FORMAT", 3, 5, 6, 4, 8) + word("WAIT_COUNT_ABOVE_FORMAT", 5, 5)

DRAW_ABSENT = _TEXTS["DRAW_ABSENT"].rstrip("\n")


def draw_found(position: int, level: int) -> str:
    return (_TEXTS["DRAW_FOUND_FORMAT"] % (position, level)).rstrip("\n")


# What --draw-tree draws after the answer for the example, 5 ABCD0E0 E.
EXAMPLE_DRAWING = _TEXTS["EXAMPLE_DRAWING"]

# The help, and after it the example's drawing, each line indented.
HELP = _TEXTS["HELP_TEXT"] + "".join("    " + line for line in EXAMPLE_DRAWING.splitlines(True))
ENGLISH_HELP = ENGLISH["HELP_TEXT"] + "".join("    " + line for line in ENGLISH["EXAMPLE_DRAWING"].splitlines(True))
USAGE_LINE = HELP.splitlines()[0]


def result(value: str, level: int) -> str:
    """The result line: the value, "在第", the level, "层"."""
    return "{}在第{}层\n".format(value, level)


def error(text: str) -> str:
    return "level_query: " + text + "\n"


def cause(name: str, *values) -> str:
    """The first line of --explain's cause, as the explanation starts it."""
    return word("EXPLAIN_CAUSE") + word(name, *values).split("\n")[0]


# What the explanation calls a blank and a full-width comma.
BLANK_GLOSSED = word("GLOSS_FORMAT", word("NAME_BLANK"), "\\s")
WIDE_COMMA = word("CHARACTER_SHOWN_FORMAT", word("NAME_WIDE_COMMA"), "，")
