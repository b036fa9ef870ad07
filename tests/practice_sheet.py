"""--practice --sheet printed by a real browser: the page is one
self-contained HTML file in UTF-8 that holds the model's set, and Chromium
prints it as exactly two A4 pages, every exercise's heading, question and
numbered cells on the first, every full binary tree and answer on the
second, no text outside the page; printed as a browser prints by default,
with its header and footer on, neither shows, as the page leaves them no
room; no two nodes drawn on a level touch. The model is tests/practice_model.py, written apart from the
program.

Usage: python3 -m tests.practice_sheet CHROMIUM [WINE] PROGRAM"""

import re
import subprocess
import sys
import tempfile
from html import unescape

from tests import harness, practice_model, texts
from tools.chromium import print_to_pdf
from tests.end_to_end import Run, execute, wine_server_for

SHEETS = [(7, 2), (2024, 2), (0, 1), (99, 1), (123, 3), (4294967295, 3)]
A4_POINTS = (595, 842)  # Chromium writes 594.96 x 841.92
MARGIN_POINTS = 14 / 25.4 * 72  # the page's side margins, 14 mm


def sheet_of(command, seed: int, difficulty: int) -> tuple:
    args = ["--practice", "--seed", str(seed), "--difficulty", str(difficulty), "--sheet"]
    got = execute(command, Run("sheet", b"", args=args))
    problems = [] if got.returncode == 0 and not got.stderr else ["status {}, {!r}".format(got.returncode, got.stderr)]
    return got.stdout, problems


def touching(page: str) -> list:
    """The pairs of circles drawn on one level that touch as printed: less
    than half a radius between them (a fifth of a millimetre a unit at the
    picture's printed width, and outlines 1.2 wide)."""
    pairs = []
    for picture in re.findall(r"<svg.*?</svg>", page, re.S):
        circles = [tuple(map(int, c)) for c in re.findall(r'<circle cx="(\d+)" cy="(\d+)" r="(\d+)"', picture)]
        for i, (x, y, r) in enumerate(circles):
            pairs += [(x, y, u) for u, v, q in circles[i + 1 :] if v == y and abs(u - x) < r + q + max(r, q) / 2]
    return pairs


DRAWN_NODE = re.compile(r'<circle cx="(\d+)" cy="(\d+)" r="(\d+)"/><text x="\d+" y="\d+"[^>]*>([^<]*)</text>')


def picture_problems(page: str, exercises: list) -> list:
    """Each picture, read as it is drawn, is its exercise's tree: level by
    level, left to right, its nodes are the tree's stored nodes in level
    order, each on the height of its own level, and no node's circle
    crosses the picture's edge, where it would be cut off."""
    problems = []
    for n, (picture, exercise) in enumerate(zip(re.findall(r"<svg.*?</svg>", page, re.S), exercises), 1):
        width, height = map(int, re.search(r'viewBox="0 0 (\d+) (\d+)"', picture).groups())
        drawn = sorted((int(y), int(x), int(r), unescape(label)) for x, y, r, label in DRAWN_NODE.findall(picture))
        heights = sorted({y for y, _, _, _ in drawn})
        got = [(heights.index(y) + 1, label) for y, _, _, label in drawn]
        wanted = [(p.bit_length(), node) for p, node in enumerate(exercise["tree"], 1) if node != "0"]
        if got != wanted:
            problems.append("tree {}: drawn {} (level, node), stored {}".format(n, got, wanted))
        cut = [label for y, x, r, label in drawn if min(x - r, y - r) < 0 or x + r > width or y + r > height]
        if cut:
            problems.append("tree {}: {} cut off at the picture's edge ({} x {})".format(n, cut, width, height))
    return problems


def page_problems(html: bytes, exercises: list) -> list:
    """What the HTML itself must be: UTF-8 with LF line ends on every
    platform, nothing fetched and no script, five trees drawn, none with
    nodes that touch, each with a row of a cell a position."""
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
    problems += ["nodes touch at x {} and {}, y {}".format(x, u, y) for x, y, u in touching(page)]
    problems += picture_problems(page, exercises)
    rows = [row.count("<td") for row in re.findall(r'<table class="cells".*?</table>', page, re.S)]
    if rows != [len(e["tree"]) for e in exercises]:
        problems.append("cells {} for trees of {} positions".format(rows, [len(e["tree"]) for e in exercises]))
    return problems


def rows_of_cells(laid_out: str) -> list:
    """The rows of numbered cells as printed, by their last number: each a
    line of the numbers 1, 2, 3 and on."""
    rows = []
    for line in laid_out.split("\n"):
        numbers = line.split()
        if numbers and numbers == [str(p) for p in range(1, len(numbers) + 1)] and len(numbers) >= 3:
            rows.append(len(numbers))
    return rows


def browser_margins(text: list) -> list:
    """What a browser's header or footer would print: the file's address,
    and the page's number out of the pages."""
    pages = len(text)
    return [
        "page {}: {!r}".format(n + 1, found)
        for n, page in enumerate(text)
        for found in re.findall(r"file:\S*|\b{}/{}\b".format(n + 1, pages), page)
    ]


def printed(chromium: str, html: bytes, folder: str) -> tuple:
    """The page as Chromium prints it to PDF: its page count and size, and
    each page's text with the boxes of its words, and the text as laid out."""
    pdf = print_to_pdf(chromium, html, folder, harness.environment({"LC_ALL": "C.UTF-8"}))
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
    # As laid out, each row of cells is a line of its numbers.
    laid_out = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, encoding="utf-8").stdout
    boxes = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, encoding="utf-8", check=True).stdout
    return pages, size, text, boxes, laid_out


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
        pages, size, text, boxes, laid_out = printed(chromium, html, folder)
    if pages != 2 or size != A4_POINTS:
        return ["{} pages of {} points, want 2 of A4".format(pages, size)]
    problems = ["outside the printed area: {!r}".format(word) for word in outside(boxes, size)]
    problems += ["a browser's header or footer: " + found for found in browser_margins(text)]
    first = [texts.word("SHEET_TITLE_FORMAT", seed, difficulty)]
    for n, e in enumerate(exercises):
        first += [
            texts.word("PRACTICE_TREE_FORMAT", n + 1, e["levels"], e["nodes"]),
            texts.practice_question(e),
        ]
    second = [texts.word("SHEET_KEY_TITLE_FORMAT", seed, difficulty)]
    for n, e in enumerate(exercises):
        second += [
            texts.word("SHEET_KEY_EXERCISE_FORMAT", n + 1) + texts.word("SHEET_KEY_TREE") + e["tree"],
            texts.practice_question(e) + texts.word("SHEET_KEY_ANSWER") + str(e["answer"]),
        ]
    for page, wanted in ((0, first), (1, second)):
        problems += ["page {}: no {!r}".format(page + 1, line) for line in wanted if flat(line) not in flat(text[page])]
    problems += ["the key is on the first page: {}".format(e["tree"]) for e in exercises if e["tree"] in text[0]]
    if rows_of_cells(laid_out) != [len(e["tree"]) for e in exercises]:
        problems.append("cells numbered {} for {}".format(rows_of_cells(laid_out), [len(e["tree"]) for e in exercises]))
    return problems


def range_problems(chromium: str, command, first: int, last: int, difficulty: int) -> list:
    """A range of seeds: one sheet each, in order, each its page of
    exercises and its page of key."""
    args = ["--practice", "--seed", "{}-{}".format(first, last), "--difficulty", str(difficulty), "--sheet"]
    got = execute(command, Run("sheets", b"", args=args))
    if got.returncode != 0:
        return ["status {}, {!r}".format(got.returncode, got.stderr)]
    with tempfile.TemporaryDirectory() as folder:
        pages, size, text, boxes, _ = printed(chromium, got.stdout, folder)
    seeds = range(first, last + 1)
    if pages != 2 * len(seeds) or size != A4_POINTS:
        return ["{} pages of {} points for {} seeds, want 2 each of A4".format(pages, size, len(seeds))]
    problems = ["outside the printed area: {!r}".format(word) for word in outside(boxes, size)]
    problems += ["a browser's header or footer: " + found for found in browser_margins(text)]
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
        # Each page tells its own seed, and no other seed's.
        problems += [
            "page {}: seed {}'s title".format(page + 1, other)
            for page in (2 * n, 2 * n + 1)
            for other in seeds
            if other != seed and flat(texts.word("SHEET_TITLE_FORMAT", other, difficulty)) in flat(text[page])
        ]
    return problems


def pages_problems(chromium: str, command, first: int, last: int, pages: str) -> list:
    """A range of seeds with --pages exercises or key: one page a seed, in
    order, each the one asked for and headed by its seed."""
    args = ["--practice", "--seed", "{}-{}".format(first, last), "--sheet", "--pages", pages]
    got = execute(command, Run("sheets", b"", args=args))
    if got.returncode != 0:
        return ["status {}, {!r}".format(got.returncode, got.stderr)]
    with tempfile.TemporaryDirectory() as folder:
        printed_pages, _, text, _, _ = printed(chromium, got.stdout, folder)
    seeds = range(first, last + 1)
    if printed_pages != len(seeds):
        return ["{} pages for {} seeds, want one each".format(printed_pages, len(seeds))]
    title, other = ("SHEET_TITLE_FORMAT", "SHEET_KEY_TITLE_FORMAT")[:: 1 if pages == "exercises" else -1]
    problems = []
    for page, seed in zip(text, seeds):
        if flat(texts.word(title, seed, 2)) not in flat(page) or flat(texts.word(other, seed, 2)) in flat(page):
            problems.append("seed {}: not its {} alone:\n{}".format(seed, pages, page[:200]))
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
            for pages in ("exercises", "key"):
                self.record(
                    "seeds 100-103, --pages {}".format(pages), pages_problems(chromium, command, 100, 103, pages)
                )


def main():
    harness.run_checks(PracticeSheet, sys.argv[1:])


if __name__ == "__main__":
    main()
