#!/usr/bin/python3
"""Builds resources/Fonts/StoreRun.ttf, the game's own pixel font.

Every glyph is drawn below on a 5 x 7 grid ('#' is ink), with an optional
two-row descender; accented letters are a base letter plus a mark placed
above it. Runs of ink in a row become one rectangle each, so the outlines
stay few. Needs python3-fonttools (scripts/install-deps.sh installs it).

    /usr/bin/python3 scripts/make-font.py [OUTPUT]
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

PIXEL = 100          # font units per grid cell
ADVANCE = 6 * PIXEL  # five cells and one of spacing
ASCENT = 1000        # room for a mark above a capital
DESCENT = 250
EM = 1000
OVERLAP = 8          # font units a run reaches into an inked neighbouring row

# Body rows top to bottom (7), then descender rows (0 or 2).
GLYPHS = {
    " ": ["....."] * 7,
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    '"': [".#.#.", ".#.#.", ".#.#.", ".....", ".....", ".....", "....."],
    "#": [".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."],
    "$": ["..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."],
    "%": ["##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"],
    "&": [".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"],
    "'": ["..#..", "..#..", ".#...", ".....", ".....", ".....", "....."],
    "(": ["...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."],
    ")": [".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."],
    "*": [".....", "..#..", "#.#.#", ".###.", "#.#.#", "..#..", "....."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    ",": [".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."],
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    "/": [".....", "....#", "...#.", "..#..", ".#...", "#....", "....."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    ":": [".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."],
    ";": [".....", ".##..", ".##..", ".....", ".##..", "..#..", ".#..."],
    "<": ["...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."],
    "=": [".....", ".....", "#####", ".....", "#####", ".....", "....."],
    ">": [".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    "@": [".###.", "#...#", "....#", ".##.#", "#.#.#", "#.#.#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "[": [".###.", ".#...", ".#...", ".#...", ".#...", ".#...", ".###."],
    "\\": [".....", "#....", ".#...", "..#..", "...#.", "....#", "....."],
    "]": [".###.", "...#.", "...#.", "...#.", "...#.", "...#.", ".###."],
    "^": ["..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."],
    "_": [".....", ".....", ".....", ".....", ".....", ".....", "#####"],
    "`": [".#...", "..#..", "...#.", ".....", ".....", ".....", "....."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "b": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "d": ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."],
    "g": [".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    "h": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "j": ["...#.", ".....", "..##.", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#...#", "#...#"],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", ".....", "####.", "#...#", "#...#", "#...#", "####.", "#....", "#...."],
    "q": [".....", ".....", ".####", "#...#", "#...#", "#...#", ".####", "....#", "....#"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "y": [".....", ".....", "#...#", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    "z": [".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"],
    "{": ["...#.", "..#..", "..#..", ".#...", "..#..", "..#..", "...#."],
    "|": ["..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "}": [".#...", "..#..", "..#..", "...#.", "..#..", "..#..", ".#..."],
    "~": [".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."],
    # Letters of their own (not a base plus a mark).
    "ß": [".##..", "#..#.", "#..#.", "#.#..", "#..#.", "#...#", "#.##."],
    "œ": [".....", ".....", ".#.#.", "#.#.#", "#.###", "#.#..", ".#.##"],
    # Lowercase bases without their dot, for marks over i.
    "ı": [".....", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
}

# Marks drawn in the two rows above a lowercase letter's x-height (rows 0-1
# of the body) or above a capital (the two rows above the body).
MARKS = {
    "diaeresis": [".#.#.", "....."],
    "acute": ["...#.", "..#.."],
    "grave": [".#...", "..#.."],
    "circumflex": ["..#..", ".#.#."],
    "cedilla": None,  # below; handled apart
}

COMPOSED = {
    "ä": ("a", "diaeresis"), "ö": ("o", "diaeresis"), "ü": ("u", "diaeresis"),
    "Ä": ("A", "diaeresis"), "Ö": ("O", "diaeresis"), "Ü": ("U", "diaeresis"),
    "é": ("e", "acute"), "è": ("e", "grave"), "ê": ("e", "circumflex"), "ë": ("e", "diaeresis"),
    "à": ("a", "grave"), "â": ("a", "circumflex"),
    "ô": ("o", "circumflex"), "î": ("ı", "circumflex"), "ï": ("ı", "diaeresis"),
    "û": ("u", "circumflex"), "ù": ("u", "grave"),
    "É": ("E", "acute"),
    "ç": ("c", "cedilla"),
}

# Glyph names for the characters fontTools' post table cannot name itself.
def glyph_name(ch):
    if ch == " ":
        return "space"
    return "uni%04X" % ord(ch)


def cells(rows, top):
    """Ink cells as (column, row-from-top) pairs, the first row at `top`."""
    out = []
    for r, line in enumerate(rows):
        for c, mark in enumerate(line):
            if mark == "#":
                out.append((c, top + r))
    return out


def compose(base, mark):
    rows = GLYPHS[base]
    ink = cells(rows, 0)
    if mark == "cedilla":
        # A hook under the letter, in the descender rows.
        return ink + [(2, 7), (2, 8), (1, 8)]
    capital = base.isupper()
    # Capitals get the mark in the two rows above the body (-2, -1); lowercase
    # letters in body rows 0-1, which their x-height leaves empty.
    top = -2 if capital else 0
    return ink + cells(MARKS[mark], top)


def outline(ink):
    """One rectangle per horizontal run of ink, in font units (y up, baseline 0)."""
    pen = TTGlyphPen(None)
    by_row = {}
    for c, r in ink:
        by_row.setdefault(r, set()).add(c)
    for r, columns in sorted(by_row.items()):
        columns = sorted(columns)
        start = prev = columns[0]
        runs = []
        for c in columns[1:]:
            if c == prev + 1:
                prev = c
                continue
            runs.append((start, prev))
            start = prev = c
        runs.append((start, prev))
        # Body row 6 sits on the baseline; rows above go up, rows 7-8 below.
        y_bottom = (6 - r) * PIXEL
        for a, b in runs:
            x0 = PIXEL // 2 + a * PIXEL
            x1 = PIXEL // 2 + (b + 1) * PIXEL
            # A run reaches a little into the rows above and below when they
            # have ink there too: abutting edges would leave hairline seams
            # under anti-aliasing, overlapping ones (non-zero fill) do not.
            below = any(c in by_row.get(r + 1, ()) for c in range(a, b + 1))
            above = any(c in by_row.get(r - 1, ()) for c in range(a, b + 1))
            y0 = y_bottom - (OVERLAP if below else 0)
            y1 = y_bottom + PIXEL + (OVERLAP if above else 0)
            # Clockwise, as TrueType wants for filled contours.
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
    return pen.glyph()


def build(path):
    chars = [chr(c) for c in range(32, 127)] + list(COMPOSED) + ["ß", "œ", "ı"]
    order = [".notdef"] + [glyph_name(ch) for ch in chars]
    glyphs = {}
    left = {}
    notdef = ["#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"]
    glyphs[".notdef"] = outline(cells(notdef, 0))
    left[".notdef"] = PIXEL // 2
    for ch in chars:
        if ch in COMPOSED:
            ink = compose(*COMPOSED[ch])
        else:
            rows = GLYPHS[ch]
            assert all(len(line) == 5 for line in rows), ch
            assert len(rows) in (7, 9), ch
            ink = cells(rows, 0)
        glyphs[glyph_name(ch)] = outline(ink)
        left[glyph_name(ch)] = PIXEL // 2 + min(c for c, _ in ink) * PIXEL if ink else 0

    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({ord(ch): glyph_name(ch) for ch in chars})
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (ADVANCE, left[name]) for name in order})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({"familyName": "Store Run Pixel", "styleName": "Regular",
                       "uniqueFontIdentifier": "StoreRunPixel-Regular",
                       "fullName": "Store Run Pixel Regular", "psName": "StoreRunPixel-Regular",
                       "version": "Version 1.000",
                       "copyright": "Drawn for Store Run; part of the game's own sources."})
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=100,
                usWinAscent=ASCENT, usWinDescent=DESCENT, sxHeight=5 * PIXEL, sCapHeight=7 * PIXEL)
    fb.setupPost()
    fb.save(path)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "Fonts", "StoreRun.ttf")
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    build(target)
    print("make-font: wrote", os.path.normpath(target))
