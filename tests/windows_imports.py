#!/usr/bin/env python3
"""Checks that a Windows build needs no DLL beyond those Windows itself ships.

usage: windows_imports.py OBJDUMP PROGRAM.exe
"""
import re
import subprocess
import sys

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll", "ucrtbase.dll"}


def main() -> int:
    objdump, program = sys.argv[1:3]
    headers = subprocess.run([objdump, "-p", program], capture_output=True, text=True, check=True).stdout
    imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
    foreign = sorted(imports - SYSTEM_DLLS)
    print("imports: " + ", ".join(sorted(imports)))
    if not imports or foreign:
        print("not a system DLL: " + ", ".join(foreign) if foreign else "no imports found")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
