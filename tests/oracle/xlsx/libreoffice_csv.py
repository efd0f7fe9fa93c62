"""LibreOffice's CSV export of a workbook, the texts as shown, for the oracle checks."""

import os
import shutil
import subprocess


RECALC_SETTING = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse">
<value>%d</value></prop></item>
</oor:items>
"""


def convert(book, folder, all_sheets, as_shown=True, ooxml_recalc_mode=None):
    """Converts a copy of BOOK in FOLDER (book.csv, or book-<sheet>.csv for every sheet).

    With as_shown False the cells give their values, not their texts; OOXML_RECALC_MODE sets
    the profile's recalculation of formulas at load (0 always, 1 never)."""
    profile = "file://" + os.path.join(folder, "profile")
    if ooxml_recalc_mode is not None:
        os.makedirs(os.path.join(folder, "profile", "user"), exist_ok=True)
        with open(os.path.join(folder, "profile", "user", "registrymodifications.xcu"), "w") as handle:
            handle.write(RECALC_SETTING % ooxml_recalc_mode)
    shutil.copy(book, os.path.join(folder, "book.xlsx"))
    options = "44,34,76,1,,0,false,true,%s,false,false" % ("true" if as_shown else "false")
    options += ",-1" if all_sheets else ""
    command = ["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to",
               "csv:Text - txt - csv (StarCalc):" + options, "--outdir", folder,
               os.path.join(folder, "book.xlsx")]
    return subprocess.run(command, capture_output=True, text=True, timeout=240)
