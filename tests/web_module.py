#!/usr/bin/env python3
"""The WebAssembly module under node's WASI against the native program, run
on the same input from a file with the same arguments and locale: standard
output, standard error and the exit status must be the same bytes, on every
case of tests/dialogue_cases.txt with each view, and on inputs made at
random from a fixed seed (trees of up to 63 nodes, --repeat, rounds of
--practice answered at random, sheets with ranges, arguments it refuses,
random bytes). The locales are C and C.UTF-8, the page's: the module's C
library takes every other locale for UTF-8, so under a GBK locale its
messages and help would be UTF-8 where the native program's are GBK.

usage: python3 -m tests.web_module NODE MODULE PROGRAM   (from the repository's root)
"""
import base64
import json
import os
import random
import subprocess
import sys
import tempfile
from dataclasses import dataclass

from tests import harness
from tests.dialogue_cases import read_cases
from tests.harness import environment

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_module.mjs")
LOCALES = [{"LC_ALL": "C.UTF-8"}, {"LC_ALL": "C"}]
VIEWS = [[], ["--explain"], ["--draw-tree"], ["--print-tree"], ["--repeat"], ["--explain", "--draw-tree", "--repeat"]]
WORDS = ["--explain", "--print-tree", "--draw-tree", "--repeat", "--practice", "--seed", "--difficulty", "--sheet"]
WORDS += ["--help", "--version", "--hold", "7", "1-3", "0", "2", "x", "", "--bogus", "中", "-"]
NODES = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz123456789"
GENERATED = 400


@dataclass
class Run:
    name: str
    args: list
    locale: dict
    input: bytes


def dialogue_runs() -> list:
    return [
        Run("{} {} {}".format(case.name, " ".join(view), locale["LC_ALL"]), view, locale, case.input)
        for case in read_cases()
        for view in VIEWS
        for locale in LOCALES
    ]


def random_tree(draw: random.Random) -> bytes:
    """A tree of one to six levels typed as its full binary tree, its count
    right, too high or too low."""
    levels = draw.randint(1, 6)
    present = [True]
    for position in range(2, 2**levels):
        present.append(present[position // 2 - 1] and draw.random() < 0.8)
    typed = "".join(draw.choice(NODES) if here else "0" for here in present)
    count = sum(present) + draw.choice([0, 0, 0, 1, -1, 5])
    values = "".join(draw.choice(typed + "Z0") + "\n" for _ in range(draw.randint(1, 3)))
    return "{}\n{}\n{}".format(count, typed, values).encode()


def practice_input(draw: random.Random) -> bytes:
    answers = [draw.choice(["ABD0C00", "3", "", "0", "ZD0YJ00BH000000", "2", "7", "中"]) for _ in range(10)]
    return "".join(answer + "\n" for answer in answers).encode("gbk")


def generated_runs(seed: int, count: int) -> list:
    draw = random.Random(seed)
    runs = []
    for index in range(count):
        locale = draw.choice(LOCALES)
        kind = index % 5
        if kind == 0:
            runs.append(Run("tree {}".format(index), draw.choice(VIEWS), locale, random_tree(draw)))
        elif kind == 1:
            args = ["--practice", "--seed", str(draw.randrange(2**32)), "--difficulty", str(draw.randint(1, 3))]
            runs.append(Run("practice {}".format(index), args, locale, practice_input(draw)))
        elif kind == 2:
            first = draw.randrange(1000)
            args = ["--practice", "--sheet", "--seed", "{}-{}".format(first, first + draw.randrange(4))]
            runs.append(Run("sheet {}".format(index), args, locale, b""))
        elif kind == 3:
            args = [draw.choice(WORDS) for _ in range(draw.randint(1, 4))]
            runs.append(Run("arguments {}".format(index), args, locale, random_tree(draw)))
        else:
            noise = bytes(draw.randrange(256) for _ in range(draw.randint(0, 200)))
            runs.append(Run("bytes {}".format(index), draw.choice(VIEWS), locale, noise))
    return runs


def native(program: str, run: Run) -> dict:
    with tempfile.TemporaryFile() as typed:
        typed.write(run.input)
        typed.seek(0)
        done = subprocess.run([program] + run.args, stdin=typed, capture_output=True, env=environment(run.locale))
    return {"stdout": done.stdout, "stderr": done.stderr, "status": done.returncode}


def in_module(node: str, module: str, runs: list) -> list:
    asked = [{"args": run.args, "env": run.locale, "input": base64.b64encode(run.input).decode()} for run in runs]
    done = subprocess.run([node, RUNNER, module], input=json.dumps(asked).encode(), capture_output=True, check=True)
    answers = json.loads(done.stdout)
    return [
        {"stdout": base64.b64decode(a["stdout"]), "stderr": base64.b64decode(a["stderr"]), "status": a["status"]}
        for a in answers
    ]


def differences(node: str, module: str, program: str, runs: list) -> list:
    problems = []
    for run, got in zip(runs, in_module(node, module, runs)):
        want = native(program, run)
        for part in ("stdout", "stderr", "status"):
            if got[part] != want[part]:
                problems.append("{}: {} {!r}, the native program's {!r}".format(run.name, part, got[part], want[part]))
    return problems[:10]


class WebModule(harness.Checks):
    def test_module(self):
        node, module, program = self.arguments
        runs = dialogue_runs()
        self.record("{} dialogue cases with each view".format(len(runs)), differences(node, module, program, runs))
        runs = generated_runs(41, GENERATED)
        self.record("{} generated runs".format(len(runs)), differences(node, module, program, runs))


def main():
    harness.run_checks(WebModule, sys.argv[1:])


if __name__ == "__main__":
    main()
