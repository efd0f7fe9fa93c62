#!/usr/bin/env python3
"""Prints the faded and grey glyph variants of a set of premultiplied 0xAARRGGBB pixels.

Usage: glyph_variants.py PIXEL...   (hexadecimal)
Each output line: the pixel, its faded variant and its grey variant, in hexadecimal.
Faded: alpha A*60//100, each channel min(255, C*255//A) * newA // 255.
Grey: L = round(0.2989 R' + 0.587 G' + 0.114 B') of the un-premultiplied channels (Python's
round halves to even), alpha A*30//100, channels newA * L // 255. Alpha 0 stays as it is.
"""
import sys


def split(pixel):
    return (pixel >> 24) & 0xFF, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF


def join(a, r, g, b):
    return (a << 24) | (r << 16) | (g << 8) | b


def straight(c, a):
    return min(255, c * 255 // a)


def faded(pixel):
    a, r, g, b = split(pixel)
    if a == 0:
        return pixel
    na = a * 60 // 100
    return join(na, *(straight(c, a) * na // 255 for c in (r, g, b)))


def grey(pixel):
    a, r, g, b = split(pixel)
    if a == 0:
        return pixel
    lum = round(0.2989 * straight(r, a) + 0.587 * straight(g, a) + 0.114 * straight(b, a))
    na = a * 30 // 100
    c = na * lum // 255
    return join(na, c, c, c)


for text in sys.argv[1:]:
    p = int(text, 16)
    print("%08x %08x %08x" % (p, faded(p), grey(p)))
