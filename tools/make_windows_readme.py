#!/usr/bin/env python3
"""Writes the Windows .zip's texts in Chinese from their sources in UTF-8:
by default the Chinese readme, packaging/readme-zh-CN.gbk.txt, from
packaging/windows-readme.zh-CN.txt, each {NAME} replaced by the text of that
name in app/texts/texts.txt, so that a prompt or a message it quotes is the
program's own; or, given its source, the launcher practice.cmd,
packaging/practice.gbk.cmd from packaging/windows-practice.cmd. In GBK, which
Notepad on a Chinese Windows, `type` and cmd.exe at code page 936 read,
encoded with the program's own table; with CR LF line ends. The .zip holds
them as README.zh-CN.txt, a name every unzip shows, and practice.cmd.

usage: python3 -m tools.make_windows_readme > packaging/readme-zh-CN.gbk.txt
       python3 -m tools.make_windows_readme packaging/windows-practice.cmd > packaging/practice.gbk.cmd
"""
import os
import re
import sys

from tools.gbk_codec import to_gbk  # the program's own table
from tools.make_texts import read_texts  # the program's own texts

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
README = os.path.join("packaging", "windows-readme.zh-CN.txt")
# Bytes that cmd.exe acts on wherever they stand, even as the second byte of
# a character when it reads a batch file at a code page of single bytes.
CMD_SPECIAL = b"^|%&<>"


def acted_on_by_cmd(encoded: bytes) -> list:
    """The offsets of the second bytes of characters that cmd.exe would act on."""
    return [i + 1 for i in range(len(encoded) - 1) if encoded[i] >= 0x81 and encoded[i + 1] in CMD_SPECIAL]


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else README
    with open(os.path.join(ROOT, source), encoding="utf-8") as opened:
        text = opened.read()
    texts = read_texts()
    text = re.sub(r"\{([A-Z_]+)\}", lambda m: texts[m.group(1)], text)
    encoded = to_gbk(text.replace("\n", "\r\n"))
    if source.endswith(".cmd") and acted_on_by_cmd(encoded):
        sys.exit("{}: cmd.exe would act on bytes {} of its GBK".format(source, acted_on_by_cmd(encoded)))
    sys.stdout.buffer.write(encoded)


if __name__ == "__main__":
    main()
