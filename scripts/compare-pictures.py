#!/usr/bin/env python3
"""Compares two pictures of one window in structure, not pixel for pixel.

Usage: compare-pictures.py REFERENCE.png CANDIDATE.png [--tolerance PERCENT]

The reference is the picture the Linux build paints (cairo); the candidate the
one the Windows build's window gives the system (printed into a bitmap). Both
must have the same size. At points of a grid every 6 pixels, wherever the
reference is opaque (inside the window's region), the two must agree in
colour within a small distance; glyphs are drawn by different font engines,
so a few points on text may differ (the tolerance, 4 % by default). Exit
status 0 when they agree, 1 when not, 2 when a file cannot be read.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(line)
        previous = line
    def at(x, y):
        px = rows[y][x * channels:(x + 1) * channels]
        return tuple(px[:3]), (px[3] if channels == 4 else 255)
    return width, height, at


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    tolerance = 4.0
    if "--tolerance" in argv:
        tolerance = float(argv[argv.index("--tolerance") + 1])
        args.remove(str(argv[argv.index("--tolerance") + 1]))
    if len(args) != 2:
        print(__doc__)
        return 2
    try:
        rw, rh, ref = read_png(args[0])
        cw, ch, cand = read_png(args[1])
    except (OSError, ValueError, zlib.error) as e:
        print(e)
        return 2
    if (rw, rh) != (cw, ch):
        print(f"sizes differ: {rw}x{rh} and {cw}x{ch}")
        return 1
    compared = differing = 0
    worst = []
    for y in range(0, rh, 6):
        for x in range(0, rw, 6):
            (r, alpha), (c, _) = ref(x, y), cand(x, y)
            if alpha != 255:
                continue
            compared += 1
            if max(abs(p - q) for p, q in zip(r, c)) > 40:
                differing += 1
                if len(worst) < 10:
                    worst.append(f"({x},{y}) {r} vs {c}")
    share = 100.0 * differing / max(compared, 1)
    print(f"{compared} points compared, {differing} differ ({share:.1f} %, at most {tolerance} % allowed)")
    for line in worst:
        print("  " + line)
    return 0 if compared > 0 and share <= tolerance else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
