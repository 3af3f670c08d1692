#!/usr/bin/env bash
# Times startup_bench as a whole process (start to the main window shown and quit), offscreen. Several executables
# (say, two builds) take turns in every round, so that the machine's load meets them alike.
#   bench/run_startup_bench.sh RUNS EXECUTABLE...
# Prints min / median / max in ms for each.
set -euo pipefail
runs="$1"
shift
python3 - "$runs" "$@" <<'PY'
import os, statistics, subprocess, sys, time
runs, exes = int(sys.argv[1]), sys.argv[2:]
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
times = {exe: [] for exe in exes}
for exe in exes:  # warms the page cache
    subprocess.run([exe], check=True, env=env, stderr=subprocess.DEVNULL)
for _ in range(runs):
    for exe in exes:
        t = time.perf_counter()
        subprocess.run([exe], check=True, env=env, stderr=subprocess.DEVNULL)
        times[exe].append((time.perf_counter() - t) * 1000)
for exe, ms in times.items():
    print(f"{exe}: {min(ms):.0f} / {statistics.median(ms):.0f} / {max(ms):.0f} ms (min / median / max of {runs})")
PY
