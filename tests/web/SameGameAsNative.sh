#!/usr/bin/env bash
# A seed plays the same game in wasm (libc++, under node) as natively (libstdc++): the same lines
# per level and the same summary, timing aside. NATIVE is the desktop build's ringtower; without
# it the test is skipped (exit 77).
set -euo pipefail
wasm="$1"
native="${RINGTOWER_NATIVE:-}"
if [ -z "$native" ] || [ ! -x "$native" ]; then
  echo "skipped: set RINGTOWER_NATIVE to the desktop build's ringtower"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for args in "--levels 3 --seed 5" "--levels 4 --seed 9 --player human" "--levels 2 --seed 2 --miss-rate 0.1"; do
  # The exit status is part of what must agree.
  # shellcheck disable=SC2086
  "$native" --headless --autoplay $args --data-dir "$work/native-${args// /}" >"$work/native.txt" 2>&1 ||
    echo "exit status $?" >>"$work/native.txt"
  # shellcheck disable=SC2086
  node --no-experimental-fetch "$wasm" --headless --autoplay $args --data-dir "$work/wasm-${args// /}" \
    >"$work/wasm.txt" 2>&1 || echo "exit status $?" >>"$work/wasm.txt"
  # The summary's last figures are seconds of real time and a rate.
  sed -i 's/, [0-9.e+-]* s ([^)]*)$//' "$work/native.txt" "$work/wasm.txt"
  if ! diff -u "$work/native.txt" "$work/wasm.txt"; then
    echo "FAILED: --autoplay $args differs between native and wasm"
    status=1
  else
    echo "same: --autoplay $args ($(wc -l <"$work/native.txt") lines)"
  fi
done
exit $status
