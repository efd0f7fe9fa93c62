#!/usr/bin/python3
"""Checks the sheet settings of the workbook that SheetSettingsOracleTest writes.

    check_sheet_settings.py BOOK.xlsx

Three sheets: "Data" with every setting away from its default, "It's" with a frozen pane, a
print scale, rows to repeat and a protection without password, and "Plain" with none. openpyxl
reads the settings back, xmllint --xpath reads the defined names, ElementTree the order of each
sheet's children. Exit status 0 when every check holds, 1 otherwise.
"""

import math
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile

import openpyxl
from openpyxl.utils.protection import hash_password

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402

from package_lint import lint_archive  # noqa: E402

PASSWORD = "Secret123456789"
CM = 1 / 2.54
CHILDREN = [
    ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetProtection", "autoFilter",
     "mergeCells", "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks"],
    ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "sheetData", "sheetProtection", "pageMargins",
     "pageSetup", "headerFooter"],
    ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "sheetData", "pageMargins", "pageSetup"],
]
# name, localSheetId, the text, and whether hidden.
DEFINED_NAMES = [
    ("_xlnm.Print_Area", 0, "'Data'!$A$1:$D$10", False),
    ("_xlnm.Print_Titles", 0, "'Data'!$A:$B,'Data'!$1:$3", False),
    ("_xlnm._FilterDatabase", 0, "'Data'!$A$1:$D$10", True),
    ("_xlnm.Print_Titles", 1, "'It''s'!$2:$3", False),
]


def expect(failures, where, actual, wanted):
    failures.check(actual == wanted, "%s: %r, wanted %r" % (where, actual, wanted))


def close(failures, where, actual, wanted):
    failures.check(actual is not None and math.isclose(actual, wanted, rel_tol=1e-9),
                   "%s: %r, wanted %r" % (where, actual, wanted))


def check_part(failures, where, part, font, size, color, text):
    expect(failures, where + " font", part.font, font)
    expect(failures, where + " size", part.size, size)
    expect(failures, where + " colour", part.color, color)
    expect(failures, where + " text", part.text, text)


def check_data(sheet, failures):
    expect(failures, "print area", sheet.print_area, ["$A$1:$D$10"])
    expect(failures, "print title columns", sheet.print_title_cols, "$A:$B")
    expect(failures, "print title rows", sheet.print_title_rows, "$1:$3")
    expect(failures, "auto filter", sheet.auto_filter.ref, "A1:D10")

    view = sheet.sheet_view
    for name, wanted in [("view", "pageBreakPreview"), ("zoomScale", 150), ("showFormulas", True),
                         ("showZeros", False), ("showGridLines", False), ("showRowColHeaders", False),
                         ("topLeftCell", "B3")]:
        expect(failures, "view " + name, getattr(view, name), wanted)
    expect(failures, "active cell", view.selection[0].activeCell, "B2")
    expect(failures, "selection", view.selection[0].sqref, "B2:C3")
    expect(failures, "pane", view.pane, None)

    properties = sheet.sheet_properties
    expect(failures, "tab colour", properties.tabColor.rgb if properties.tabColor else None, "FFFF0000")
    expect(failures, "summary below", properties.outlinePr.summaryBelow, False)
    expect(failures, "summary right", properties.outlinePr.summaryRight, True)
    expect(failures, "fit to page", properties.pageSetUpPr.fitToPage if properties.pageSetUpPr else None, True)

    setup = sheet.page_setup
    for name, wanted in [("orientation", "landscape"), ("pageOrder", "overThenDown"), ("fitToWidth", 2),
                         ("fitToHeight", 3), ("firstPageNumber", -3), ("useFirstPageNumber", True),
                         ("scale", None), ("paperSize", 9)]:
        expect(failures, "page setup " + name, getattr(setup, name), wanted)
    options = sheet.print_options
    for name, wanted in [("horizontalCentered", True), ("verticalCentered", None), ("gridLines", True),
                         ("headings", True)]:
        expect(failures, "print option " + name, getattr(options, name), wanted)
    margins = sheet.page_margins
    for name, wanted in [("left", 1.0), ("right", 0.5), ("top", 3 * CM), ("bottom", 2.5 * CM),
                         ("header", 2 * CM), ("footer", 0.5 * CM)]:
        close(failures, "margin " + name, getattr(margins, name), wanted)

    protection = sheet.protection
    expect(failures, "protected", protection.sheet, True)
    stored = protection.password
    failures.check(stored is not None and int(stored, 16) == int(hash_password(PASSWORD), 16),
                   "password hash %r, wanted %r" % (stored, hash_password(PASSWORD)))
    # openpyxl's flags say "protected": True where the sheet forbids the action.
    for name, wanted in [("selectLockedCells", True), ("selectUnlockedCells", False), ("formatCells", False),
                         ("sort", False), ("formatColumns", True), ("pivotTables", True)]:
        expect(failures, "protection " + name, getattr(protection, name), wanted)

    header, footer = sheet.oddHeader, sheet.oddFooter
    check_part(failures, "header left", header.left, "Arial", 10, "000000", "Page &P of &N")
    check_part(failures, "header centre", header.center, "Times New Roman,Bold", 14, "0000FF", "Total && more")
    check_part(failures, "header right", header.right, "Arial", 10, "0A246A", "&A")
    check_part(failures, "footer centre", footer.center, "Arial", 10, "000000", "&D &T")
    expect(failures, "footer left", footer.left.text, None)


def check_quoted(sheet, failures):
    pane = sheet.sheet_view.pane
    failures.check(pane is not None, "no pane")
    if pane is not None:
        for name, wanted in [("xSplit", 2), ("ySplit", 1), ("topLeftCell", "C2"), ("state", "frozen")]:
            expect(failures, "pane " + name, getattr(pane, name), wanted)
    expect(failures, "print title rows", sheet.print_title_rows, "$2:$3")
    expect(failures, "print title columns", sheet.print_title_cols, None)
    expect(failures, "print area", sheet.print_area, None)
    expect(failures, "scale", sheet.page_setup.scale, 80)
    fit = sheet.sheet_properties.pageSetUpPr
    expect(failures, "fit to page", fit.fitToPage if fit else None, None)
    expect(failures, "protected", sheet.protection.sheet, True)
    expect(failures, "password", sheet.protection.password, None)
    expect(failures, "auto filter", sheet.auto_filter.ref, None)
    check_part(failures, "footer right", sheet.oddFooter.right, "Courier New,Italic", 9, "00FF00", "Confidential &F")
    expect(failures, "header", sheet.oddHeader.center.text, None)


def xpath(path, expression):
    result = subprocess.run(["xmllint", "--xpath", expression, path], capture_output=True, text=True)
    return result.stdout.strip()


def check_defined_names(folder, failures):
    path = os.path.join(folder, "workbook.xml")
    count = xpath(path, "count(//*[local-name()='definedName'])")
    expect(failures, "defined names", count, str(len(DEFINED_NAMES)))
    for name, sheet, text, hidden in DEFINED_NAMES:
        where = "[@name='%s'][@localSheetId='%d']" % (name, sheet)
        if hidden:
            where += "[@hidden='1']"
        expect(failures, "%s of sheet %d" % (name, sheet),
               xpath(path, "string(//*[local-name()='definedName']%s)" % where), text)


def check_children(folder, failures):
    for i, wanted in enumerate(CHILDREN):
        root = ElementTree.parse(os.path.join(folder, "sheet%d.xml" % (i + 1))).getroot()
        names = [child.tag.rpartition("}")[2] for child in root]
        expect(failures, "children of sheet %d" % (i + 1), names, wanted)


def main():
    book = sys.argv[1]
    failures = Failures()
    lint_archive(book, failures)
    with tempfile.TemporaryDirectory() as folder:
        with zipfile.ZipFile(book) as archive:
            with open(os.path.join(folder, "workbook.xml"), "wb") as out:
                out.write(archive.read("xl/workbook.xml"))
            for i in range(len(CHILDREN)):
                with open(os.path.join(folder, "sheet%d.xml" % (i + 1)), "wb") as out:
                    out.write(archive.read("xl/worksheets/sheet%d.xml" % (i + 1)))
        check_defined_names(folder, failures)
        check_children(folder, failures)
    workbook = openpyxl.load_workbook(book)
    expect(failures, "sheets", workbook.sheetnames, ["Data", "It's", "Plain"])
    check_data(workbook["Data"], failures)
    check_quoted(workbook["It's"], failures)
    plain = workbook["Plain"]
    expect(failures, "plain print titles", plain.print_titles, None)
    expect(failures, "plain protection", plain.protection.sheet, False)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
