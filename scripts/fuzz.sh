#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build dir (build/fuzz,
# only the fuzz targets and what they link) and runs each for a while over
# its seed corpus in tools/fuzz/corpus/<name>. New inputs go to a scratch
# corpus (FUZZ_CORPUS_DIR to keep them); a crash leaves its input in
# build/fuzz/artifacts/ and fails the script.
#   FUZZ_SECONDS=20 scripts/fuzz.sh            # CI smoke: ~20 s a target
#   FUZZ_SECONDS=1800 scripts/fuzz.sh scenario # a long run of one target
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD_DIR:-build/fuzz}
JOBS=${JOBS:-$(nproc)}
SECONDS_EACH=${FUZZ_SECONDS:-20}
ALL=(lv_design ally_data remote_template scenario command_line replay)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")
# Warnings as errors: this is also the build that holds clang to no warnings.
# A unity build (FC_UNITY=OFF: plain): the build is the stage's most time.
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFC_FUZZ=ON \
  -DFC_WERROR=ON -DCMAKE_UNITY_BUILD="${FC_UNITY:-ON}" >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]/#/fuzz_}"
mkdir -p "$BUILD/artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in "${TARGETS[@]}"; do
  work=${FUZZ_CORPUS_DIR:+$FUZZ_CORPUS_DIR/$t}
  [ -z "$work" ] && work=$(mktemp -d)
  mkdir -p "$work"
  log="$BUILD/artifacts/$t.log"
  if ! "$BUILD/tools/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$BUILD/artifacts/$t-" "$work" "tools/fuzz/corpus/$t" \
      >"$log" 2>&1; then
    tail -60 "$log"
    echo "fuzz: $t failed; the input is in $BUILD/artifacts/ (log $log)" >&2
    exit 1
  fi
  echo "fuzz: $t: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -1)"
  [ -z "${FUZZ_CORPUS_DIR:-}" ] && rm -rf "$work"
done
