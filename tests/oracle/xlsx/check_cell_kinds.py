#!/usr/bin/python3
"""Checks the cell kinds of a book written by the cell-kinds oracle test.

    check_cell_kinds.py BOOK.xlsx EXPECTED.tsv

EXPECTED holds one line per row of the first sheet's column A: the data type openpyxl should
report ("n", "b", "d" or "s"), the value (a date in ISO form), the number format and the text
the writer shows for the cell.
LibreOffice's "as shown" CSV must give that text (runs of blanks as one, trimmed; Booleans in
any case).
Exit status 0 when every check holds, 1 otherwise (each failure on its own line).
"""

import csv
import math
import os
import sys
import tempfile

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402

import libreoffice_csv  # noqa: E402


def read_expected(path):
    with open(path, encoding="utf-8") as handle:
        return [line.rstrip("\n").split("\t") for line in handle if line.strip()]


def check_openpyxl(book, expected, failures):
    sheet = openpyxl.load_workbook(book).worksheets[0]
    for r, (kind, value, number_format, _) in enumerate(expected, start=1):
        cell = sheet.cell(row=r, column=1)
        failures.check(cell.data_type == kind, "row %d type %r" % (r, cell.data_type))
        failures.check(kind == "s" or cell.number_format == (number_format or "General"),
                       "row %d format %r" % (r, cell.number_format))
        if kind == "b":
            failures.check(cell.value == (value == "1"), "row %d value %r" % (r, cell.value))
        elif kind == "d":
            got = cell.value.isoformat() if hasattr(cell.value, "isoformat") else repr(cell.value)
            failures.check(got == value, "row %d date %s, written %s" % (r, got, value))
        elif kind == "s":
            failures.check(cell.value == value, "row %d text %r" % (r, cell.value))
        elif value == "":
            failures.check(cell.value is None, "row %d value %r" % (r, cell.value))
        else:
            failures.check(cell.value is not None and math.isclose(float(cell.value), float(value)),
                           "row %d value %r" % (r, cell.value))


def shown_texts(book):
    with tempfile.TemporaryDirectory() as folder:
        libreoffice_csv.convert(book, folder, all_sheets=False).check_returncode()
        with open(os.path.join(folder, "book.csv"), newline="", encoding="utf-8") as handle:
            return [row[0] if row else "" for row in csv.reader(handle)]


def check_libreoffice(book, expected, failures):
    shown = shown_texts(book)
    for r, (kind, _, _, text) in enumerate(expected, start=1):
        # Trailing empty rows are not exported; "?" pads with blanks.
        got = " ".join(shown[r - 1].split()) if r <= len(shown) else ""
        if kind == "b":
            got, text = got.lower(), text.lower()
        failures.check(got == text, "row %d shown %r, written %r" % (r, got, text))


def main():
    if len(sys.argv) != 3:
        print("usage: check_cell_kinds.py BOOK.xlsx EXPECTED.tsv")
        return 2
    expected = read_expected(sys.argv[2])
    failures = Failures()
    check_openpyxl(sys.argv[1], expected, failures)
    check_libreoffice(sys.argv[1], expected, failures)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
