#!/usr/bin/env bash
# Opens the game in a window when a display is there; otherwise a short headless demo.
set -euo pipefail
game="$1"; shift || true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "play: no display found (DISPLAY is not set); running a short headless demo instead."
exec "$game" --headless --autoplay --levels 3 --seed 1 --frames 20000 --data-dir "$(mktemp -d)" "$@"
