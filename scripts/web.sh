#!/usr/bin/env bash
# The web build's own step: `web.sh configure DIR` installs the pinned npm packages into DIR/npm
# (only when package-lock.json changed) and configures DIR with emscripten.
set -euo pipefail
step="$1"
dir="$2"
root="$(cd "$(dirname "$0")/.." && pwd)"
# Debian's emscripten runs its tools with node and looks for modules here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

case "$step" in
  configure)
    mkdir -p "$dir/npm"
    lock="$root/platform/web/package-lock.json"
    if ! cmp -s "$lock" "$dir/npm/package-lock.json" || [ ! -d "$dir/npm/node_modules" ]; then
      cp "$root/platform/web/package.json" "$lock" "$dir/npm/"
      # No install scripts: better-sqlite3's would build a node addon nobody uses here.
      (cd "$dir/npm" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
    fi
    if [ ! -f "$dir/build.ninja" ]; then
      emcmake cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    ;;
  *)
    echo "web.sh: unknown step '$step'" >&2
    exit 2
    ;;
esac
