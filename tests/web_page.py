#!/usr/bin/env python3
"""The web page in headless Chromium, opened from file:// with the network
unused: each typed session shows what the native program shows on a
pseudo-terminal under a UTF-8 locale, typed there line by line once the
screen shows what the page showed before that line; a round of practice;
a sheet printed as two A4 pages and nothing of the page around it; no
request beyond the page itself, by the browser's own record; the page at
a phone's width of 360 pixels without sideways scrolling; a control that
writes the address; and the page's size, at most 200 KiB.

usage: python3 -m tests.web_page CHROMIUM PAGE PROGRAM   (from the repository's root)
"""
import os
import re
import subprocess
import sys
import tempfile
import urllib.parse
from dataclasses import dataclass

from tests import harness
from tests.browser import Browser
from tests.harness import SIX_FULL_LEVELS
from tests.terminal_session import Session
from tools.make_texts import read_texts

UTF8 = {"LC_ALL": "C.UTF-8"}
PAGE_LIMIT = 200 * 1024  # bytes: the page, the module inside it
A4_POINTS = (595, 842)
PHONE_WIDTH = 360
IDLE = "window.levelQuery.idle()"
CTRL = 2  # the DevTools protocol's modifier bit
SHOWN = 'document.getElementById("shown").textContent'
ENDED = 'document.body.dataset.state === "ended"'
# The one thing the page says otherwise: how its input is ended.
TEXTS = read_texts()
WAY_OUT = (TEXTS["STOP_KEYS_CTRL_D"], TEXTS["STOP_KEYS_END_BUTTON"])


@dataclass
class Typed:
    name: str
    args: list
    lines: list  # each typed, then Enter
    end: str = ""  # then the input ended: at the terminal Ctrl-D; in the page "button" or "ctrl-d" in the box


# fmt: off
SESSIONS = [
    Typed("the example", [], ["5", "ABCD0E0", "E"]),
    Typed("the example in English", ["--lang", "en"], ["5", "ABCD0E0", "E"]),
    Typed("a trailing 0 left out, its word at the wait", ["--explain"], ["5", "ABCD0E", "E"]),
    Typed("a count too high, then the input ended", ["--explain"], ["6", "ABCD0E0", ""], end="ctrl-d"),
    Typed("--explain", ["--explain"], ["5", "ABCD0E0", "E"]),
    Typed("--draw-tree", ["--draw-tree"], ["5", "ABCD0E0", "Z"]),
    Typed("--print-tree", ["--print-tree"], ["5", "ABCD0E0", "D"]),
    Typed("--repeat", ["--repeat", "--explain"], ["5", "ABCD0E0", "E", "A", "Z", ""]),
    Typed("a Chinese tree", ["--draw-tree"], ["3", "中A", "A"]),
    Typed("the value ended without Enter", [], ["5", "ABCD0E0", "E"], end="button"),
    Typed("a round of practice", ["--practice", "--seed", "7"],
          ["ZD0YJ00BH", "3", "ZD0YJ00BH000000", "4", "A", "1", "ABC", "2", "0", "5"]),
]
# fmt: on


def address(page: str, args: list) -> str:
    url = "file://" + os.path.abspath(page)
    return url + ("?args=" + urllib.parse.quote(" ".join(args)) if args else "")


def end_input(browser: Browser, way: str):
    if way == "button":
        browser.evaluate('document.getElementById("end").click()')
    else:
        browser.press("d", 68, CTRL)


def page_screens(browser: Browser, page: str, typed: Typed) -> tuple:
    """What the page shows when it opens and after each line it takes, and
    the keys that the terminal is to be typed after each screen but the
    last: a line and Enter, or the last line ended as the input is. Once
    the program has ended, nothing more is typed."""
    browser.open(address(page, typed.args))
    browser.evaluate(IDLE)
    screens, keys = [browser.evaluate(SHOWN)], []
    for number, line in enumerate(typed.lines):
        if browser.evaluate(ENDED):
            break
        browser.type_text(line)
        if typed.end and number == len(typed.lines) - 1:
            end_input(browser, typed.end)
            keys.append(line.encode() + (b"\x04\x04" if line else b"\x04"))
        else:
            browser.press("Enter", 13)
            keys.append(line.encode() + b"\n")
        browser.evaluate(IDLE)
        screens.append(browser.evaluate(SHOWN))
    if not browser.evaluate(ENDED):
        screens.append(None)  # the page still waits for input
    return screens, keys


def terminal_text(screen: bytes) -> str:
    return screen.decode("utf-8", "replace").replace("\r\n", "\n").replace(*WAY_OUT)


def native_problems(program: str, typed: Typed, screens: list, keys: list) -> list:
    """Types the same keys at the native program, each once the terminal
    shows what the page showed before it."""
    session = Session([program] + typed.args, UTF8)
    problems = []
    for shown, key in zip(screens, keys):
        want = shown.replace(WAY_OUT[1], WAY_OUT[0]).replace("\n", "\r\n").encode()
        if not session.wait_for(want):
            problems.append("the terminal never showed what the page did:\n{}".format(shown))
            break
        session.mark = 0
        session.type(key)
    if not problems:
        session.read_to_end()
    session.finish()
    native = terminal_text(bytes(session.screen))
    if not problems and native != screens[-1]:
        problems.append("the page shows:\n{}\nthe terminal:\n{}".format(screens[-1], native))
    return problems


def session_problems(browser: Browser, page: str, program: str, typed: Typed) -> list:
    screens, keys = page_screens(browser, page, typed)
    if screens[-1] is None:
        return ["the page still waits for input after the session:\n{}".format(screens[-2])]
    return native_problems(program, typed, screens, keys)


def printed_sheet(browser: Browser, page: str) -> list:
    """The page with --sheet printed: the sheet's two A4 pages alone."""
    browser.open(address(page, ["--practice", "--seed", "7", "--sheet"]))
    browser.evaluate(IDLE)
    with tempfile.TemporaryDirectory() as folder:
        pdf = os.path.join(folder, "sheet.pdf")
        with open(pdf, "wb") as out:
            out.write(browser.print_to_pdf())
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    size = tuple(round(float(n)) for n in re.search(r"^Page size:\s+([\d.]+) x ([\d.]+)", info, re.M).groups())
    problems = []
    if (pages, size) != (2, A4_POINTS):
        problems.append("{} pages of {} points, want 2 of {}".format(pages, size, A4_POINTS))
    if TEXTS["PAGE_END_BUTTON"] in text or "level_query" in text.split("\n")[0]:
        problems.append("the page around the sheet is printed too:\n" + text[:400])
    if "7" not in text:
        problems.append("no seed 7 on the sheet:\n" + text[:400])
    return problems


def phone_problems(browser: Browser, page: str) -> list:
    """At 360 pixels the page does not scroll sideways; the drawing of six
    full levels, some 80 columns wide, scrolls inside its own box."""
    browser.set_width(PHONE_WIDTH, 740, mobile=True)
    typed = Typed("six levels drawn", ["--explain", "--draw-tree"], ["63", SIX_FULL_LEVELS.decode(), "#"])
    page_screens(browser, page, typed)
    page_width = browser.evaluate("document.documentElement.scrollWidth")
    box = browser.evaluate(
        '[document.getElementById("screen").scrollWidth, document.getElementById("screen").clientWidth]'
    )
    browser.set_width(1000)
    problems = []
    if page_width > PHONE_WIDTH:
        problems.append("the page is {} pixels wide at {}".format(page_width, PHONE_WIDTH))
    if box[1] > PHONE_WIDTH or box[0] <= box[1]:
        problems.append("the screen's box is {} wide, its text {}: it should scroll inside".format(box[1], box[0]))
    return problems


def controls_problems(browser: Browser, page: str) -> list:
    """A control changes the address, and the address the run."""
    browser.open(address(page, []))
    browser.evaluate(IDLE)
    browser.events = [event for event in browser.events if event["method"] != "Page.loadEventFired"]
    browser.evaluate(
        'const box = document.querySelector("[data-option=\\"--draw-tree\\"]");'
        'box.checked = true; box.dispatchEvent(new Event("change", {bubbles: true}))'
    )
    browser.wait_for_event("Page.loadEventFired")
    search = browser.evaluate("location.search")
    if search != "?args=--draw-tree":
        return ["the address after checking the drawing: {!r}".format(search)]
    browser.evaluate(
        'const choice = document.getElementById("language"); choice.value = "en";'
        'choice.dispatchEvent(new Event("change", {bubbles: true}))'
    )
    browser.wait_for_event("Page.loadEventFired")
    search = browser.evaluate("location.search")
    if search != "?args=--lang%20en%20--draw-tree":
        return ["the address after choosing English: {!r}".format(search)]
    return []


def english_problems(browser: Browser, page: str) -> list:
    """With --lang en the page's own words, around the program's screen,
    are English: nothing beyond ASCII is left of them but the name of each
    language in itself."""
    browser.open(address(page, ["--lang", "en"]))
    browser.evaluate(IDLE)
    words = browser.evaluate(
        'const around = document.body.cloneNode(true); around.querySelector("#screen").remove();'
        'around.querySelector("#language").remove();'
        'around.textContent + around.innerHTML.match(/(placeholder|aria-label)="[^"]*"/g).join(\' \')'
        " + document.title + document.documentElement.lang"
    )
    left = sorted({c for c in words if not c.isascii()})
    return ["Chinese left in the English page: {}".format("".join(left))] if left else []


def request_problems(browser: Browser, page: str) -> list:
    own = "file://" + os.path.abspath(page)
    others = [url for url in browser.requests() if url.split("?")[0] != own]
    return ["requests beyond the page: {}".format(others)] if others else []


class WebPage(harness.Checks):
    def test_page(self):
        chromium, page, program = self.arguments
        with Browser(chromium) as browser:
            browser.set_width(1000)
            for typed in SESSIONS:
                self.record("typed as at a terminal: " + typed.name, session_problems(browser, page, program, typed))
            self.record("the sheet printed as its two A4 pages", printed_sheet(browser, page))
            self.record("360 pixels wide", phone_problems(browser, page))
            self.record("a control writes the address", controls_problems(browser, page))
            self.record("the page's own words in English with --lang en", english_problems(browser, page))
            self.record("no request beyond the page", request_problems(browser, page))
        size = os.path.getsize(page)
        self.record(
            "the page within {:,} bytes".format(PAGE_LIMIT),
            ["the page is {:,} bytes".format(size)] if size > PAGE_LIMIT else [],
        )


def main():
    harness.run_checks(WebPage, sys.argv[1:])


if __name__ == "__main__":
    main()
