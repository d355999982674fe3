#!/usr/bin/env python3
"""Shrinks the game's screenshots for the README: each PNG (8-bit RGB or RGBA, as the game writes
them) is scaled down by a whole factor, every output pixel the average of the block it covers, and
written as an opaque RGB PNG. Only the standard library is used.

    python3 tools/shrinkshot.py [--factor 2] IN.png OUT.png [IN.png OUT.png ...]
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """The width, height, bytes per pixel and rows (bytearrays) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = len(SIGNATURE), [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if not header:
        raise ValueError(f"{path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + b) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + paeth(a, b, c)) & 0xFF
        rows.append(row)
        prev = row
    return width, height, bpp, rows


def shrink(width, height, bpp, rows, factor):
    """RGB rows `factor` times smaller each way, each pixel its block's average."""
    w, h, n = width // factor, height // factor, factor * factor
    out = []
    for y in range(h):
        block = rows[y * factor:(y + 1) * factor]
        row = bytearray(w * 3)
        for x in range(w):
            for ch in range(3):
                total = 0
                for r in block:
                    base = x * factor * bpp + ch
                    total += sum(r[base + k * bpp] for k in range(factor))
                row[x * 3 + ch] = (total + n // 2) // n
        out.append(row)
    return w, h, out


def write_png(path, width, height, rows):
    """Writes RGB rows, each with the filter that leaves the smallest sum (the usual choice)."""
    bpp, stride = 3, width * 3
    raw, prev = bytearray(), bytearray(stride)
    for row in rows:
        best = None
        for kind in range(5):
            line = bytearray(stride)
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                pred = (0, a, b, (a + b) >> 1, paeth(a, b, c))[kind]
                line[i] = (row[i] - pred) & 0xFF
            cost = sum(v if v < 128 else 256 - v for v in line)
            if best is None or cost < best[0]:
                best = (cost, kind, line)
        raw.append(best[1])
        raw += best[2]
        prev = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(SIGNATURE)
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main(args):
    factor = 2
    if len(args) >= 2 and args[0] == "--factor":
        factor = int(args[1])
        args = args[2:]
    if factor < 1 or not args or len(args) % 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    for src, dst in zip(args[::2], args[1::2]):
        w, h, rows = shrink(*read_png(src), factor)
        write_png(dst, w, h, rows)
        print(f"{dst}: {w}x{h}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
