#!/usr/bin/env bash
# Fresh machine to green tests: installs packages, builds the sanitized Debug
# build and runs every test (unit, scenario and windowed-under-Xvfb tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=${BUILD_DIR:-build/debug}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFC_SANITIZE=ON >/dev/null
cmake --build "$BUILD"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" --timeout 600
