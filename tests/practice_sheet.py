"""--practice --sheet printed by a real browser: the page is one
self-contained HTML file in UTF-8 that holds the model's set, and Chromium
prints it as exactly two A4 pages, every exercise's heading and question on
the first, every full binary tree and answer on the second, no text outside
the page. The model is tests/practice_model.py, written apart from the
program.

Usage: python3 -m tests.practice_sheet CHROMIUM [WINE] PROGRAM"""

import os
import re
import subprocess
import sys
import tempfile

from tests import harness, practice_model, texts
from tests.end_to_end import Run, execute, wine_server_for

SHEETS = [(7, 2), (2024, 2), (0, 1), (99, 1), (123, 3), (4294967295, 3)]
A4_POINTS = (595, 842)  # Chromium writes 594.96 x 841.92
MARGIN_POINTS = 14 / 25.4 * 72  # the page's side margins, 14 mm


def sheet_of(command, seed: int, difficulty: int) -> tuple:
    args = ["--practice", "--seed", str(seed), "--difficulty", str(difficulty), "--sheet"]
    got = execute(command, Run("sheet", b"", args=args))
    problems = [] if got.returncode == 0 and not got.stderr else ["status {}, {!r}".format(got.returncode, got.stderr)]
    return got.stdout, problems


def page_problems(html: bytes, exercises: list) -> list:
    """What the HTML itself must be: UTF-8 with LF line ends on every
    platform, nothing fetched and no script, five trees drawn."""
    problems = []
    try:
        page = html.decode("utf-8")
    except UnicodeDecodeError as error:
        return ["not UTF-8: {}".format(error)]
    if b"\r" in html:
        problems.append("a CR in the page: the bytes differ between platforms")
    if not page.startswith("<!DOCTYPE html>") or 'charset="utf-8"' not in page:
        problems.append("not an HTML page that says it is UTF-8")
    fetched = re.findall(r"<script|<link|<img|\bsrc=|url\(|@import", page)
    if fetched:
        problems.append("the page fetches or runs something: {}".format(fetched))
    if page.count("<svg") != len(exercises):
        problems.append("{} pictures for {} exercises".format(page.count("<svg"), len(exercises)))
    return problems


def printed(chromium: str, html: bytes, folder: str) -> tuple:
    """The page as Chromium prints it to PDF: its page count and size, and
    each page's text with the boxes of its words."""
    source, pdf = os.path.join(folder, "sheet.html"), os.path.join(folder, "sheet.pdf")
    with open(source, "wb") as page:
        page.write(html)
    subprocess.run(
        [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-pdf-header-footer", "--print-to-pdf=" + pdf]
        + ["file://" + source],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        timeout=120,
        check=True,
        env=harness.environment({"LC_ALL": "C.UTF-8"}),
    )
    # Poppler writes UTF-8 whatever the locale (its -enc default).
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, encoding="utf-8", check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = tuple(round(float(n)) for n in re.search(r"^Page size:\s+([\d.]+) x ([\d.]+)", info, re.M).groups())
    text = [
        subprocess.run(
            ["pdftotext", "-f", str(n), "-l", str(n), pdf, "-"], capture_output=True, encoding="utf-8"
        ).stdout
        for n in range(1, pages + 1)
    ]
    boxes = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, encoding="utf-8", check=True).stdout
    return pages, size, text, boxes


def outside(boxes: str, size: tuple) -> list:
    """The words whose box leaves the page's printed width, within its side
    margins, or the page (what lies beyond the page's edge is cut and never
    seen; what runs below the last line makes a page more). A word's box
    reaches above its glyphs by the font's ascent, so only the page bounds
    it from above and below."""
    words = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<', boxes)
    left, right = MARGIN_POINTS - 1, size[0] - MARGIN_POINTS + 1
    return [
        w[4] for w in words if float(w[0]) < left or float(w[2]) > right or float(w[1]) < 0 or float(w[3]) > size[1]
    ]


def flat(text: str) -> str:
    """pdftotext's text without its line breaks and blanks."""
    return re.sub(r"\s+", "", text)


def printed_problems(chromium: str, html: bytes, exercises: list, seed: int, difficulty: int) -> list:
    with tempfile.TemporaryDirectory() as folder:
        pages, size, text, boxes = printed(chromium, html, folder)
    if pages != 2 or size != A4_POINTS:
        return ["{} pages of {} points, want 2 of A4".format(pages, size)]
    problems = ["outside the printed area: {!r}".format(word) for word in outside(boxes, size)]
    first = [texts.word("SHEET_TITLE_FORMAT", seed, difficulty)]
    for n, e in enumerate(exercises):
        first += [texts.word("PRACTICE_TREE_FORMAT", n + 1, e["levels"], e["nodes"]), texts.practice_question(e)]
    second = [texts.word("SHEET_KEY_TITLE_FORMAT", seed, difficulty)]
    for n, e in enumerate(exercises):
        second += [
            texts.word("SHEET_KEY_EXERCISE_FORMAT", n + 1) + texts.word("SHEET_KEY_TREE") + e["tree"],
            texts.practice_question(e) + texts.word("SHEET_KEY_ANSWER") + str(e["answer"]),
        ]
    for page, wanted in ((0, first), (1, second)):
        problems += ["page {}: no {!r}".format(page + 1, line) for line in wanted if flat(line) not in flat(text[page])]
    problems += ["the key is on the first page: {}".format(e["tree"]) for e in exercises if e["tree"] in text[0]]
    return problems


def range_problems(chromium: str, command, first: int, last: int, difficulty: int) -> list:
    """A range of seeds: one sheet each, in order, each its page of
    exercises and its page of key."""
    args = ["--practice", "--seed", "{}-{}".format(first, last), "--difficulty", str(difficulty), "--sheet"]
    got = execute(command, Run("sheets", b"", args=args))
    if got.returncode != 0:
        return ["status {}, {!r}".format(got.returncode, got.stderr)]
    with tempfile.TemporaryDirectory() as folder:
        pages, size, text, boxes = printed(chromium, got.stdout, folder)
    seeds = range(first, last + 1)
    if pages != 2 * len(seeds) or size != A4_POINTS:
        return ["{} pages of {} points for {} seeds, want 2 each of A4".format(pages, size, len(seeds))]
    problems = ["outside the printed area: {!r}".format(word) for word in outside(boxes, size)]
    for n, seed in enumerate(seeds):
        exercises = practice_model.exercises(seed, difficulty=difficulty)
        wanted = [
            (2 * n, texts.word("SHEET_TITLE_FORMAT", seed, difficulty)),
            (2 * n, texts.practice_question(exercises[-1])),
            (2 * n + 1, texts.word("SHEET_KEY_TITLE_FORMAT", seed, difficulty)),
            (2 * n + 1, exercises[-1]["tree"]),
        ]
        problems += [
            "page {}: no {!r}".format(page + 1, line) for page, line in wanted if flat(line) not in flat(text[page])
        ]
    return problems


class PracticeSheet(harness.Checks):
    def test_sheets(self):
        chromium, command = self.arguments[0], self.arguments[1:]
        with wine_server_for(command):
            for seed, difficulty in SHEETS:
                name = "seed {}, difficulty {}".format(seed, difficulty)
                exercises = practice_model.exercises(seed, difficulty=difficulty)
                html, problems = sheet_of(command, seed, difficulty)
                again, _ = sheet_of(command, seed, difficulty)
                problems += [] if again == html else ["a second run wrote other bytes"]
                if self.record(name + ": the page", problems + page_problems(html, exercises)):
                    self.record(
                        name + ": printed on two A4 pages",
                        printed_problems(chromium, html, exercises, seed, difficulty),
                    )
            self.record("seeds 100-103, one sheet each", range_problems(chromium, command, 100, 103, 2))


def main():
    harness.run_checks(PracticeSheet, sys.argv[1:])


if __name__ == "__main__":
    main()
