#!/usr/bin/env python3
"""Writes a registry export (UTF-8, LF) with one value of every kind to standard output.

The bytes of each value come from Python's own encoders, independently of the C++ store.
"""
import struct
import sys


def hexlist(data, first_width=0):
    items = ["%02x" % b for b in data]
    # Break long lists the way the registry editor does: "xx,\" then an indented line.
    lines, line = [], []
    for item in items:
        line.append(item)
        if len(line) == 20:
            lines.append(",".join(line))
            line = []
    if line:
        lines.append(",".join(line))
    return ",\\\n  ".join(lines)


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def utf16z(text):
    return text.encode("utf-16-le") + b"\0\0"


out = ["Windows Registry Editor Version 5.00", "", "; written by make_reg.py"]
out.append("[HKEY_CURRENT_USER\\Software\\Fixture]")
out.append("@=" + quoted("default text"))
out.append('"Text"=' + quoted('a "quoted" \\ path \u00fcn\u00efcode \u20ac'))
out.append('"Number"=dword:%08x' % 42)
out.append('"Negative"=dword:%08x' % 0xFFFFFFFF)
out.append('"Blob"=hex:' + hexlist(bytes([0, 1, 0xFE, 0xFF])))
out.append('"Expand"=hex(2):' + hexlist(utf16z("%PATH%")))
out.append('"Multi"=hex(7):' + hexlist(utf16z("a") + utf16z("b") + b"\0\0"))
out.append('"Quad"=hex(b):' + hexlist(struct.pack("<q", -2)))
out.append('"Float"=hex:' + hexlist(struct.pack("<d", 2.5)))
out.append('"Long"=hex:' + hexlist(bytes(range(50))))
out.append('"Empty"=hex:')
out.append("")
out.append("[HKEY_CURRENT_USER\\Software\\Fixture\\Child\\..]")
out.append('"Dots"=' + quoted("x"))
out.append("")
sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
