#!/usr/bin/python3
"""Pins the bytes the writer produces: the SHA-256 digest of every entry of the workbooks that
./run.sh and the three benchmark workloads (at 10^4 rows) write, against a committed fixture.

    output_digests.py --sim SARVEL_SIM --library PLUGIN --bench RK_BENCH [--write]

docProps/core.xml carries the time of the save and is left out. --write refreshes the fixture
from the build given; without it any difference fails, naming the workbook and the entry.
"""

import argparse
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
FIXTURE = os.path.join(HERE, "..", "fixtures", "output_digests.json")
TIMED_ENTRY = "docProps/core.xml"
ROWS = 10000

# Workloads 1 and 2 come from the benchmark's own fill code, so that they stay the benchmark's.
BENCH_BOOKS = {
    "workload1-10pct": "OursExportShape/default/%d/10" % ROWS,
    "workload1-90pct": "OursExportShape/default/%d/90" % ROWS,
    "workload2": "OursNumberGrid/default/%d" % ROWS,
}
# Workload 3: the result export of a generated solution of few and of many part types.
SOLUTION_BOOKS = {"workload3-few": 100, "workload3-many": ROWS // 2}


def entry_digests(path):
    with zipfile.ZipFile(path) as book:
        return [[info.filename, hashlib.sha256(book.read(info)).hexdigest()]
                for info in book.infolist() if info.filename != TIMED_ENTRY]


def export(args, solution, out):
    subprocess.run([args.sim, "export", solution, out, "--library", args.library], check=True,
                   stdout=subprocess.DEVNULL)


def write_books(args, work):
    books = {"example": os.path.join(work, "example.xlsx")}
    export(args, os.path.join(ROOT, "examples", "solution.json"), books["example"])
    for name, types in SOLUTION_BOOKS.items():
        solution = os.path.join(work, name + ".json")
        subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "examples", "gen_solution.py"),
                        "--parts", str(ROWS), "--types", str(types), "-o", solution], check=True)
        books[name] = os.path.join(work, name + ".xlsx")
        export(args, solution, books[name])
    for name, benchmark in BENCH_BOOKS.items():
        books[name] = os.path.join(work, name + ".xlsx")
        # The benchmark prints its machine context on standard error: shown only on failure.
        done = subprocess.run([args.bench, "--benchmark_filter=^%s/" % benchmark], cwd=work, text=True,
                              env=dict(os.environ, RK_BENCH_OUT=books[name]), capture_output=True)
        if done.returncode != 0 or not os.path.exists(books[name]):
            sys.exit("%s did not write %s:\n%s" % (benchmark, name, done.stderr))
    return books


def differences(expected, actual):
    found = []
    for book in sorted(set(expected) | set(actual)):
        want, got = dict(map(tuple, expected.get(book, []))), dict(map(tuple, actual.get(book, [])))
        if [e[0] for e in expected.get(book, [])] != [e[0] for e in actual.get(book, [])]:
            found.append("%s: entries %s, expected %s" % (book, list(got), list(want)))
        found += ["%s: %s differs" % (book, name) for name in want if name in got and want[name] != got[name]]
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sim", required=True)
    parser.add_argument("--library", required=True)
    parser.add_argument("--bench", required=True)
    parser.add_argument("--write", action="store_true")
    args = parser.parse_args()
    args.sim, args.library, args.bench = map(os.path.abspath, (args.sim, args.library, args.bench))
    with tempfile.TemporaryDirectory() as work:
        actual = {name: entry_digests(path) for name, path in write_books(args, work).items()}
    if args.write:
        with open(FIXTURE, "w", encoding="utf-8") as fixture:
            json.dump(actual, fixture, indent=1, sort_keys=True)
            fixture.write("\n")
        return 0
    with open(FIXTURE, encoding="utf-8") as fixture:
        expected = json.load(fixture)
    found = differences(expected, actual)
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
