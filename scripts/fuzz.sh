#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 and runs each for a while.
# Usage: fuzz.sh BUILD_DIR SECONDS "TARGET ..." (no targets: every one under fuzz/).
set -euo pipefail
build=$1
seconds=$2
targets=${3:-}
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# libFuzzer comes with clang's runtime; installed here, since only fuzzing needs it.
for p in clang-14 libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    echo "fuzz: installing $p"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq >/dev/null && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$p" >/dev/null
  fi
done

if [ ! -f "$build/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DPROJECT_FUZZ=ON >/dev/null
fi
if [ -z "$targets" ]; then
  targets=$(find fuzz -mindepth 2 -maxdepth 2 -name CMakeLists.txt -printf '%h\n' | xargs -n1 basename | sort)
fi
[ -n "$targets" ] || { echo "fuzz: no targets under fuzz/"; exit 0; }
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target $(for t in $targets; do printf '%s_fuzzer ' "$t"; done)

failed=0
for t in $targets; do
  corpus="$build/corpus/$t"
  crashes="$build/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  dict=()
  [ -f "fuzz/$t/$t.dict" ] && dict=(-dict="fuzz/$t/$t.dict")
  seeds=()
  [ -d "fuzz/$t/corpus" ] && seeds+=("fuzz/$t/corpus")
  [ -d "fuzz/$t/crashes" ] && seeds+=("fuzz/$t/crashes")
  echo "fuzz: $t for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/${t}_fuzzer" "$corpus" "${seeds[@]}" "${dict[@]}" \
      -max_total_time="$seconds" -artifact_prefix="$crashes/" -print_final_stats=1 >"$build/$t.log" 2>&1; then
    echo "fuzz: $t FAILED; the input is in $crashes/ and the report in $build/$t.log"
    failed=1
  fi
  grep -E '^stat::(number_of_executed_units|new_units_added)' "$build/$t.log" | sed "s/^/fuzz: $t /" || true
done
exit $failed
