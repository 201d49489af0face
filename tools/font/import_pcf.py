#!/usr/bin/env python3
"""One-off import of a public-domain X11 misc-fixed PCF font into a Quillon font source text.

   import_pcf.py FONT.pcf.gz POINTS ASCENT HEIGHT > resources/font/quillon-POINTS.txt

The sources came from these imports, then hand edits:
   quillon.txt (the button captions' lettering)   6x13.pcf.gz 8 11 13
   quillon-8.txt (QUILLON.FON, 8 points)           7x14.pcf.gz 8 12 14
   quillon-6.txt (QUILLON.FON, 6 points)           6x9.pcf.gz  6 7 9

Each glyph of Windows-1252 codes 32..255 is taken from the font's Unicode glyph, its blank
columns at both sides trimmed (so the fixed-width design becomes proportional) and one
blank column kept at the right as spacing. The text file is the font's source from then on:
it is edited by hand, not imported again.
"""
import gzip, struct, sys

def tables(data):
    count = struct.unpack_from('<I', data, 4)[0]
    t = {}
    for i in range(count):
        typ, fmt, size, off = struct.unpack_from('<IIII', data, 8 + 16 * i)
        t[typ] = (fmt, off)
    return t

def fmt_of(data, off):
    f = struct.unpack_from('<I', data, off)[0]
    return f, ('>' if f & 4 else '<')

def metrics(data, off):
    f, e = fmt_of(data, off)
    res = []
    if f & 0x100:  # compressed
        n = struct.unpack_from(e + 'H', data, off + 4)[0]
        for i in range(n):
            l, r, w, a, d = struct.unpack_from('5B', data, off + 6 + 5 * i)
            res.append((l - 0x80, r - 0x80, w - 0x80, a - 0x80, d - 0x80))
    else:
        n = struct.unpack_from(e + 'I', data, off + 4)[0]
        for i in range(n):
            l, r, w, a, d, _ = struct.unpack_from(e + '5hH', data, off + 8 + 12 * i)
            res.append((l, r, w, a, d))
    return res

def bitmaps(data, off):
    f, e = fmt_of(data, off)
    n = struct.unpack_from(e + 'I', data, off + 4)[0]
    offs = struct.unpack_from(e + '%dI' % n, data, off + 8)
    sizes = struct.unpack_from(e + '4I', data, off + 8 + 4 * n)
    pad = f & 3
    base = off + 8 + 4 * n + 16
    return offs, data[base:base + sizes[pad]], 1 << pad, f

def encodings(data, off):
    f, e = fmt_of(data, off)
    c1, c2, r1, r2, default = struct.unpack_from(e + '5H', data, off + 4)
    cols = c2 - c1 + 1
    n = cols * (r2 - r1 + 1)
    idx = struct.unpack_from(e + '%dH' % n, data, off + 14)
    m = {}
    for i, g in enumerate(idx):
        if g != 0xFFFF:
            m[((i // cols + r1) << 8) | (i % cols + c1)] = g
    return m

def main():
    data = gzip.open(sys.argv[1]).read()
    t = tables(data)
    mets = metrics(data, t[1 << 2][1])
    offs, bits, pad, bfmt = bitmaps(data, t[1 << 3][1])
    enc = encodings(data, t[1 << 5][1])
    msb_bit = bool(bfmt & 8)
    points, ascent, height = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    name = sys.argv[1].split('/')[-1].split('.')[0]
    print('# Quillon %d point at 96 DPI, cell height %d, ascent %d.' % (points, height, ascent))
    print('# One glyph per block: "char CODE" (Windows-1252), then %d rows; "#" ink, "." paper.' % height)
    print('# The row width is the glyph\'s advance. Drawn from the public-domain misc-fixed %s.' % name)
    print('height %d' % height)
    print('ascent %d' % ascent)
    for code in range(32, 256):
        uni = bytes([code]).decode('cp1252', errors='ignore')
        if not uni or ord(uni) not in enc:
            continue
        g = enc[ord(uni)]
        l, r, w, a, d = mets[g]
        stride = ((r - l + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for y in range(height):
            gy = y - (ascent - a)
            row = [0] * w
            if 0 <= gy < a + d:
                for x in range(r - l):
                    byte = bits[offs[g] + gy * stride + x // 8]
                    bit = (byte >> (7 - x % 8)) & 1 if msb_bit else (byte >> (x % 8)) & 1
                    if bit and 0 <= x + l < w:
                        row[x + l] = 1
            rows.append(row)
        used = [x for x in range(w) if any(rw[x] for rw in rows)]
        if used:
            lo, hi = min(used), max(used)
            rows = [rw[lo:hi + 1] + [0] for rw in rows]
        else:
            rows = [[0] * 3 for _ in rows]  # the space and other blank glyphs
        print('char %d' % code)
        for rw in rows:
            print(''.join('#' if b else '.' for b in rw))
main()
