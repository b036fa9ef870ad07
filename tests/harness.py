"""What the test scripts share: the example's input, and one tally of named
checks that prints each result and the closing "N passed, M failed" line."""
import atexit
import os
import re
import shutil
import subprocess
import sys
import tempfile

# A check's report must print under any locale, a GBK one too.
sys.stdout.reconfigure(errors="backslashreplace")

# The variables by which a caller's locale could reach a program.
LOCALE_VARIABLES = ("LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE", "LOCPATH")


def environment(locale: dict) -> dict:
    """The caller's environment without its locale, with the one given."""
    env = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
    env.update(locale)
    return env


_GBK_LOCALE = {}


def gbk_locale() -> dict:
    """The variables of a zh_CN.GBK locale: the system's, or one made once
    with localedef in a folder of the script's own. Empty when neither is
    possible."""
    if not _GBK_LOCALE:
        installed = subprocess.run(["locale", "-a"], capture_output=True, text=True, check=False).stdout.split()
        if any(name.lower() in ("zh_cn.gbk",) for name in installed):
            _GBK_LOCALE.update(LC_ALL="zh_CN.GBK")
        else:
            folder = tempfile.mkdtemp(prefix="gbk-locale-")
            atexit.register(shutil.rmtree, folder, ignore_errors=True)
            made = subprocess.run(["localedef", "--no-archive", "-i", "zh_CN", "-f", "GBK",
                                   os.path.join(folder, "zh_CN.GBK")], capture_output=True, check=False)
            if made.returncode in (0, 1) and os.path.isdir(os.path.join(folder, "zh_CN.GBK")):
                _GBK_LOCALE.update(LC_ALL="zh_CN.GBK", LOCPATH=folder)
    return dict(_GBK_LOCALE)


def stop_wine(env: dict):
    """Ends every Wine process of the prefix env names, its services too,
    and waits until they have gone: a script leaves none behind."""
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run(["wineserver", "-k"], env=env, timeout=60, check=False, **quiet)
    subprocess.run(["wineserver", "-w"], env=env, timeout=60, check=False, **quiet)


def locales() -> list:
    """The locales every check is made under: C, C.UTF-8 and GBK."""
    gbk = gbk_locale()
    return [{"LC_ALL": "C"}, {"LC_ALL": "C.UTF-8"}] + ([gbk] if gbk else [])

# The example of the README: 5 nodes, the tree ABCD0E0, the value E.
EXAMPLE_TYPED = [b"5\n", b"ABCD0E0\n", b"E\n"]
EXAMPLE = b"".join(EXAMPLE_TYPED).rstrip(b"\n")


def _six_full_levels() -> bytes:
    """A value for each of the 63 positions of six full levels, no two alike,
    as the unit suite's tests/sample_text.h writes it."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample_text.h"), encoding="ascii") as header:
        return re.search(r'SIX_FULL_LEVELS = "([^"]*)"', header.read()).group(1).encode("ascii")


SIX_FULL_LEVELS = _six_full_levels()


class Tally:
    """Counts checks as they are made; exit() ends the script with the verdict."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def record(self, name: str, problems) -> bool:
        """problems: a list of what was wrong, empty when the check passed."""
        problems = list(problems)
        print("{}: {}".format("FAIL" if problems else "ok", name))
        for problem in problems:
            print("    " + str(problem).replace("\n", "\n    "))
        if problems:
            self.failed += 1
        else:
            self.passed += 1
        return not problems

    def exit(self):
        print("{} passed, {} failed".format(self.passed, self.failed))
        sys.exit(1 if self.failed or not self.passed else 0)
