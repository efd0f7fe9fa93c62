#!/usr/bin/python3
"""Sample pairs of code-page bytes and their text, from Python's own codecs.

Prints one line per sample: code page, bytes in hex, UTF-16 code units in hex (4 digits
each). Single-byte pages give every printable byte the codec defines; the others give each
character of a mixed sample text that the codec can hold.
"""
import sys

PAGES = {
    1252: "cp1252", 1250: "cp1250", 1251: "cp1251", 1253: "cp1253", 1254: "cp1254",
    1255: "cp1255", 1256: "cp1256", 1257: "cp1257", 1258: "cp1258", 874: "cp874",
    932: "cp932", 936: "gbk", 949: "cp949", 950: "cp950", 1361: "johab",
    20866: "koi8_r", 28592: "iso8859_2", 65001: "utf-8",
}
MULTI_BYTE = {932, 936, 949, 950, 1361, 65001}
SAMPLE = ("Az09~ \u00e9\u00fc\u00df \u3042\u30a2\u6f22\u5b57\u4e2d\u6587\u8a9e \uac00\ud55c\uae00 "
          "\u0410\u044f \u03a9 \uff21 \u3000\u3001 \U0001F600")


def units(text):
    data = text.encode("utf-16-le")
    return "".join("%04x" % int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2))


# Big5's row C6/C7 (kana, Cyrillic) differs between vendors' tables: left out for 950.
VENDOR_ROWS = {950: "\u3042\u30a2\u0410\u044f"}


def samples(page, codec):
    if page in MULTI_BYTE:
        for char in SAMPLE:
            if char in VENDOR_ROWS.get(page, ""):
                continue
            try:
                yield char.encode(codec), char
            except UnicodeEncodeError:
                pass
        return
    for byte in range(0x20, 0x100):
        try:
            yield bytes([byte]), bytes([byte]).decode(codec)
        except UnicodeDecodeError:
            pass


def main():
    for page, codec in PAGES.items():
        for data, text in samples(page, codec):
            print(page, data.hex(), units(text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
