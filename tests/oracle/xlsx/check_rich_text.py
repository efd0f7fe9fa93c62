#!/usr/bin/python3
"""Checks the rich-text cells of a book written by the rich-text oracle test.

    check_rich_text.py BOOK.xlsx EXPECTED.tsv

EXPECTED holds one line per run of the cells in column A of the first sheet: the row, the
run's text, 1 when the run has a font of its own, 1 when the font it is shown in is bold,
and that font's size.
The package must pass unzip -t and xmllint; each cell's si holds only r elements when a run
has a font (rPr exactly in the runs with one), else one t; openpyxl and LibreOffice's CSV
give the whole text; LibreOffice, saving the book again, keeps each run's boldness and size.
Exit status 0 when every check holds, 1 otherwise (each failure on its own line).
"""

import collections
import csv
import os
import subprocess
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402

import libreoffice_csv  # noqa: E402
from package_lint import lint_archive  # noqa: E402

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
Run = collections.namedtuple("Run", "text own bold size")


def read_expected(path):
    cells = collections.OrderedDict()
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            row, text, own, bold, size = line.rstrip("\n").split("\t")
            cells.setdefault(int(row), []).append(Run(text, own == "1", bold == "1", int(size)))
    return cells


def whole(runs):
    return "".join(run.text for run in runs)


def check_archive(book, failures):
    lint_archive(book, failures, (".xml", ".rels"))


def shared_items(book):
    """The si element of each row's cell A, by row."""
    with zipfile.ZipFile(book) as archive:
        items = ET.fromstring(archive.read("xl/sharedStrings.xml")).findall(MAIN + "si")
        sheet = ET.fromstring(archive.read("xl/worksheets/sheet1.xml"))
    found = {}
    for cell in sheet.iter(MAIN + "c"):
        if cell.get("t") == "s" and cell.get("r").startswith("A"):
            found[int(cell.get("r")[1:])] = items[int(cell.find(MAIN + "v").text)]
    return found


def check_items(book, expected, failures):
    items = shared_items(book)
    for row, runs in expected.items():
        item = items.get(row)
        if not failures.check(item is not None, "row %d is no shared string" % row):
            continue
        children = list(item)
        if not any(run.own for run in runs):
            failures.check([child.tag for child in children] == [MAIN + "t"] and children[0].text == whole(runs),
                           "row %d: a text without fonts is not one t" % row)
            continue
        failures.check(all(child.tag == MAIN + "r" for child in children) and len(children) == len(runs),
                       "row %d: %d children, not %d r elements" % (row, len(children), len(runs)))
        for child, run in zip(children, runs):
            tags = [part.tag for part in child]
            wanted = ([MAIN + "rPr"] if run.own else []) + [MAIN + "t"]
            failures.check(tags == wanted, "row %d run %r: %r" % (row, run.text, tags))
            failures.check((child.findtext(MAIN + "t") or "") == run.text, "row %d run %r text" % (row, run.text))


def check_openpyxl(book, expected, failures):
    sheet = openpyxl.load_workbook(book).worksheets[0]
    for row, runs in expected.items():
        value = sheet.cell(row=row, column=1).value
        failures.check(value == whole(runs), "openpyxl row %d: %r" % (row, value))


def check_libreoffice_text(book, expected, failures):
    with tempfile.TemporaryDirectory() as folder:
        libreoffice_csv.convert(book, folder, all_sheets=False).check_returncode()
        with open(os.path.join(folder, "book.csv"), newline="", encoding="utf-8") as handle:
            shown = [row[0] if row else "" for row in csv.reader(handle)]
    for row, runs in expected.items():
        got = shown[row - 1] if row <= len(shown) else None
        failures.check(got == whole(runs), "LibreOffice row %d: %r" % (row, got))


def resaved_runs(book):
    """Each row's runs as (text, bold, size) after LibreOffice has saved the book again; the
    cell's own font, read from the styles, fills what a run leaves out."""
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "in", "book.xlsx")
        os.makedirs(os.path.dirname(source))
        with open(book, "rb") as data, open(source, "wb") as out:
            out.write(data.read())
        command = ["soffice", "-env:UserInstallation=file://" + os.path.join(folder, "profile"), "--headless",
                   "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", folder, source]
        subprocess.run(command, capture_output=True, text=True, timeout=240).check_returncode()
        resaved = os.path.join(folder, "book.xlsx")
        cell_fonts = {}
        workbook = openpyxl.load_workbook(resaved)
        for row in workbook.worksheets[0].iter_rows(min_col=1, max_col=1):
            cell_fonts[row[0].row] = (bool(row[0].font.b), row[0].font.sz)
        items = shared_items(resaved)
    result = {}
    for row, item in items.items():
        runs = []
        if item.find(MAIN + "t") is not None:
            bold, size = cell_fonts[row]
            runs.append((item.findtext(MAIN + "t"), bold, float(size)))
        for part in item.findall(MAIN + "r"):
            bold, size = cell_fonts[row]
            properties = part.find(MAIN + "rPr")
            if properties is not None:
                b = properties.find(MAIN + "b")
                if b is not None:
                    bold = b.get("val", "true") not in ("0", "false")
                sz = properties.find(MAIN + "sz")
                if sz is not None:
                    size = sz.get("val")
            runs.append((part.findtext(MAIN + "t") or "", bold, float(size)))
        result[row] = runs
    return result


def check_libreoffice_fonts(book, expected, failures):
    resaved = resaved_runs(book)
    for row, runs in expected.items():
        got = resaved.get(row, [])
        failures.check("".join(text for text, _, _ in got) == whole(runs), "resaved row %d: %r" % (row, got))
        # LibreOffice may join or split runs: compare character by character.
        shown = [(bold, size) for text, bold, size in got for _ in text]
        wanted = [(run.bold, float(run.size)) for run in runs for _ in run.text]
        failures.check(shown == wanted, "resaved row %d fonts %r, written %r" % (row, got, runs))


def main():
    if len(sys.argv) != 3:
        print("usage: check_rich_text.py BOOK.xlsx EXPECTED.tsv")
        return 2
    book = sys.argv[1]
    expected = read_expected(sys.argv[2])
    failures = Failures()
    check_archive(book, failures)
    check_items(book, expected, failures)
    check_openpyxl(book, expected, failures)
    check_libreoffice_text(book, expected, failures)
    check_libreoffice_fonts(book, expected, failures)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
