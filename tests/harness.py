"""What the test scripts share: the environment each run is given, the
locales the checks are made under, the example's input, one way to read a
descriptor until a text arrives, and the checks' reporting through unittest."""
import atexit
import fcntl
import os
import select
import shutil
import subprocess
import struct
import sys
import tempfile
import termios
import time
import unittest

from tools.make_texts import read_texts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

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
        installed = subprocess.run(
            ["locale", "-a"], capture_output=True, encoding="ascii", errors="replace", check=False
        ).stdout.split()
        if any(name.lower() in ("zh_cn.gbk",) for name in installed):
            _GBK_LOCALE.update(LC_ALL="zh_CN.GBK")
        else:
            folder = tempfile.mkdtemp(prefix="gbk-locale-")
            atexit.register(shutil.rmtree, folder, ignore_errors=True)
            made = subprocess.run(
                ["localedef", "--no-archive", "-i", "zh_CN", "-f", "GBK", os.path.join(folder, "zh_CN.GBK")],
                capture_output=True,
                check=False,
            )
            if made.returncode in (0, 1) and os.path.isdir(os.path.join(folder, "zh_CN.GBK")):
                _GBK_LOCALE.update(LC_ALL="zh_CN.GBK", LOCPATH=folder)
    return dict(_GBK_LOCALE)


def gb2312_locales() -> list:
    """The variables of the two locales named without their code set whose
    code set is GB2312, zh_CN and zh_SG, made with localedef in a folder of
    the script's own; empty when localedef cannot make them."""
    folder = tempfile.mkdtemp(prefix="gb2312-locales-")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    made = []
    for name in ("zh_CN", "zh_SG"):
        subprocess.run(
            ["localedef", "--no-archive", "-i", name, "-f", "GB2312", os.path.join(folder, name)],
            capture_output=True,
            check=False,
        )
        if os.path.isdir(os.path.join(folder, name)):
            made.append({"LANG": name, "LOCPATH": folder})
    return made if len(made) == 2 else []


NO_GBK_LOCALE = "no zh_CN.GBK locale, and localedef could not make one: checked under C and C.UTF-8 alone"


def locales() -> list:
    """The locales every check is made under: C, C.UTF-8 and GBK. Without a
    GBK locale the two others, and a word on standard error."""
    gbk = gbk_locale()
    if not gbk:
        print("note: " + NO_GBK_LOCALE, file=sys.stderr)
    return [{"LC_ALL": "C"}, {"LC_ALL": "C.UTF-8"}] + ([gbk] if gbk else [])


def require_gbk_locale(test: unittest.TestCase):
    """A missing GBK locale fails the test in CI (CI=true), and skips it
    elsewhere, where the report says so."""
    if not gbk_locale():
        if os.environ.get("CI") == "true":
            test.fail(NO_GBK_LOCALE)
        test.skipTest(NO_GBK_LOCALE)


def stop_wine(env: dict):
    """Ends every Wine process of the prefix env names, its services too,
    and waits until they have gone: a script leaves none behind."""
    quiet = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
    subprocess.run(["wineserver", "-k"], env=env, timeout=60, check=False, **quiet)
    subprocess.run(["wineserver", "-w"], env=env, timeout=60, check=False, **quiet)


# The example of the README: 5 nodes, the tree ABCD0E0, the value E.
EXAMPLE_TYPED = [b"5\n", b"ABCD0E0\n", b"E\n"]
EXAMPLE = b"".join(EXAMPLE_TYPED).rstrip(b"\n")

# The samples that the unit suites share, from tests/samples.txt.
SAMPLES = read_texts(os.path.join(ROOT, "tests", "samples.txt"))
SIX_FULL_LEVELS = SAMPLES["SIX_FULL_LEVELS"].encode("ascii")


def read_until(descriptor: int, expected: bytes, seen: bytearray, start: int, timeout: float) -> bool:
    """Reads the descriptor into seen until expected is there at or after
    start; False when the descriptor ends or the time runs out first."""
    deadline = time.monotonic() + timeout
    while expected not in seen[start:]:
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([descriptor], [], [], remaining)[0]:
            return False
        try:
            chunk = os.read(descriptor, 4096)
        except OSError:  # a pseudo-terminal whose program has gone and closed it
            return False
        if not chunk:
            return False
        seen += chunk
    return True


def waits_for(pid: int, pipe: int = -1, timeout: float = 10.0) -> bool:
    """Whether the process comes to wait, asleep (Linux's /proc tells), with
    nothing left unread in pipe (either end, when given): True once it
    does, False when it ends or the time runs out first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with open("/proc/{}/stat".format(pid), "rb") as stat:
                state = stat.read().rsplit(b")", 1)[1].split()[0]
        except OSError:
            return False
        unread = struct.unpack("i", fcntl.ioctl(pipe, termios.FIONREAD, b"\0" * 4))[0] if pipe >= 0 else 0
        if state == b"S" and unread == 0:
            return True
        if state == b"Z":
            return False
        time.sleep(0.005)  # a look at the process, not a pause: it may come to wait any moment
    return False


class Checks(unittest.TestCase):
    """A script's checks: each one recorded is a subtest named for what it
    checks, failing with the problems found."""

    arguments: list = []  # the script's command line, set by run_checks

    def record(self, name: str, problems) -> bool:
        """problems: a list of what was wrong, empty when the check passed."""
        problems = [str(problem) for problem in problems]
        with self.subTest(check=name):
            if problems:
                self.fail("\n".join(problems).replace("\n", "\n    "))
        return not problems


class _NamedResult(unittest.TextTestResult):
    """Reports each check by its name as it is made, with its problems when
    it fails; the traceback only for an error in the script itself."""

    def startTest(self, test):
        unittest.TestResult.startTest(self, test)
        self.stream.writeln("{}:".format(test.id().rsplit(".", 1)[-1]))

    def addSubTest(self, test, subtest, outcome):
        unittest.TestResult.addSubTest(self, test, subtest, outcome)
        failed = outcome is not None and issubclass(outcome[0], test.failureException)
        if outcome is None or failed:
            self.stream.writeln("{}: {}".format("FAIL" if failed else "ok", subtest.params["check"]))
        if failed:
            self.stream.writeln("    " + str(outcome[1]))
        self.stream.flush()

    def addSuccess(self, test):
        unittest.TestResult.addSuccess(self, test)

    def addFailure(self, test, err):
        unittest.TestResult.addFailure(self, test, err)
        self.stream.writeln("FAIL: " + str(err[1]))

    def addSkip(self, test, reason):
        unittest.TestResult.addSkip(self, test, reason)
        self.stream.writeln("skipped: " + reason)

    def printErrors(self):
        self.printErrorList("ERROR", self.errors)


def run_checks(checks: type, arguments: list):
    """Runs every test of a Checks class with the script's arguments, and
    ends the script: status 1 when any check failed or none ran."""
    # A check's report must print under any locale, a GBK one too.
    sys.stdout.reconfigure(errors="backslashreplace")
    checks.arguments = list(arguments)
    runner = unittest.TextTestRunner(stream=sys.stdout, verbosity=2, resultclass=_NamedResult)
    result = runner.run(unittest.defaultTestLoader.loadTestsFromTestCase(checks))
    sys.exit(0 if result.wasSuccessful() and result.testsRun else 1)
