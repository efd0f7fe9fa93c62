#!/usr/bin/env python3
"""Writes the language-file fixtures with nothing but struct and codecs.

Usage: make_mld.py OUTDIR

Each file is named after what it shows. Integers are little-endian 32-bit; an ANSI string is
its byte count and bytes (cp1252), a wide string its UTF-16 code-unit count and UTF-16LE units.
"""
import os
import struct
import sys


def integer(value):
    return struct.pack("<i", value)


def boolean(value):
    return b"\x01" if value else b"\x00"


def ansi(text):
    data = text if isinstance(text, bytes) else text.encode("cp1252")
    return integer(len(data)) + data


def wide(text):
    data = text.encode("utf-16-le")
    return integer(len(data) // 2) + data


MAGIC = ansi("QdMLF")


def lang_file(version, languages, captions):
    """languages: (name, symbol, tag, id, default); captions: (id, name, [word per language]).

    768 stores every field; 512 has no tag; 256 has no tag either and stores the language
    names and the words as ANSI strings (given as bytes).
    """
    text = ansi if version == 256 else wide
    out = MAGIC + integer(version) + integer(len(languages))
    for name, symbol, tag, lang_id, default in languages:
        out += text(name) + ansi(symbol) + (ansi(tag) if version == 768 else b"")
        out += integer(lang_id) + boolean(default)
    out += integer(len(captions))
    for cap_id, name, words in captions:
        out += integer(cap_id) + ansi(name) + b"".join(text(w) for w in words)
    return out


def file_768(languages, captions):
    return lang_file(768, languages, captions)


EN_PL = [("English (United States)", "ENU", "en_US", 1033, False), ("Polski", "PLK", "pl_PL", 1045, True)]

FIXTURES = {
    # Every field of both languages; caption 22 has no Polish word; an id above 2^31;
    # a word outside the BMP; trailing bytes after the last caption are ignored.
    "full_768.mld": file_768(EN_PL, [
        (1, "", ["One", "Jeden"]),
        (22, "cLangTitle", ["Title", ""]),
        (-1294967296, "cLangBig", ["Big \U0001F600", "Zażółć gęślą jaźń"]),
    ]) + b"\xde\xad",
    # No default in the file; 1045 is in the built-in table, 9999 is not.
    "tags_512.mld": lang_file(512, [("Polski", "PLK", None, 1045, False), ("Unknown", "UNK", None, 9999, False)], [
        (7, "cLangSeven", ["Siedem", "Seven"]),
    ]),
    # ANSI words: E9 is e acute, 80 the euro sign; both languages claim the default.
    "ansi_256.mld": lang_file(256, [(b"Fran\xe7ais", "FRA", None, 1036, True), (b"Deutsch", "DEU", None, 1031, True)], [
        (5, "cLangCafe", [b"caf\xe9", b"\x80 5"]),
    ]),
    # What WriteLangData must give for one language and one caption.
    "hi_768.mld": file_768([("En", "ENU", "en_US", 1033, True)], [(22, "", ["Hi"])]),
    # What the language manager serves: formats that fit and do not fit their arguments,
    # state captions with an empty word, a named caption and one outside the ANSI code page.
    "manager_768.mld": file_768(EN_PL, [
        (1, "", ["One", "Jeden"]),
        (2, "cLangAnsi", ["Zażółć", "Zażółć"]),
        (10, "", ["Editing", "Edycja"]),
        (14, "", ["Wait", ""]),
        (22, "", ["Rendal Koviant", "Rendal Koviant"]),
        (434, "", ['Cannot save the file "%s".', 'Nie można zapisać pliku "%s".']),
        (500, "", ["%d", "%d"]),
        (501, "", ["%s %s", "%s %s"]),
        (600, "cLangDay", ["days", "dni"]),
        (601, "cLangDay1", ["day", "dzień"]),
        (602, "cLangDayX2", ["days", "dni"]),
    ]),
    # What the language-aware controls show: caption 2 is "Autor" in Polish, caption 7 has
    # no English word, caption 6 is longer in English.
    "controls_768.mld": file_768(EN_PL, [
        (2, "", ["Author", "Autor"]),
        (3, "", ["Save", "Zapisz"]),
        (4, "", ["Saves the file", "Zapisuje plik"]),
        (5, "", ["OK", "OK"]),
        (6, "", ["www.example.com/a-much-longer-page", "www.example.com"]),
        (7, "", ["", "Tylko polski"]),
    ]),
    # Refused files.
    "magic_long.mld": ansi("QdMLFX") + integer(768) + integer(0) + integer(0),
    "magic_short.mld": ansi("QdML") + integer(768) + integer(0) + integer(0),
    "magic_case.mld": ansi("qdmlf") + integer(768) + integer(0) + integer(0),
    "version_1024.mld": MAGIC + integer(1024) + integer(0) + integer(0),
    "huge_word.mld": file_768(EN_PL[:1], [])[:-4] + integer(1) + integer(9) + ansi("") + integer(0x7FFFFFFF) + b"Ab",
    "huge_count.mld": MAGIC + integer(768) + integer(0) + integer(0x7FFFFFFF) + integer(1) + ansi(""),
    "huge_languages.mld": MAGIC + integer(768) + integer(0x7FFFFFFF) + wide("A") + ansi("AAA"),
    "duplicate_id.mld": file_768(EN_PL[:1], [(3, "cLangA", ["a"]), (3, "cLangB", ["b"])]),
    "duplicate_name.mld": file_768(EN_PL[:1], [(3, "cLangA", ["a"]), (4, "cLangA", ["b"])]),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_mld.py OUTDIR")
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, data in sorted(FIXTURES.items()):
        with open(os.path.join(sys.argv[1], name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
