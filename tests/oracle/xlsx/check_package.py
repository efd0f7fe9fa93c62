#!/usr/bin/python3
"""Checks a package written by the oracle test with readers that no one here wrote.

    check_package.py BOOK.xlsx [--libreoffice]

The expected content mirrors the workbook that tests/oracle/xlsx builds (see the C++ test):
three sheets with navy header rows of white, wrapped, centred text, a large first sheet, a
second sheet of awkward texts with a merged block and a link, and a small third sheet.
Exit status 0 when every check holds, 1 otherwise (each failure on its own line).
"""

import csv
import glob
import math
import os
import sys
import tempfile

import openpyxl
from openpyxl.utils.escape import unescape

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402

import libreoffice_csv  # noqa: E402
from package_lint import lint_archive  # noqa: E402

BIG_ROWS = 25000
SHEETS = ["Stock sheets", "Parts -mm-", "Waste"]
HEADERS = [["Material group name", "Length [mm]", "Quantity"],
           ["Material", "Length [mm]", "Description", "Note", "Quantity"],
           ["Material", "Length [mm]", "Quantity"]]
WIDTHS_PX = [[100, 250, 400], [120, 100, 300, 200, 100], [150, 150, 150]]
# The first sheet's header wraps to two lines of 17 px in its 100 px column.
HEADER_HEIGHTS = [25.5, 12.75, 12.75]
SPECIAL_TEXTS = ["A & B", "x < y", "a]]>b", "bell\x07here", "   leading blanks", "smile \U0001F600"]
LINK = "https://example.com/find?a=1&b=2"
DIGIT_WIDTH = 7
ENTRIES = [
    "xl/worksheets/sheet1.xml",
    "xl/worksheets/_rels/sheet2.xml.rels",
    "xl/worksheets/sheet2.xml",
    "xl/worksheets/sheet3.xml",
    "xl/styles.xml",
    "xl/sharedStrings.xml",
    "[Content_Types].xml",
    "_rels/.rels",
    "xl/_rels/workbook.xml.rels",
    "xl/workbook.xml",
    "docProps/core.xml",
    "docProps/app.xml",
    "xl/theme/theme1.xml",
]


def big_row(i):
    return ["M%d" % (i % 7), i * 0.25, i]


def check_archive(book, failures):
    names = lint_archive(book, failures)
    failures.check(names == ENTRIES, "entries %r" % names)
    failures.check(not any("\\" in name for name in names), "a backslash in an entry name")


def check_header(sheet, s, failures):
    for c, text in enumerate(HEADERS[s]):
        cell = sheet.cell(row=1, column=c + 1)
        where = "%s!%s" % (sheet.title, cell.coordinate)
        failures.check(cell.value == text, "%s value %r" % (where, cell.value))
        failures.check(cell.fill.fgColor.rgb == "FF000080", "%s fill %r" % (where, cell.fill.fgColor.rgb))
        failures.check(cell.font.color is not None and cell.font.color.rgb == "FFFFFFFF", "%s font colour" % where)
        failures.check(cell.alignment.wrap_text, "%s not wrapped" % where)
        failures.check(cell.alignment.horizontal == "center", "%s horizontal %r" % (where, cell.alignment.horizontal))
        failures.check(cell.alignment.vertical == "center", "%s vertical %r" % (where, cell.alignment.vertical))
    for c, px in enumerate(WIDTHS_PX[s]):
        # Equal neighbours share one col element, which openpyxl keeps under its first letter.
        covering = [d for d in sheet.column_dimensions.values() if d.min <= c + 1 <= d.max]
        width = covering[0].width if covering else None
        failures.check(width is not None and math.isclose(width, px / DIGIT_WIDTH, rel_tol=1e-12),
                       "%s column %d width %r" % (sheet.title, c + 1, width))
    # Wrapped headers take the lines their text needs; the body rows the font's 17 px.
    failures.check(sheet.row_dimensions[1].height == HEADER_HEIGHTS[s],
                   "%s header height %r" % (sheet.title, sheet.row_dimensions[1].height))
    failures.check(sheet.row_dimensions[2].height == 12.75, "%s row 2 height %r" % (sheet.title, sheet.row_dimensions[2].height))


def check_openpyxl(book, failures):
    workbook = openpyxl.load_workbook(book)
    failures.check(workbook.sheetnames == SHEETS, "sheet names %r" % workbook.sheetnames)
    if workbook.sheetnames != SHEETS:
        return
    for s, name in enumerate(SHEETS):
        check_header(workbook[name], s, failures)

    big = workbook[SHEETS[0]]
    failures.check(big.max_row == BIG_ROWS + 1, "big sheet rows %d" % big.max_row)
    for i in (0, 1, 9999, 10000, 12345, BIG_ROWS - 1):
        values = [big.cell(row=i + 2, column=c + 1).value for c in range(3)]
        failures.check(values == big_row(i), "big row %d: %r" % (i, values))
    failures.check(big["B3"].number_format == "0.00;\\-0.00", "length format %r" % big["B3"].number_format)
    failures.check(big["C3"].number_format == "0;\\-0", "quantity format %r" % big["C3"].number_format)

    parts = workbook[SHEETS[1]]
    # openpyxl leaves the format's "_xHHHH_" escapes in shared strings; its own unescape reads them.
    texts = [unescape(parts.cell(row=r + 2, column=3).value) for r in range(len(SPECIAL_TEXTS))]
    failures.check(texts == SPECIAL_TEXTS, "special texts %r" % texts)
    failures.check(parts["B2"].value == 2.5 and parts["B2"].number_format == "0.00;\\-0.00", "2.5 cell")
    merges = sorted(str(r) for r in parts.merged_cells.ranges)
    failures.check(merges == ["B9:D10"], "merges %r" % merges)
    failures.check(parts["B9"].value == "merged block", "merged value %r" % parts["B9"].value)
    link = parts["A9"].hyperlink
    failures.check(link is not None and link.target == LINK, "link %r" % (link and link.target))
    failures.check(parts["A9"].value == "example", "link text %r" % parts["A9"].value)


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as handle:
        return list(csv.reader(handle))


def check_libreoffice(book, failures):
    with tempfile.TemporaryDirectory() as folder:
        result = libreoffice_csv.convert(book, folder, all_sheets=True)
        failures.check(result.returncode == 0, "soffice: " + result.stderr[-500:])
        outputs = {os.path.basename(p) for p in glob.glob(os.path.join(folder, "book-*.csv"))}
        expected = {"book-%s.csv" % name for name in SHEETS}
        if not failures.check(outputs == expected, "csv files %r" % sorted(outputs)):
            return
        big = read_csv(os.path.join(folder, "book-%s.csv" % SHEETS[0]))
        failures.check(len(big) == BIG_ROWS + 1, "csv big rows %d" % len(big))
        failures.check(big[2] == ["M1", "0.25", "1"], "csv big row %r" % big[2])
        parts = read_csv(os.path.join(folder, "book-%s.csv" % SHEETS[1]))
        failures.check(parts[0] == HEADERS[1], "csv header %r" % parts[0])
        failures.check(parts[1][1] == "2.50", "2.5 shows as %r" % parts[1][1])
        texts = [parts[r + 1][2] for r in range(len(SPECIAL_TEXTS))]
        failures.check(texts == SPECIAL_TEXTS, "csv special texts %r" % texts)


def main():
    if len(sys.argv) < 2:
        print("usage: check_package.py BOOK.xlsx [--libreoffice]")
        return 2
    book = sys.argv[1]
    failures = Failures()
    check_archive(book, failures)
    check_openpyxl(book, failures)
    if "--libreoffice" in sys.argv[2:]:
        check_libreoffice(book, failures)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
