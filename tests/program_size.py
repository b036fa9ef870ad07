#!/usr/bin/env python3
"""Checks that the program, stripped as a package ships it, stays within
its size: 160 KiB for the Linux program, 192 KiB for the Windows .exe. Most
of it is code and the texts in two languages; the GBK table keeps only what
GBK's layout does not tell.

usage: python3 -m tests.program_size STRIP PROGRAM LIMIT   (from the repository's root)
"""
import os
import subprocess
import sys
import tempfile

from tests import harness


class ProgramSize(harness.Checks):
    def test_size(self):
        strip, program, limit = self.arguments[:3]
        with tempfile.TemporaryDirectory() as folder:
            stripped = os.path.join(folder, os.path.basename(program))
            subprocess.run([strip, "-o", stripped, program], check=True)
            size = os.path.getsize(stripped)
        print("stripped: {:,} bytes, at most {:,}".format(size, int(limit)))
        self.record("stripped within its size", [] if size <= int(limit) else ["{:,} bytes".format(size)])


def main():
    harness.run_checks(ProgramSize, sys.argv[1:])


if __name__ == "__main__":
    main()
