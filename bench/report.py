#!/usr/bin/python3
"""Runs the benchmarks, one process per run, and prints one Markdown table of the figures and
the ratios ours / peer; its last line is the headline ratio.

    report.py BUILD_BENCH_DIR WORK_DIR

Every writer row is run on all the CPUs the process may use and pinned to one CPU. Time is
the median wall time of the runs, memory the median peak resident set of the runs.
Environment: RK_BENCH_RUNS (runs per figure, default 3), RK_BENCH_MAX_SIZE (largest size run,
default 1000000).
"""

import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = int(os.environ.get("RK_BENCH_RUNS", "3"))
MAX_SIZE = int(os.environ.get("RK_BENCH_MAX_SIZE", "1000000"))
ONE_CPU = min(os.sched_getaffinity(0))
CPU_MODES = [("all", []), ("1", ["taskset", "-c", str(ONE_CPU)])]



def export_shape(size, pct):
    suffix = "%d/%d" % (size, pct)
    return {"workload": "1", "size": size, "variant": "%d%% texts" % pct,
            "names": ["OursExportShape/default/" + suffix, "PeerExportShape/default/" + suffix,
                      "PeerExportShape/constant_memory/" + suffix]}


def number_grid(size):
    return {"workload": "2", "size": size, "variant": "numbers",
            "names": ["OursNumberGrid/default/%d" % size, "PeerNumberGrid/default/%d" % size,
                      "PeerNumberGrid/constant_memory/%d" % size]}


def result_export(size, variant):
    """Workload 3 over a solution of `size` cut parts of few (100) or many (size / 2) types."""
    types = 100 if variant == "few parts" else max(100, size // 2)
    return {"workload": "3", "size": size, "variant": variant, "types": types,
            "names": ["OursExport/default", "PeerExport/default", "PeerExport/constant_memory"]}


WORKLOADS = [export_shape(size, pct) for size in (1000, 10000, 100000, 1000000) for pct in (10, 90)]
WORKLOADS += [number_grid(size) for size in (10000, 100000, 1000000)]
WORKLOADS += [result_export(size, variant) for size in (1000, 10000, 100000, 1000000)
              for variant in ("few parts", "many parts")]
HEADLINE = ("1", 1000000, "90% texts")


def solution_file(work, row):
    """The generated solution of a workload 3 row, made once and kept in the work folder."""
    path = os.path.join(work, "solution-%d-%d.json" % (row["size"], row["types"]))
    if not os.path.exists(path):
        print("generating %s" % os.path.basename(path), file=sys.stderr)
        subprocess.run(["/usr/bin/python3", os.path.join(HERE, "..", "examples", "gen_solution.py"),
                        "--parts", str(row["size"]), "--types", str(row["types"]), "-o", path + ".tmp"],
                       check=True)
        os.replace(path + ".tmp", path)
    return path


class Bench:
    def __init__(self, build, work):
        self.build, self.work = build, work
        self.names = {}
        for program in ("rk_bench", "rk_bench_peer"):
            path = os.path.join(build, program)
            listed = subprocess.run([path, "--benchmark_list_tests"], capture_output=True, text=True,
                                    check=True).stdout.split()
            self.names[program] = {name.split("/iterations:")[0] for name in listed}

    def has(self, program, name):
        return name in self.names[program]

    def run(self, program, name, out, pin, extra_env=None):
        """Median time (s), median peak RSS and the counters of the last run; None if absent."""
        if not self.has(program, name):
            return None
        env = dict(os.environ, RK_BENCH_OUT=out, **(extra_env or {}))
        times, rss, counters = [], [], {}
        # The figures go to a file of their own: what the code under test prints stays apart.
        report = os.path.join(self.work, "result.json")
        for _ in range(RUNS):
            command = pin + [os.path.join(self.build, program), "--benchmark_out_format=json",
                             "--benchmark_out=" + report, "--benchmark_filter=^%s/" % name]
            done = subprocess.run(command, capture_output=True, text=True, env=env, cwd=self.work)
            try:
                with open(report, encoding="utf-8") as figures:
                    result = json.load(figures)["benchmarks"][0]
                os.remove(report)
            except (OSError, ValueError, KeyError, IndexError):
                result = {"error_occurred": True, "error_message": done.stderr.strip()[-300:]}
            if done.returncode != 0 or result.get("error_occurred"):
                print("%s %s failed: %s" % (program, name, result.get("error_message")), file=sys.stderr)
                return None
            times.append(result["real_time"] / 1000.0)
            rss.append(result.get("peak_rss", 0))
            counters = result
        return {"time": statistics.median(times), "rss": statistics.median(rss),
                "file": counters.get("file_bytes"), "xml": counters.get("xml_bytes")}


def same_values(a, b):
    if not (os.path.exists(a) and os.path.exists(b)):
        return "–"
    done = subprocess.run(["/usr/bin/python3", os.path.join(HERE, "same_values.py"), a, b],
                          capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stderr, file=sys.stderr)
    return "same" if done.returncode == 0 else "DIFFERENT"


def figure_text(value):
    return "%.0f" % value if value >= 100 else "%.1f" % value if value >= 1 else "%.3f" % value


def seconds(figure):
    return figure_text(figure["time"] * 1000.0) if figure else "–"


def mib(value):
    return figure_text(value / 1048576.0) if value else "–"


def ratio(a, b):
    return "%.2f" % (a / b) if a is not None and b else "–"


COLUMNS = ["workload", "size", "variant", "CPUs", "ours ms", "peer ms", "peer cm ms", "ours/peer cm",
           "ours/peer", "zlib ms", "write ms", "(ours−zlib)/zlib", "ours MiB", "peer MiB", "peer cm MiB",
           "RSS ours/peer", "ours file MiB", "peer file MiB", "file ours/peer", "openpyxl"]


def cells_of(row, cpus, ours, peer, peer_cm, zlib, write, check):
    outside = "–"
    if ours and zlib and cpus == "1":
        outside = ratio(ours["time"] - zlib["time"], zlib["time"])
    return [row["workload"], str(row["size"]), row["variant"], cpus, seconds(ours), seconds(peer),
            seconds(peer_cm), ratio(ours and ours["time"], peer_cm and peer_cm["time"]),
            ratio(ours and ours["time"], peer and peer["time"]), seconds(zlib), seconds(write), outside,
            mib(ours and ours["rss"]), mib(peer and peer["rss"]), mib(peer_cm and peer_cm["rss"]),
            ratio(ours and ours["rss"], peer and peer["rss"]), mib(ours and ours["file"]),
            mib(peer and peer["file"]), ratio(ours and ours["file"], peer and peer["file"]), check]


def measure(bench, row, checked):
    """The table rows of one workload size, all CPUs and one; and the headline ratio if it is one."""
    stem = os.path.join(bench.work, "w%s-%d-%s" % (row["workload"], row["size"], row["variant"].split()[0]))
    env = {"RK_BENCH_SOLUTION": solution_file(bench.work, row)} if "types" in row else {}
    ours_name, peer_name, peer_cm_name = row["names"]
    rows, headline, zlib, write = [], None, None, None
    for cpus, pin in CPU_MODES:
        print("workload %s, %d, %s, %s CPUs" % (row["workload"], row["size"], row["variant"], cpus),
              file=sys.stderr)
        ours = bench.run("rk_bench", ours_name, stem + "-ours.xlsx", pin, env)
        peer = bench.run("rk_bench_peer", peer_name, stem + "-peer.xlsx", pin, env)
        peer_cm = bench.run("rk_bench_peer", peer_cm_name, stem + "-peer-cm.xlsx", pin, env)
        check = ""
        if cpus == "all":
            # The limits of the job are those of our file, while there is one.
            limit_env = {"RK_BENCH_XLSX": stem + ("-ours.xlsx" if ours else "-peer.xlsx")}
            zlib = bench.run("rk_bench", "ZlibDeflateAlone", stem + "-unused", CPU_MODES[1][1], limit_env)
            write = bench.run("rk_bench", "PlainWrite", stem + "-copy.xlsx", CPU_MODES[1][1], limit_env)
            check = "–"
            if ours and not checked.get(row["workload"]):
                check = same_values(stem + "-ours.xlsx", stem + "-peer.xlsx")
                checked[row["workload"]] = True
        rows.append(cells_of(row, cpus, ours, peer, peer_cm, zlib, write, check))
        if (row["workload"], row["size"], row["variant"]) == HEADLINE and cpus == "all":
            headline = ratio(ours and ours["time"], peer_cm and peer_cm["time"])
    return rows, headline


def main(build, work):
    os.makedirs(work, exist_ok=True)
    bench = Bench(build, work)
    print("| " + " | ".join(COLUMNS) + " |")
    print("|" + "---|" * len(COLUMNS))
    sys.stdout.flush()
    checked, headline = {}, None
    for row in WORKLOADS:
        if row["size"] > MAX_SIZE:
            continue
        cells, found = measure(bench, row, checked)
        headline = found or headline
        for line in cells:
            print("| " + " | ".join(line) + " |")
        sys.stdout.flush()
    print("| headline: ours / peer constant-memory time, workload %s, %d rows, %s, all CPUs | %s |"
          % (HEADLINE[0], HEADLINE[1], HEADLINE[2], headline or "–"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2])
