#!/usr/bin/env python3
"""Checks that the program reads standard input through the console layer's
own buffer alone: it imports no C-library stream reading (no stream made
over standard input, no byte taken through one).

usage: python3 -m tests.program_imports NM PROGRAM   (from the repository's root)
"""
import subprocess
import sys

from tests import harness

STREAM_READING = {
    "fopencookie",
    "funopen",
    "getc",
    "_IO_getc",
    "getc_unlocked",
    "fgetc",
    "fread",
    "__uflow",
    "_IO_file_underflow",
    "fgets",
    "scanf",
    "fscanf",
}


class ProgramImports(harness.Checks):
    def test_imports(self):
        check_imports(*self.arguments[:2], self)


def check_imports(nm, program, checks):
    listed = subprocess.run([nm, "-D", "--undefined-only", program], capture_output=True, text=True, check=True).stdout
    imported = {line.split()[-1].split("@")[0] for line in listed.splitlines() if line.strip()}
    print("imports: " + ", ".join(sorted(imported)))
    found = sorted(imported & STREAM_READING)
    checks.record("no C-library stream reading", ["imported: " + ", ".join(found)] if found else [])


def main():
    harness.run_checks(ProgramImports, sys.argv[1:])


if __name__ == "__main__":
    main()
