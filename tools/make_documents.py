#!/usr/bin/env python3
"""Makes the parts of the documents that show the program's own texts, so
that no document keeps a copy by hand, and finds every quote of a text that
the program does not write.

A part made here lies between two marker lines naming the text it shows, in
Markdown:
    <!-- EXAMPLE_DRAWING: made by tools/make_documents.py -->
    <!-- end of EXAMPLE_DRAWING -->
and in a manual page:
    .\\" EXAMPLE_DRAWING: made by tools/make_documents.py
    .\\" end of EXAMPLE_DRAWING

usage: python3 -m tools.make_documents DOCUMENT > made   (one document)
       python3 -m tools.make_documents --in-place        (every document)
As a module: unknown_quotes(path) gives each quote no text of the program's
matches; missing_messages(path) each message of a run's status that the
document's table of messages leaves out.
"""
import io
import os
import re
import sys

from tools.make_statuses import read_statuses
from tools.make_texts import read_texts  # the program's texts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

DOCUMENTS = ["README.md", "README.zh-CN.md", "man/level_query.1.in", "man/zh_CN/level_query.1.in"]
# The heading of each document's section that lists every message a run ends with.
MESSAGE_SECTIONS = {
    "README.md": "## Bad input and exit status",
    "README.zh-CN.md": "## 出错信息和退出状态",
    "man/level_query.1.in": ".SH DIAGNOSTICS",
    "man/zh_CN/level_query.1.in": ".SH 诊断",
}
MARKDOWN_START = re.compile(r"<!-- (\w+): made by tools/make_documents.py -->$")
ROFF_START = re.compile(r'\.\\" (\w+): made by tools/make_documents.py$')


def is_roff(path):
    return not path.endswith(".md")


def as_markdown(text):
    """An indented code block, set off by blank lines from the markers."""
    return "\n" + "".join("    " + line for line in text.splitlines(True)) + "\n"


def as_roff(text):
    """An example block, each line safe from roff's escapes and requests."""
    lines = []
    for line in text.splitlines():
        line = line.replace("\\", "\\e").replace("-", "\\-")
        lines.append("\\&" + line if line.startswith((".", "'")) else line)
    return ".EX\n" + "".join(line + "\n" for line in lines) + ".EE\n"


def made(path, texts):
    """The document with each marked part made again from its text."""
    start_marker = ROFF_START if is_roff(path) else MARKDOWN_START
    form = as_roff if is_roff(path) else as_markdown
    with open(os.path.join(ROOT, path), encoding="utf-8") as document:
        lines = document.read().splitlines(True)
    out, name = [], None
    for number, line in enumerate(lines, 1):
        start = start_marker.match(line.rstrip("\n"))
        if name is None:
            out.append(line)
            if start:
                name = start.group(1)
                if name not in texts:
                    raise SystemExit("{}:{}: {} is no text of app/texts/texts.txt".format(path, number, name))
                out.append(form(texts[name]))
        elif "end of " + name in line:
            out.append(line)
            name = None
    if name is not None:
        raise SystemExit("{}: the part {} has no end marker".format(path, name))
    return "".join(out)


def pieces_of(line):
    """The pieces of a text's line that a document may quote: the stretches
    between its printf directives, each also without the punctuation that
    ends it, as a label such as 原因 is quoted without its colon."""
    pieces = set()
    for piece in re.split(r"%[-*\d]*[dscu]", line):
        for kept in (piece.strip(), piece.strip().rstrip("：，。；")):
            if re.search(r"[^\x00-\x7f]", kept):
                pieces.add(kept)
    return pieces


# What a quote may hold besides the program's texts: ASCII (typed input, the
# views' cells, a value filled in), a placeholder such as <reason>, and the
# character a translating terminal shows for a byte that is no character.
FREE = r"[\x00-\x7f]|<[^<>]+>|\ufffd"


def matcher(texts):
    """Whether a quote is made of the pieces of the program's texts alone."""
    pieces = {piece for text in texts.values() for line in text.split("\n") for piece in pieces_of(line)}
    # The longest first, so that a piece is never taken for a shorter one it starts with.
    patterns = [re.escape(piece) for piece in sorted(pieces, key=len, reverse=True)]
    return re.compile("(?:" + "|".join(patterns + [FREE]) + ")*")


ROFF_ESCAPE = re.compile(r"\\(?:e|-|&|:|c|%|\||\^|\(..)")


def roff_text(text):
    return ROFF_ESCAPE.sub(lambda m: {"\\e": "\\", "\\-": "-"}.get(m.group(0), ""), text)


def roff_quotes(line):
    """The bold stretches of a font request: .B joins its words; .BI, .BR
    and the like alternate fonts, an italic part a placeholder and a roman
    part prose, not quoted."""
    request = re.match(r"\.([BIR]{1,2}) (.*)", line)
    if not request:
        return []
    fonts, parts = request.group(1), [a or b for a, b in re.findall(r'"([^"]*)"|(\S+)', request.group(2))]
    if len(fonts) == 1:
        return [roff_text(" ".join(parts))] if fonts == "B" else []
    found, quote = [], ""
    for i, part in enumerate(parts):
        font = fonts[i % 2]
        if font == "R":
            found, quote = found + [quote], ""
        else:
            quote += roff_text(part) if font == "B" else "<" + part + ">"
    return found + [quote]


def section(source, heading, roff):
    """The lines of a document from a heading to the next of its rank."""
    lines = source.splitlines(True)
    rank = ".SH " if roff else heading.split(" ")[0] + " "
    if heading + "\n" not in lines:
        return ""
    start = lines.index(heading + "\n") + 1
    after = [i for i in range(start, len(lines)) if lines[i].startswith(rank)]
    return "".join(lines[start : after[0] if after else len(lines)])


def quotes(path, heading=None):
    """Each quote in a document, or in its section under heading, that holds
    a character beyond ASCII: a code span or a code block's line in
    Markdown; a bold argument or an example block's line in a manual page."""
    with open(os.path.join(ROOT, path), encoding="utf-8") as document:
        source = document.read()
    if heading:
        source = section(source, heading, is_roff(path))
    found = []
    if is_roff(path):
        in_example = False
        for line in source.splitlines():
            in_example = (in_example or line.startswith(".EX")) and not line.startswith(".EE")
            if in_example and not line.startswith("."):
                found.append(roff_text(line))
            else:
                found += roff_quotes(line)
    else:
        blocks = re.findall(r"^    (.*)$", source, re.M)
        found = re.findall(r"`([^`\n]+)`", source) + blocks
    return [quote.strip() for quote in found if re.search(r"[^\x00-\x7f]", quote)]


def unknown_quotes(path, texts=None):
    """The quotes of a document that the program's texts do not make."""
    whole = matcher(texts or read_texts())
    return [quote for quote in quotes(path) if not whole.fullmatch(quote)]


def message_pattern(message, texts):
    """A quote of a message: each printf directive filled by anything, and a
    reason after the separator shown as a placeholder such as <reason>."""
    pieces = re.split(r"%[-*\d]*[dscu]", message.rstrip("\n"))
    reason = "(?:" + re.escape(texts["REASON_SEPARATOR"]) + "<[^<>]+>)?"
    return re.compile(".+".join(re.escape(piece) for piece in pieces) + reason)


def missing_messages(path, texts=None, heading=None):
    """The names of the statuses whose message no quote of the document's
    section of messages (or of the section under heading) shows."""
    texts = texts or read_texts()
    shown = quotes(path, heading or MESSAGE_SECTIONS[path])
    return [
        status.name
        for status in read_statuses()
        if status.message and not any(message_pattern(texts[status.message], texts).fullmatch(quote) for quote in shown)
    ]


def missing_hold_offers(path, texts=None):
    """The names of the hold's offers (HOLD_KEY_*) that the document's
    quotes of the hold leave out: the quotes made of offers alone, such as
    the whole line after an answer or one offer a line."""
    texts = texts or read_texts()
    names = [name for name in texts if name.startswith("HOLD_KEY_")]
    offers = [re.escape(texts[name].rstrip("，")) + "，?" for name in names + ["PRESS_ENTER_TO_CLOSE"]]
    of_the_hold = re.compile("(?:" + "|".join(offers) + ")+")
    shown = "".join(quote for quote in quotes(path) if of_the_hold.fullmatch(quote))
    return [name for name in names if texts[name] not in shown]


def main():
    texts = read_texts()
    if sys.argv[1:] == ["--in-place"]:
        for path in DOCUMENTS:
            document = made(path, texts)
            with open(os.path.join(ROOT, path), "w", encoding="utf-8", newline="\n") as out:
                out.write(document)
        return
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    # UTF-8 whatever the locale's encoding: the document is the same everywhere.
    out = io.TextIOWrapper(sys.stdout.buffer, encoding="utf-8", newline="\n")
    out.write(made(sys.argv[1], texts))
    out.flush()


if __name__ == "__main__":
    main()
