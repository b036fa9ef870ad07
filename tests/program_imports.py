#!/usr/bin/env python3
"""Checks that the program reads standard input and writes its output
through the console layer's own buffers alone: it imports no C-library
stream reading (no stream made over standard input, no byte taken through
one) and no stream writing; and that it imports no function beyond those
listed here, each with what it is for. With eager binding every import is
looked up at each start, some 500 instructions of every run, so a new one
is a choice: a line in ALLOWED.

usage: python3 -m tests.program_imports NM PROGRAM [listed]   (from the repository's root)
With "listed", as for an optimised build without the sanitizers, the
imports are also held to ALLOWED.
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

# Output goes to descriptors from the console layer's own buffer: nothing
# is written through a C stream, whose buffer and functions each run pays.
STREAM_WRITING = {
    "fwrite",
    "fwrite_unlocked",
    "fputs",
    "fputc",
    "putc",
    "_IO_putc",
    "putchar",
    "puts",
    "printf",
    "fprintf",
    "vfprintf",
    "__printf_chk",
    "__fprintf_chk",
    "__vfprintf_chk",
    "fflush",
}

# Every function the program takes from the C library, and what for.
ALLOWED = {
    "__libc_start_main": "the start of every C program",
    "__stack_chk_fail": "the stack protector",
    "__errno_location": "errno, the system's reason for a failure",
    "__vsnprintf_chk": "every format filled in, by write_format and format_text",
    "strerror": "the system's reason in a message",
    "getenv": "the name of a locale that is not installed, for what a terminal speaks",
    "setlocale": "the code set of the terminal's locale, found and put back to C",
    "isatty": "whether a person types or watches",
    "read": "standard input, into the console layer's own buffer",
    "write": "every output, from the console layer's own buffer or straight to a terminal",
    "poll": "waiting on a descriptor that refused for now",
    "signal": "SIGPIPE ignored, so that a closed pipe is a failed write",
    "time": "the seed of a practice round without --seed",
}


class ProgramImports(harness.Checks):
    def test_imports(self):
        check_imports(*self.arguments[:2], self, self.arguments[2:] == ["listed"])


def check_imports(nm, program, checks, held_to_list):
    table = subprocess.run(
        [nm, "-D", "--undefined-only", program],
        capture_output=True,
        encoding="ascii",
        env=harness.environment({"LC_ALL": "C"}),
        check=True,
    ).stdout
    symbols = [line.split() for line in table.splitlines() if line.strip()]
    imported = {symbol[-1].split("@")[0] for symbol in symbols}
    print("imports: " + ", ".join(sorted(imported)))
    found = sorted(imported & STREAM_READING)
    checks.record("no C-library stream reading", ["imported: " + ", ".join(found)] if found else [])
    found = sorted(imported & STREAM_WRITING)
    checks.record("no C-library stream writing", ["imported: " + ", ".join(found)] if found else [])
    if not held_to_list:
        return
    # Weak references (the C runtime's own hooks) bind to nothing when absent.
    required = {symbol[-1].split("@")[0] for symbol in symbols if symbol[0] == "U"}
    unlisted = sorted(required - set(ALLOWED))
    checks.record("no import beyond those listed", ["not listed: " + ", ".join(unlisted)] if unlisted else [])
    unused = sorted(set(ALLOWED) - required)
    checks.record("every listed import taken", ["listed, not imported: " + ", ".join(unused)] if unused else [])


def main():
    harness.run_checks(ProgramImports, sys.argv[1:])


if __name__ == "__main__":
    main()
