"""The English catalog of the program's texts, a gettext PO file
(po/en.po), and the template it is kept from (po/level_query.pot).

Each message is one text of app/texts/texts.txt: its context the text's
name, its msgid the Chinese, its msgstr the English. read_catalog() gives
the English by name and refuses a catalog that lacks a message, leaves one
untranslated or fuzzy, holds one for no text, or whose conversions differ
from the Chinese; template_of() writes the template.
"""
import re

# printf conversions as the program's texts use them.
CONVERSION = re.compile(r"%[-+ #0]*[0-9]*(?:\.[0-9]+)?(?:hh|h|ll|l|z)?[a-zA-Z%]")
PO_ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"'}
HEADER = (
    "Project-Id-Version: level_query\\n"
    "Language: {language}\\n"
    "MIME-Version: 1.0\\n"
    "Content-Type: text/plain; charset=UTF-8\\n"
    "Content-Transfer-Encoding: 8bit\\n"
)


def conversions(text):
    return [c for c in CONVERSION.findall(text) if c != "%%"]


def po_string(text):
    """A PO string, one quoted line for each line of the text."""
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t")
    lines = escaped.split("\n")
    pieces = [line + "\\n" for line in lines[:-1]] + ([lines[-1]] if lines[-1] else [])
    if len(pieces) <= 1:
        return '"{}"'.format("".join(pieces))
    return '""\n' + "\n".join('"{}"'.format(piece) for piece in pieces)


def message(name, chinese, english, comments=()):
    flags = "#, c-format\n" if conversions(chinese) else ""
    notes = "".join("#. {}\n".format(c[2:].strip()) for c in comments if c[2:].strip())
    return "{}{}msgctxt {}\nmsgid {}\nmsgstr {}\n".format(
        notes, flags, po_string(name), po_string(chinese), po_string(english)
    )


def template_of(messages):
    """The .pot: every message, its comments, an empty msgstr."""
    header = 'msgid ""\nmsgstr ""\n"' + HEADER.format(language="").replace("\\n", '\\n"\n"')[:-2] + "\n"
    return header + "".join("\n" + message(name, chinese, "", comments) for name, chinese, comments in messages)


def unquote(literal):
    return re.sub(r"\\(.)", lambda m: PO_ESCAPES[m.group(1)], literal)


def read_po(path):
    """Each entry of a PO file: its flags and its fields, obsolete ones left out."""
    entries, entry, field = [], {"flags": set()}, None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        keyword = re.match(r'(msgctxt|msgid|msgstr)\s+"(.*)"$', line)
        if line.startswith("#~"):
            continue
        if line.startswith("#,"):
            entry["flags"] |= {flag.strip() for flag in line[2:].split(",")}
        elif keyword:
            if keyword.group(1) in entry:
                raise SystemExit("{}:{}: {} twice in one message".format(path, number, keyword.group(1)))
            if keyword.group(1) != "msgstr" and "msgstr" in entry:
                entries.append(entry)
                entry = {"flags": set()}
            field = keyword.group(1)
            entry[field] = unquote(keyword.group(2))
        elif re.match(r'"(.*)"$', line) and field:
            entry[field] += unquote(line[1:-1])
        elif line.strip() and not line.startswith("#"):
            raise SystemExit("{}:{}: cannot read {!r}".format(path, number, line))
        if not line.strip() and "msgstr" in entry:
            entries.append(entry)
            entry, field = {"flags": set()}, None
    if "msgstr" in entry:
        entries.append(entry)
    return [e for e in entries if e.get("msgid")]


def fault_of(entry, chinese):
    """What is wrong with a message whose text's Chinese is chinese, or None."""
    english = entry["msgstr"]
    if chinese is None:
        return "a message for no text"
    if entry["msgid"] != chinese:
        return "its msgid is not the text's Chinese, {!r}".format(chinese)
    if "fuzzy" in entry["flags"]:
        return "fuzzy"
    if not english:
        return "untranslated"
    if conversions(english) != conversions(chinese):
        shown = [" ".join(conversions(text)) or "none" for text in (english, chinese)]
        return "conversions {} where the Chinese has {}".format(*shown)
    if any(ord(c) > 0x7E or (ord(c) < 0x20 and c != "\n") for c in english):
        return "not plain ASCII, which every console shows"
    return None


def refusals(messages, entries):
    """The English of each message of the catalog (name, Chinese, comments)
    by name, and what is wrong with the catalog."""
    chinese_of = {name: chinese for name, chinese, _ in messages}
    found, problems = {}, []
    for entry in entries:
        name = entry.get("msgctxt", repr(entry["msgid"]))
        fault = fault_of(entry, chinese_of.get(name))
        if fault:
            problems.append("{}: {}".format(name, fault))
        else:
            found[name] = entry["msgstr"]
    named = {entry.get("msgctxt") for entry in entries}
    problems += ["{}: missing".format(name) for name in chinese_of if name not in named]
    return found, problems


def read_catalog(path, messages):
    """The English of each message by name; refuses a catalog with a fault."""
    found, problems = refusals(messages, read_po(path))
    if problems:
        raise SystemExit(
            "{}: the catalog cannot be used:\n".format(path)
            + "".join("  {}\n".format(p) for p in problems)
            + "A text's message is its name as msgctxt, its Chinese as msgid and its English\n"
            + "as msgstr; po/level_query.pot holds each message as it must be:\n"
            + "python3 -m tools.make_texts --template app/texts/texts.txt > po/level_query.pot"
        )
    return found
