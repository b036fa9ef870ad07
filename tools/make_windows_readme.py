#!/usr/bin/env python3
"""Writes the Chinese readme of the Windows .zip, packaging/readme-zh-CN.gbk.txt,
from packaging/windows-readme.zh-CN.txt: each {NAME} replaced by the text of
that name in app/texts/texts.txt, so that a prompt or a message it quotes is the
program's own; in GBK, which Notepad on a Chinese Windows and `type` at
code page 936 both show, encoded with the program's own table; with CR LF
line ends. The .zip holds it as README.zh-CN.txt, a name every unzip shows.

usage: python3 -m tools.make_windows_readme > packaging/readme-zh-CN.gbk.txt
"""
import os
import re
import sys

from tools.gbk_codec import to_gbk  # the program's own table
from tools.make_texts import read_texts  # the program's own texts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    with open(os.path.join(ROOT, "packaging", "windows-readme.zh-CN.txt"), encoding="utf-8") as source:
        text = source.read()
    texts = read_texts()
    text = re.sub(r"\{([A-Z_]+)\}", lambda m: texts[m.group(1)], text)
    sys.stdout.buffer.write(to_gbk(text.replace("\n", "\r\n")))


if __name__ == "__main__":
    main()
