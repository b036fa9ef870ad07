"""doc/sheet-seed-7.png, the worksheet's picture in README.md, is current:
the SHA-256 of the sheet it was drawn from, which it records in a tEXt
chunk, is that of what --practice --seed 7 --sheet writes today. Its
pixels are not compared: they differ between machines.

Usage: python3 -m tests.sheet_picture [WINE] PROGRAM"""

import os
import sys

from tests import harness
from tests.end_to_end import Run, execute, wine_server_for
from tools.make_sheet_picture import (
    HASH_KEYWORD,
    PICTURE,
    PNG_SIGNATURE,
    ROOT,
    SHEET_ARGUMENTS,
    chunk,
    chunks,
    recorded_hash,
    remedy,
    sheet_hash,
    with_hash,
)


def picture_problems(png: bytes, html: bytes) -> list:
    """Why the picture is not the one drawn from this sheet."""
    try:
        recorded = recorded_hash(png)
    except ValueError as error:
        return ["{}: {}".format(PICTURE, error)]
    if recorded is None:
        return ["{} records no sheet's hash".format(PICTURE)]
    if recorded != sheet_hash(html):
        return ["{} was drawn from another sheet than seed 7's today".format(PICTURE)]
    return []


def check_problems(png: bytes, html: bytes) -> list:
    """The check must be able to fail: the picture with its record taken out,
    or drawn from a sheet a byte longer, is refused; recorded anew, passes."""
    try:
        kept = [(k, d) for k, d in chunks(png) if not d.startswith(HASH_KEYWORD + b"\0")]
    except ValueError as error:
        return ["{}: {}".format(PICTURE, error)]
    bare = PNG_SIGNATURE + b"".join(chunk(k, d) for k, d in kept)
    problems = []
    for name, picture, sheet, refused in [
        ("without its record", bare, html, True),
        ("drawn from another sheet", with_hash(png, sheet_hash(html + b"\n")), html, True),
        ("recorded anew", with_hash(png, sheet_hash(html)), html, False),
    ]:
        if bool(picture_problems(picture, sheet)) != refused:
            problems.append("the picture {} is {}".format(name, "passed" if refused else "refused"))
    return problems


class SheetPicture(harness.Checks):
    def test_picture_is_current(self):
        command = self.arguments
        with open(os.path.join(ROOT, PICTURE), "rb") as committed:
            png = committed.read()
        with wine_server_for(command):
            got = execute(command, Run("sheet", b"", args=SHEET_ARGUMENTS))
        html = got.stdout
        problems = (
            [] if got.returncode == 0 and not got.stderr else ["status {}, {!r}".format(got.returncode, got.stderr)]
        )
        self.record("the check refuses a picture of another sheet", check_problems(png, html))
        found = picture_problems(png, html)
        self.record(
            "the picture of seed 7's sheet is current", problems + found + (["run: " + remedy()] if found else [])
        )


def main():
    harness.run_checks(SheetPicture, sys.argv[1:])


if __name__ == "__main__":
    main()
