#!/usr/bin/env python3
"""Writes a language file for the plug-in's tests, with struct and codecs only.

Usage: make_plugin_mld.py OUTFILE

English (the default) and Polish, whose title (caption 22), Boolean texts (425, 426), About
box captions (1 to 6) and crash reporter texts (by name) differ, so that a test can tell which
language the plug-in chose. The crash texts are the English ones, in Polish with "PL " before.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_mld import file_768  # noqa: E402
from read_mld import CRASH_TEXTS  # noqa: E402

LANGUAGES = [("English (United States)", "ENU", "en_US", 1033, True), ("Polski", "PLK", "pl_PL", 1045, False)]
CAPTIONS = [
    (1, "cLangAboutHost", ["Plug-in EN", "Wtyczka PL"]),
    (2, "cLangAboutFirst", ["Authors", "Autorzy"]),
    (3, "cLangAboutSecond", ["Contact", "Kontakt"]),
    (4, "cLangAboutVersion", ["Version", "Wersja"]),
    (5, "cLangAboutOK", ["&OK", "&Dobrze"]),
    (6, "cLangAboutTitle", ["About", "O programie"]),
    (22, "cLangTitle", ["Rendal Koviant EN", "Rendal Koviant PL"]),
    (425, "cLangTrue", ["Yes", "Tak"]),
    (426, "cLangFalse", ["No", "Nie"]),
] + [(1001 + i, key, [text, "PL " + text]) for i, (key, text) in enumerate(CRASH_TEXTS.items())]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_plugin_mld.py OUTFILE")
    with open(sys.argv[1], "wb") as out:
        out.write(file_768(LANGUAGES, CAPTIONS))


if __name__ == "__main__":
    main()
