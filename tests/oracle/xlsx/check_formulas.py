#!/usr/bin/python3
"""Checks a book written by the formula oracle test.

    check_formulas.py BOOK.xlsx EXPECTED.tsv

EXPECTED holds one line per formula cell, in the order the writer met them: the sheet, the
cell, the formula text, the cached value's kind ("n", "s", "b", or "" for none), the value,
and what LibreOffice (recalculating at load) gives: "same", "differs" (a listed difference
of the formula language) or "skip" (the clock). Lines starting with "name" hold a defined
name: its name, its localSheetId ("" for none) and its reference.
Exit status 0 when every check holds, 1 otherwise (each failure on its own line).
"""

import csv
import math
import os
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ElementTree

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402

import libreoffice_csv  # noqa: E402

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"


def read_expected(path):
    cells, names = [], []
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            fields = line.rstrip("\n").split("\t")
            (names if fields[0] == "name" else cells).append(fields)
    return cells, names


def check_package(book, cells, failures):
    result = subprocess.run(["unzip", "-t", book], capture_output=True, text=True)
    failures.check(result.returncode == 0, "unzip -t: " + result.stdout[-300:])
    with zipfile.ZipFile(book) as archive, tempfile.TemporaryDirectory() as folder:
        for name in archive.namelist():
            if not name.endswith(".xml") and not name.endswith(".rels"):
                continue
            path = archive.extract(name, folder)
            lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
            failures.check(lint.returncode == 0, "xmllint %s: %s" % (name, lint.stderr[:300]))
        sheets = [s.get("name") for s in ElementTree.fromstring(archive.read("xl/workbook.xml")).iter(MAIN + "sheet")]
        chain = [(sheets[int(c.get("i")) - 1], c.get("r"))
                 for c in ElementTree.fromstring(archive.read("xl/calcChain.xml")).iter(MAIN + "c")]
    failures.check(chain == [(c[0], c[1]) for c in cells], "calcChain out of order")


def same_value(got, kind, value):
    if kind == "":
        return got is None
    if kind == "b":
        return got is (value == "1")
    if kind == "s":
        return got == value
    return isinstance(got, (int, float)) and math.isclose(float(got), float(value), rel_tol=1e-9, abs_tol=1e-12)


def check_openpyxl(book, cells, names, failures):
    formulas = openpyxl.load_workbook(book)
    values = openpyxl.load_workbook(book, data_only=True)
    for sheet, ref, formula, kind, value, _ in cells:
        got = formulas[sheet][ref].value
        failures.check(got == "=" + formula, "%s!%s formula %r, written %r" % (sheet, ref, got, formula))
        got = values[sheet][ref].value
        failures.check(same_value(got, kind, value), "%s!%s value %r, written %s %r" % (sheet, ref, got, kind, value))
    found = sorted((d.name, "" if d.localSheetId is None else str(d.localSheetId), d.attr_text)
                   for d in formulas.defined_names.definedName)
    failures.check(found == sorted(tuple(n[1:]) for n in names), "defined names %r" % found)


def libreoffice_values(book):
    with tempfile.TemporaryDirectory() as folder:
        libreoffice_csv.convert(book, folder, all_sheets=True, as_shown=False, ooxml_recalc_mode=0).check_returncode()
        values = {}
        for name in os.listdir(folder):
            if name.startswith("book-") and name.endswith(".csv"):
                with open(os.path.join(folder, name), newline="", encoding="utf-8") as handle:
                    values[name[len("book-"):-len(".csv")]] = list(csv.reader(handle))
        return values


def cell_text(table, ref):
    letters = "".join(c for c in ref if c.isalpha())
    row = int(ref[len(letters):]) - 1
    col = 0
    for c in letters:
        col = col * 26 + ord(c) - ord("A") + 1
    return table[row][col - 1] if row < len(table) and col - 1 < len(table[row]) else ""


def agrees(text, kind, value):
    if kind == "b":
        return text.upper() == ("TRUE" if value == "1" else "FALSE")
    if kind in ("", "s"):
        return text == value
    try:
        return math.isclose(float(text), float(value), rel_tol=1e-9, abs_tol=1e-12)
    except ValueError:
        return False


def check_libreoffice(book, cells, failures):
    values = libreoffice_values(book)
    for sheet, ref, formula, kind, value, mode in cells:
        if mode == "skip":
            continue
        text = cell_text(values.get(sheet, []), ref)
        same = agrees(text, kind, value)
        failures.check(same == (mode == "same"),
                       "%s!%s =%s: LibreOffice %r, ours %s %r (%s)" % (sheet, ref, formula, text, kind, value, mode))


def main():
    if len(sys.argv) != 3:
        print("usage: check_formulas.py BOOK.xlsx EXPECTED.tsv")
        return 2
    cells, names = read_expected(sys.argv[2])
    failures = Failures()
    check_package(sys.argv[1], cells, failures)
    check_openpyxl(sys.argv[1], cells, names, failures)
    check_libreoffice(sys.argv[1], cells, failures)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
