#!/usr/bin/env bash
# Peak memory of the program itself with a working list of N items (default 100,000): the program starts
# offscreen with a program folder of its own, loads the list into its main window, and is ended once it idles;
# /usr/bin/time -v reports its maximum resident set size. An empty list gives the program's own base.
# Usage: run_newslist_memory.sh [BUILD_DIR] [COUNT...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-$(pwd)/build-bench}"
shift || true
counts=("$@")
[ ${#counts[@]} -eq 0 ] && counts=(0 100000)
# The program is built in the app folder of the build tree.
exe="$build/app/kuriando"
if [ ! -x "$exe" ] || [ ! -x "$build/bench/newslist_bench" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURIANDO_BENCH=ON -DKURIANDO_TESTS=OFF >/dev/null
  cmake --build "$build" --target kuriando newslist_bench --parallel 6
fi

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo gone; }

for count in "${counts[@]}"; do
  home=$(mktemp -d)
  mkdir -p "$home/config"
  "$build/bench/newslist_bench" --write-news="$home/news.txt" --count="$count"
  echo "Umwandlung gestartet" > "$home/umwandlung.dat"
  size=$(stat -c %s "$home/news.txt")
  KURIANDO_HOME="$home" XDG_CONFIG_HOME="$home/config" QT_QPA_PLATFORM=offscreen \
    /usr/bin/time -v "$exe" 2> "$home/time.txt" &
  timer=$!
  sleep 0.5
  pid=$(pgrep -P "$timer" | head -1)
  # The splash stays two seconds; then the list loads. Idle for a second after that: loaded.
  sleep 2.5
  last=""
  while :; do
    now=$(cpu_ticks "$pid")
    [ "$now" = "$last" ] && break
    last=$now
    sleep 1
  done
  kill "$pid"
  wait "$timer" || true
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$home/time.txt")
  awk -v c="$count" -v s="$size" -v p="$peak" 'BEGIN {
    printf "%7d items  file %6.1f MB  peak %6.1f MB", c, s / 1048576, p / 1024
    if (s > 0) printf "  = %.2f x the file", p * 1024 / s
    printf "\n" }'
  rm -rf "$home"
done
