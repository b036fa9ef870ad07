#!/usr/bin/env python3
"""Writes the Chinese readme of the Windows .zip, packaging/readme-zh-CN.gbk.txt,
from README.zh-CN.md: in GBK, which Notepad on a Chinese Windows and `type`
at code page 936 both show, encoded with the program's own table, and with
CR LF line ends. The .zip holds it as 使用说明.txt.

usage: python3 packaging/make_windows_readme.py > packaging/readme-zh-CN.gbk.txt
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "app"))
from make_texts import read_table, to_gbk  # noqa: E402  (the program's own table)


def main():
    with open(os.path.join(ROOT, "README.zh-CN.md"), encoding="utf-8") as source:
        text = source.read()
    sys.stdout.buffer.write(to_gbk(text.replace("\n", "\r\n"), read_table()))


if __name__ == "__main__":
    main()
