#!/usr/bin/env bash
# Configures (the given command), builds and runs every test, then prints how long each step took.
set -euo pipefail
configure="$1" build_dir="$2" jobs="$3" web_dir="${4:-}"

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
web=""
if [ -n "$web_dir" ]; then
  # The wasm build and its tests under node; the cross-check plays the desktop build's game too.
  bash scripts/web.sh configure "$web_dir"
  NODE_PATH=/usr/share/nodejs cmake --build "$web_dir" -j "$jobs"
  t4=$(now)
  native="$(cd "$build_dir" && pwd)/bin/ringtower"
  (cd "$web_dir" && RINGTOWER_NATIVE="$native" ctest --output-on-failure -j "$jobs") || status=$?
  t5=$(now)
  web=", web build $(elapsed "$t3" "$t4"), web tests $(elapsed "$t4" "$t5")"
fi
echo "make test: configure $(elapsed "$t0" "$t1"), build $(elapsed "$t1" "$t2"), tests $(elapsed "$t2" "$t3")$web"
exit "$status"
