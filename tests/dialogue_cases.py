"""The dialogue's cases of tests/dialogue_cases.txt, which the unit suite
reads too, as bytes."""
import os
import re
from dataclasses import dataclass

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dialogue_cases.txt")
ESCAPES = {"s": b" ", "n": b"\n", "t": b"\t", "r": b"\r", "v": b"\v", "f": b"\f", "\\": b"\\", "|": b"|"}


@dataclass
class DialogueCase:
    name: str
    input: bytes
    prompts: int  # how many prompts are shown
    ending: str  # "ok" or the error's name
    value: bytes
    level: int
    unread: bytes


def unescape(field: str) -> bytes:
    out = b""
    for match in re.finditer(r"\\x([0-9a-fA-F]{2})|\\(.)|\{(\d+)\*(.)\}|(.)", field, re.DOTALL):
        hex_byte, escape, count, repeated, plain = match.groups()
        if hex_byte:
            out += bytes([int(hex_byte, 16)])
        elif escape:
            if escape not in ESCAPES:
                raise ValueError("unknown escape \\{} in {!r}".format(escape, field))
            out += ESCAPES[escape]
        elif count:
            out += repeated.encode() * int(count)
        else:
            out += plain.encode()
    return out


def read_cases(path=PATH):
    cases = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = [f.strip() for f in re.split(r"(?<!\\)\|", line)]
            name, typed, prompts, ending, value, level, unread = fields
            cases.append(
                DialogueCase(
                    name,
                    unescape(typed),
                    int(prompts),
                    ending,
                    unescape(value),
                    int(level) if level else 0,
                    unescape(unread),
                )
            )
    return cases
