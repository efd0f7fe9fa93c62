#!/usr/bin/python3
"""Writes the About box's logo, 96 x 57, opaque RGB: a blue field with a lighter frame and
three cut bars, with struct and zlib only. Usage: make_logo.py OUTFILE"""
import struct
import sys
import zlib

WIDTH, HEIGHT = 96, 57
FIELD, FRAME, BAR = (0x1F, 0x4E, 0x8C), (0x9C, 0xC3, 0xE6), (0xF2, 0xF2, 0xF2)
BARS = [(12, 10, 84, 18), (12, 25, 60, 33), (66, 25, 84, 33), (12, 40, 40, 48), (46, 40, 84, 48)]


def colour(x, y):
    if x < 2 or y < 2 or x >= WIDTH - 2 or y >= HEIGHT - 2:
        return FRAME
    for left, top, right, bottom in BARS:
        if left <= x < right and top <= y < bottom:
            return BAR
    return FIELD


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png():
    rows = b"".join(b"\0" + bytes(c for x in range(WIDTH) for c in colour(x, y)) for y in range(HEIGHT))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as out:
        out.write(png())
