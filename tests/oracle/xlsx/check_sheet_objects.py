#!/usr/bin/python3
"""Checks the sheet objects of a package written by the oracle test with readers that no one here wrote.

    check_sheet_objects.py --pictures FOLDER   makes the pictures the test places
    check_sheet_objects.py BOOK.xlsx           checks the book

The expected content mirrors SheetObjectsOracleTest.cpp: on sheet "Data" a table (A1:C4), a
line chart of two series over it, a link in A6, a PNG at C5 (Left 10, Top 4), four pictures of
other formats in row 11 and comments on A1, B1 (with a bold run) and C3 (with U+0001).
Exit status 0 when every check holds, 1 otherwise (each failure on its own line).
"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

import openpyxl
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402
from package_lint import lint_archive  # noqa: E402

PICTURES = {"a.png": "PNG", "b.jpg": "JPEG", "c.gif": "GIF", "d.tif": "TIFF", "e.bmp": "BMP"}
STORED = (".png", ".jpg", ".gif", ".tif")
LINK = "https://example.com/?a=1&b=2"
NS = {
    "main": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
    "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
}

# The sequences of the transitional schema for the elements written here, as far as they
# are used: each element's children must follow this order.
ORDER = {
    "main:worksheet": ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
                       "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState",
                       "dataConsolidate", "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting",
                       "dataValidations", "hyperlinks", "printOptions", "pageMargins", "pageSetup", "headerFooter",
                       "rowBreaks", "colBreaks", "customProperties", "cellWatches", "ignoredErrors", "smartTags",
                       "drawing", "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls",
                       "webPublishItems", "tableParts", "extLst"],
    "main:comments": ["authors", "commentList", "extLst"],
    "main:comment": ["text", "commentPr"],
    "xdr:twoCellAnchor": ["from", "to", "sp", "grpSp", "graphicFrame", "cxnSp", "pic", "contentPart", "clientData"],
    "xdr:from": ["col", "colOff", "row", "rowOff"],
    "xdr:to": ["col", "colOff", "row", "rowOff"],
    "xdr:pic": ["nvPicPr", "blipFill", "spPr", "style"],
    "xdr:nvPicPr": ["cNvPr", "cNvPicPr"],
    "xdr:blipFill": ["blip", "srcRect", "tile", "stretch"],
    "xdr:spPr": ["xfrm", "custGeom", "prstGeom", "noFill", "solidFill", "gradFill", "blipFill", "pattFill",
                 "grpFill", "ln", "effectLst", "effectDag", "scene3d", "sp3d", "extLst"],
    "xdr:graphicFrame": ["nvGraphicFramePr", "xfrm", "graphic", "extLst"],
    "c:chartSpace": ["date1904", "lang", "roundedCorners", "style", "clrMapOvr", "pivotSource", "protection",
                     "chart", "spPr", "txPr", "externalData", "printSettings", "userShapes", "extLst"],
    "c:chart": ["title", "autoTitleDeleted", "pivotFmts", "view3D", "floor", "sideWall", "backWall", "plotArea",
                "legend", "plotVisOnly", "dispBlanksAs", "showDLblsOverMax", "extLst"],
    "c:plotArea": ["layout", "lineChart", "barChart", "catAx", "valAx", "dateAx", "serAx", "dTable", "spPr",
                   "extLst"],
    "c:lineChart": ["grouping", "varyColors", "ser", "dLbls", "dropLines", "hiLowLines", "upDownBars", "marker",
                    "smooth", "axId", "extLst"],
    "c:ser": ["idx", "order", "tx", "spPr", "marker", "dPt", "dLbls", "trendline", "errBars", "cat", "val",
              "smooth", "extLst"],
    "c:marker": ["symbol", "size", "spPr", "extLst"],
    "c:catAx": ["axId", "scaling", "delete", "axPos", "majorGridlines", "minorGridlines", "title", "numFmt",
                "majorTickMark", "minorTickMark", "tickLblPos", "spPr", "txPr", "crossAx", "crosses", "crossesAt",
                "auto", "lblAlgn", "lblOffset", "tickLblSkip", "tickMarkSkip", "noMultiLvlLbl", "extLst"],
    "c:valAx": ["axId", "scaling", "delete", "axPos", "majorGridlines", "minorGridlines", "title", "numFmt",
                "majorTickMark", "minorTickMark", "tickLblPos", "spPr", "txPr", "crossAx", "crosses", "crossesAt",
                "crossBetween", "majorUnit", "minorUnit", "dispUnits", "extLst"],
    "c:scaling": ["logBase", "orientation", "max", "min", "extLst"],
}
ORDER["c:spPr"] = ORDER["xdr:spPr"]
ORDER["a:ln"] = ["noFill", "solidFill", "gradFill", "pattFill", "prstDash", "custDash", "round", "bevel", "miter",
                 "headEnd", "tailEnd", "extLst"]


def make_pictures(folder):
    for name, kind in PICTURES.items():
        Image.new("RGB", (4, 3), (200, 30, 30)).save(os.path.join(folder, name), kind)
    return 0


def local(tag):
    return tag.split("}")[-1]


def check_order(name, root, failures):
    for element in root.iter():
        for prefix, uri in NS.items():
            if element.tag.startswith("{%s}" % uri):
                key = prefix + ":" + local(element.tag)
                break
        else:
            continue
        order = ORDER.get(key)
        if order is None:
            continue
        positions = [order.index(local(child.tag)) if local(child.tag) in order else -1 for child in element]
        failures.check(-1 not in positions and positions == sorted(positions),
                       "%s: children of %s out of schema order: %s" % (name, key, [local(c.tag) for c in element]))


def check_archive(book, failures):
    def check_entry(archive, name):
        info = archive.getinfo(name)
        stored = name.startswith("xl/media/") and name.endswith(STORED)
        method = zipfile.ZIP_STORED if stored else zipfile.ZIP_DEFLATED
        failures.check(info.compress_type == method, "%s stored with method %d" % (name, info.compress_type))
        if name.endswith(".xml") and not name.startswith("xl/theme"):
            check_order(name, ET.fromstring(archive.read(name)), failures)

    lint_archive(book, failures, (".xml", ".rels", ".vml"), check_entry)
    listing = subprocess.run(["zipinfo", book], capture_output=True, text=True).stdout
    with zipfile.ZipFile(book) as archive:
        types = archive.read("[Content_Types].xml").decode()
    for ext in ("png", "jpg", "gif", "tif", "bmp", "xml", "rels", "vml"):
        failures.check(types.count('Default Extension="%s"' % ext) == 1, "Default for %s not once" % ext)
    failures.check("stor" in listing and "defN" in listing, "zipinfo shows no stored and deflated entries")


def check_openpyxl(book, failures):
    workbook = openpyxl.load_workbook(book)
    sheet = workbook["Data"]
    failures.check(sheet["A6"].hyperlink is not None and sheet["A6"].hyperlink.target == LINK,
                   "openpyxl link %r" % (sheet["A6"].hyperlink,))
    # openpyxl leaves the escape of a control character as it is written.
    comments = {cell: sheet[cell].comment.text if sheet[cell].comment else None for cell in ("A1", "B1", "C3", "A2")}
    failures.check(comments == {"A1": "Months of the year", "B1": "North region", "C3": "bell_x0001_here", "A2": None},
                   "openpyxl comments %r" % comments)
    anchors = sorted((image.anchor._from.col, image.anchor._from.colOff, image.anchor._from.row,
                      image.anchor._from.rowOff) for image in sheet._images)
    failures.check(len(anchors) == 5 and anchors[0] == (2, 95350, 4, 38140), "openpyxl image anchors %r" % anchors)
    failures.check(len(sheet._charts) == 1, "openpyxl charts %d" % len(sheet._charts))
    if sheet._charts:
        chart = sheet._charts[0]
        refs = [(series.tx.strRef.f, series.cat.strRef.f, series.val.numRef.f) for series in chart.series]
        failures.check(refs == [("'Data'!B1", "'Data'!A2:A4", "'Data'!B2:B4"),
                                ("'Data'!C1", "'Data'!A2:A4", "'Data'!C2:C4")], "openpyxl series %r" % refs)
        failures.check(chart.anchor._from.col == 4 and chart.anchor._from.row == 1, "openpyxl chart anchor")
    failures.check(not workbook["Plain"]._images and not workbook["Plain"]._charts, "openpyxl objects on Plain")


def check_libreoffice(book, failures):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "book.xlsx")
        with open(book, "rb") as data, open(source, "wb") as out:
            out.write(data.read())
        command = ["soffice", "-env:UserInstallation=file://" + os.path.join(folder, "profile"), "--headless",
                   "--convert-to", "ods", "--outdir", folder, source]
        result = subprocess.run(command, capture_output=True, text=True, timeout=240)
        converted = os.path.join(folder, "book.ods")
        if not failures.check(os.path.exists(converted), "LibreOffice made no .ods: " + result.stderr[-300:]):
            return
        with zipfile.ZipFile(converted) as archive:
            content = archive.read("content.xml").decode()
            objects = [archive.read(name).decode() for name in archive.namelist()
                       if name.startswith("Object") and name.endswith("content.xml")]
    failures.check(content.count("<office:annotation") == 3, "ods annotations: %d" % content.count("<office:annotation"))
    failures.check("Months of the year" in content and "region" in content, "ods annotation texts missing")
    failures.check(content.count("<draw:image") >= 5, "ods images: %d" % content.count("<draw:image"))
    ranges = re.findall(r'draw:notify-on-update-of-ranges="([^"]*)"', content)
    wanted = "Data.A2:Data.A4 Data.B1:Data.B1 Data.B2:Data.B4 Data.C1:Data.C1 Data.C2:Data.C4"
    failures.check(ranges == [wanted], "ods chart ranges %r" % ranges)
    failures.check(len(objects) == 1 and "chart:line" in objects[0], "ods chart objects: %d" % len(objects))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--pictures":
        return make_pictures(sys.argv[2])
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    failures = Failures()
    check_archive(sys.argv[1], failures)
    check_openpyxl(sys.argv[1], failures)
    check_libreoffice(sys.argv[1], failures)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
