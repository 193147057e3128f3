#!/usr/bin/env bash
# Fresh machine to green tests: installs packages, checks the include layers
# and the formatting, builds the sanitized Debug build with warnings as
# errors and runs every test (unit, scenario and windowed-under-Xvfb tests)
# with leak detection, then the thread-checked tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each stage's wall time, printed as it ends and again at the end.
times=()
stage_start=$SECONDS
stage() {  # NAME: the stage since the last call ends here
  times+=("$(printf '%-28s %4d s' "$1" $((SECONDS - stage_start)))")
  echo "test.sh: ${times[-1]}"
  stage_start=$SECONDS
}
bash scripts/setup.sh
python3 tools/check_layers.py
bash tools/check_format.sh
stage "setup, layers, format"
BUILD=${BUILD_DIR:-build/debug}
JOBS=${JOBS:-$(nproc)}  # a shared machine sets fewer
# Unity builds for the fresh builds of this command (FC_UNITY=OFF: plain).
UNITY=-DCMAKE_UNITY_BUILD=${FC_UNITY:-ON}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=ON -DFC_WERROR=ON "$UNITY" \
  >/dev/null
cmake --build "$BUILD" -j "$JOBS"
stage "sanitized build"
# Leak checks stay on; tests that start the game under Xvfb turn them off for
# that child only (the system's GL libraries keep allocations to exit).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS" --timeout 600
stage "ctest"
# Thread checks in their own ThreadSanitizer build, only what they need: the
# engine core (main-thread hand-over, task queue, log), the vendor
# stand-ins that workers report to, and the ads layer their callbacks reach.
TSAN_BUILD=${TSAN_BUILD_DIR:-build/tsan}
cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFC_TSAN=ON -DFC_WERROR=ON >/dev/null
cmake --build "$TSAN_BUILD" -j "$JOBS" --target test_engine_core test_platform test_sdk
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1}
for t in test_engine_core test_platform test_sdk; do
  "$TSAN_BUILD/tests/$t" --gtest_brief=1
done
stage "ThreadSanitizer"
# libFuzzer smoke: every target for a few seconds over its seed corpus, in its
# own clang build (build/fuzz); a long run by hand is in the README.
FUZZ_SECONDS=${FUZZ_SECONDS:-10} JOBS="$JOBS" bash scripts/fuzz.sh
stage "fuzz build and smoke"
# The web build (emscripten, own build in build/web): every scenario script
# headless in node on the wasm build, its dumps against this build's.
NATIVE_BUILD="$BUILD" JOBS="$JOBS" bash scripts/test-web.sh
stage "web"
echo "test.sh: all stages passed:"
printf '  %s\n' "${times[@]}"
echo "  total                        $SECONDS s"
