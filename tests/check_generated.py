#!/usr/bin/env python3
"""Checks that every generated source is what its generator makes of the
committed inputs: app/texts/texts.h and text_bytes.h from app/texts/texts.txt and po/en.po,
the catalog's template po/level_query.pot from texts.txt,
tests/samples.h from tests/samples.txt, app/record/run_statuses.h from
app/record/run_statuses.txt, gbk/gbk_table.cpp from the cp936 codec, the
.zip's Chinese readme and launcher from their sources in packaging/,
tests/practice_sets.h from tests/practice_model.py, the documents'
example drawing from texts.txt; that every text a document quotes is one
the program writes; that each document's table of messages holds every
status's message; that each document's quotes of the hold name every key
it offers; and that each document counts the model's kinds of question. A text changed in texts.txt without running the
generator, changed by hand in one document, or left out of a table, fails
here.

usage: tools/check-generated   (or python3 -m tests.check_generated from the root)
"""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

from tests import harness, practice_model
from tools.make_documents import (
    DOCUMENTS,
    MESSAGE_SECTIONS,
    is_roff,
    missing_hold_offers,
    missing_messages,
    roff_text,
    unknown_quotes,
)
from tools.catalog import refusals, read_po
from tools.make_statuses import read_statuses
from tools.make_texts import messages_of, read_pieces, read_texts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Each generator, with its arguments, and the file it makes.
GENERATED = [
    (["tools.make_texts", "app/texts/texts.txt", "po/en.po"], "app/texts/texts.h"),
    (["tools.make_texts", "--bytes", "app/texts/texts.txt", "po/en.po"], "app/texts/text_bytes.h"),
    (["tools.make_texts", "--template", "app/texts/texts.txt"], "po/level_query.pot"),
    (["tools.make_texts", "tests/samples.txt"], "tests/samples.h"),
    (["tools.make_statuses"], "app/record/run_statuses.h"),
    (["tools.make_gbk_table"], "gbk/gbk_table.cpp"),
    (["tools.make_windows_readme"], "packaging/readme-zh-CN.gbk.txt"),
    (["tools.make_windows_readme", "packaging/windows-practice.cmd"], "packaging/practice.gbk.cmd"),
    (["tests.make_practice_sets"], "tests/practice_sets.h"),
] + [(["tools.make_documents", document], document) for document in DOCUMENTS]


def quote_check_problems():
    """The check of quotes must be able to fail: a message changed in a code
    span, a code block, a manual page's bold line, example and lines of
    alternating fonts is refused, and the message as the program writes it
    passes."""
    changed, kept = "结点个数不是一个整数", "结点个数不是整数"
    problems = []
    forms = [
        ("a.md", "`{}`\n\n    level_query: {}\n", 2),
        ("a.1", ".B {}\n.EX\n{}\n.EE\n", 2),
        ("bi.1", '.BI "{}" 原因\n', 1),
        ("br.1", '.BR "{}" 。\n', 1),
        ("ib.1", '.IB 选项 " {}"\n', 1),
    ]
    with tempfile.TemporaryDirectory() as folder:
        for name, form, quoted in forms:
            path = os.path.join(folder, name)
            for text, refused in [(changed, quoted), (kept, 0)]:
                with open(path, "w", encoding="utf-8") as document:
                    document.write(form.format(text, text))
                found = len(unknown_quotes(path))
                if found != refused:
                    problems.append("{} with {!r}: {} quotes refused, want {}".format(name, text, found, refused))
    return problems


def message_table_check_problems():
    """The check of the tables of messages must be able to fail: a document
    with the lines that show one message taken out misses that message."""
    texts = read_texts()
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for document in DOCUMENTS:
            with open(os.path.join(ROOT, document), encoding="utf-8") as source:
                lines = source.read().splitlines(True)
            copy = os.path.join(folder, os.path.basename(document))
            for status in read_statuses():
                if not status.message:
                    continue
                # The message's longest stretch between its directives, as the document writes it.
                piece = max(re.split(r"%[-*\d]*[dscu]", texts[status.message]), key=len)
                with open(copy, "w", encoding="utf-8") as out:
                    out.writelines(
                        line for line in lines if piece not in (roff_text(line) if is_roff(document) else line)
                    )
                if status.name not in missing_messages(copy, texts, MESSAGE_SECTIONS[document]):
                    problems.append("{} without its line for {} passes".format(document, status.name))
    return problems


def hold_check_problems():
    """The check of the hold's offers must be able to fail: a document with
    one offer taken out of its quotes of the hold misses that offer."""
    texts = read_texts()
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for document in DOCUMENTS:
            with open(os.path.join(ROOT, document), encoding="utf-8") as source:
                whole = source.read()
            copy = os.path.join(folder, os.path.basename(document))
            for name in [name for name in texts if name.startswith("HOLD_KEY_")]:
                with open(copy, "w", encoding="utf-8") as out:
                    out.write(whole.replace(texts[name], ""))
                if name not in missing_hold_offers(copy, texts):
                    problems.append("{} without {} passes".format(document, name))
    return problems


# Full-width punctuation carries its own space: a blank after it is a line
# break of the roff source that the formatter turned into a word space. In
# the English page a blank before English prose is right, within a Chinese
# quote wrong.
FULL_WIDTH_BLANK = {True: re.compile(r"[，、。；：！？（）] +\S"), False: re.compile(r"[，、。；：！？（）] +[^\x00-\x7f]")}


def rendered_blanks(page):
    """Each wrong blank after full-width punctuation in a manual page as man
    shows it, on lines too wide to break, so that no blank hides at a line
    end."""
    shown = subprocess.run(
        ["man", "-P", "cat", "-l", page],
        capture_output=True,
        encoding="utf-8",
        env=harness.environment({"LC_ALL": "C.UTF-8", "MANWIDTH": "1000"}),
        check=True,
    ).stdout
    chinese = os.sep + "zh_CN" + os.sep in page
    return ["{}: {!r}".format(page, found.group(0)) for found in FULL_WIDTH_BLANK[chinese].finditer(shown)]


def blank_check_problems():
    """The check of blanks must be able to fail: punctuation ending a line
    before a macro line is refused, and the same joined by \\c passes."""
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(os.path.join(folder, "zh_CN"))
        page = os.path.join(folder, "zh_CN", "a.1")
        for tail, refused in [("", 1), ("\\c", 0)]:
            with open(page, "w", encoding="utf-8") as out:
                out.write(".TH A 1\n.SH 选项\n除\n.BR \\-\\-seed 、{}\n.B \\-\\-sheet\n外。\n".format(tail))
            found = len(rendered_blanks(page))
            if found != refused:
                problems.append("a page joined by {!r}: {} blanks found, want {}".format(tail, found, refused))
    return problems


# The numbers the documents spell out, in English and in Chinese, from 0.
ENGLISH_NUMBERS = (
    "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen"
    " seventeen eighteen nineteen twenty"
).split()
CHINESE_DIGITS = "零一二三四五六七八九"
CHINESE_NUMBERS = list(CHINESE_DIGITS) + ["十" + d for d in ["", *CHINESE_DIGITS[1:]]] + ["二十"]
KIND_COUNT = re.compile(r"of (\w+) kinds|共(\w+?)种")


def kind_count_problems(path, kinds=len(practice_model.KINDS)):
    """Where a document says how many kinds of question practice asks, a
    number other than the model's."""
    with open(path, encoding="utf-8") as document:
        said = KIND_COUNT.findall(document.read())
    problems = [] if said else ["says nowhere how many kinds of question practice asks"]
    for english, chinese in said:
        numbers = ENGLISH_NUMBERS if english else CHINESE_NUMBERS
        word = english or chinese
        if word not in numbers or numbers.index(word) != kinds:
            problems.append("says {!r} kinds of question, the model has {}".format(word, kinds))
    return problems


def kind_count_check_problems():
    """The check of the count must be able to fail: each document with one
    kind more in the model is refused."""
    return [
        "{} passes with {} kinds".format(document, len(practice_model.KINDS) + 1)
        for document in DOCUMENTS
        if not kind_count_problems(os.path.join(ROOT, document), len(practice_model.KINDS) + 1)
    ]


def generated_problems(module, arguments, output, locale):
    """What differs between the committed output and what its generator makes."""
    with open(os.path.join(ROOT, output), "rb") as committed_file:
        committed = committed_file.read()
    made = subprocess.run(
        [sys.executable, "-m", module] + arguments,
        capture_output=True,
        cwd=ROOT,
        env=harness.environment(locale),
        check=False,
    )
    problems = [] if made.returncode == 0 else [made.stderr.decode("utf-8", "replace").rstrip()]
    if made.stdout != committed:
        lines = [line.decode("utf-8", "replace") for line in committed.splitlines(True)]
        diff = difflib.unified_diff(
            lines, [line.decode("utf-8", "replace") for line in made.stdout.splitlines(True)], output, "made"
        )
        remedy = (
            "python3 -m tools.make_documents --in-place"
            if module == "tools.make_documents"
            else "python3 -m {} > {}".format(" ".join([module] + arguments), output)
        )
        problems += ["".join(list(diff)[:20]).rstrip(), "run: " + remedy]
    return problems


CATALOG = os.path.join(ROOT, "po", "en.po")

# What a translator may get wrong in one message of the catalog, each made
# of the committed catalog's first message with conversions, and the word
# the refusal names it by.
CATALOG_FAULTS = [
    ("a message left out", lambda entries, e: entries.remove(e), "missing"),
    ("a message untranslated", lambda entries, e: e.update(msgstr=""), "untranslated"),
    ("a fuzzy message", lambda entries, e: e["flags"].add("fuzzy"), "fuzzy"),
    ("a %s for a %d", lambda entries, e: e.update(msgstr=e["msgstr"].replace("%d", "%s", 1)), "conversions"),
    ("a conversion left out", lambda entries, e: e.update(msgstr=e["msgstr"].replace("%d", "", 1)), "conversions"),
    ("English beyond ASCII", lambda entries, e: e.update(msgstr=e["msgstr"] + "\u2264"), "ASCII"),
    ("a msgid that is not the Chinese", lambda entries, e: e.update(msgid=e["msgid"] + "X"), "msgid"),
]


def catalog_refusal_problems():
    """What the generator accepts of a catalog with each fault."""
    messages = messages_of(read_pieces())
    problems = []
    for fault, make, word in CATALOG_FAULTS:
        entries = read_po(CATALOG)
        entry = next(e for e in entries if "%d" in e["msgstr"])
        make(entries, entry)
        _, refused = refusals(messages, entries)
        if not any(entry["msgctxt"] in r and word in r for r in refused):
            problems.append("{} in {} is not refused: {}".format(fault, entry["msgctxt"], refused))
    return problems


def msgfmt_problems():
    """What msgfmt --check finds in the catalog; CI has it (gettext)."""
    try:
        checked = subprocess.run(
            ["msgfmt", "--check", "--output-file=/dev/null", CATALOG], capture_output=True, text=True, check=False
        )
    except FileNotFoundError:
        return ["msgfmt, of the package gettext, is not installed"] if os.environ.get("CI") else []
    return [checked.stderr.strip() or "msgfmt failed"] if checked.returncode != 0 or checked.stderr else []


class GeneratedSources(harness.Checks):
    def test_catalog(self):
        self.record("the generator refuses a catalog with a fault", catalog_refusal_problems())
        self.record("msgfmt --check finds nothing in po/en.po", msgfmt_problems())

    def test_generated_as_made(self):
        # Each generator makes the same file whatever the locale.
        for locale in harness.locales():
            for (module, *arguments), output in GENERATED:
                self.record(
                    "{} is what {} makes under {}".format(output, module, locale["LC_ALL"]),
                    generated_problems(module, arguments, output, locale),
                )

    def test_gbk_locale_is_among_them(self):
        harness.require_gbk_locale(self)

    def test_documents_quote_the_program(self):
        self.record("the quote check refuses a message changed by hand", quote_check_problems())
        for document in DOCUMENTS:
            self.record(
                "every text {} quotes is the program's".format(document),
                ["not a text of app/texts/texts.txt: {!r}".format(quote) for quote in unknown_quotes(document)],
            )

    def test_documents_offer_every_hold_key(self):
        self.record("the check of the hold refuses a document without an offer", hold_check_problems())
        for document in DOCUMENTS:
            self.record(
                "{} names every key the hold offers".format(document),
                ["not among the quotes of the hold: " + name for name in missing_hold_offers(document)],
            )

    def test_manual_pages_show_no_blank_after_full_width_punctuation(self):
        if shutil.which("man") is None:
            if os.environ.get("CI") == "true":
                self.fail("man is not installed: the manual pages cannot be shown")
            self.skipTest("man is not installed: the manual pages are not shown")
        self.record("the check of blanks refuses a line broken after punctuation", blank_check_problems())
        for document in [document for document in DOCUMENTS if is_roff(document)]:
            self.record(
                "{} as man shows it has no blank after full-width punctuation".format(document),
                rendered_blanks(os.path.join(ROOT, document)),
            )

    def test_documents_count_the_kinds_of_question(self):
        self.record("the check of the count refuses a document with a kind more", kind_count_check_problems())
        for document in DOCUMENTS:
            self.record(
                "{} counts the model's kinds of question".format(document),
                kind_count_problems(os.path.join(ROOT, document)),
            )

    def test_documents_list_every_message(self):
        self.record("the check of tables refuses a document without a message's row", message_table_check_problems())
        for document in DOCUMENTS:
            self.record(
                "{}'s table of messages holds every status's message".format(document),
                ["no row for {}".format(name) for name in missing_messages(document)],
            )


def main():
    harness.run_checks(GeneratedSources, sys.argv[1:])


if __name__ == "__main__":
    main()
