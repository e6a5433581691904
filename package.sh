#!/usr/bin/env bash
# Builds the release game and its Debian package: build/release/tivela_<version>_amd64.deb.
# Install it with: sudo apt install ./build/release/tivela_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
cmake --preset release >/dev/null
# The game and its icons only: the package holds neither the tests nor the benchmarks.
cmake --build --preset release --target tivela tivela_icons
(cd build/release && cpack -G DEB)
