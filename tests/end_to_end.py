#!/usr/bin/env python3
"""Runs the built level_query with piped input and checks stdout byte for byte,
stderr and the exit status.

usage: end_to_end.py [EMULATOR...] PROGRAM
A Windows build (PROGRAM ends in .exe) writes CRLF line ends and also gets
each input with CRLF line ends, as typed on its console.
"""
import errno
import os
import subprocess
import sys
import tempfile

P1 = "输入实际结点个数:".encode("gbk")
P2 = "输入对应的满二叉树: ".encode("gbk")
P3 = "输入结点值:".encode("gbk")
PROMPTS = P1 + P2 + P3


def result(value: bytes, level: int) -> bytes:
    return value + "在第{}层\n".format(level).encode("gbk")


def error(text: str) -> bytes:
    return b"level_query: " + text.encode("gbk") + b"\n"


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
    ("no input", b"", P1, error("输入在结点个数读完之前结束"), 1),
    ("count not integer", b"five\n", P1, error("结点个数不是整数"), 1),
    ("count beyond 32 bits", b"4294967296\n", P1, error("结点个数超出32位整数范围"), 1),
    ("count above 63", b"64\n", P1, error("结点个数大于63: 顺序存储最多容纳6层(63个位置)"), 1),
    ("tree cut short", b"5\nABCD", P1 + P2, error("输入在满二叉树读完之前结束"), 1),
    ("tree too deep", b"1\n" + b"0" * 63 + b"A\nA\n", P1 + P2,
     error("满二叉树需要第7层: 顺序存储最多容纳6层(63个位置)"), 1),
    ("end after tree", b"5\nABCD0E0", P1 + P2, error("输入在结点值之前结束"), 1),
    ("end at value", b"5\nABCD0E0\n", PROMPTS, error("输入在结点值之前结束"), 1),
]


USAGE = error("无法识别的参数; 用法: level_query [--print-tree | --help | --version]")
VERSION = os.environ.get("EXPECTED_VERSION", "").encode()

# name, arguments, input, stdout, stderr, exit status
OPTION_CASES = [
    ("--print-tree", ["--print-tree"], EXAMPLE, PROMPTS + result(b"E", 3) + b"A\nBC\nD*E*\n", b"", 0),
    ("--print-tree with a Chinese tree", ["--print-tree"], "3\n中A\nA".encode("gbk"),
     PROMPTS + result(b"A", 2) + b"\xd6\n\xd0A\n", b"", 0),
    ("--print-tree after an error", ["--print-tree"], b"5\nABCD", P1 + P2, error("输入在满二叉树读完之前结束"), 1),
    ("--version", ["--version"], b"", b"level_query " + VERSION + b"\n", b"", 0),
    ("unknown option", ["--bogus"], EXAMPLE, b"", USAGE, 2),
    ("two options", ["--help", "--version"], EXAMPLE, b"", USAGE, 2),
]


def run(command, stdin, stdout=subprocess.PIPE):
    """stdin is the bytes to type, or an open file descriptor to read."""
    env = dict(os.environ, WINEDEBUG="-all")
    source = {"stdin": stdin} if isinstance(stdin, int) else {"input": stdin}
    return subprocess.run(command, **source, stdout=stdout, stderr=subprocess.PIPE,
                          env=env, timeout=60, check=False)


def check(command, name, stdin, want_out, want_err, want_status, stdout=subprocess.PIPE) -> bool:
    """One run; want_out is None when stdout goes elsewhere than a pipe."""
    got = run(command, stdin, stdout)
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


def check_help(command, crlf) -> bool:
    """The help starts with the usage, in GBK, and says what the program does."""
    got = run(command + ["--help"], b"")
    usage = crlf("用法: level_query [--print-tree | --help | --version]\n".encode("gbk"))
    ok = got.stdout.startswith(usage) and "满二叉树".encode("gbk") in got.stdout \
        and got.stderr == b"" and got.returncode == 0
    print("{}: --help".format("ok" if ok else "FAIL"))
    if not ok:
        print("    stdout {!r}, stderr {!r}, status {}".format(got.stdout, got.stderr, got.returncode))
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


def main() -> int:
    command = sys.argv[1:]
    windows = command[-1].lower().endswith(".exe")
    crlf = (lambda b: b.replace(b"\n", b"\r\n")) if windows else (lambda b: b)
    results = []
    for name, stdin, out, err, status in CASES:
        results.append(check(command, name, stdin, crlf(out), crlf(err), status))
        if windows:
            results.append(check(command, name + " (CRLF typed)", crlf(stdin), crlf(out), crlf(err), status))
    for name, args, stdin, out, err, status in OPTION_CASES:
        results.append(check(command + args, name, stdin, crlf(out), crlf(err), status))
    results.append(check_help(command, crlf))
    results.append(check_nothing_read(command, crlf))
    if not windows:
        write_failed = error("无法写出输出")
        with open("/dev/full", "wb") as full:
            results.append(check(command, "write to a full device", EXAMPLE, None, write_failed, 1, full))
        read_end, write_end = os.pipe()
        os.close(read_end)
        with os.fdopen(write_end, "wb") as closed_pipe:
            results.append(check(command, "write to a closed pipe", EXAMPLE, None, write_failed, 1, closed_pipe))
        directory = os.open("/", os.O_RDONLY)
        read_failed = error("无法读取输入: " + os.strerror(errno.EISDIR))
        results.append(check(command, "read from a directory", directory, P1, read_failed, 1))
        os.close(directory)
    failed = results.count(False)
    print("{} passed, {} failed".format(len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
