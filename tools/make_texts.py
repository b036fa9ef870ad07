#!/usr/bin/env python3
"""Writes a header of texts in GBK from a file of texts written once as
readable Chinese: app/texts/texts.txt, the program's, makes app/texts/texts.h;
tests/samples.txt, the suites' samples, makes tests/samples.h. The GBK bytes
come from tools/gbk_codec.py, from which the program's own table is made, so
that the texts are encoded exactly as the program decodes them.

usage: python3 -m tools.make_texts SOURCE.txt > SOURCE.h
As a module: read_texts() gives each text of texts.txt by name, as Unicode.
"""
import io
import os
import re
import sys

from tools.gbk_codec import to_gbk  # the program's own table

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "app", "texts", "texts.txt")
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"'}
# An entry's parts: literals, and names of earlier texts (a name that an '='
# follows starts the next entry).
ENTRY = re.compile(r'(\w+)\s*=((?:\s*(?:"(?:[^"\\\n]|\\.)*"|\w+\b(?!\s*=)))+)')
PART = re.compile(r'"((?:[^"\\\n]|\\.)*)"|(\w+)')


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES[m.group(1)], literal)


def parts_of(written, entries, path):
    """An entry's texts: each literal unescaped, each name its text's."""
    known = {name: "".join(parts) for _, name, parts in entries if name}
    parts = []
    for literal, name in PART.findall(written):
        if name and name not in known:
            raise SystemExit("{}: {} names no text before it".format(path, name))
        parts.append(known[name] if name else unescape(literal))
    return parts


def read_entries(path=SOURCE):
    """Each entry: its comment lines, its name, and its literals' texts."""
    entries, comments = [], []
    source = open(path, encoding="utf-8").read()
    at = 0
    while at < len(source):
        line_end = source.find("\n", at)
        line_end = len(source) if line_end < 0 else line_end
        line = source[at:line_end]
        if line.startswith("//"):
            comments.append(line)
        elif not line.strip():
            if comments and not entries:  # the heading, kept apart
                entries.append((comments, None, []))
                comments = []
        else:
            entry = ENTRY.match(source, at)
            if not entry:
                raise SystemExit("{}: cannot read {!r}".format(path, line))
            entries.append((comments, entry.group(1), parts_of(entry.group(2), entries, path)))
            comments = []
            line_end = entry.end()
        at = line_end + 1
    return entries


def read_texts(path=SOURCE):
    return {name: "".join(parts) for _, name, parts in read_entries(path) if name}


def c_literal(data):
    """A C string literal of bytes, split where a hex escape would swallow a digit."""
    out, after_hex = "", False
    for byte in data:
        character = chr(byte)
        if after_hex and character in "0123456789abcdefABCDEF":
            out += '" "'
        after_hex = False
        if byte == 0x0A:
            out += "\\n"
        elif character in '"\\':
            out += "\\" + character
        elif 0x20 <= byte < 0x7F:
            out += character
        else:
            out += "\\x{:02x}".format(byte)
            after_hex = True
    return '"' + out + '"'


def as_written(text):
    """A text as texts.txt writes it, for the comment beside its bytes."""
    return (
        '"' + re.sub(r'[\n\t\\"]', lambda m: {"\n": "\\n", "\t": "\\t"}.get(m.group(0), "\\" + m.group(0)), text) + '"'
    )


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    source = sys.argv[1]
    header = os.path.splitext(source)[0] + ".h"
    # UTF-8 whatever the locale's encoding: the file is the same everywhere.
    out = io.TextIOWrapper(sys.stdout.buffer, encoding="utf-8", newline="\n")
    out.write("// The texts of {} in GBK, made with the program's own table by\n".format(source))
    out.write("// tools/make_texts.py; do not edit.\n")
    out.write("// Regenerate: python3 -m tools.make_texts {} > {}\n".format(source, header))
    out.write("// clang-format off\n#pragma once\n")
    for comments, name, parts in read_entries(os.path.join(ROOT, source)):
        if not name:
            continue  # the file's heading
        if comments:
            out.write("\n" + "".join(c + "\n" for c in comments))
        out.write("inline constexpr char {}[] =\n".format(name))
        for i, part in enumerate(parts):
            end = ";" if i == len(parts) - 1 else ""
            out.write("    {}{}  // {}\n".format(c_literal(to_gbk(part)), end, as_written(part)))
    out.write("// clang-format on\n")
    out.flush()


if __name__ == "__main__":
    main()
