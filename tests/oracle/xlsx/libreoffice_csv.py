"""LibreOffice's CSV export of a workbook, the texts as shown, for the oracle checks."""

import os
import shutil
import subprocess


def convert(book, folder, all_sheets):
    """Converts a copy of BOOK in FOLDER (book.csv, or book-<sheet>.csv for every sheet)."""
    profile = "file://" + os.path.join(folder, "profile")
    shutil.copy(book, os.path.join(folder, "book.xlsx"))
    options = "44,34,76,1,,0,false,true,true,false,false" + (",-1" if all_sheets else "")
    command = ["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to",
               "csv:Text - txt - csv (StarCalc):" + options, "--outdir", folder,
               os.path.join(folder, "book.xlsx")]
    return subprocess.run(command, capture_output=True, text=True, timeout=240)
