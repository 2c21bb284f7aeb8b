#!/usr/bin/env bash
# Runs every benchmark executable that the build made (named *_bench).
set -euo pipefail
bin="$1"
found=0
for b in "$bin"/*_bench; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true
done
[ $found = 1 ] || echo "bench: no benchmarks built"
