#!/usr/bin/env bash
# Configures (the given command), builds and runs every test, then prints how long each step took.
set -euo pipefail
configure="$1" build_dir="$2" jobs="$3"

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f s", b - a }'; }

t0=$(now)
$configure
t1=$(now)
cmake --build "$build_dir" -j "$jobs"
t2=$(now)
status=0
(cd "$build_dir" && ctest --output-on-failure -j "$jobs") || status=$?
t3=$(now)
echo "make test: configure $(elapsed "$t0" "$t1"), build $(elapsed "$t1" "$t2"), tests $(elapsed "$t2" "$t3")"
exit "$status"
