#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Idempotent: quiet and quick when everything is already there.
#   scripts/setup.sh --plots   also the plotting library of tools/plot_balance.py
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
  fonts-dejavu-core libgtest-dev libgmock-dev googletest libbenchmark-dev
  libgl1-mesa-dev libgl-dev libegl-dev libgl1-mesa-dri mesa-utils xvfb xauth
  libcpp-httplib-dev libssl-dev ca-certificates libfmt-dev clang-format python3
  clang libclang-rt-14-dev openssl glslang-tools
  unicode-data  # tools/gen_unicode_tables.py and its check read the Unicode tables
)
# The balance plots are a designer's tool; the build and the tests never need them.
[ "${1:-}" = "--plots" ] && PACKAGES+=(python3-matplotlib)

bash "$(dirname "$0")/apt_install.sh" setup "${PACKAGES[@]}"
