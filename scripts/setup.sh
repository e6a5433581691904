#!/usr/bin/env bash
# Installs the Debian packages of deps/debian-packages.txt that are missing.
# Sourced by play.sh and test.sh.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing_packages() {
    local pkg
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            echo "$pkg"
        fi
    done < "$root_dir/deps/debian-packages.txt"
}

install_missing_packages() {
    local missing
    missing=$(missing_packages | tr '\n' ' ')
    [[ -z "${missing// /}" ]] && return 0
    echo "Installing Debian packages: $missing"
    local sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    $sudo apt-get update
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
}

configure_and_build() {
    local preset="$1"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
}
