#!/usr/bin/env bash
# The Debian package as a player gets it: packs BUILD_DIR's game, unpacks the .deb into a scratch
# folder, validates its desktop entry and metainfo, and plays the unpacked binary away from the source tree.
# Usage: check-deb.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build_dir="$1" version="$2" app_id="$3"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/tivela-deb-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-deb: $*" >&2; exit 1; }

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb="$scratch/out/tivela_${version}_amd64.deb"
[[ -f "$deb" ]] || fail "no $(basename "$deb") in: $(ls "$scratch/out")"

depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libsdl2-2.0-0 librsvg2-2 libcairo2 fonts-quicksand fonts-dejavu-core; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
for file in usr/games/tivela usr/share/games/tivela/art/HeroAnimAsset.svg usr/share/games/tivela/data/services.json \
            "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
            usr/share/icons/hicolor/scalable/apps/tivela.svg; do
    [[ -f "$root/$file" ]] || fail "the package lacks /$file"
done
for size in 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/tivela.png"
    [[ -f "$icon" ]] || fail "the package lacks the ${size}px icon"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    [[ "$(od -An -tx1 -j16 -N8 "$icon" | tr -d ' \n')" == "$(printf '%08x%08x' "$size" "$size")" ]] ||
        fail "the ${size}px icon is not ${size}x${size}"
done

desktop-file-validate "$share/applications/$app_id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" || fail "the metainfo does not validate"

# Played from elsewhere, the binary must read its own copy of the art, not the source tree's.
cd "$scratch"
game="$root/usr/games/tivela"
[[ "$("$game" --version)" == *"$version"* ]] || fail "--version does not say $version"
"$game" --check-assets >"$scratch/check.log" 2>&1 || { cat "$scratch/check.log" >&2; fail "--check-assets failed"; }
"$game" --headless --autoplay --runs 1 --report "$scratch/report.json" || fail "the bot's run failed"
grep -q '"distance"' "$scratch/report.json" || fail "the report holds no run"
rm "$share/games/tivela/art/SeedAsset.svg"
if "$game" --check-assets >"$scratch/check.log" 2>&1; then fail "a file taken from the unpacked art went unnoticed"; fi
grep -q SeedAsset "$scratch/check.log" || { cat "$scratch/check.log" >&2; fail "--check-assets does not name the file"; }
echo "check-deb: $(basename "$deb") installs, validates and plays"
