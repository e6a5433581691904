#!/usr/bin/env bash
# Makes the README's screenshots in docs/screenshots/ from headless runs with
# fixed seeds (drawn offscreen, no display needed): run it again after the art
# or a screen changes. Builds the game first, as play.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
configure_and_build default
game=build/default/tivela
out=docs/screenshots
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

shot() {  # NAME TICK [flags...]
    local name=$1 tick=$2
    shift 2
    "$game" --headless --seed 7 --size 960x540 --mute "$@" --screenshot "$tick:$out/$name.png" >/dev/null
    echo "$out/$name.png"
}

# The shop button of the title screen, bottom left.
printf '40 touch begin 1 0.08 0.93\n41 touch end 1 0.08 0.93\n' >"$scratch/shop.txt"

shot menu 300
shot run 1500 --autoplay
shot pause 560 --script tests/fixtures/scripts/pause.txt
shot shop 200 --script "$scratch/shop.txt"
