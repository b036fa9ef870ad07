#!/usr/bin/env python3
"""Runs the built level_query --repeat --explain on value lines of 2^31
bytes and more, fed through a pipe as they are made, so that no file holds
them: each line's rest is thrown away and counted in full, every value is
answered, and the trace names how many bytes were skipped.

usage: python3 -m tests.long_value_line PROGRAM   (from the repository's root)
"""
import subprocess
import sys
import threading

from tests import harness, texts
from tests.texts import PROMPTS

CHUNK = b"x" * (1 << 20)
TWO_GB = 1 << 31


def fed(process, head: bytes, rest: int, tail: bytes):
    """Writes head, rest bytes of x made a chunk at a time, then tail."""
    try:
        process.stdin.write(head)
        while rest > 0:
            part = min(rest, len(CHUNK))
            process.stdin.write(CHUNK[:part])
            rest -= part
        process.stdin.write(tail)
        process.stdin.close()
    except BrokenPipeError:  # the program has gone; its status tells why
        pass


def skipped(count: int) -> str:
    return texts.word("EXPLAIN_THROWN_FORMAT", count, " ".join("x" * 8), texts.word("ARGUMENT_CUT"))


def long_line_problems(program, rest: int) -> list:
    """The example's E, then rest bytes of x on its line, then B: both
    answered, and the trace of E names every byte skipped."""
    process = subprocess.Popen(
        [program, "--repeat", "--explain"],
        stdin=subprocess.PIPE,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
        env=harness.environment({"LC_ALL": "C"}),
    )
    feeder = threading.Thread(target=fed, args=(process, b"5\nABCD0E0\nE", rest, b"\nB\n"))
    feeder.start()
    out = process.stdout.read()  # stdin is the feeder's alone
    err = process.stderr.read()
    process.wait(timeout=60)
    feeder.join()
    shown = out.decode("gbk", "replace")
    wanted = [PROMPTS[2] + "E在第3层", skipped(rest), PROMPTS[2] + "B在第2层"]
    problems = ["no {!r}".format(line) for line in wanted if line not in shown]
    if process.returncode != 0:
        problems.append("status {}, standard error {!r}".format(process.returncode, err[-300:]))
    return problems + (["output ends {!r}".format(shown[-400:])] if problems else [])


class LongValueLine(harness.Checks):
    def test_long_lines(self):
        program = self.arguments[0]
        # The two runs at once: each costs seconds of reading alone.
        cases = {"exactly 2^31 bytes": TWO_GB, "2^31 and 53 bytes": TWO_GB + 53}
        found = {}
        runs = [
            threading.Thread(target=lambda n=name, r=rest: found.update({n: long_line_problems(program, r)}))
            for name, rest in cases.items()
        ]
        for run in runs:
            run.start()
        for run in runs:
            run.join()
        for name in cases:
            self.record(
                "--repeat: the rest of a value's line of " + name + " skipped, counted and answered", found[name]
            )


def main():
    harness.run_checks(LongValueLine, sys.argv[1:])


if __name__ == "__main__":
    main()
