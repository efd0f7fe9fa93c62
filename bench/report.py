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

# (workload, size, variant, benchmark name suffix); names are "<Impl><Kind>/<mode>/<suffix>".
WORKLOADS = [("1", size, "%d%% texts" % pct, "ExportShape", "%d/%d" % (size, pct))
             for size in (1000, 10000, 100000, 1000000) for pct in (10, 90)]
WORKLOADS += [("2", size, "numbers", "NumberGrid", "%d" % size) for size in (10000, 100000, 1000000)]
HEADLINE = ("1", 1000000, "90% texts")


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
        for _ in range(RUNS):
            command = pin + [os.path.join(self.build, program), "--benchmark_format=json",
                             "--benchmark_filter=^%s/" % name]
            done = subprocess.run(command, capture_output=True, text=True, env=env, cwd=self.work)
            if done.returncode != 0:
                sys.exit("%s %s failed:\n%s" % (program, name, done.stderr))
            result = json.loads(done.stdout)["benchmarks"][0]
            if result.get("error_occurred"):
                sys.exit("%s %s: %s" % (program, name, result.get("error_message")))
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


def seconds(figure):
    return "%.4g" % figure["time"] if figure else "–"


def mib(value):
    return "%.4g" % (value / 1048576.0) if value else "–"


def ratio(a, b):
    return "%.2f" % (a / b) if a is not None and b else "–"


COLUMNS = ["workload", "size", "variant", "CPUs", "ours s", "peer s", "peer cm s", "ours/peer cm",
           "ours/peer", "zlib s", "write s", "(ours−zlib)/zlib", "ours MiB", "peer MiB", "peer cm MiB",
           "RSS ours/peer", "ours file MiB", "peer file MiB", "file ours/peer", "openpyxl"]


def measure(bench, workload, size, variant, kind, suffix, checked):
    """The table rows of one workload size, all CPUs and one; and the headline ratio if it is one."""
    stem = os.path.join(bench.work, "w%s-%s-%s" % (workload, size, variant.split("%")[0]))
    rows, headline = [], None
    check = "–"
    for cpus, pin in CPU_MODES:
        print("workload %s, %s, %s, %s CPUs" % (workload, size, variant, cpus), file=sys.stderr)
        ours = bench.run("rk_bench", "Ours%s/default/%s" % (kind, suffix), stem + "-ours.xlsx", pin)
        peer = bench.run("rk_bench_peer", "Peer%s/default/%s" % (kind, suffix), stem + "-peer.xlsx", pin)
        peer_cm = bench.run("rk_bench_peer", "Peer%s/constant_memory/%s" % (kind, suffix),
                            stem + "-peer-cm.xlsx", pin)
        if cpus == "all":
            package = stem + ("-ours.xlsx" if ours else "-peer.xlsx")
            limit_env = {"RK_BENCH_XLSX": package}
            zlib = bench.run("rk_bench", "ZlibDeflateAlone", stem + "-unused", CPU_MODES[1][1], limit_env)
            write = bench.run("rk_bench", "PlainWrite", stem + "-copy.xlsx", CPU_MODES[1][1], limit_env)
            if not checked.get(workload) and ours:
                check = same_values(stem + "-ours.xlsx", stem + "-peer.xlsx")
                checked[workload] = True
        outside = None
        if ours and zlib and cpus == "1":
            outside = ratio(ours["time"] - zlib["time"], zlib["time"])
        cells = [workload, str(size), variant, cpus, seconds(ours), seconds(peer), seconds(peer_cm),
                 ratio(ours and ours["time"], peer_cm and peer_cm["time"]),
                 ratio(ours and ours["time"], peer and peer["time"]), seconds(zlib), seconds(write),
                 outside or "–", mib(ours and ours["rss"]), mib(peer and peer["rss"]),
                 mib(peer_cm and peer_cm["rss"]), ratio(ours and ours["rss"], peer and peer["rss"]),
                 mib(ours and ours["file"]), mib(peer and peer["file"]),
                 ratio(ours and ours["file"], peer and peer["file"]), check if cpus == "all" else ""]
        rows.append(cells)
        if (workload, size, variant) == HEADLINE and cpus == "all":
            headline = ratio(ours and ours["time"], peer_cm and peer_cm["time"])
    return rows, headline


def main(build, work):
    os.makedirs(work, exist_ok=True)
    bench = Bench(build, work)
    print("| " + " | ".join(COLUMNS) + " |")
    print("|" + "---|" * len(COLUMNS))
    sys.stdout.flush()
    checked, headline = {}, None
    for workload, size, variant, kind, suffix in WORKLOADS:
        if size > MAX_SIZE:
            continue
        rows, found = measure(bench, workload, size, variant, kind, suffix, checked)
        headline = found or headline
        for cells in rows:
            print("| " + " | ".join(cells) + " |")
        sys.stdout.flush()
    print("| headline: ours / peer constant-memory time, workload %s, %d rows, %s, all CPUs | %s |"
          % (HEADLINE[0], HEADLINE[1], HEADLINE[2], headline or "–"))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2])
