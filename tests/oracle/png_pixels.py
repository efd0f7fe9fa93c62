#!/usr/bin/python3
"""Checks a PNG twice, by Pillow and by its own struct/zlib reading: the signature, every
chunk's CRC, IHDR's size, the filtered rows, and pixels given as X,Y=RRGGBBAA.

png_pixels.py FILE WIDTH HEIGHT [X,Y=RRGGBBAA ...]; prints what differs, exits 1 then."""
import struct
import sys
import zlib

from PIL import Image

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {2: 3, 6: 4}


def chunks(data):
    if data[:8] != SIGNATURE:
        raise ValueError("no PNG signature")
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"bad CRC in {kind!r}")
        yield kind, body
        pos += 12 + length
        if kind == b"IEND":
            return
    raise ValueError("no IEND chunk")


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 0xFF
        rows.append(line)
        prev = line
    return rows


def own_reader(data):
    found = list(chunks(data))
    if found[0][0] != b"IHDR":
        raise ValueError("IHDR is not first")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", found[0][1])
    if depth != 8 or colour not in CHANNELS or interlace:
        raise ValueError(f"unexpected format depth {depth} colour {colour} interlace {interlace}")
    bpp = CHANNELS[colour]
    rows = unfilter(zlib.decompress(b"".join(b for k, b in found if k == b"IDAT")), width, height, bpp)

    def pixel(x, y):
        p = rows[y][x * bpp:(x + 1) * bpp]
        return tuple(p) + ((255,) if bpp == 3 else ())
    return width, height, pixel


def pillow_reader(path):
    image = Image.open(path)
    image.load()
    rgba = image.convert("RGBA")
    return image.width, image.height, rgba.getpixel


def main(path, width, height, *points):
    with open(path, "rb") as f:
        data = f.read()
    faults = []
    for name, (w, h, pixel) in (("own", own_reader(data)), ("pillow", pillow_reader(path))):
        if (w, h) != (int(width), int(height)):
            faults.append(f"{name}: size {w} x {h}")
        for point in points:
            where, colour = point.split("=")
            x, y = map(int, where.split(","))
            want = tuple(bytes.fromhex(colour))
            got = tuple(pixel((x, y)) if name == "pillow" else pixel(x, y))
            if got != want:
                faults.append(f"{name}: {where} is {bytes(got).hex().upper()}, not {colour}")
    print("\n".join(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
