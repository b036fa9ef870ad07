#!/usr/bin/env python3
"""Checks that a Windows build needs no DLL beyond those Windows itself ships,
and that it takes from the system the console functions it is built on: the
console's Unicode input and output, and the handler that closes the held
window with the run's status; and none that changes the console's code
pages, which the program leaves as it finds them.

usage: python3 -m tests.windows_imports OBJDUMP PROGRAM.exe   (from the repository's root)
"""
import re
import subprocess
import sys

from tests import harness

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll", "ucrtbase.dll"}
CONSOLE_FUNCTIONS = {"ReadConsoleW", "WriteConsoleW", "GetConsoleMode", "ReadFile", "SetConsoleCtrlHandler"}
LEFT_ALONE = {"SetConsoleCP", "SetConsoleOutputCP"}


class WindowsImports(harness.Checks):
    def test_imports(self):
        check_imports(*self.arguments[:2], self)


def check_imports(objdump, program, checks):
    headers = subprocess.run(
        [objdump, "-p", program],
        capture_output=True,
        encoding="ascii",
        env=harness.environment({"LC_ALL": "C"}),
        check=True,
    ).stdout
    imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
    functions = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", headers, re.MULTILINE))
    print("imports: " + ", ".join(sorted(imports)))
    foreign = sorted(imports - SYSTEM_DLLS)
    checks.record(
        "only system DLLs",
        ["no imports found"] if not imports else ["not a system DLL: " + ", ".join(foreign)] if foreign else [],
    )
    missing = sorted(CONSOLE_FUNCTIONS - functions)
    checks.record("the console functions it is built on", ["not imported: " + ", ".join(missing)] if missing else [])
    changed = sorted(LEFT_ALONE & functions)
    checks.record("the console's code pages left alone", ["imported: " + ", ".join(changed)] if changed else [])


def main():
    harness.run_checks(WindowsImports, sys.argv[1:])


if __name__ == "__main__":
    main()
