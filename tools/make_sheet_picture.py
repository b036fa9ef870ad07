"""Makes doc/sheet-seed-7.png, the picture of the worksheet that README.md
shows: the first page of --practice --seed 7 --sheet as Chromium prints it
to PDF, made a PNG by poppler's pdftoppm. The PNG's pixels differ between
machines (fonts, Chromium's version), so the file records in a tEXt chunk
the SHA-256 of the sheet's bytes it was drawn from; the test sheet_picture
compares that with what the program writes today.

usage: python3 -m tools.make_sheet_picture PROGRAM [CHROMIUM]   (from the repository's root)
"""
import hashlib
import os
import struct
import subprocess
import sys
import tempfile
import zlib

from tools.chromium import find_chromium, print_to_pdf

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PICTURE = "doc/sheet-seed-7.png"
SHEET_ARGUMENTS = ["--practice", "--seed", "7", "--sheet"]
RESOLUTION = 72  # pixels an inch: an A4 page 595 pixels wide
HASH_KEYWORD = b"level_query sheet SHA-256"

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def remedy(program: str = "build/test/app/level_query") -> str:
    """The command that makes the picture again."""
    return "python3 -m tools.make_sheet_picture {}".format(program)


def sheet_hash(html: bytes) -> str:
    return hashlib.sha256(html).hexdigest()


def chunks(png: bytes) -> list:
    """The PNG's chunks, each (type, data); a file that is no PNG, or a
    chunk whose CRC is wrong, raises ValueError."""
    if not png.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG")
    found, at = [], len(PNG_SIGNATURE)
    while at < len(png):
        if at + 8 > len(png):
            raise ValueError("a chunk cut short")
        (length,) = struct.unpack(">I", png[at : at + 4])
        kind, data = png[at + 4 : at + 8], png[at + 8 : at + 8 + length]
        (crc,) = struct.unpack(">I", png[at + 8 + length : at + 12 + length] or b"\0\0\0\0")
        if len(data) != length or crc != zlib.crc32(kind + data):
            raise ValueError("chunk {!r} damaged".format(kind))
        found.append((kind, data))
        at += 12 + length
    return found


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def with_hash(png: bytes, digest: str) -> bytes:
    """The PNG with its tEXt chunk of the sheet's hash, put after IHDR, in
    place of one it had."""
    kept = [(k, d) for k, d in chunks(png) if not (k == b"tEXt" and d.startswith(HASH_KEYWORD + b"\0"))]
    text = (b"tEXt", HASH_KEYWORD + b"\0" + digest.encode("ascii"))
    return PNG_SIGNATURE + b"".join(chunk(k, d) for k, d in kept[:1] + [text] + kept[1:])


def recorded_hash(png: bytes):
    """The sheet's hash the PNG records, or None."""
    for kind, data in chunks(png):
        if kind == b"tEXt" and data.startswith(HASH_KEYWORD + b"\0"):
            return data[len(HASH_KEYWORD) + 1 :].decode("ascii")
    return None


def first_page_png(chromium: str, html: bytes, folder: str) -> bytes:
    """The sheet's first page as Chromium prints it, as a PNG."""
    pdf = print_to_pdf(chromium, html, folder, dict(os.environ, LC_ALL="C.UTF-8"))
    page = os.path.join(folder, "page")
    subprocess.run(
        ["pdftoppm", "-png", "-r", str(RESOLUTION), "-f", "1", "-l", "1", "-singlefile", pdf, page], check=True
    )
    with open(page + ".png", "rb") as made:
        return made.read()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    program = sys.argv[1]
    try:
        chromium = sys.argv[2] if len(sys.argv) == 3 else find_chromium()
    except RuntimeError as missing:
        sys.exit("{}: name it after the program".format(missing))
    html = subprocess.run(
        [program] + SHEET_ARGUMENTS, capture_output=True, check=True, env=dict(os.environ, LC_ALL="C.UTF-8")
    ).stdout
    with tempfile.TemporaryDirectory() as folder:
        png = first_page_png(chromium, html, folder)
    with open(os.path.join(ROOT, PICTURE), "wb") as out:
        out.write(with_hash(png, sheet_hash(html)))


if __name__ == "__main__":
    main()
