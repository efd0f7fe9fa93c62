#!/usr/bin/python3
"""Checks the conditional formats and data validations of a package with other readers.

    check_sheet_ranges.py BOOK.xlsx

The expected content mirrors the workbook of SheetRangeListsOracleTest.cpp: sheet "Ranges"
with two rules on A1:A5, one on C1 and four validations, sheet "More" with one rule.
The archive must test whole, every part be well-formed, and the sheet and style parts keep
the element order of the ECMA-376 transitional schema; openpyxl must read the validations,
the priorities and the dxfs' backgrounds, and LibreOffice's .ods conversion must hold the
validations and a conditional style of each rule's background.
Exit status 0 when every check holds, 1 otherwise (each failure on its own line).
"""

import os
import subprocess
import sys
import tempfile
import warnings
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402
from package_lint import lint_archive  # noqa: E402

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"

# The sequences of the schema's complex types, as far as these parts use them.
WORKSHEET = ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
             "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
             "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations",
             "hyperlinks", "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks", "colBreaks",
             "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing", "legacyDrawing",
             "legacyDrawingHF", "picture", "oleObjects", "controls", "webPublishItems", "tableParts", "extLst"]
STYLESHEET = ["numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs", "cellStyles", "dxfs",
              "tableStyles", "colors", "extLst"]
DXF = ["font", "numFmt", "fill", "alignment", "border", "protection", "extLst"]
FONT_CHILDREN = {"b", "i", "strike", "condense", "extend", "outline", "shadow", "u", "vertAlign", "sz", "color",
                 "name", "family", "charset", "scheme"}
CF_OPERATORS = {"lessThan", "lessThanOrEqual", "equal", "notEqual", "greaterThanOrEqual", "greaterThan",
                "between", "notBetween", "containsText", "notContains", "beginsWith", "endsWith"}
DV_TYPES = {"none", "whole", "decimal", "list", "date", "time", "textLength", "custom"}
DV_OPERATORS = CF_OPERATORS - {"containsText", "notContains", "beginsWith", "endsWith"}

VALIDATIONS = [
    # type, operator, sqref, formula1, formula2, promptTitle, prompt, errorStyle, errorTitle, error
    ("list", "equal", "B1:B5", "$D$1:$D$3", None, "Pick", "one of D1:D3", None, None, None),
    ("whole", "between", "C2:C3", "1", "10", None, None, "warning", "Range", "1 to 10"),
    (None, "equal", "D4", None, None, "1;2", None, None, None, None),
    (None, "equal", "D5", None, None, "1", "2;", None, None, None),
]
# sheet, sqref, then per rule in the written order: operator, priority, formulas, dxf background
RULES = [
    ("Ranges", "A1:A5", [("between", 1, ["1", "2"], "FFFFFF00"), ("greaterThan", 2, ["3"], "FFFF0000")]),
    ("Ranges", "C1", [("lessThan", 3, ["SUM(A1,A2)"], "FF00FF00")]),
    ("More", "A1", [("equal", 4, ["7"], "FFFF0000")]),
]
ODS_CONDITIONS = [
    "of:cell-content-is-in-list([.$D$1:.$D$3])",
    "of:cell-content-is-whole-number() and cell-content-is-between(1,10)",
    None,
    None,
]
# target range, then the background of each condition's style in order
ODS_FORMATS = [("Ranges.A1:Ranges.A5", ["#ffff00", "#ff0000"]), ("Ranges.C1:Ranges.C1", ["#00ff00"]),
               ("More.A1:More.A1", ["#ff0000"])]


def local(tag):
    return tag[len(MAIN):] if tag.startswith(MAIN) else tag


def check_sequence(parent, order, where, failures):
    """The children of PARENT are names of ORDER, in its order (repeats allowed)."""
    names = [local(child.tag) for child in parent]
    unknown = [name for name in names if name not in order]
    failures.check(not unknown, "%s: elements outside the schema %r" % (where, unknown))
    positions = [order.index(name) for name in names if name in order]
    failures.check(positions == sorted(positions), "%s: order %r" % (where, names))


def check_sheet_part(root, name, failures):
    check_sequence(root, WORKSHEET, name, failures)
    for cf in root.iter(MAIN + "conditionalFormatting"):
        failures.check(cf.get("sqref"), "%s: conditionalFormatting without sqref" % name)
        for rule in cf:
            failures.check(local(rule.tag) == "cfRule", "%s: %s in conditionalFormatting" % (name, rule.tag))
            failures.check(rule.get("operator") in CF_OPERATORS, "%s: cf operator %r" % (name, rule.get("operator")))
            formulas = [local(child.tag) for child in rule]
            failures.check(set(formulas) <= {"formula"} and len(formulas) <= 3, "%s: cfRule children %r" % (name, formulas))
    for dvs in root.iter(MAIN + "dataValidations"):
        for dv in dvs:
            failures.check(local(dv.tag) == "dataValidation", "%s: %s in dataValidations" % (name, dv.tag))
            check_sequence(dv, ["formula1", "formula2"], name + " dataValidation", failures)
            failures.check(dv.get("type", "none") in DV_TYPES, "%s: dv type %r" % (name, dv.get("type")))
            failures.check(dv.get("operator", "between") in DV_OPERATORS, "%s: dv operator %r" % (name, dv.get("operator")))
            failures.check(dv.get("errorStyle", "stop") in {"stop", "warning", "information"}, "%s: errorStyle" % name)


def check_styles_part(root, failures):
    check_sequence(root, STYLESHEET, "styles", failures)
    dxfs = root.find(MAIN + "dxfs")
    if not failures.check(dxfs is not None, "styles: no dxfs"):
        return
    failures.check(dxfs.get("count") == str(len(dxfs)), "dxfs count %r of %d" % (dxfs.get("count"), len(dxfs)))
    for dxf in dxfs:
        check_sequence(dxf, DXF, "dxf", failures)
        for font in dxf.iter(MAIN + "font"):
            names = {local(child.tag) for child in font}
            failures.check(names <= FONT_CHILDREN, "dxf font children %r" % names)
        for fill in dxf.iter(MAIN + "patternFill"):
            check_sequence(fill, ["fgColor", "bgColor"], "dxf patternFill", failures)


def check_archive(book, failures):
    def check_part(archive, name):
        if name.startswith("xl/worksheets/sheet"):
            check_sheet_part(ET.fromstring(archive.read(name)), name, failures)
        if name == "xl/styles.xml":
            check_styles_part(ET.fromstring(archive.read(name)), failures)

    lint_archive(book, failures, visit=check_part)


def check_openpyxl(book, failures):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        workbook = openpyxl.load_workbook(book)
    found = [(dv.type, dv.operator, str(dv.sqref), dv.formula1, dv.formula2, dv.promptTitle, dv.prompt,
              dv.errorStyle, dv.errorTitle, dv.error) for dv in workbook["Ranges"].data_validations.dataValidation]
    failures.check(found == VALIDATIONS, "validations %r" % found)
    rules = []
    for title in workbook.sheetnames:
        for formats in workbook[title].conditional_formatting:
            rules.append((title, str(formats.sqref),
                          [(rule.operator, rule.priority, rule.formula, rule.dxf.fill.bgColor.rgb)
                           for rule in formats.rules]))
    failures.check(rules == RULES, "conditional formats %r" % rules)


def check_libreoffice(book, failures):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "book.xlsx")
        with open(book, "rb") as source, open(copy, "wb") as target:
            target.write(source.read())
        result = subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(folder, "profile"),
                                 "--headless", "--convert-to", "ods", "--outdir", folder, copy],
                                capture_output=True, text=True, timeout=240)
        ods = os.path.join(folder, "book.ods")
        if not failures.check(result.returncode == 0 and os.path.exists(ods), "soffice: " + result.stderr[-500:]):
            return
        with zipfile.ZipFile(ods) as archive:
            content = ET.fromstring(archive.read("content.xml"))
            styles = ET.fromstring(archive.read("styles.xml"))
    table = "{urn:oasis:names:tc:opendocument:xmlns:table:1.0}"
    calcext = "{urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0}"
    style = "{urn:oasis:names:tc:opendocument:xmlns:style:1.0}"
    fo = "{urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0}"
    conditions = [v.get(table + "condition") for v in content.iter(table + "content-validation")]
    failures.check(conditions == ODS_CONDITIONS, "ods validations %r" % conditions)
    backgrounds = {}
    for node in list(styles.iter(style + "style")) + list(content.iter(style + "style")):
        name = node.get(style + "display-name") or node.get(style + "name")
        cell = node.find(style + "table-cell-properties")
        if name.startswith("ConditionalStyle") and cell is not None:
            backgrounds[name] = cell.get(fo + "background-color")
    formats = [(f.get(calcext + "target-range-address"),
                [backgrounds.get(c.get(calcext + "apply-style-name")) for c in f.iter(calcext + "condition")])
               for f in content.iter(calcext + "conditional-format")]
    failures.check(formats == ODS_FORMATS, "ods conditional formats %r" % formats)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    book = sys.argv[1]
    failures = Failures()
    check_archive(book, failures)
    check_openpyxl(book, failures)
    check_libreoffice(book, failures)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
