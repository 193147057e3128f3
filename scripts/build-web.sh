#!/usr/bin/env bash
# Builds the web programs with Debian's emscripten in build/web: the page
# (build/web/app/index.html, .js, .wasm, .data) and the headless game for node
# (build/web/app/fuseclash-node.js). Run scripts/setup-web.sh first.
#   JOBS=2 scripts/build-web.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${WEB_BUILD_DIR:-build/web}
DEPS=${FC_WEB_DEPS:-build/web-deps}
JOBS=${JOBS:-$(nproc)}
# Debian's emscripten runs its JavaScript tools on the node on PATH; a node
# that is not Debian's own does not look in Debian's module folder (acorn).
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
# A unity build (FC_UNITY=OFF: plain), as the test command's other builds.
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_WEB=ON \
  -DFC_SQLITE_DIR="$PWD/$DEPS/sqlite" -DCMAKE_UNITY_BUILD="${FC_UNITY:-ON}" >/dev/null
cmake --build "$BUILD" -j "$JOBS" ${1:+--target "$@"}
