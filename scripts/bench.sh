#!/usr/bin/env bash
# Runs every benchmark executable that the build made (named *_bench), then lists the aim lines
# they printed (see bench/README.md) together, so what holds shows at a glance.
set -euo pipefail
bin="$1"
found=0
aims=$(mktemp)
out=$(mktemp)
trap 'rm -f "$aims" "$out"' EXIT
for b in "$bin"/*_bench; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b" --benchmark_counters_tabular=true | tee "$out"
  grep '^aim ' "$out" | sed "s|^|$(basename "$b"): |" >>"$aims" || true
done
[ $found = 1 ] || echo "bench: no benchmarks built"
if [ -s "$aims" ]; then
  echo "== aims"
  cat "$aims"
fi
