"""What the test scripts share: the example's input, and one tally of named
checks that prints each result and the closing "N passed, M failed" line."""
import sys

# The example of the README: 5 nodes, the tree ABCD0E0, the value E.
EXAMPLE_TYPED = [b"5\n", b"ABCD0E0\n", b"E\n"]
EXAMPLE = b"".join(EXAMPLE_TYPED).rstrip(b"\n")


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
