#!/usr/bin/env python3
"""Writes the expected bytes of every typed-stream encoding with Python's struct module.

Run without arguments to regenerate fixtures/typed_stream.json; with --check to verify that
the committed file is what this script writes.
"""
import json
import math
import pathlib
import struct
import sys

OUT = pathlib.Path(__file__).resolve().parent / "fixtures" / "typed_stream.json"


def extended(x):
    """x87 80-bit extended bytes of a float, from its exact integer ratio."""
    sign = 0x8000 if math.copysign(1.0, x) < 0 else 0
    if x == 0:
        return struct.pack("<QH", 0, sign)
    num, den = abs(x).as_integer_ratio()  # den is a power of two
    # e with 2**e <= num / den < 2**(e + 1)
    e = num.bit_length() - den.bit_length()
    if (num << max(-e, 0)) < (den << max(e, 0)):
        e -= 1
    shift = 63 - e
    significand = (num << shift) // den if shift >= 0 else num // (den << -shift)
    assert 1 << 63 <= significand < 1 << 64
    return struct.pack("<QH", significand, sign | (e + 16383))


# Hand-checked anchors of the extended form.
assert extended(1.0).hex() == "0000000000000080ff3f"
assert extended(-2.5).hex() == "00000000000000a000c0"
assert extended(0.1).hex() == "00d0ccccccccccccfb3f"
assert extended(0.0).hex() == "00000000000000000000"


def utf8_string(text):
    data = text.encode("utf-8")
    return struct.pack("<i", -100 - len(data)) + data


def cases():
    out = []

    def add(op, value, data):
        out.append({"op": op, "value": value, "hex": data.hex()})

    for v in (False, True):
        add("Boolean", v, struct.pack("<B", int(v)))
    for v in ("A", "\xe9", "\x00"):
        add("AnsiChar", ord(v), struct.pack("<B", ord(v)))
    for v in (0x41, 0x20AC, 0xFFFF):
        add("Char", v, struct.pack("<H", v))
    for v in (1.5, -0.1, 3.4e38):
        add("Float", v, struct.pack("<f", v))
    for v in (0.0, -1.25, 1e300, 5e-324):
        add("Double", v, struct.pack("<d", v))
    for v in (1.0, -2.5, 0.1, 0.0, 1e300, 5e-324, -123456.789):
        add("Extended", v, extended(v))
    for v in (45292.5, -1.75, 0.0):  # 2024-01-01 12:00, a date before 1899-12-30
        add("DateTime", v, struct.pack("<d", v))
    for v in (0, 127, 255):
        add("Byte", v, struct.pack("<B", v))
    for v in (-128, -1, 127):
        add("ShortInt", v, struct.pack("<b", v))
    for v in (0, 0x1234, 0xFFFF):
        add("Word", v, struct.pack("<H", v))
    for op in ("Integer", "LongInt"):
        for v in (-2**31, -1, 0, 120000, 2**31 - 1):
            add(op, v, struct.pack("<i", v))
    for v in (0, 133, 2**32 - 1):
        add("Cardinal", v, struct.pack("<I", v))
    for v in (-2**63, -1, 281483566841860, 2**63 - 1):
        add("Int64", v, struct.pack("<q", v))
    for v in ("", "Zo\xe9", "\u20ac \U0001F600"):
        add("String", v, utf8_string(v))
    for v in ("", "abc\xff"):
        data = v.encode("latin-1")
        add("AnsiString", data.hex(), struct.pack("<i", len(data)) + data)
    return out


def reads():
    """Encodings that only readers meet: older forms, markers and nullable values."""
    out = []

    def add(op, data, **expect):
        out.append(dict(op=op, hex=data.hex(), **expect))

    add("ReadString", struct.pack("<i", 3) + "A\u0105B".encode("cp1250"), cp=1250, present=True, text="A\u0105B")
    add("ReadString", struct.pack("<i", 4) + "caf\xe9".encode("cp1252"), cp=1252, present=True, text="caf\xe9")
    add("ReadString", struct.pack("<i", -1), cp=1252, present=False, text="")
    add("ReadString", struct.pack("<i", 0), cp=1252, present=True, text="")
    for marker in (-2, -50, -99):
        add("ReadString", struct.pack("<i", marker), cp=1252, present=True, text="")
    add("ReadString", struct.pack("<i", -100), cp=1252, present=True, text="")
    add("ReadString", struct.pack("<i", -103) + b"a\x00b", cp=1252, present=True, text="a")
    add("ReadString", struct.pack("<i", 3) + b"a\x00b", cp=1252, present=True, text="a")
    add("ReadAnsiString", struct.pack("<i", -1), cp=0, present=False, bytes="")
    add("ReadAnsiString", struct.pack("<i", -5), cp=0, present=True, bytes="")
    add("ReadAnsiString", struct.pack("<i", 2) + "\xe9A".encode("cp850"), cp=850, present=True,
        bytes="\xe9A".encode("cp1252").hex())
    for b in (0xFF, 0x80):
        add("ReadBooleanNullable", struct.pack("<b", b - 256), present=False)
    for b, v in ((0, False), (2, True), (127, True)):
        add("ReadBooleanNullable", struct.pack("<b", b), present=True, value=v)
    add("ReadBoolean", b"\x07", value=True)
    add("ReadIntegerNullable", b"\x00", present=False)
    add("ReadIntegerNullable", b"\x05" + struct.pack("<i", -7), present=True, value=-7)
    return out


def conversions():
    """AnsiString writes that convert from the application's page (1252) to another."""
    data = "\xe9A".encode("cp850")
    return [{"op": "WriteAnsiString", "bytes": "\xe9A".encode("cp1252").hex(), "cp": 850,
             "hex": (struct.pack("<i", len(data)) + data).hex()}]


def main():
    groups = {"values": cases(), "reads": reads(), "writes": conversions()}
    text = "{\n" + ",\n".join(
        f' "{name}": [\n' + ",\n".join("  " + json.dumps(c) for c in items) + "\n ]"
        for name, items in groups.items()) + "\n}\n"
    if sys.argv[1:] == ["--check"]:
        if OUT.read_text() != text:
            sys.exit(f"{OUT} is not what {pathlib.Path(__file__).name} writes")
        return
    OUT.write_text(text)


if __name__ == "__main__":
    main()
