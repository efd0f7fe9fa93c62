"""Reads a written package back for the oracles: unzip tests the archive and lists its entries,
xmllint checks that each part is well-formed."""

import os
import subprocess
import tempfile
import zipfile


def lint_archive(book, failures, suffixes=None, visit=None):
    """unzip -t over the archive, then xmllint --noout over each entry unzip lists (only those
    ending in one of suffixes, when given); visit(archive, name), when given, sees every entry
    after. Answers the entry names in their stored order."""
    result = subprocess.run(["unzip", "-t", book], capture_output=True, text=True)
    failures.check(result.returncode == 0, "unzip -t failed: " + result.stdout[-500:])
    names = subprocess.run(["unzip", "-Z1", book], capture_output=True, text=True).stdout.split("\n")
    names = [name for name in names if name]
    with tempfile.TemporaryDirectory() as folder, zipfile.ZipFile(book) as archive:
        for name in names:
            if suffixes is None or name.endswith(suffixes):
                path = os.path.join(folder, "entry.xml")
                with open(path, "wb") as out:
                    out.write(archive.read(name))
                lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
                failures.check(lint.returncode == 0, "xmllint %s: %s" % (name, lint.stderr[:300]))
            if visit is not None:
                visit(archive, name)
    return names
