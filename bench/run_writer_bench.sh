#!/usr/bin/env bash
# Builds and runs the feed writer benchmark and the comparison with the npm package "feed".
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build-bench"

(cd bench && npm ci --no-audit --no-fund --silent)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKURIANDO_BENCH=ON -DKURIANDO_TESTS=OFF >/dev/null
cmake --build "$build" --target writer_bench --parallel 6

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for n in 1000 10000 100000; do
  "$build/bench/writer_bench" --write-items="$tmp/items-$n.json" --count=$n
done
"$build/bench/writer_bench" --benchmark_min_time=0.5 "$@"
node bench/feed_npm.mjs "$tmp/items-1000.json" "$tmp/items-10000.json" "$tmp/items-100000.json"
