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
# The page's figures, where the web build and its browser are there (make web).
web="${WEB_BUILD_DIR:-$(dirname "$0")/../build-web}"
if [ -f "$web/web/game.wasm" ] && [ -d "$web/npm/node_modules/playwright-core" ] && [ -x /usr/bin/chromium ]; then
  echo "== page figures (bench/web/PageFigures.mjs)"
  if node "$(dirname "$0")/../bench/web/PageFigures.mjs" "$web/npm/node_modules" "$web/web" "$bin/ringtower" | tee "$out"; then
    grep '^aim ' "$out" | sed "s|^|page figures: |" >>"$aims" || true
  else
    echo "page figures: aim the page's figures: FAILED: the script stopped" >>"$aims"
  fi
fi
if [ -s "$aims" ]; then
  echo "== aims"
  cat "$aims"
fi
