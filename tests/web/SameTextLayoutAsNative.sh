#!/usr/bin/env bash
# Text lays out the same in wasm (libc++, under node) as natively (libstdc++): the same lines,
# widths and heights, and the same pixels drawn, for a table of texts in each font given (the
# system's and the page's subset). The native table is the desktop build's, beside
# RINGTOWER_NATIVE (its ringtower); without it the test is skipped (77).
# usage: SameTextLayoutAsNative.sh WASM_TABLE FONT...
set -euo pipefail
wasm="$1"
shift
native="${RINGTOWER_NATIVE:+$(dirname "$RINGTOWER_NATIVE")/../tests/text_layout_table}"
if [ -z "$native" ] || [ ! -x "$native" ]; then
  echo "skipped: set RINGTOWER_NATIVE to the desktop build's ringtower (its tests/text_layout_table is used)"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for font in "$@"; do
  if [ ! -f "$font" ]; then
    echo "FAILED: no font at $font"
    status=1
    continue
  fi
  "$native" "$font" >"$work/native.txt"
  node --no-experimental-fetch "$wasm" "$font" >"$work/wasm.txt"
  if ! diff -u "$work/native.txt" "$work/wasm.txt"; then
    echo "FAILED: the text layout in $font differs between native and wasm"
    status=1
  else
    echo "same in $font: $(grep -c '^case' "$work/native.txt") texts, $(wc -l <"$work/native.txt") lines of layout"
  fi
done
exit $status
