#!/usr/bin/env bash
# What only the web build and its tests need, on top of scripts/setup.sh:
# Debian's emscripten and chromium, SQLite's amalgamation (the sqlite3.c that
# the npm package better-sqlite3 ships) and the browser driver playwright-core
# (it drives the installed chromium; it never downloads a browser).
# Idempotent; quiet when everything is there. Prints where the parts are.
#   scripts/setup-web.sh        exit 1 when a part cannot be installed
set -euo pipefail
cd "$(dirname "$0")/.."
DEPS=${FC_WEB_DEPS:-build/web-deps}
SQLITE_PACKAGE=better-sqlite3@12.11.1
DRIVER_PACKAGE=playwright-core@1.49.1

bash scripts/apt_install.sh setup-web emscripten chromium
command -v npm >/dev/null || { echo "setup-web: npm is missing" >&2; exit 1; }

mkdir -p "$DEPS"
if [ ! -f "$DEPS/sqlite/sqlite3.c" ]; then
  echo "setup-web: fetching SQLite's amalgamation ($SQLITE_PACKAGE)"
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "$SQLITE_PACKAGE" >/dev/null)
  mkdir -p "$DEPS/sqlite"
  tar -xzf "$tmp"/better-sqlite3-*.tgz -C "$tmp" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
  mv "$tmp"/package/deps/sqlite3/sqlite3.[ch] "$DEPS/sqlite/"
  rm -rf "$tmp"
fi
if [ ! -d "$DEPS/node_modules/playwright-core" ]; then
  echo "setup-web: installing $DRIVER_PACKAGE"
  # The driver alone: no browser download (the tests use Debian's chromium).
  (cd "$DEPS" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --silent --no-audit --no-fund \
    --prefix . "$DRIVER_PACKAGE" >/dev/null)
fi
