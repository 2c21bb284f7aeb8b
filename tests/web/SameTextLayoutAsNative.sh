#!/usr/bin/env bash
# Text lays out the same in wasm (libc++, under node) as natively (libstdc++): the same lines,
# widths and heights, and the same pixels drawn, for a table of texts. The native table is the
# desktop build's, beside RINGTOWER_NATIVE (its ringtower); without it the test is skipped (77).
set -euo pipefail
wasm="$1"
font="${RINGTOWER_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}"
native="${RINGTOWER_NATIVE:+$(dirname "$RINGTOWER_NATIVE")/../tests/text_layout_table}"
if [ -z "$native" ] || [ ! -x "$native" ]; then
  echo "skipped: set RINGTOWER_NATIVE to the desktop build's ringtower (its tests/text_layout_table is used)"
  exit 77
fi
if [ ! -f "$font" ]; then
  echo "skipped: no font at $font"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$native" "$font" >"$work/native.txt"
node --no-experimental-fetch "$wasm" "$font" >"$work/wasm.txt"
if ! diff -u "$work/native.txt" "$work/wasm.txt"; then
  echo "FAILED: the text layout differs between native and wasm"
  exit 1
fi
echo "same: $(grep -c '^case' "$work/native.txt") texts, $(wc -l <"$work/native.txt") lines of layout"
