#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing_packages
configure_and_build default
exec ./build/default/tivela "$@"
