#!/usr/bin/env python3
"""Cost of one whole run of level_query: instructions (valgrind's callgrind)
and peak resident memory (GNU time, address randomisation off so that runs
repeat), for the example dialogue and for counts preceded by 1, 10 and 100 MB
of blanks or of leading zeros. Checks that the example stays within 150,000
instructions, that instructions grow linearly with the input and that peak
memory stays flat.

usage: bench/cost.py [PROGRAM]   (default: build/default/app/level_query)
Needs valgrind and time (Debian packages) and takes about a minute.
"""
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

EXAMPLE = b"5\nABCD0E0\nE"
MB = 1_000_000
SIZES_MB = [1, 10, 100]
INSTRUCTION_LIMIT = 150_000
LINEARITY_TOLERANCE = 0.05  # per-byte cost of 100 MB against that of 1 MB
MEMORY_TOLERANCE = 0.10     # peak memory of any run against the example's
MEMORY_RUNS = 5


def write_input(path, prefix_byte, prefix_size):
    with open(path, "wb") as f:
        chunk = prefix_byte * MB
        for _ in range(prefix_size // MB):
            f.write(chunk)
        f.write(EXAMPLE)


def instructions(program, path):
    with open(path, "rb") as stdin:
        run = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program],
                             stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
    return int(re.search(rb"Collected : (\d+)", run.stderr).group(1))


def peak_memory_kb(program, path):
    command = ["/usr/bin/time", "-f", "%M", program]
    if shutil.which("setarch"):
        command = ["setarch", platform.machine(), "-R"] + command
    samples = []
    for _ in range(MEMORY_RUNS):
        with open(path, "rb") as stdin:
            run = subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 check=True)
        samples.append(int(run.stderr.split()[-1]))
    return statistics.median(samples)


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/default/app/level_query"
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        cases = [("example dialogue", b"", 0)]
        cases += [("{} MB of blanks".format(n), b" ", n * MB) for n in SIZES_MB]
        cases += [("{} MB of leading zeros".format(n), b"0", n * MB) for n in SIZES_MB]
        for name, prefix_byte, prefix_size in cases:
            path = os.path.join(folder, "input")
            write_input(path, prefix_byte, prefix_size)
            rows.append((name, prefix_size, instructions(program, path), peak_memory_kb(program, path)))

    print("{:<26} {:>15} {:>15} {:>12}".format("run", "input bytes", "instructions", "peak KiB"))
    for name, size, count, memory in rows:
        print("{:<26} {:>15,} {:>15,} {:>12,.0f}".format(name, size + len(EXAMPLE), count, memory))

    base_count, base_memory = rows[0][2], rows[0][3]
    checks = [("example within {:,} instructions".format(INSTRUCTION_LIMIT), base_count <= INSTRUCTION_LIMIT)]
    for family in ("blanks", "leading zeros"):
        family_rows = [r for r in rows if r[0].endswith(family)]
        per_byte = [(count - base_count) / size for _, size, count, _ in family_rows]
        spread = max(per_byte) / min(per_byte) - 1
        checks.append(("instructions linear in {} ({:.2f} a byte, spread {:.1%})".format(
            family, per_byte[-1], spread), spread <= LINEARITY_TOLERANCE))
    worst = max(abs(memory / base_memory - 1) for _, _, _, memory in rows)
    checks.append(("peak memory flat (largest change {:.1%})".format(worst), worst <= MEMORY_TOLERANCE))

    print()
    for text, ok in checks:
        print("{}: {}".format("ok" if ok else "FAIL", text))
    return 0 if all(ok for _, ok in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
