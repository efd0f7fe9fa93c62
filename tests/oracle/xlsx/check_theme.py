#!/usr/bin/python3
"""Compares a workbook's theme, element by element, with the fixed theme every workbook holds.

    check_theme.py BOOK.xlsx | THEME.xml

The part is read with Python's own XML parser; every element must have the expected name,
attributes, children (in order) and no text. Exit status 0 when it matches, 1 otherwise (each
difference on its own line, with the path of the element).
"""

import os
import sys
import xml.etree.ElementTree as ET
import zipfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from failures import Failures  # noqa: E402

DRAWING_ML = "http://schemas.openxmlformats.org/drawingml/2006/main"
DECLARATION = b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
NAME = "Cadmera"


def e(tag, attributes=None, *children):
    """An expected element: a:tag with its attributes and children."""
    return ("{%s}%s" % (DRAWING_ML, tag), attributes or {}, list(children))


def colour_scheme():
    srgb = [("dk2", "1F497D"), ("lt2", "EEECE1"), ("accent1", "4F81BD"), ("accent2", "C0504D"),
            ("accent3", "9BBB59"), ("accent4", "8064A2"), ("accent5", "4BACC6"), ("accent6", "F79646"),
            ("hlink", "0000FF"), ("folHlink", "800080")]
    return e("clrScheme", {"name": NAME},
             e("dk1", None, e("sysClr", {"val": "windowText", "lastClr": "000000"})),
             e("lt1", None, e("sysClr", {"val": "window", "lastClr": "FFFFFF"})),
             *[e(name, None, e("srgbClr", {"val": value})) for name, value in srgb])


def font_scheme():
    def font(tag, latin):
        return e(tag, None, e("latin", {"typeface": latin}), e("ea", {"typeface": ""}), e("cs", {"typeface": ""}))
    return e("fontScheme", {"name": NAME}, font("majorFont", "Cambria"), font("minorFont", "Calibri"))


def placeholder(*changes):
    """The placeholder colour with (kind, value) changes such as ("tint", 50000)."""
    return e("schemeClr", {"val": "phClr"}, *[e(kind, {"val": str(value)}) for kind, value in changes])


def gradient(stops, shape):
    """A gradient fill of (position, changes) stops, then its linear or path shape."""
    return e("gradFill", {"rotWithShape": "1"},
             e("gsLst", None, *[e("gs", {"pos": str(pos)}, placeholder(*changes)) for pos, changes in stops]),
             shape)


def solid_placeholder(*changes):
    return e("solidFill", None, placeholder(*changes))


def fill_styles():
    return e("fillStyleLst", None,
             solid_placeholder(),
             gradient([(0, [("tint", 50000), ("satMod", 300000)]),
                       (35000, [("tint", 37000), ("satMod", 300000)]),
                       (100000, [("tint", 15000), ("satMod", 350000)])],
                      e("lin", {"ang": "16200000", "scaled": "1"})),
             gradient([(0, [("shade", 51000), ("satMod", 130000)]),
                       (80000, [("shade", 93000), ("satMod", 130000)]),
                       (100000, [("shade", 94000), ("satMod", 135000)])],
                      e("lin", {"ang": "16200000", "scaled": "0"})))


def line_styles():
    def line(width, *changes):
        return e("ln", {"w": str(width), "cap": "flat", "cmpd": "sng", "algn": "ctr"},
                 solid_placeholder(*changes), e("prstDash", {"val": "solid"}))
    return e("lnStyleLst", None,
             line(9525, ("shade", 95000), ("satMod", 105000)), line(25400), line(38100))


def effect_styles():
    def shadow(alpha, dist):
        return e("effectLst", None,
                 e("outerShdw", {"blurRad": "40000", "dist": str(dist), "dir": "5400000", "rotWithShape": "0"},
                   e("srgbClr", {"val": "000000"}, e("alpha", {"val": str(alpha)}))))
    no_rotation = {"lat": "0", "lon": "0", "rev": "0"}
    scene = e("scene3d", None,
              e("camera", {"prst": "orthographicFront"}, e("rot", no_rotation)),
              e("lightRig", {"rig": "threePt", "dir": "t"}, e("rot", dict(no_rotation, rev="1200000"))))
    bevel = e("sp3d", None, e("bevelT", {"w": "63500", "h": "25400"}))
    return e("effectStyleLst", None,
             e("effectStyle", None, shadow(38000, 20000)),
             e("effectStyle", None, shadow(35000, 23000)),
             e("effectStyle", None, shadow(35000, 23000), scene, bevel))


def background_fill_styles():
    def path(l, t, r, b):
        return e("path", {"path": "circle"}, e("fillToRect", {"l": str(l), "t": str(t), "r": str(r), "b": str(b)}))
    return e("bgFillStyleLst", None,
             solid_placeholder(),
             gradient([(0, [("tint", 40000), ("satMod", 350000)]),
                       (40000, [("tint", 45000), ("shade", 99000), ("satMod", 350000)]),
                       (100000, [("shade", 20000), ("satMod", 255000)])],
                      path(50000, -80000, 50000, 180000)),
             gradient([(0, [("tint", 80000), ("satMod", 300000)]),
                       (100000, [("shade", 30000), ("satMod", 200000)])],
                      path(50000, 50000, 50000, 50000)))


def expected_theme():
    return e("theme", {"name": NAME},
             e("themeElements", None,
               colour_scheme(), font_scheme(),
               e("fmtScheme", {"name": NAME}, fill_styles(), line_styles(), effect_styles(),
                 background_fill_styles())),
             e("objectDefaults"), e("extraClrSchemeLst"))


def short(tag):
    return tag.replace("{%s}" % DRAWING_ML, "a:")


def compare(element, expected, here, failures):
    """Compares element with expected; here is the element's path, such as /a:theme/a:x[2]."""
    tag, attributes, children = expected
    if not failures.check(element.tag == tag, "%s: found %s" % (here, short(element.tag))):
        return
    failures.check(element.attrib == attributes,
                   "%s: attributes %s, expected %s" % (here, element.attrib, attributes))
    failures.check(not (element.text or "").strip() and not (element.tail or "").strip(),
                   "%s: holds text %r" % (here, (element.text or "") + (element.tail or "")))
    found = list(element)
    failures.check(len(found) == len(children),
                   "%s: %d children %s, expected %d %s" % (here, len(found), [short(c.tag) for c in found],
                                                           len(children), [short(c[0]) for c in children]))
    for index, (child, expected_child) in enumerate(zip(found, children)):
        compare(child, expected_child, "%s/%s[%d]" % (here, short(expected_child[0]), index), failures)


def theme_bytes(name):
    if zipfile.is_zipfile(name):
        with zipfile.ZipFile(name) as book:
            return book.read("xl/theme/theme1.xml")
    with open(name, "rb") as part:
        return part.read()


def main():
    failures = Failures()
    data = theme_bytes(sys.argv[1])
    failures.check(data.startswith(DECLARATION), "the part does not begin with the declaration and CR LF")
    try:
        root = ET.fromstring(data)
    except ET.ParseError as error:
        print("not XML: %s" % error)
        return 1
    compare(root, expected_theme(), "/a:theme", failures)
    return failures.report()


if __name__ == "__main__":
    sys.exit(main())
