#!/usr/bin/python3
"""Holds a picture of the window taken under Wine against the Linux picture of the same state.

The two must have the same size (the window's fixed geometry), differ in few pixels overall, and
carry about as much text ink in every row band: text whose thin strokes a font engine drops
(a hyphen, the thin parts of small letters) shows as a band with markedly less ink than on Linux.
Usage: compare_pictures.py LINUX.png WINE.png
"""
import sys

from PIL import Image, ImageChops

BAND = 12  # rows: about one line of the window's small text
INK = 110  # grey level below which a pixel counts as text ink
MIN_INK = 15  # bands with less ink than this on Linux are left out (no text there)
KEPT_INK = 0.85  # a band keeps at least this share of the Linux ink
CHANGED = 0.03  # at most this share of all pixels differs clearly


def ink_by_band(picture):
    grey = picture.convert("L")
    width, height = grey.size
    pixels = grey.load()
    bands = []
    for top in range(0, height, BAND):
        count = 0
        for y in range(top, min(top + BAND, height)):
            count += sum(1 for x in range(width) if pixels[x, y] < INK)
        bands.append(count)
    return bands


def main(linux_path, wine_path):
    linux = Image.open(linux_path).convert("RGB")
    wine = Image.open(wine_path).convert("RGB")
    if linux.size != wine.size:
        print(f"FAIL the window is {wine.size[0]}x{wine.size[1]} under Wine, "
              f"{linux.size[0]}x{linux.size[1]} on Linux")
        return 1
    difference = ImageChops.difference(linux, wine).convert("L")
    changed = sum(1 for value in difference.getdata() if value > 64)
    share = changed / (linux.size[0] * linux.size[1])
    problems = []
    if share > CHANGED:
        problems.append(f"{share:.1%} of the pixels differ clearly (at most {CHANGED:.0%})")
    for index, (on_linux, under_wine) in enumerate(zip(ink_by_band(linux), ink_by_band(wine))):
        if on_linux >= MIN_INK and under_wine < KEPT_INK * on_linux:
            top = index * BAND
            problems.append(f"rows {top}-{top + BAND - 1} keep {under_wine} of {on_linux} "
                            "ink pixels: text drawn incompletely")
    if problems:
        for problem in problems:
            print("FAIL " + problem)
        return 1
    print(f"ok   {wine.size[0]}x{wine.size[1]} as on Linux; {share:.2%} of the pixels differ "
          "clearly; every line of text keeps its ink")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
