#!/usr/bin/env python3
"""The web page's font: one face of a font file cut down to printable ASCII and every other
character of the given text files (the game's sources and content), so that the page downloads
the glyphs the game can show and no others.

usage: subset-font.py FONT FACE OUT LIST   (LIST: a file naming the text files, one a line)
Prints the characters kept and the file's size, raw and gzipped."""
import gzip
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Always kept: printable ASCII (numbers, names a player types), the ellipsis the layout ends a cut
# line with, and the mark that stands in for bytes that are no UTF-8.
ALWAYS = {chr(c) for c in range(0x20, 0x7F)} | {"\u2026", "\ufffd"}


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    font, face, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(sys.argv[4], encoding="utf-8") as f:
        texts = [line for line in f.read().splitlines() if line]
    # Tables it has no rules for (a font editor's timestamp) are dropped, as they should be.
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)
    wanted = set(ALWAYS)
    for path in texts:
        with open(path, encoding="utf-8") as f:
            wanted |= {c for c in f.read() if ord(c) > 0x7F and c.isprintable()}
    source = TTFont(font, fontNumber=face, lazy=True)
    have = source.getBestCmap()
    missing = sorted(c for c in wanted if ord(c) not in have)
    # The layout needs no hinting (it draws unhinted), so its tables go.
    options = subset.Options()
    options.font_number = face
    options.hinting = False
    options.desubroutinize = True
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    cut = subset.load_font(font, options)
    subsetter.subset(cut)
    subset.save_font(cut, out, options)
    kept = TTFont(out).getBestCmap()
    lost = sorted(c for c in wanted if ord(c) in have and ord(c) not in kept)
    if lost:
        sys.exit("subset-font: the subset lost %s" % " ".join("U+%04X" % ord(c) for c in lost))
    with open(out, "rb") as f:
        data = f.read()
    print("font subset %s: %d characters (%d not in the font: %s), %d bytes, %d gzipped"
          % (out, len(wanted), len(missing), " ".join("U+%04X" % ord(c) for c in missing) or "none",
             len(data), len(gzip.compress(data, 9))))


if __name__ == "__main__":
    main()
