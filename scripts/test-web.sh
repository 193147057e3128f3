#!/usr/bin/env bash
# The web stage of ./scripts/test.sh: builds the web programs, then runs every
# scenario script headless in node on the wasm build and compares its dumps
# with the desktop build's (NATIVE_BUILD, default build/debug, already built),
# then plays the page in headless Chromium (tools/web/e2e_browser.mjs) and
# compares a scenario's pictures with the desktop's (tools/web/shots_vs_native.mjs).
# Skipped, saying so, only where the web packages cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
NATIVE=${NATIVE_BUILD:-build/debug}
WEB=${WEB_BUILD_DIR:-build/web}
JOBS=${JOBS:-$(nproc)}
if ! bash scripts/setup-web.sh; then
  echo "web: SKIPPED: emscripten, chromium or the npm packages cannot be installed here"
  exit 0
fi
JOBS="$JOBS" bash scripts/build-web.sh fuseclash-node fuseclash-web

# Same seed, same assets, same relative folders on both builds: the dumps
# must agree in everything but the wall clock.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FC_ASSET_DIR="$PWD/$NATIVE/assets"
play() {  # BUILD-KIND SCRIPT: one headless run in the current folder
  local flags=(--headless --seed 7 --data-dir data --script "$ROOT/$2" --dump-state dump.jsonl)
  # The start scene a script is written for, as its test starts it.
  case $(basename "$2" .json) in
    first_start_consent | first_levels_tutorial) flags+=(--scene GamePlay) ;;
    ads_testing_screen) flags+=(--scene AdTesting) ;;
  esac
  if [ "$1" = native ]; then
    ASAN_OPTIONS=detect_leaks=0 "$ROOT/$NATIVE/app/fuseclash" "${flags[@]}"
  else
    node --no-experimental-fetch "$ROOT/$WEB/app/fuseclash-node.js" "${flags[@]}"
  fi
}
run_one() {
  local script=$1 name dir kind before code
  name=$(basename "$script" .json)
  dir="$work/$name"
  declare -A codes
  for kind in native web; do
    mkdir -p "$dir/$kind"
    # A script that goes on from another's data dir, as its test runs it.
    case $name in
      first_levels_tutorial) before=first_start_consent ;;
      *) before="" ;;
    esac
    if [ -n "$before" ]; then
      (cd "$dir/$kind" && play "$kind" "tests/scenarios/$before.json" >before.txt 2>&1 && rm dump.jsonl)
    fi
    code=0
    (cd "$dir/$kind" && play "$kind" "$script" >log.txt 2>&1) || code=$?
    codes[$kind]=$code
  done
  # A script that fails headless must fail the same way on both builds.
  if [ "${codes[native]}" != "${codes[web]}" ]; then
    echo "FAIL $name: exit ${codes[native]} native, ${codes[web]} web"
    tail -n 3 "$dir"/*/log.txt
  elif ! node tools/web/compare_dumps.mjs "$dir/native/dump.jsonl" "$dir/web/dump.jsonl" \
      >"$dir/diff.txt"; then
    echo "FAIL $name: the dumps differ"; cat "$dir/diff.txt"
  elif [ "${codes[native]}" != 0 ]; then
    echo "ok   $name (exits ${codes[native]} headless on both builds)"
  else
    echo "ok   $name"
  fi
}
ROOT=$PWD
export -f run_one play
export NATIVE WEB work ROOT
ls tests/scenarios/*.json | xargs -P "$JOBS" -I{} bash -c 'run_one {}' | tee "$work/results.txt"
passed=$(grep -c "^ok " "$work/results.txt" || true)
failed=$(grep -c "^FAIL " "$work/results.txt" || true)
echo "web scenarios: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
# The page as a player uses it, and three scenario pictures (start, a drag
# held, the fight) against the desktop's; all stay in build/web/shots to look at.
mkdir -p "$WEB/shots"
node tools/web/e2e_browser.mjs "$WEB/app" "$NATIVE/tools/fuseclash-config-server" "$WEB/shots"
node tools/web/shots_vs_native.mjs "$WEB/app" "$NATIVE/app/fuseclash" \
  tests/scenarios/gameplay_screenshots.json "$WEB/shots"
