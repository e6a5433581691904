#!/usr/bin/env bash
# Builds the game and runs every test; the exit status is the result.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
configure_and_build default
ctest --preset default
