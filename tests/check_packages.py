#!/usr/bin/env python3
"""Makes the packages and checks what each one holds: the program, which
must answer the example dialogue, and its documents.

- `cmake --install` of the default build, into a fresh folder;
- `cpack --preset default`: the .deb, which Debian's lintian must pass with
  no tag at all, and the .tar.gz;
- `cpack --preset windows`: the .zip, one folder with the program, its
  README and its license, whose program runs under Wine.

usage: tools/check-packages   (or python3 -m tests.check_packages from the root)
after cmake --workflow --preset default and cmake --workflow --preset windows;
the Windows check uses the caller's WINEPREFIX, else the prefix that the
windows tests made; needs lintian
"""
import glob
import os
import re
import subprocess
import sys
import tarfile
import tempfile
import zipfile

from tests import harness
from tests.harness import EXAMPLE, environment
from tests.texts import PROMPTS, result

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

CHINESE_README = "README.zh-CN.txt"
ANSWER = ("".join(PROMPTS) + result("E", 3)).encode("gbk")
# What a Linux install holds besides the program.
LINUX_DOCUMENTS = [
    "share/doc/level-query/README.md",
    "share/doc/level-query/copyright",
    "share/doc/level-query/changelog.gz",
    "share/man/man1/level_query.1.gz",
    "share/man/zh_CN/man1/level_query.1.gz",
    "share/level-query/level_query.html",
]
# The web page as the web build made it, which every package carries.
WEB_PAGE = os.path.join(ROOT, "build", "web", "level_query.html")


def only(pattern):
    found = glob.glob(os.path.join(ROOT, pattern))
    if len(found) != 1:
        raise SystemExit("want one {}, found {}".format(pattern, found))
    return found[0]


# Every tool runs under this locale, whatever the caller's: CPack names the
# Chinese readme in UTF-8 and cannot under C.
ENV = environment({"LC_ALL": "C.UTF-8"})


def tree_problems(folder, program, documents, command=(), answer=ANSWER, env=None):
    """What the unpacked tree lacks of the documents and a program that answers."""
    problems = ["no " + d for d in documents if not os.path.isfile(os.path.join(folder, d))]
    path = os.path.join(folder, program)
    if not os.path.isfile(path):
        problems.append("no " + program)
    else:
        run = subprocess.run(
            list(command) + [path], input=EXAMPLE, capture_output=True, env=env or ENV, timeout=120, check=False
        )
        if run.stdout != answer or run.returncode != 0:
            problems.append("the program answers {!r}, status {}".format(run.stdout, run.returncode))
    return problems


def check_tree(checks, name, folder, program, documents, command=(), answer=ANSWER, env=None):
    """The unpacked tree holds the documents and a program that answers."""
    return checks.record(name, tree_problems(folder, program, documents, command, answer, env))


def check_the_check(checks, folder):
    """The check itself refuses a program that answers wrongly, and one
    that answers rightly but fails."""
    problems = []
    for name, script in (
        ("a wrong level", "printf '{}E\\324\\332\\265\\332\\064\\262\\343\\n'"),
        ("status 1", "printf '{}E\\324\\332\\265\\332\\063\\262\\343\\n'; exit 1"),
    ):
        prompts = "".join("\\{:03o}".format(b) for b in "".join(PROMPTS).encode("gbk"))
        stub = os.path.join(folder, "stub", "bin", "level_query")
        os.makedirs(os.path.dirname(stub), exist_ok=True)
        with open(stub, "w", encoding="ascii") as program:
            program.write("#!/bin/sh\ncat >/dev/null\n" + script.format(prompts) + "\n")
        os.chmod(stub, 0o755)
        if not tree_problems(os.path.join(folder, "stub"), "bin/level_query", []):
            problems.append("a program with {} passes".format(name))
    problems += (
        []
        if tree_problems(os.path.join(folder, "stub"), "bin/level_query", ["README.md"])
        else ["a missing document passes"]
    )
    return checks.record("the check refuses a wrong answer, a failed run and a missing document", problems)


def page_problems(copies: dict) -> list:
    """Each package's web page is the one the web build made."""
    if not os.path.isfile(WEB_PAGE):
        return ["no {}: cmake --workflow --preset web makes it".format(WEB_PAGE)]
    with open(WEB_PAGE, "rb") as page:
        made = page.read()
    problems = []
    for package, path in copies.items():
        if not os.path.isfile(path):
            problems.append("{}: no web page".format(package))
            continue
        with open(path, "rb") as copy:
            if copy.read() != made:
                problems.append("{}: the web page is not the web build's".format(package))
    return problems


def check_lintian(checks, deb):
    """Debian's checker, at its most demanding, finds nothing to say."""
    run = subprocess.run(
        ["lintian", "--pedantic", "--display-info", "--fail-on", "error,warning,info,pedantic", deb],
        capture_output=True,
        encoding="utf-8",
        check=False,
        env=ENV,
    )
    tags = [line for line in run.stdout.splitlines() if line.strip()]
    return checks.record(
        "lintian --pedantic --display-info",
        tags + ([] if run.returncode == 0 else ["status {}: {}".format(run.returncode, run.stderr.strip())]),
    )


# The first C library that reads a binary's packed relative relocations: the
# binary names the version without taking a symbol of it.
GLIBC_OF_VERSION = {"GLIBC_ABI_DT_RELR": (2, 36)}


def glibc_needed(program):
    """The oldest glibc the program starts on, from the versions it needs."""
    listing = subprocess.run(
        ["readelf", "-V", "--wide", program], capture_output=True, encoding="utf-8", check=True, env=ENV
    ).stdout
    needed = [(2, 0)]
    for name in re.findall(r"Name: (GLIBC_\S+)", listing):
        numbered = re.fullmatch(r"GLIBC_(\d+)\.(\d+)(?:\.\d+)?", name)
        needed.append(tuple(map(int, numbered.groups())) if numbered else GLIBC_OF_VERSION[name])
    return max(needed)


def check_libc_dependency(checks, deb_path, program):
    """The .deb lets no system install the program whose C library cannot
    start it: its Depends asks at least for the glibc the binary needs."""
    depends = subprocess.run(
        ["dpkg-deb", "-f", deb_path, "Depends"], capture_output=True, encoding="utf-8", check=True, env=ENV
    )
    asked = [tuple(map(int, v.split("."))) for v in re.findall(r"libc6 \(>= (\d+\.\d+)", depends.stdout)]
    needed = glibc_needed(program)
    problems = (
        []
        if asked and max(asked) >= needed
        else ["Depends: {} but the program needs glibc {}.{}".format(depends.stdout.strip(), *needed)]
    )
    return checks.record("the .deb's Depends asks for the C library the program needs", problems)


def check_zip(checks, archive_path, unzipped, env):
    with zipfile.ZipFile(archive_path) as archive:
        archive.extractall(unzipped)
        names = sorted(n for n in archive.namelist() if not n.endswith("/"))
    print("zip holds: " + ", ".join(names))
    tops = {name.split("/")[0] for name in names}
    top = tops.pop() if len(tops) == 1 else ""
    files = sorted(name[len(top) + 1 :] for name in names)
    layout_ok = checks.record(
        ".zip: one folder with the program, the readmes and LICENSE",
        []
        if files
        == sorted(["LICENSE.txt", "README.txt", "level_query.exe", "level_query.html", "practice.cmd", CHINESE_README])
        else ["found {}".format(names)],
    )
    folder = os.path.join(unzipped, top)
    checks.record(".zip: texts for Windows readers", zip_text_problems(folder))
    checks.record(".zip: readmes for the student", readme_problems(folder, files))
    # An unzip that ignores the UTF-8 flag reads names as code page 437.
    checks.record(".zip: names every unzip shows", ["{} is not ASCII".format(n) for n in names if not n.isascii()])
    if layout_ok:
        check_tree(
            checks,
            ".zip",
            folder,
            "level_query.exe",
            ["README.txt", "LICENSE.txt"],
            ["wine"],
            ANSWER.replace(b"\n", b"\r\n"),
            env,
        )
    return folder


def readme_problems(folder, names):
    """The readmes are for the student who unpacks the .zip: how to
    double-click the program, run --explain from cmd and open the web
    page, nothing of
    building it, no file the .zip lacks; README.txt plain ASCII, which
    `type` shows alike at code pages 437, 850 and 936."""
    problems = []
    for name, encoding, double_click in (("README.txt", "ascii", "Double-click"), (CHINESE_README, "gbk", "双击")):
        with open(os.path.join(folder, name), "rb") as readme:
            data = readme.read()
        try:
            text = data.decode(encoding)
        except UnicodeDecodeError as failure:
            problems.append("{} is not {}: {}".format(name, encoding, failure))
            continue
        for needed in (
            double_click,
            "level_query.exe",
            "level_query.html",
            "level_query --explain",
            "level_query --draw-tree",
        ):
            if needed not in text:
                problems.append("{} does not name {!r}".format(name, needed))
        for builder in ("cmake", "apt ", "Debian", "man ", "README.md", "build/", "ninja", "g++"):
            if builder in text:
                problems.append("{} speaks of building: {!r}".format(name, builder))
        for named in re.findall(r"[\w.-]+\.(?:txt|md|exe)\b", text):
            if named not in names:
                problems.append("{} names {}, which the .zip lacks".format(name, named))
    return problems


def zip_text_problems(folder):
    """CR LF in every text; the Chinese readme in GBK, as README.zh-CN.md
    says it; the program with its version information."""
    problems = []
    for name in ["README.txt", "LICENSE.txt", CHINESE_README]:
        with open(os.path.join(folder, name), "rb") as text:
            data = text.read()
        if data.count(b"\n") != data.count(b"\r\n") or not data:
            problems.append(name + " has line ends other than CR LF")
    with open(os.path.join(folder, CHINESE_README), "rb") as text:
        chinese = text.read()
    with open(os.path.join(ROOT, "packaging", "readme-zh-CN.gbk.txt"), "rb") as made:
        if chinese != made.read():
            problems.append(CHINESE_README + " is not packaging/readme-zh-CN.gbk.txt")
    with open(os.path.join(folder, "level_query.exe"), "rb") as program:
        binary = program.read()
    for field in ("FileVersion", "ProductVersion", "ProductName", "FileDescription", "LegalCopyright"):
        if field.encode("utf-16-le") not in binary:
            problems.append("level_query.exe has no " + field)
    return problems


def check_packages(checks):
    with tempfile.TemporaryDirectory() as folder:
        check_the_check(checks, folder)
        installed = os.path.join(folder, "installed")
        subprocess.run(
            ["cmake", "--install", "build/default", "--prefix", installed],
            cwd=ROOT,
            check=True,
            stdout=subprocess.DEVNULL,
            env=ENV,
        )
        check_tree(checks, "cmake --install", installed, "bin/level_query", LINUX_DOCUMENTS)

        subprocess.run(["cpack", "--preset", "default"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL, env=ENV)
        deb_path = only("build/default/level-query_*.deb")
        deb = os.path.join(folder, "deb")
        subprocess.run(["dpkg-deb", "-x", deb_path, deb], check=True, env=ENV)
        check_tree(checks, ".deb", os.path.join(deb, "usr"), "bin/level_query", LINUX_DOCUMENTS)
        check_lintian(checks, deb_path)
        check_libc_dependency(checks, deb_path, os.path.join(deb, "usr/bin/level_query"))

        tgz = os.path.join(folder, "tgz")
        with tarfile.open(only("build/default/level_query-*-Linux.tar.gz")) as archive:
            archive.extractall(tgz)
            top = archive.getnames()[0].split("/")[0]
        check_tree(checks, ".tar.gz", os.path.join(tgz, top), "bin/level_query", LINUX_DOCUMENTS)

        subprocess.run(["cpack", "--preset", "windows"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL, env=ENV)
        # The prefix the caller names, else the one the windows tests made.
        prefix = os.environ.get("WINEPREFIX") or os.path.join(ROOT, "build/windows/wine-prefix")
        env = dict(ENV, WINEPREFIX=prefix, WINEDEBUG="-all")
        zip_top = check_zip(checks, only("build/windows/level_query-*-win64.zip"), os.path.join(folder, "zip"), env)
        page = "share/level-query/level_query.html"
        copies = {
            "cmake --install": os.path.join(installed, page),
            ".deb": os.path.join(deb, "usr", page),
            ".tar.gz": os.path.join(tgz, top, page),
            ".zip": os.path.join(zip_top, "level_query.html"),
        }
        checks.record("every package holds the web page as the web build made it", page_problems(copies))


class Packages(harness.Checks):
    def test_packages(self):
        check_packages(self)


def main():
    harness.run_checks(Packages, sys.argv[1:])


if __name__ == "__main__":
    main()
