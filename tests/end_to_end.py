#!/usr/bin/env python3
"""Runs the built level_query with piped input and checks stdout byte for byte,
stderr and the exit status.

usage: end_to_end.py [EMULATOR...] PROGRAM
A Windows build (PROGRAM ends in .exe) writes CRLF line ends and also gets
each input with CRLF line ends, as typed on its console.
"""
import errno
import fcntl
import os
import re
import resource
import subprocess
import sys
import tempfile
import time

from texts import (COUNT_ENDED, COUNT_NOT_INTEGER, COUNT_OUT_OF_RANGE, COUNT_TOO_LARGE, EXAMPLE_DRAWING, HELP, PROMPTS,
                   READ_FAILED, TREE_ENDED, TREE_TOO_DEEP, USAGE_ERROR, VALUE_ENDED, WRITE_FAILED)
import texts

P1, P2, P3 = (prompt.encode("gbk") for prompt in PROMPTS)
PROMPTS = P1 + P2 + P3


def result(value: bytes, level: int) -> bytes:
    return value + texts.result("", level).encode("gbk")


def error(text: str) -> bytes:
    return texts.error(text).encode("gbk")


EXAMPLE = b"5\nABCD0E0\nE"

# name, input, stdout, stderr, exit status
CASES = [
    ("example tree", EXAMPLE, PROMPTS + result(b"E", 3), b"", 0),
    ("root", b"5\nABCD0E0\nA\n", PROMPTS + result(b"A", 1), b"", 0),
    ("absent value", b"5\nABCD0E0\nZ\n", PROMPTS + result(b"Z", -1), b"", 0),
    ("empty mark", b"5\nABCD0E0\n0\n", PROMPTS + result(b"0", 3), b"", 0),
    ("blank after count", b"5 \nABCD0E0\nE\n", PROMPTS + result(b"\n", 1), b"", 0),
    ("surplus on tree line", b"5\nABCD0E0XY\nE\n", PROMPTS + result(b"Y", -1), b"", 0),
    ("short tree line", b"5\nABC\nD0E0\nE\n", PROMPTS + result(b"\n", 3), b"", 0),
    ("enter at value", b"5\nABCD0E0\n\n", PROMPTS + result(b"\n", -1), b"", 0),
    ("zero count", b"0\nXY", PROMPTS + result(b"Y", -1), b"", 0),
    ("control byte value passes unchanged", b"1\n\x1b\n\x1b", PROMPTS + result(b"\x1b", 1), b"", 0),
    ("no input", b"", P1, error(COUNT_ENDED), 1),
    ("count not integer", b"five\n", P1, error(COUNT_NOT_INTEGER), 1),
    ("count beyond 32 bits", b"4294967296\n", P1, error(COUNT_OUT_OF_RANGE), 1),
    ("count above 63", b"64\n", P1, error(COUNT_TOO_LARGE), 1),
    ("tree cut short", b"5\nABCD", P1 + P2, error(TREE_ENDED), 1),
    ("tree too deep", b"1\n" + b"0" * 63 + b"A\nA\n", P1 + P2, error(TREE_TOO_DEEP), 1),
    ("end after tree", b"5\nABCD0E0", P1 + P2, error(VALUE_ENDED), 1),
    ("end at value", b"5\nABCD0E0\n", PROMPTS, error(VALUE_ENDED), 1),
]


USAGE = error(USAGE_ERROR)
# The version CTest passes on; run by hand, any version number will do.
VERSION = re.escape(os.environ["EXPECTED_VERSION"]) if "EXPECTED_VERSION" in os.environ else r"[0-9]+(\.[0-9]+)*"

# name, arguments, input, stdout, stderr, exit status
OPTION_CASES = [
    ("--print-tree", ["--print-tree"], EXAMPLE, PROMPTS + result(b"E", 3) + b"A\nBC\nD*E*\n", b"", 0),
    ("--print-tree with a Chinese tree", ["--print-tree"], "3\n中A\nA".encode("gbk"),
     PROMPTS + result(b"A", 2) + b"\xd6\n\xd0A\n", b"", 0),
    ("--print-tree keeps every byte where it lies", ["--print-tree"], "4\n中中A00\nA".encode("gbk"),
     PROMPTS + result(b"A", 3) + b"\xd6\n\xd0\xd6\n\xd0A**\n", b"", 0),
    ("--print-tree after an error", ["--print-tree"], b"5\nABCD", P1 + P2, error(TREE_ENDED), 1),
    ("--print-tree passes control bytes unchanged", ["--print-tree"], b"3\n\t\x1bA\n\x1b",
     PROMPTS + result(b"\x1b", 2) + b"\t\n\x1bA\n", b"", 0),
    ("--draw-tree, GBK byte for byte", ["--draw-tree"], EXAMPLE, PROMPTS + result(b"E", 3) + EXAMPLE_DRAWING.encode("gbk"),
     b"", 0),
    ("--draw-tree after an error", ["--draw-tree"], b"5\nABCD", P1 + P2, error(TREE_ENDED), 1),
    ("--draw-tree with another option", ["--draw-tree", "--print-tree"], EXAMPLE, b"", USAGE, 2),
    ("unknown option", ["--bogus"], EXAMPLE, b"", USAGE, 2),
    ("two options", ["--help", "--version"], EXAMPLE, b"", USAGE, 2),
]


# Piped bytes pass unchanged in every locale; a UTF-8 locale is the one in
# which a terminal would translate, so a run that mistook a pipe for a
# terminal shows there. No locale of the caller's reaches the program.
LOCALE_VARIABLES = ("LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE")
UTF8_LOCALE = {"LC_ALL": "C.UTF-8"}


def environment(locale):
    env = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    env.update(locale, WINEDEBUG="-all")
    return env


def run(command, stdin, stdout=subprocess.PIPE, preexec_fn=None, locale=None):
    """stdin is the bytes to type, or an open file descriptor to read."""
    env = environment(UTF8_LOCALE if locale is None else locale)
    source = {"stdin": stdin} if isinstance(stdin, int) else {"input": stdin}
    return subprocess.run(command, **source, stdout=stdout, stderr=subprocess.PIPE,
                          env=env, timeout=60, check=False, preexec_fn=preexec_fn)


def check(command, name, stdin, want_out, want_err, want_status, stdout=subprocess.PIPE, preexec_fn=None,
          locale=None) -> bool:
    """One run; want_out is None when stdout goes elsewhere than a pipe."""
    got = run(command, stdin, stdout, preexec_fn, locale)
    problems = []
    if want_out is not None and got.stdout != want_out:
        problems.append("stdout {!r}, want {!r}".format(got.stdout, want_out))
    if got.stderr != want_err:
        problems.append("stderr {!r}, want {!r}".format(got.stderr, want_err))
    if got.returncode != want_status:
        problems.append("status {}, want {}".format(got.returncode, want_status))
    print("{}: {}".format("FAIL" if problems else "ok", name))
    for problem in problems:
        print("    " + problem)
    return not problems


def check_version(command, crlf) -> bool:
    got = run(command + ["--version"], b"")
    want = re.escape(crlf(b"level_query ")) + VERSION.encode() + re.escape(crlf(b"\n"))
    ok = re.fullmatch(want, got.stdout) is not None and got.stderr == b"" and got.returncode == 0
    print("{}: --version".format("ok" if ok else "FAIL"))
    if not ok:
        print("    stdout {!r}, stderr {!r}, status {}".format(got.stdout, got.stderr, got.returncode))
    return ok


def check_not_ready(command) -> bool:
    """Input on a non-blocking pipe whose writer has not written yet is
    waited for, not taken for a failed read."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(read_end, fcntl.F_SETFL, fcntl.fcntl(read_end, fcntl.F_GETFL) | os.O_NONBLOCK)
    process = subprocess.Popen(command, stdin=read_end, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(read_end)
    try:
        for part in (b"5\n", b"ABCD0E0\nE"):
            time.sleep(0.3)
            os.write(write_end, part)
    except BrokenPipeError:  # the program gave up without waiting
        pass
    os.close(write_end)
    out, err = process.communicate(timeout=60)
    ok = out == PROMPTS + result(b"E", 3) and err == b"" and process.returncode == 0
    print("{}: input not ready yet is waited for".format("ok" if ok else "FAIL"))
    if not ok:
        print("    stdout {!r}, stderr {!r}, status {}".format(out, err, process.returncode))
    return ok


def check_nothing_read(command, crlf) -> bool:
    """An unknown option leaves standard input where it was."""
    with tempfile.TemporaryFile() as stdin:
        stdin.write(EXAMPLE)
        stdin.seek(0)
        ok = check(command + ["--bogus"], "unknown option reads nothing", stdin.fileno(), b"", crlf(USAGE), 2)
        offset = os.lseek(stdin.fileno(), 0, os.SEEK_CUR)
    if offset != 0:
        print("    {} bytes of input were read".format(offset))
    return ok and offset == 0


def keep_wine_server(wine):
    """Wine's first run starts its server and its background processes, which
    would inherit the pipes of that run and hold each run open until they went
    idle. Started once here, on no pipe, and kept for the whole script, they
    serve every run."""
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL,
             "env": environment({})}
    server = subprocess.Popen(["wineserver", "--foreground", "--persistent"], **quiet)
    subprocess.run([wine, "wineboot"], **quiet, timeout=120, check=True)
    return server


def main() -> int:
    command = sys.argv[1:]
    windows = command[-1].lower().endswith(".exe")
    server = keep_wine_server(command[0]) if windows and len(command) > 1 else None
    try:
        return check_all(command, windows)
    finally:
        if server:
            server.terminate()
            server.wait(timeout=60)


def check_all(command, windows) -> int:
    crlf = (lambda b: b.replace(b"\n", b"\r\n")) if windows else (lambda b: b)
    results = []
    for name, stdin, out, err, status in CASES:
        results.append(check(command, name, stdin, crlf(out), crlf(err), status))
        if windows:
            results.append(check(command, name + " (CRLF typed)", crlf(stdin), crlf(out), crlf(err), status))
    for name, args, stdin, out, err, status in OPTION_CASES:
        results.append(check(command + args, name, stdin, crlf(out), crlf(err), status))
    results.append(check(command + ["--help"], "--help", b"", crlf(HELP.encode("gbk")), b"", 0))
    results.append(check_version(command, crlf))
    results.append(check_nothing_read(command, crlf))
    if not windows:
        results.append(check_not_ready(command))
        # The three standard streams and one more descriptor are all it may open.
        results.append(check(command + ["--print-tree"], "--print-tree with few descriptors left", EXAMPLE,
                             PROMPTS + result(b"E", 3) + b"A\nBC\nD*E*\n", b"", 0,
                             preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (4, 4))))
        write_failed = error(WRITE_FAILED)
        with open("/dev/full", "wb") as full:
            results.append(check(command, "write to a full device", EXAMPLE, None, write_failed, 1, full))
            for option in ("--help", "--version"):
                results.append(check(command + [option], option + " to a full device", b"", None, write_failed, 1,
                                     full))
        # The same bytes whatever the locale, or none.
        for locale in ({"LC_ALL": "C"}, {"LANG": "zh_CN.GBK"}, {}):
            results.append(check(command + ["--print-tree"], "piped under {}".format(locale or "no locale"),
                                 "3\nA中\n中".encode("gbk"),
                                 PROMPTS + result("中".encode("gbk")[:1], 2) + "A\n中\n".encode("gbk"), b"", 0,
                                 locale=locale))
        read_end, write_end = os.pipe()
        os.close(read_end)
        with os.fdopen(write_end, "wb") as closed_pipe:
            results.append(check(command, "write to a closed pipe", EXAMPLE, None, write_failed, 1, closed_pipe))
        directory = os.open("/", os.O_RDONLY)
        read_failed = error(READ_FAILED + ": " + os.strerror(errno.EISDIR))
        results.append(check(command, "read from a directory", directory, P1, read_failed, 1))
        os.close(directory)
    failed = results.count(False)
    print("{} passed, {} failed".format(len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
