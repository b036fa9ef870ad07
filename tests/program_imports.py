#!/usr/bin/env python3
"""Checks that the program reads standard input through the console layer's
own buffer alone: it imports no C-library stream reading (no stream made
over standard input, no byte taken through one).

usage: program_imports.py NM PROGRAM
"""
import subprocess
import sys

from harness import Tally

STREAM_READING = {"fopencookie", "funopen", "getc", "_IO_getc", "getc_unlocked", "fgetc", "fread", "__uflow",
                  "_IO_file_underflow", "fgets", "scanf", "fscanf"}


def main():
    nm, program = sys.argv[1:3]
    listed = subprocess.run([nm, "-D", "--undefined-only", program], capture_output=True, text=True,
                            check=True).stdout
    imported = {line.split()[-1].split("@")[0] for line in listed.splitlines() if line.strip()}
    print("imports: " + ", ".join(sorted(imported)))
    tally = Tally()
    found = sorted(imported & STREAM_READING)
    tally.record("no C-library stream reading", ["imported: " + ", ".join(found)] if found else [])
    tally.exit()


if __name__ == "__main__":
    main()
