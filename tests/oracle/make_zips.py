#!/usr/bin/env python3
"""Writes the ZIP archives that the archive reader's tests open, into OUT/: archives of
Python's zipfile and of Info-ZIP's zip, and archives built field by field for what neither
writes (Zip64 records on small data, unsafe names, broken records).

usage: make_zips.py OUT
"""
import io
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

OUT = pathlib.Path(sys.argv[1])
TEXT = b"".join(b"line %d of the sample text\n" % i for i in range(300))


def raw_deflate(data):
    encoder = zlib.compressobj(6, zlib.DEFLATED, -15)
    return encoder.compress(data) + encoder.flush()


class Entry:
    """One entry as it is stored: raw name bytes, method, flag, data and its claims."""

    def __init__(self, name, data=b"", method=8, flag=0, comment=b"", attributes=0):
        self.name = name if isinstance(name, bytes) else name.encode()
        self.data = data
        self.method = method
        self.flag = flag
        self.comment = comment
        self.attributes = attributes
        self.stored = raw_deflate(data) if method == 8 else data
        self.crc = zlib.crc32(data)
        self.csize = len(self.stored)
        self.usize = len(data)


def build(entries, comment=b"", zip64=False):
    """An archive of the entries. zip64: every size and offset lies in a Zip64 block, the
    end record is all markers and a Zip64 record with its locator stands in front of it."""
    out = bytearray()
    central = bytearray()
    for entry in entries:
        offset = len(out)
        out += struct.pack("<IHHHHHIIIHH", 0x04034B50, 45 if zip64 else 20, entry.flag, entry.method, 0, 0x5A21,
                           entry.crc, entry.csize, entry.usize, len(entry.name), 0) + entry.name + entry.stored
        extra = b""
        fields = (entry.csize, entry.usize, offset)
        if zip64:
            extra = struct.pack("<HHQQQ", 1, 24, entry.usize, entry.csize, offset)
            fields = (0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 0x031E, 45 if zip64 else 20, entry.flag, entry.method,
                               0, 0x5A21, entry.crc, fields[0], fields[1], len(entry.name), len(extra),
                               len(entry.comment), 0, 0, entry.attributes, fields[2])
        central += entry.name + extra + entry.comment
    start = len(out)
    out += central
    entries_count = len(entries)
    if zip64:
        record = len(out)
        out += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, entries_count, entries_count, len(central),
                           start)
        out += struct.pack("<IIQI", 0x07064B50, 0, record, 1)
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                           len(comment)) + comment
    else:
        out += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, entries_count, entries_count, len(central), start,
                           len(comment)) + comment
    return bytes(out)


def python_zip(files, comment=b"", stream=None):
    """files: (name, data, method) in order."""
    stream = stream or io.BytesIO()
    with zipfile.ZipFile(stream, "w") as archive:
        for name, data, method in files:
            archive.writestr(zipfile.ZipInfo(name, (2024, 5, 6, 7, 8, 10)), data, compress_type=method)
        archive.comment = comment
    return stream.getvalue()


class Unseekable(io.RawIOBase):
    """A write-only stream that cannot seek back: zipfile then writes data descriptors."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, data):
        self.data += data
        return len(data)


def data_descriptor_zip():
    sink = Unseekable()
    with zipfile.ZipFile(sink, "w") as archive:
        archive.writestr("dd/deflated.txt", TEXT, compress_type=zipfile.ZIP_DEFLATED)
        archive.writestr("dd/stored.bin", bytes(range(256)) * 3, compress_type=zipfile.ZIP_STORED)
    return bytes(sink.data)


def edit_zip():
    """A Python archive to edit: Unix attributes, comments, and a name above ASCII with bit 11
    clear, which zipfile itself never writes (its "o" is patched in both headers)."""
    stream = io.BytesIO()
    with zipfile.ZipFile(stream, "w") as archive:
        for name, data, method, mode in [("koln.txt", b"first", zipfile.ZIP_DEFLATED, 0o100644),
                                         ("gone.txt", TEXT, zipfile.ZIP_DEFLATED, 0o100600),
                                         ("kept.bin", bytes(range(200)), zipfile.ZIP_STORED, 0o100755)]:
            info = zipfile.ZipInfo(name, (2024, 5, 6, 7, 8, 10))
            info.external_attr = mode << 16
            info.comment = b"of " + name.encode()
            archive.writestr(info, data, compress_type=method)
        archive.comment = b"archive \xe9"
    return stream.getvalue().replace(b"koln.txt", b"k\xf6ln.txt")


def info_zip(options, files):
    with tempfile.TemporaryDirectory() as folder:
        for name, data in files:
            path = pathlib.Path(folder, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
        subprocess.run(["zip", "-q", "-X", *options, "out.zip", *[name for name, _ in files]], cwd=folder,
                       check=True)
        return pathlib.Path(folder, "out.zip").read_bytes()


def patched(data, offset, fmt, *values):
    data = bytearray(data)
    struct.pack_into(fmt, data, offset, *values)
    return bytes(data)


def central_offset(data):
    return struct.unpack_from("<I", data, data.rindex(b"PK\x05\x06") + 16)[0]


def good():
    """Archives every reader opens; each entry reads the same everywhere."""
    yield "data_descriptor", data_descriptor_zip()
    yield "info_zip_fz", info_zip(["-fz"], [("fz/a.txt", TEXT), ("fz/b.bin", bytes(100))])
    yield "zip64_records", build([Entry("z64/one.txt", TEXT), Entry("z64/two.bin", b"\x00\xff" * 40, method=0)],
                                 zip64=True)
    yield "backslash_names", python_zip([("folder\\inner\\file.txt", b"backslashes", zipfile.ZIP_DEFLATED)])
    yield "ascii_name", build([Entry(b"caf\xe9.txt", b"latin-1 name", flag=0)])
    yield "comment_65513", python_zip([("c.txt", b"c", zipfile.ZIP_STORED)], comment=b"m" * 65513)
    yield "comment_65535", python_zip([("c.txt", b"c", zipfile.ZIP_STORED)], comment=b"n" * 65535)
    yield "prefix_100", bytes(range(100)) + python_zip([("p/one.txt", TEXT, zipfile.ZIP_DEFLATED),
                                                         ("p/two.txt", b"two", zipfile.ZIP_STORED)])
    yield "many_65535", python_zip([("%05d" % i, b"", zipfile.ZIP_STORED) for i in range(65535)])
    yield "folders", python_zip([("top/", b"", zipfile.ZIP_STORED), ("top/mid/", b"", zipfile.ZIP_STORED),
                                 ("top/mid/deep.txt", b"deep", zipfile.ZIP_DEFLATED),
                                 ("top/empty.txt", b"", zipfile.ZIP_DEFLATED)])


def small():
    yield "encrypted", info_zip(["-P", "secret"], [("secret.txt", TEXT)])
    yield "bzip2", python_zip([("b.txt", TEXT, zipfile.ZIP_BZIP2)])
    yield "edit", edit_zip()


def traversal():
    unsafe = ["../x", "a/../../x", "/x", "C:x", "a\\..\\..\\x", "n\x00ul/x", "link/x", "link/deeper/x"]
    entries = [Entry(name, b"outside") for name in unsafe]
    entries += [Entry("safe.txt", b"safe"), Entry("d/safe.txt", b"inner safe"),
                Entry(b"\xc0\xae\xc0\xae/x", b"overlong dots", flag=0x0800)]
    yield "traversal", build(entries)


def bad():
    """Archives that must be refused, each named after its fault."""
    one = build([Entry("a.txt", TEXT)])
    stored = build([Entry("s.bin", b"stored data", method=0)])
    directory = central_offset(one)
    yield "no_end_record", one[:-22]
    yield "comment_past_end", patched(one, len(one) - 2, "<H", 100)
    yield "stored_size_beyond_data", patched(patched(stored, central_offset(stored) + 20, "<II", 5000, 5000),
                                             18, "<II", 5000, 5000)
    yield "entries_over_one", patched(one, len(one) - 14, "<HH", 65535, 65535)
    yield "broken_central_signature", patched(one, directory, "<I", 0x02014B51)
    yield "broken_local_signature", patched(one, 0, "<I", 0x04034B51)
    yield "wrong_crc", patched(patched(one, 14, "<I", 0x12345678), directory + 16, "<I", 0x12345678)
    corrupt = Entry("a.txt", TEXT)
    corrupt.stored = b"\xff" * corrupt.csize
    yield "corrupt_deflate", build([corrupt])
    negative = build([Entry("n.txt", TEXT)], zip64=True)
    block = negative.index(b"\x01\x00\x18\x00", negative.index(b"PK\x01\x02"))
    yield "negative_zip64_size", patched(negative, block + 4, "<Q", 1 << 63)
    yield "short_zip64_block", patched(negative, block + 2, "<H", 8)
    twice = build([Entry("a.txt", TEXT), Entry("b.txt", TEXT)])
    second = twice.index(b"PK\x01\x02", central_offset(twice) + 4)
    yield "overlap", patched(twice, second + 42, "<I", 0)
    claim = Entry("bomb.txt", TEXT)
    claim.usize = claim.csize * 2000
    yield "claim_2000_to_1", build([claim])
    yield "locator_aimed_at_nothing", patched(negative, len(negative) - 22 - 12, "<Q", 1 << 40)


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for group in (good, small, traversal, bad):
        folder = OUT / group.__name__
        folder.mkdir(exist_ok=True)
        for name, data in group():
            (folder / (name + ".zip")).write_bytes(data)
