#!/usr/bin/env python3
"""Writes the Chinese readme of the Windows .zip, packaging/readme-zh-CN.gbk.txt,
from packaging/windows-readme.zh-CN.txt: each {NAME} replaced by the text of
that name in app/texts/texts.txt, so that a prompt or a message it quotes is the
program's own; in GBK, which Notepad on a Chinese Windows and `type` at
code page 936 both show, encoded with the program's own table; with CR LF
line ends. The .zip holds it as README.zh-CN.txt, a name every unzip shows.

usage: python3 packaging/make_windows_readme.py > packaging/readme-zh-CN.gbk.txt
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "app", "texts"), os.path.join(ROOT, "console")]
from gbk_codec import to_gbk  # noqa: E402  (the program's own table)
from make_texts import read_texts  # noqa: E402  (the program's own texts)


def main():
    with open(os.path.join(ROOT, "packaging", "windows-readme.zh-CN.txt"), encoding="utf-8") as source:
        text = source.read()
    texts = read_texts()
    text = re.sub(r"\{([A-Z_]+)\}", lambda m: texts[m.group(1)], text)
    sys.stdout.buffer.write(to_gbk(text.replace("\n", "\r\n")))


if __name__ == "__main__":
    main()
