#!/usr/bin/python3
"""Checks an exported result workbook against the cutting solution it was made from.

The expected three tables are computed here, straight from the solution's JSON form, without
any code of the plug-in: a solution sheet takes part when its material kind is at most 7 and
among the plotter's kinds; its stock sheet is counted by id, every cut part is counted by
(material group, length, description), every waste piece at least as long as its material's
minimum is counted by (material group, length). The workbook is read with openpyxl; rows are
compared as multisets, since their order is open.

    check_export.py SOLUTION.json BOOK.xlsx (--mld FILE.mld [--language ID] | --captions FILE)
        [--kinds 1] [--exported "0 1 2"] [--libreoffice]

The captions of the sheet titles and headers come from the language file (read by
read_mld.py, for the language of that id, else the file's default), or from a JSON file that
maps caption ids to their texts. --exported takes
the solution sheet indices the host was told were exported. --libreoffice also converts the
book with LibreOffice headless and compares the values of the copy. Exit status 0 when every
check holds, 1 otherwise (each failure on its own line), 2 on bad arguments.
"""

import argparse
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

import openpyxl

import read_mld
from failures import Failures

SHEET_CAPTIONS = [444, 435, 443]
HEADER_CAPTIONS = [[438, 439, 440], [438, 439, 440, 441, 442], [438, 439, 440]]
LENGTH_FORMAT = "0.00;\\-0.00"
QUANTITY_FORMAT = "0;\\-0"
NAVY = "FF000080"
WHITE = "FFFFFFFF"


def expected_tables(solution, kinds):
    """The rows of the three worksheets as multisets, and the exported sheet indices."""
    materials = {m["name"]: m for m in solution["materials"]}
    stock, counts = {}, collections.Counter()
    parts, wastes = collections.Counter(), collections.Counter()
    exported = []
    for index, sheet in enumerate(solution["sheets"]):
        material = materials[sheet["material"]]
        kind = material["kind"]
        if kind > 7 or kind not in kinds:
            continue
        exported.append(index)
        stock[sheet["id"]] = (material["group"], sheet["length"])
        counts[sheet["id"]] += 1
        for part in sheet["formats"]:
            group = materials[part["material"]]["group"]
            parts[(group, part["length"], part["description"])] += 1
        for waste in sheet["wastes"]:
            if waste["length"] >= material["minWasteLength"]:
                wastes[(material["group"], waste["length"])] += 1
    tables = [
        collections.Counter((g, l / 100.0, counts[i]) for i, (g, l) in stock.items()),
        collections.Counter((g, l / 100.0, q, d, None) for (g, l, d), q in parts.items()),
        collections.Counter((g, l / 100.0, q) for (g, l), q in wastes.items()),
    ]
    return tables, exported


def cell_value(cell):
    # An empty text cell may come back as "" or as nothing.
    return None if cell.value == "" else cell.value


def check_header(failures, sheet, captions, expected):
    row = next(sheet.iter_rows(min_row=1, max_row=1), ())
    failures.check([c.value for c in row] == expected,
                   "%s: header %r, expected %r" % (sheet.title, [c.value for c in row], expected))
    for cell in row:
        where = "%s!%s" % (sheet.title, cell.coordinate)
        failures.check(cell.fill.fill_type == "solid" and cell.fill.fgColor.rgb == NAVY,
                       "%s: header fill %s %r, expected solid %s"
                       % (where, cell.fill.fill_type, cell.fill.fgColor.rgb, NAVY))
        failures.check(cell.font.color is not None and cell.font.color.rgb == WHITE,
                       "%s: header font colour %r, expected %s"
                       % (where, cell.font.color and cell.font.color.rgb, WHITE))
        a = cell.alignment
        failures.check(a.horizontal == "center" and a.vertical == "center" and a.wrap_text,
                       "%s: header alignment %s/%s wrap %s, expected centred and wrapped"
                       % (where, a.horizontal, a.vertical, a.wrap_text))


def check_body_cell(failures, sheet, cell, column):
    """Columns: 0 group, 1 length, 2 quantity, 3 description, 4 empty."""
    where = "%s!%s" % (sheet.title, cell.coordinate)
    if column in (1, 2):
        wanted = LENGTH_FORMAT if column == 1 else QUANTITY_FORMAT
        failures.check(cell.data_type == "n" and cell.number_format == wanted,
                       "%s: number format %r of a %s cell, expected a number with %r"
                       % (where, cell.number_format, cell.data_type, wanted))
    elif column in (0, 3):
        failures.check(cell.data_type == "s" and cell.alignment.wrap_text,
                       "%s: expected a wrapped text cell" % where)


def body_rows(failures, sheet, width, styled):
    rows = []
    for row in sheet.iter_rows(min_row=2):
        values = [cell_value(c) for c in row][:width]
        values += [None] * (width - len(values))
        failures.check(all(cell_value(c) is None for c in row[width:]),
                       "%s row %d: cells beyond column %d" % (sheet.title, row[0].row, width))
        if styled:
            for column, cell in enumerate(row[:width]):
                check_body_cell(failures, sheet, cell, column)
        rows.append(tuple(values))
    return collections.Counter(rows)


def compare_rows(failures, title, actual, expected):
    if actual == expected:
        return
    missing = list((expected - actual).elements())
    extra = list((actual - expected).elements())
    failures.check(False, "%s: %d rows missing, %d unexpected; missing %r; unexpected %r"
                   % (title, len(missing), len(extra), missing[:5], extra[:5]))


def check_book(failures, path, captions, tables, styled, label=""):
    book = openpyxl.load_workbook(path)
    names = [captions[c] for c in SHEET_CAPTIONS]
    if not failures.check(book.sheetnames == names,
                          "%ssheets %r, expected %r" % (label, book.sheetnames, names)):
        return
    for sheet, headers, table in zip(book.worksheets, HEADER_CAPTIONS, tables):
        expected_header = [captions[c] for c in headers]
        if styled:
            check_header(failures, sheet, captions, expected_header)
        else:
            row = next(sheet.iter_rows(min_row=1, max_row=1), ())
            values = [cell_value(c) for c in row]
            values = values[:len(expected_header)] + [None] * (len(expected_header) - len(values))
            failures.check(values == expected_header,
                           "%s%s: header %r, expected %r" % (label, sheet.title, values,
                                                              expected_header))
        actual = body_rows(failures, sheet, len(headers), styled)
        compare_rows(failures, label + sheet.title, actual, table)


def check_package(failures, path):
    result = subprocess.run(["unzip", "-t", path], capture_output=True, text=True)
    failures.check(result.returncode == 0, "unzip -t: %s" % result.stdout[-500:])
    with zipfile.ZipFile(path) as archive:
        for name in archive.namelist():
            if not (name.endswith(".xml") or name.endswith(".rels")):
                continue
            lint = subprocess.run(["xmllint", "--noout", "-"], input=archive.read(name),
                                  capture_output=True)
            failures.check(lint.returncode == 0,
                           "xmllint %s: %s" % (name, lint.stderr.decode(errors="replace")))


def check_libreoffice(failures, path, captions, tables):
    with tempfile.TemporaryDirectory(prefix="rk-lo-") as work:
        profile = "file://" + os.path.join(work, "profile")
        out = os.path.join(work, "out")
        source = os.path.join(work, "book.xlsx")
        shutil.copyfile(path, source)
        result = subprocess.run(
            ["soffice", "-env:UserInstallation=" + profile, "--headless", "--norestore",
             "--convert-to", "xlsx", "--outdir", out, source],
            capture_output=True, text=True, timeout=300)
        copy = os.path.join(out, "book.xlsx")
        if failures.check(result.returncode == 0 and os.path.exists(copy),
                          "LibreOffice conversion failed: %s %s" % (result.stdout,
                                                                    result.stderr)):
            check_book(failures, copy, captions, tables, styled=False, label="LibreOffice: ")


def mld_captions(path, language_id):
    _, languages, captions = read_mld.read(path)
    ids = [lang[3] for lang in languages]
    index = ids.index(language_id) if language_id in ids else [lang[4] for lang in languages].index(True)
    return {cap_id: words[index] for cap_id, (_, words) in captions.items()}


def parse_indices(text):
    if text.startswith("@"):
        with open(text[1:], encoding="utf-8") as f:
            text = f.read()
    return [int(t) for t in text.replace(",", " ").split()]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("solution")
    parser.add_argument("book")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--mld", help="the language file")
    source.add_argument("--captions", help="a JSON file of caption ids and texts")
    parser.add_argument("--language", type=int, default=1033, help="language id for --mld")
    parser.add_argument("--kinds", default="1", help="the plotter's material kinds")
    parser.add_argument("--exported", help="sheet indices flagged as exported (@FILE: read from FILE)")
    parser.add_argument("--libreoffice", action="store_true")
    args = parser.parse_args()

    with open(args.solution, encoding="utf-8") as f:
        solution = json.load(f)
    if args.mld:
        captions = mld_captions(args.mld, args.language)
    else:
        with open(args.captions, encoding="utf-8") as f:
            captions = {int(k): v for k, v in json.load(f).items()}
    tables, exported = expected_tables(solution, set(parse_indices(args.kinds)))

    failures = Failures()
    check_package(failures, args.book)
    check_book(failures, args.book, captions, tables, styled=True)
    if args.exported is not None:
        flagged = parse_indices(args.exported)
        failures.check(flagged == exported,
                       "exported sheets %r, expected %r" % (flagged, exported))
    if args.libreoffice:
        check_libreoffice(failures, args.book, captions, tables)

    for line in failures.lines:
        print(line)
    if not failures.lines:
        print("ok: %d stock sheet rows, %d cut part rows, %d waste rows"
              % tuple(len(t) for t in tables))
    return 1 if failures.lines else 0


if __name__ == "__main__":
    sys.exit(main())
