#!/usr/bin/env python3
"""Cost of whole runs of level_query beside plain_dialogue.c, the same
dialogue written with scanf("%d%*c"), getchar and printf, which this script
builds with the system's C compiler and runs on the same inputs.

Instructions are counted by valgrind's callgrind, which counts the same on
any load; peak resident memory comes from GNU time, with address
randomisation off so that runs repeat. The checks:
- reading costs at most 2 instructions a byte, and at most 0.75 times the
  plain program's, on every shape of 2 MB before the count that SHAPES
  lists: white space of each kind alone and mixed, CR LF, leading zeros, and
  zeros after white space; the worst of them is what is held to the limit;
  read_floor.c, which only reads its input in blocks, shows the floor;
- the example dialogue takes at most 1.05 times the plain program's
  instructions for the whole run, both built with Debian's hardening flags
  (eager binding resolves every imported function at start), run in an
  environment of PATH and LC_ALL alone: ld.so reads the environment at
  start, so a larger one adds the same to both and hides the difference;
- peak memory stays flat however long the input.

usage: python3 -m bench.cost [PROGRAM]   (from the root; default: build/default/app/level_query)
Needs valgrind, time and a C compiler (Debian packages valgrind, time, gcc).
"""
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

from tools import make_texts  # the program's own texts
from tools.gbk_codec import to_gbk  # and its table

EXAMPLE = b"5\nABCD0E0\nE"
MB = 1_000_000
PER_BYTE_LIMIT = 0.75
PER_BYTE_INSTRUCTIONS = 2.0
EXAMPLE_LIMIT = 1.05
# What comes before the count, each shape 2 MB: its name and the bytes
# repeated to fill it (a shape of two parts fills half with each).
SHAPES = [
    ("blanks", [b" "]),
    ("leading zeros", [b"0"]),
    ("line ends", [b"\n"]),
    ("CR LF", [b"\r\n"]),
    ("tabs", [b"\t"]),
    ("a blank and a line end in turn", [b" \n"]),
    ("the six C white-space bytes in turn", [b" \t\n\v\f\r"]),
    ("white space in turn, then zeros", [b" \t\n\v\f\r", b"0"]),
]
SHAPE_SIZE = 2 * MB
LONG_RUN = ("20 MB of blanks", [b" "], 20 * MB)  # memory stays flat however long the input
# The hardening that the program is built with, given to the plain one too.
HARDENING = ["-fstack-protector-strong", "-D_FORTIFY_SOURCE=2", "-fPIE", "-pie", "-Wl,-z,relro,-z,now"]
MEMORY_TOLERANCE = 0.10  # peak memory of any run against the example's
MEMORY_RUNS = 5
HERE = os.path.dirname(os.path.abspath(__file__))
# Both programs run in the same small environment, so that a count does not
# depend on the shell it was taken from.
RUN_ENVIRONMENT = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8"}


def prefix_of(patterns, size):
    """size bytes before the count: each pattern repeated over its share."""
    share = size // len(patterns)
    return b"".join((pattern * (share // len(pattern) + 1))[:share] for pattern in patterns)


def write_input(path, prefix):
    with open(path, "wb") as f:
        f.write(prefix)
        f.write(EXAMPLE)


def instructions(program, path):
    with open(path, "rb") as stdin:
        run = subprocess.run(
            ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program],
            stdin=stdin,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
            env=RUN_ENVIRONMENT,
            check=True,
        )
    return int(re.search(rb"Collected : (\d+)", run.stderr).group(1))


def peak_memory_kb(program, path):
    command = ["/usr/bin/time", "-f", "%M", program]
    if shutil.which("setarch"):
        command = ["setarch", platform.machine(), "-R"] + command
    samples = []
    for _ in range(MEMORY_RUNS):
        with open(path, "rb") as stdin:
            run = subprocess.run(
                command, stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=RUN_ENVIRONMENT, check=True
            )
        samples.append(int(run.stderr.split()[-1]))
    return statistics.median(samples)


def text_definitions():
    """The dialogue's texts as the program has them, in GBK, for the C compiler."""
    texts = make_texts.read_texts()
    return [
        "-D{}={}".format(name, make_texts.c_literal(to_gbk(texts[name])))
        for name in ("PROMPT_NODE_COUNT", "PROMPT_TREE", "PROMPT_VALUE", "RESULT_FORMAT")
    ]


def build_plain(folder):
    plain = os.path.join(folder, "plain_dialogue")
    compiler = os.environ.get("CC", "cc")
    # It ignores what scanf returns and prints its texts as formats, as such a program does.
    subprocess.run(
        [compiler, "-O2", "-Wno-unused-result", "-Wno-format-security"]
        + HARDENING
        + text_definitions()
        + ["-o", plain, os.path.join(HERE, "plain_dialogue.c")],
        check=True,
    )
    return plain


def build_floor(folder):
    floor = os.path.join(folder, "read_floor")
    subprocess.run(
        [os.environ.get("CC", "cc"), "-O2"] + HARDENING + ["-o", floor, os.path.join(HERE, "read_floor.c")], check=True
    )
    return floor


def measure(program, plain, floor, folder):
    """Each run's prefix size, instructions of both programs and the floor, peak memory."""
    runs = [("example dialogue", [], 0)] + [("2 MB of " + name, patterns, SHAPE_SIZE) for name, patterns in SHAPES]
    runs.append(LONG_RUN)
    path = os.path.join(folder, "input")
    rows = {}
    for name, patterns, size in runs:
        write_input(path, prefix_of(patterns, size) if patterns else b"")
        rows[name] = (
            size,
            instructions(program, path),
            instructions(plain, path),
            instructions(floor, path),
            peak_memory_kb(program, path),
        )
    return rows


def shape_checks(rows):
    """Each shape's instructions a byte beside the plain program's, worst first."""
    _, base_ours, base_theirs, base_floor, _ = rows["example dialogue"]
    checks = []
    for name, _ in SHAPES:
        size, ours, theirs, floor, _ = rows["2 MB of " + name]
        ours_per_byte = (ours - base_ours) / size
        theirs_per_byte = (theirs - base_theirs) / size
        ratio = ours_per_byte / theirs_per_byte
        text = "2 MB of {}: {:.2f} instructions a byte against {:.2f}, {:.3f}x (at most {}); the floor {:.3f}".format(
            name, ours_per_byte, theirs_per_byte, ratio, PER_BYTE_LIMIT, (floor - base_floor) / size
        )
        checks.append((ours_per_byte, text, ratio <= PER_BYTE_LIMIT))
    checks.sort(reverse=True)
    worst, worst_text, _ = checks[0]
    held = [
        (
            "the worst shape costs {:.2f} instructions a byte (at most {}), {}".format(
                worst, PER_BYTE_INSTRUCTIONS, worst_text.split(":")[0]
            ),
            worst <= PER_BYTE_INSTRUCTIONS,
        )
    ]
    return held + [(text, ok) for _, text, ok in checks]


def main():
    program = sys.argv[1] if len(sys.argv) > 1 else "build/default/app/level_query"
    with tempfile.TemporaryDirectory() as folder:
        rows = measure(program, build_plain(folder), build_floor(folder), folder)

    print(
        "{:<44} {:>12} {:>15} {:>15} {:>7} {:>10}".format(
            "run", "input bytes", "level_query", "plain C", "ratio", "peak KiB"
        )
    )
    for name, (size, ours, theirs, _, memory) in rows.items():
        print(
            "{:<44} {:>12,} {:>15,} {:>15,} {:>7.3f} {:>10,.0f}".format(
                name, size + len(EXAMPLE), ours, theirs, ours / theirs, memory
            )
        )

    _, base_ours, base_theirs, _, base_memory = rows["example dialogue"]
    checks = [
        (
            "example dialogue {:.3f}x the plain program's instructions (at most {})".format(
                base_ours / base_theirs, EXAMPLE_LIMIT
            ),
            base_ours <= EXAMPLE_LIMIT * base_theirs,
        )
    ]
    checks += shape_checks(rows)
    worst = max(abs(memory / base_memory - 1) for _, _, _, _, memory in rows.values())
    checks.append(("peak memory flat (largest change {:.1%})".format(worst), worst <= MEMORY_TOLERANCE))

    print()
    for text, ok in checks:
        print("{}: {}".format("ok" if ok else "FAIL", text))
    return 0 if all(ok for _, ok in checks) else 1


if __name__ == "__main__":
    sys.exit(main())
