#!/usr/bin/env python3
"""Runs a Google Benchmark executable several times and prints min / median / max of each benchmark's time and of
its ratio to a reference benchmark, every ratio taken within one run (the machine is shared, so whole runs vary).

    repeat.py [--runs N] [--reference NAME | --paired] BINARY [benchmark arguments...]

--paired: a benchmark whose name holds "_before_" is the reference of the benchmark that follows it.
"""
import argparse
import json
import statistics
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--reference", help="benchmark name the others are divided by, within each run")
    parser.add_argument("--paired", action="store_true")
    parser.add_argument("binary")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    a = parser.parse_args()

    times = {}   # name -> [ms per run]
    ratios = {}  # name -> [time / reference time, per run]
    for _ in range(a.runs):
        out = subprocess.run([a.binary, "--benchmark_format=json"] + a.args, check=True, capture_output=True, text=True)
        run = {}
        reference_of = {}
        previous = None
        for b in json.loads(out.stdout)["benchmarks"]:
            if b.get("run_type", "iteration") != "iteration":
                continue
            factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            run[b["name"]] = b["real_time"] * factor
            if a.paired and previous and "_before_" in previous:
                reference_of[b["name"]] = previous
            previous = b["name"]
        for name, ms in run.items():
            times.setdefault(name, []).append(ms)
            reference = reference_of.get(name) if a.paired else a.reference
            if reference and reference in run:
                ratios.setdefault(name, []).append(ms / run[reference])

    def mmm(values, fmt):
        return " / ".join(fmt % v for v in (min(values), statistics.median(values), max(values)))

    print(f"{a.runs} runs; min / median / max")
    for name, values in times.items():
        line = f"{name:44s} {mmm(values, '%.2f')} ms"
        if name in ratios and name != a.reference:
            line += f"   ratio: {mmm(ratios[name], '%.2f')}"
        print(line)


if __name__ == "__main__":
    sys.exit(main())
