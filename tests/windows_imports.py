#!/usr/bin/env python3
"""Checks that a Windows build needs no DLL beyond those Windows itself ships,
and that it takes from the system the console functions it is built on: the
console's Unicode output, its input code page, and the handler that puts the
code page back after Ctrl-C.

usage: windows_imports.py OBJDUMP PROGRAM.exe
"""
import re
import subprocess
import sys

from harness import Tally

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll", "ucrtbase.dll"}
CONSOLE_FUNCTIONS = {"WriteConsoleW", "GetConsoleMode", "GetConsoleCP", "SetConsoleCP", "SetConsoleCtrlHandler"}


def main():
    objdump, program = sys.argv[1:3]
    headers = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
    functions = set(re.findall(r"^\s+[0-9a-f]+\s+\d+\s+(\w+)$", headers, re.MULTILINE))
    print("imports: " + ", ".join(sorted(imports)))
    tally = Tally()
    foreign = sorted(imports - SYSTEM_DLLS)
    tally.record("only system DLLs", ["no imports found"] if not imports else
                 ["not a system DLL: " + ", ".join(foreign)] if foreign else [])
    missing = sorted(CONSOLE_FUNCTIONS - functions)
    tally.record("the console functions it is built on", ["not imported: " + ", ".join(missing)] if missing else [])
    tally.exit()


if __name__ == "__main__":
    main()
