#!/usr/bin/env bash
# Fresh machine to a running game: installs packages, builds Release (the game
# alone, no tests or benchmarks), starts it.
# Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFC_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/app/fuseclash "$@"
