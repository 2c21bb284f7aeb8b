#!/usr/bin/env bash
# Configures (the given command), builds and runs every test, then prints how long each step took:
# wall time, and the CPU time (user + system) of what it ran, which a loaded machine changes less.
set -euo pipefail
configure="$1" build_dir="$2" jobs="$3" test_jobs="$4" web_dir="${5:-}"

now() { date +%s.%N; }
# CPU seconds used by this script's finished children so far: their user and system clock ticks.
ticks=$(getconf CLK_TCK)
cpu() { awk -v hz="$ticks" '{ sub(/.*\) /, ""); print ($14 + $15) / hz }' "/proc/$$/stat"; }
phase() { awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" 'BEGIN { printf "%.1f s (cpu %.0f s)", b - a, d - c }'; }

t0=$(now) c0=$(cpu)
$configure
t1=$(now) c1=$(cpu)
cmake --build "$build_dir" -j "$jobs"
t2=$(now) c2=$(cpu)
status=0
(cd "$build_dir" && ctest --output-on-failure -j "$test_jobs") || status=$?
t3=$(now) c3=$(cpu)
web=""
if [ -n "$web_dir" ]; then
  # The wasm build and its tests under node; the cross-check plays the desktop build's game too.
  bash scripts/web.sh configure "$web_dir"
  NODE_PATH=/usr/share/nodejs cmake --build "$web_dir" -j "$jobs"
  t4=$(now) c4=$(cpu)
  native="$(cd "$build_dir" && pwd)/bin/ringtower"
  (cd "$web_dir" && RINGTOWER_NATIVE="$native" ctest --output-on-failure -j "$test_jobs") || status=$?
  t5=$(now) c5=$(cpu)
  web=", web build $(phase "$t3" "$t4" "$c3" "$c4"), web tests $(phase "$t4" "$t5" "$c4" "$c5")"
fi
echo "make test: configure $(phase "$t0" "$t1" "$c0" "$c1"), build $(phase "$t1" "$t2" "$c1" "$c2"), tests $(phase "$t2" "$t3" "$c2" "$c3")$web"
echo "make test: $(phase "$t0" "$(now)" "$c0" "$(cpu)") in all"
exit "$status"
