#!/usr/bin/env python3
"""Writes a header of texts in GBK from a file of texts written once as
readable Chinese: app/texts/texts.txt, the program's, makes app/texts/texts.h;
tests/samples.txt, the suites' samples, makes tests/samples.h. The GBK bytes
come from tools/gbk_codec.py, from which the program's own table is made, so
that the texts are encoded exactly as the program decodes them.

With a catalog, each text is made a Text of both languages, its English
from the catalog, which must translate every message (tools/catalog.py):
python3 -m tools.make_texts app/texts/texts.txt po/en.po > app/texts/texts.h.
A Text is where its two languages' bytes start in one array of every
text's, which --bytes writes, as a pointer is relocated at every start:
python3 -m tools.make_texts --bytes app/texts/texts.txt po/en.po > app/texts/text_bytes.h.
The catalog's template, every message with an empty msgstr:
python3 -m tools.make_texts --template app/texts/texts.txt > po/level_query.pot.

usage: python3 -m tools.make_texts SOURCE.txt [CATALOG.po] > SOURCE.h
       python3 -m tools.make_texts --bytes SOURCE.txt CATALOG.po > BYTES.h
       python3 -m tools.make_texts --template SOURCE.txt > TEMPLATE.pot
As a module: read_texts() gives each text of texts.txt by name, as Unicode.
"""
import io
import os
import re
import sys

from tools.catalog import conversions, read_catalog, template_of
from tools.gbk_codec import to_gbk  # the program's own table

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "app", "texts", "texts.txt")
CATALOG = os.path.join(ROOT, "po", "en.po")
ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"'}
# An entry's parts: literals, and names of earlier texts (a name that an '='
# follows starts the next entry).
ENTRY = re.compile(r'(\w+)\s*=((?:\s*(?:"(?:[^"\\\n]|\\.)*"|\w+\b(?!\s*=)))+)')
# An entry whose comment says so is bytes looked for in what is typed, not
# words: it has no message, and the same bytes in either language.
SAME_BYTES = "the same bytes in every language"
# An entry whose comment says so is read by the tests, the documents or the
# web page alone: it has a message, but the program holds no Text of it.
OTHERS_ONLY = "not the program's to write"
PART = re.compile(r'"((?:[^"\\\n]|\\.)*)"|(\w+)')


def unescape(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES[m.group(1)], literal)


def pieces_of(written, entries, path):
    """An entry's pieces: each literal unescaped, each name with its text."""
    known = {name: "".join(text for text, _ in pieces) for _, name, pieces in entries if name}
    pieces = []
    for literal, name in PART.findall(written):
        if name and name not in known:
            raise SystemExit("{}: {} names no text before it".format(path, name))
        pieces.append((known[name], name) if name else (unescape(literal), None))
    return pieces


def read_pieces(path=SOURCE):
    """Each entry: its comment lines, its name, and its pieces (text, name or None)."""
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
            entries.append((comments, entry.group(1), pieces_of(entry.group(2), entries, path)))
            comments = []
            line_end = entry.end()
        at = line_end + 1
    return entries


def read_entries(path=SOURCE):
    """Each entry: its comment lines, its name, and its literals' texts."""
    return [(comments, name, [text for text, _ in pieces]) for comments, name, pieces in read_pieces(path)]


def read_english(path=SOURCE, catalog=CATALOG):
    """Each text of texts.txt by name, in English, as Unicode."""
    entries = read_pieces(path)
    return english_of(entries, read_catalog(catalog, messages_of(entries, path)))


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


def names_under(entries, phrase):
    """The entries that a comment with phrase heads, up to the next comment;
    a comment's lines are read joined, as a phrase may be broken across two."""
    names, under = set(), False
    for comments, name, _ in entries:
        under = phrase in " ".join(c.lstrip("/ ") for c in comments) if comments else under
        if under and name:
            names.add(name)
    return names


def bytes_names(entries):
    """The entries of bytes the program looks for, not words, which have no
    message."""
    return names_under(entries, SAME_BYTES)


def literal_runs(pieces):
    """An entry's pieces grouped: each name alone, each run of literals joined."""
    groups = []
    for text, name in pieces:
        if name is None and groups and groups[-1][1] is None:
            groups[-1] = (groups[-1][0] + text, None)
        else:
            groups.append((text, name))
    return groups


def message_names(name, count):
    """The messages of an entry's runs of words: the first by the entry's
    name, the others by the name and their place, as NAME.2."""
    return [name] + ["{}.{}".format(name, place) for place in range(2, count + 1)]


def messages_in(name, pieces):
    """What a translator translates of an entry, each with its message's
    name: its whole text when it joins no other text, else each of its runs
    of literals beyond ASCII."""
    groups = literal_runs(pieces)
    if all(part_name is None for _, part_name in groups):
        return [(name, "".join(text for text, _ in groups))]
    words = [text for text, part_name in groups if part_name is None and not text.isascii()]
    return list(zip(message_names(name, len(words)), words))


def messages_of(entries, path=SOURCE):
    """Each message of the texts: name, Chinese, comments."""
    messages, data = [], bytes_names(entries)
    for comments, name, pieces in entries:
        if name and name not in data:
            messages += [(message, chinese, comments) for message, chinese in messages_in(name, pieces)]
    return messages


def english_of(entries, translated):
    """Each text's English: its message's, or its parts' joined."""
    english, data = {}, bytes_names(entries)
    for _, name, pieces in entries:
        if not name or name in data:
            continue
        groups = literal_runs(pieces)
        if all(part_name is None for _, part_name in groups):
            english[name] = translated[name]
            continue
        words = iter(message_names(name, len(groups)))
        english[name] = "".join(
            english[part_name] if part_name else (text if text.isascii() else translated[next(words)])
            for text, part_name in groups
        )
    return english


def text_type(chinese):
    found = conversions(chinese)
    if not found:
        return "Text", "{", "}"
    return "FormatText<{}>".format(", ".join("'{}'".format(c[-1]) for c in found)), "{", "}"


def write_bytes(out, name, parts):
    out.write("inline constexpr char {}[] =\n".format(name))
    for i, part in enumerate(parts):
        end = ";" if i == len(parts) - 1 else ""
        out.write("    {}{}  // {}\n".format(c_literal(to_gbk(part)), end, as_written(part)))


def text_places(entries, english):
    """Where each text's Chinese and English start in the array of every
    text's bytes, each ended by a NUL, in the order of the entries."""
    places, at, left_out = {}, 0, bytes_names(entries) | names_under(entries, OTHERS_ONLY)
    for _, name, pieces in entries:
        if name and name not in left_out:
            chinese = len(to_gbk("".join(text for text, _ in pieces))) + 1
            places[name] = (at, at + chinese)
            at += chinese + len(to_gbk(english[name])) + 1
    return places


def write_text(out, name, parts, places):
    """A text in both languages, by its places in the array of bytes, with
    its Chinese as written."""
    kind, opening, closing = text_type("".join(parts))
    written = " ".join(as_written(part) for part in parts)
    out.write("inline constexpr {} {}{}{}, {}{};  // {}\n".format(kind, name, opening, *places, closing, written))


def write_text_bytes(source, catalog, out):
    """The array of every text's bytes, Chinese then English, each ended by a NUL."""
    entries = read_pieces(os.path.join(ROOT, source))
    english = english_of(entries, read_catalog(os.path.join(ROOT, catalog), messages_of(entries, source)))
    header = os.path.join(os.path.dirname(source), "text_bytes.h")
    out.write("// The bytes of every text of {} in GBK, each text's Chinese\n".format(source))
    out.write("// then its English from {}, each ended by a NUL, made with the\n".format(catalog))
    out.write("// program's own table by tools/make_texts.py; do not edit.\n")
    out.write("// Regenerate: python3 -m tools.make_texts --bytes {} {} > {}\n".format(source, catalog, header))
    out.write("// clang-format off\n#pragma once\n\ninline constexpr char TEXT_BYTES[] =\n")
    places = text_places(entries, english)
    for name in places:
        chinese = "".join(text for text, _ in next(pieces for _, n, pieces in entries if n == name))
        out.write("    // {}\n".format(name))
        out.write('    {} "\\0"  // {}\n'.format(c_literal(to_gbk(chinese)), as_written(chinese)))
        out.write('    {} "\\0"\n'.format(c_literal(to_gbk(english[name]))))
    out.write("    ;\n// clang-format on\n")


def write_header(source, catalog, out):
    header = os.path.splitext(source)[0] + ".h"
    entries = read_pieces(os.path.join(ROOT, source))
    english = None
    if catalog:
        translated = read_catalog(os.path.join(ROOT, catalog), messages_of(entries, source))
        english = english_of(entries, translated)
        places = text_places(entries, english)
    made_by = "{} {}".format(source, catalog) if catalog else source
    out.write("// The texts of {} in GBK, made with the program's own table by\n".format(source))
    if catalog:
        out.write("// tools/make_texts.py, each with its English from {}; do not edit.\n".format(catalog))
    else:
        out.write("// tools/make_texts.py; do not edit.\n")
    out.write("// Regenerate: python3 -m tools.make_texts {} > {}\n".format(made_by, header))
    out.write("// clang-format off\n#pragma once\n")
    if catalog:
        out.write('\n#include "texts/text.h"\n')
    data = bytes_names(entries)
    for comments, name, pieces in entries:
        if not name:
            continue  # the file's heading
        if comments:
            out.write("\n" + "".join(c + "\n" for c in comments))
        parts = [text for text, _ in pieces]
        if english is None or name in data:
            write_bytes(out, name, parts)
        elif name in places:
            write_text(out, name, parts, places[name])
        else:
            out.write("// {} is not the program's.\n".format(name))
    out.write("// clang-format on\n")


def main():
    arguments = sys.argv[1:]
    # UTF-8 whatever the locale's encoding: the file is the same everywhere.
    out = io.TextIOWrapper(sys.stdout.buffer, encoding="utf-8", newline="\n")
    if len(arguments) == 2 and arguments[0] == "--template":
        messages = messages_of(read_pieces(os.path.join(ROOT, arguments[1])), arguments[1])
        out.write(template_of(messages))
    elif len(arguments) == 3 and arguments[0] == "--bytes":
        write_text_bytes(arguments[1], arguments[2], out)
    elif len(arguments) in (1, 2) and not arguments[0].startswith("-"):
        write_header(arguments[0], arguments[1] if len(arguments) == 2 else None, out)
    else:
        raise SystemExit(__doc__)
    out.flush()


if __name__ == "__main__":
    main()
