#!/usr/bin/env python3
"""Cost of the web page beside the native program: the page's size (at
most 200 KiB, the module inside it), the time from opening it to the end
of its first run (the median of nine openings), and the median time of one run again at each Enter (a
fresh instance of the module on everything typed so far) for 63 nodes with
--explain --draw-tree, in headless Chromium; the native program's time for
the same whole run (its process started each time), its instructions
(valgrind's callgrind) and its size beside them.

usage: python3 -m bench.web_cost [PAGE [PROGRAM]]   (from the root; default:
       build/web/level_query.html and build/default/app/level_query)
Needs chromium and valgrind.
"""
import gzip
import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

from tests.browser import Browser
from tools.chromium import find_chromium
from tests.harness import SIX_FULL_LEVELS
from tests.web_page import PAGE_LIMIT

ARGS = ["--explain", "--draw-tree"]
LINES = ["63", SIX_FULL_LEVELS.decode(), "#"]
RUNS = 101
OPENINGS = 9


def page_figures(page: str) -> dict:
    url = "file://" + os.path.abspath(page) + "?args=" + urllib.parse.quote(" ".join(ARGS))
    with Browser(find_chromium()) as browser:
        opened = []
        for _ in range(OPENINGS):
            browser.open(url)
            browser.evaluate("window.levelQuery.idle()")
            opened.append(browser.evaluate("window.levelQuery.costs.firstRun"))
        for line in LINES:
            browser.type_text(line)
            browser.press("Enter", 13)
            browser.evaluate("window.levelQuery.idle()")
        shown = browser.evaluate('document.getElementById("shown").textContent')
        browser.evaluate("(async () => { for (let i = 0; i < %d; i++) await window.levelQuery.rerun(); })()" % RUNS)
        runs = browser.evaluate("window.levelQuery.costs.runs")[-RUNS:]
    return {"first run": statistics.median(opened), "rerun": statistics.median(runs), "shown": shown}


def native_figures(program: str) -> dict:
    typed = "".join(line + "\n" for line in LINES).encode()
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}
    times = []
    for _ in range(RUNS):
        started = time.perf_counter()
        subprocess.run([program] + ARGS, input=typed, capture_output=True, env=env, check=True)
        times.append((time.perf_counter() - started) * 1000)
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program] + ARGS,
            input=typed,
            capture_output=True,
            env=env,
            check=True,
        )
        summary = [line for line in open(out) if line.startswith("summary:")]
    with tempfile.NamedTemporaryFile() as stripped:
        subprocess.run(["strip", "-o", stripped.name, program], check=True)
        size = os.path.getsize(stripped.name)
    return {"run": statistics.median(times), "instructions": int(summary[0].split()[1]), "size": size}


def main():
    page = sys.argv[1] if len(sys.argv) > 1 else "build/web/level_query.html"
    program = sys.argv[2] if len(sys.argv) > 2 else "build/default/app/level_query"
    module = os.path.join(os.path.dirname(page), "level_query.wasm")
    page_size = os.path.getsize(page)
    with open(module, "rb") as read:
        module_bytes = read.read()
    web = page_figures(page)
    native = native_figures(program)
    print("63 nodes, {}, the value the last node:".format(" ".join(ARGS)))
    print("{:<52} {:>14}".format("what", "figure"))
    print("{:<52} {:>14,}".format("the page, bytes", page_size))
    print("{:<52} {:>14,}".format("  the module, bytes (gzip and base64 in the page)", len(module_bytes)))
    print("{:<52} {:>14,}".format("  the module gzip-compressed, bytes", len(gzip.compress(module_bytes, 9, mtime=0))))
    print("{:<52} {:>14,}".format("the native program stripped, bytes", native["size"]))
    print("{:<52} {:>14.1f}".format("page: opened to its first run's end, median, ms", web["first run"]))
    print("{:<52} {:>14.2f}".format("page: one run again at Enter, median of {}, ms".format(RUNS), web["rerun"]))
    print("{:<52} {:>14.2f}".format("native: the whole run, process started, median, ms", native["run"]))
    print("{:<52} {:>14,}".format("native: the whole run, instructions", native["instructions"]))
    checks = [
        ("the page is {:,} bytes (at most {:,})".format(page_size, PAGE_LIMIT), page_size <= PAGE_LIMIT),
        ("the page answered the run", "#在第6层" in web["shown"]),
    ]
    print()
    for text, ok in checks:
        print("{}: {}".format("ok" if ok else "FAIL", text))
    sys.exit(0 if all(ok for _, ok in checks) else 1)


if __name__ == "__main__":
    main()
