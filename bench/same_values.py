#!/usr/bin/python3
"""Checks that two workbooks hold the same content as openpyxl reads it: the same sheets in the
same order, the same cell values, the header fill and the column widths (within a character).
An empty text and an absent cell count as the same: one writer may store an empty text that
the other leaves out.

    same_values.py A.xlsx B.xlsx

Exit status 0 when they agree, 1 otherwise (the first differences on standard error).
"""

import sys

import openpyxl


def values(sheet):
    for row in sheet.iter_rows(values_only=True):
        cells = [None if v == "" else v for v in row]
        while cells and cells[-1] is None:
            cells.pop()
        yield tuple(cells)


def header_look(path):
    book = openpyxl.load_workbook(path)
    look = []
    for sheet in book.worksheets:
        fill = sheet.cell(1, 1).fill.fgColor.rgb
        # A col element may stand for a range of columns.
        widths = [None] * 5
        for dimension in sheet.column_dimensions.values():
            for index in range(dimension.min or 1, min(dimension.max or 0, 5) + 1):
                widths[index - 1] = dimension.width
        look.append((sheet.title, str(fill)[-6:], widths))
    return look


def main(a, b):
    problems = []
    book_a = openpyxl.load_workbook(a, read_only=True)
    book_b = openpyxl.load_workbook(b, read_only=True)
    if book_a.sheetnames != book_b.sheetnames:
        problems.append("sheets differ: %r vs %r" % (book_a.sheetnames, book_b.sheetnames))
    for name in book_a.sheetnames:
        if name not in book_b.sheetnames:
            continue
        rows_a, rows_b = list(values(book_a[name])), list(values(book_b[name]))
        if len(rows_a) != len(rows_b):
            problems.append("%s: %d rows vs %d" % (name, len(rows_a), len(rows_b)))
        for index, (row_a, row_b) in enumerate(zip(rows_a, rows_b)):
            if row_a != row_b:
                problems.append("%s row %d: %r vs %r" % (name, index + 1, row_a, row_b))
                break
    for (title, fill_a, widths_a), (_, fill_b, widths_b) in zip(header_look(a), header_look(b)):
        if fill_a != fill_b:
            problems.append("%s: header fill %s vs %s" % (title, fill_a, fill_b))
        if any(abs((wa or 0) - (wb or 0)) > 1.0 for wa, wb in zip(widths_a, widths_b)):
            problems.append("%s: column widths %r vs %r" % (title, widths_a, widths_b))
    for line in problems[:10]:
        print(line, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
