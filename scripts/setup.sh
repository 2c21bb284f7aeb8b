#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, only when some are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config ccache lld
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsimdjson-dev libsqlite3-dev libssl-dev zlib1g-dev libcurl4-openssl-dev
  libpugixml-dev libicu-dev libre2-dev libspdlog-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev fonts-wqy-microhei libopenal-dev
  libcpp-httplib-dev libstb-dev
  fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri gzip openssl sqlite3 xdg-utils
  clang-format-14 clang-tidy-14
  gnuplot-nox
  emscripten nodejs chromium python3-fonttools
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
