"""Makes the web page: web/page.html with the program's WebAssembly module
inside it, gzip-compressed and in base64, so that the page is one file that
opens from file:// with no request; its own words are the program's texts
(PAGE_...), which the word at a wait and the documents quote, in Chinese
and, for --lang en, in English from po/en.po; the worksheet's fonts.

usage: python3 -m tools.make_web_page MODULE VERSION OUTPUT   (from the repository's root)
"""
import base64
import gzip
import html
import json
import os
import sys

from tools.catalog import read_catalog
from tools.make_texts import english_of, messages_of, read_pieces, read_texts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATE = os.path.join(ROOT, "web", "page.html")
CATALOG = os.path.join(ROOT, "po", "en.po")


def sheet_fonts() -> str:
    """The worksheet's fonts, as its body's style asks for them."""
    return read_texts()["SHEET_FONTS"] + ", sans-serif"


def english_words() -> str:
    """The page's own words in English, as a JavaScript object."""
    entries = read_pieces()
    english = english_of(entries, read_catalog(CATALOG, messages_of(entries)))
    return json.dumps({name: text for name, text in english.items() if name.startswith("PAGE_")}, sort_keys=True)


def page(module: bytes, version: str) -> str:
    packed = gzip.compress(module, compresslevel=9, mtime=0)
    fills = {
        "@MODULE_GZIP_BASE64@": base64.b64encode(packed).decode("ascii"),
        "@SHEET_FONTS@": sheet_fonts(),
        "@VERSION@": version,
        "@PAGE_ENGLISH@": english_words(),
    }
    words = {name: html.escape(text) for name, text in read_texts().items() if name.startswith("PAGE_")}
    fills.update({"@{}@".format(name): text for name, text in words.items()})
    text = open(TEMPLATE, encoding="utf-8").read()
    for mark, fill in fills.items():
        if mark not in text:
            raise SystemExit("{}: {} is not in the page".format(TEMPLATE, mark))
        text = text.replace(mark, fill)
    return text


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    module, version, output = sys.argv[1:]
    with open(module, "rb") as read:
        text = page(read.read(), version)
    with open(output, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
