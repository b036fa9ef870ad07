"""GBK as the program has it, for the scripts that make its sources: the
table's generator (make_gbk_table.py) and the generators that encode texts
(make_texts.py, make_windows_readme.py), so that every text is encoded
exactly as the program decodes it.

A pair is a lead byte 0x81..0xFE and a trail byte 0x40..0xFE other than 0x7F,
read with Python's cp936 codec, which agrees with Windows' code page 936 on
every pair. Pairs that code page 936 leaves without a character, or gives to
the private use area (GBK's user-defined pairs, which no terminal can show),
have none.
"""
LEAD_FIRST, LEAD_LAST = 0x81, 0xFE
TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFE
# Every CJK ideograph of this block has a pair: the way back indexes it directly.
CJK_FIRST, CJK_LAST = 0x4E00, 0x9FA5


def code_point(lead, trail):
    """The character of a pair, or 0 for none."""
    if trail == 0x7F:
        return 0
    try:
        character = bytes([lead, trail]).decode("cp936")
    except UnicodeDecodeError:
        return 0
    value = ord(character)
    if len(character) != 1 or 0xE000 <= value <= 0xF8FF:
        return 0
    return value


_PAIRS = {}


def _pairs():
    """Each character's pair, made once."""
    if not _PAIRS:
        for lead in range(LEAD_FIRST, LEAD_LAST + 1):
            for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
                value = code_point(lead, trail)
                if value:
                    _PAIRS[chr(value)] = bytes([lead, trail])
    return _PAIRS


def to_gbk(text):
    """A text's GBK bytes: ASCII as itself, every other character as its pair."""
    pairs, out = _pairs(), bytearray()
    for character in text:
        if ord(character) < 0x80:
            out += character.encode("ascii")
        elif character in pairs:
            out += pairs[character]
        else:
            raise SystemExit("{!r} has no GBK form".format(character))
    return bytes(out)
