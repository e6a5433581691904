#!/usr/bin/env bash
# Builds the C libraries of the web build with Debian's emscripten, from
# Debian's own source packages: zlib, libpng, pixman, FreeType, HarfBuzz,
# pugixml, Cairo (image, PNG and FreeType back ends), SDL2, and GoogleTest for
# the tests under node. Emscripten's ports cannot be had offline (Debian's
# cache of them is frozen), so nothing comes from there.
#
# The libraries go to a cache folder named by the versions, the flags and the
# patches (deps/web/), reused when present; build/web-deps in the checkout
# links to it, and the `web` preset reads it from there.
#   scripts/web-deps.sh             build what is missing, print the folder
#   scripts/web-deps.sh --prefix    only print the folder
#   TIVELA_WEB_DEPS_CACHE=DIR       where the caches live (default ~/.cache/tivela)
#   JOBS=N                          parallel compile jobs (default 4: the machine is shared)
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
patch_dir="$root_dir/deps/web"
jobs="${JOBS:-4}"
# emcc's JavaScript optimiser needs Debian's acorn (node-acorn), which node finds only here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Debian source versions (bookworm); the cache key and `apt-get source` both use them.
packages=(
    "zlib=1:1.2.13.dfsg-1"
    "libpng1.6=1.6.39-2+deb12u5"
    "pixman=0.42.2-1"
    "freetype=2.12.1+dfsg-5+deb12u4"
    "harfbuzz=6.0.0+dfsg-3"
    "pugixml=1.13-0.2"
    "cairo=1.16.0-7"
    "libsdl2=2.26.5+dfsg-1"
)
common_cflags="-O2"
# The game throws; libraries built without it would abort on a throw through them.
common_cxxflags="-O2 -fexceptions"

sudo_cmd() { if [[ $(id -u) -ne 0 ]]; then sudo "$@"; else "$@"; fi; }

# emcc and dpkg-source (to unpack the sources) from Debian.
ensure_tools() {
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
    [[ -d /usr/share/nodejs/acorn ]] || missing+=(node-acorn)
    [[ -e /usr/share/misc/config.sub ]] || missing+=(autotools-dev)
    [[ -d /usr/src/googletest ]] || missing+=(googletest)
    ((${#missing[@]} == 0)) && return 0
    sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
}

# `apt-get source` needs deb-src entries. Debian's image lists only binary
# packages (deb822 files in /etc/apt/sources.list.d); this adds the sources of
# bookworm main the same way, once, and refreshes the lists.
ensure_source_lists() {
    if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; then
        return 0
    fi
    echo "web-deps: adding /etc/apt/sources.list.d/debian-src.sources (deb-src, bookworm main)"
    sudo_cmd tee /etc/apt/sources.list.d/debian-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    sudo_cmd apt-get update
}

cache_key() {
    {
        printf '%s\n' "${packages[@]}" "$common_cflags" "$common_cxxflags"
        emcc --version | head -1
        dpkg-query -W -f='${Version}\n' googletest 2>/dev/null || true
        cat "${BASH_SOURCE[0]}" "$patch_dir"/*.patch
    } | sha256sum | cut -c1-16
}

# Fetches and unpacks one source package into $src_root; apt checks the hashes.
fetch() {
    local spec=$1 name=${1%%=*} version=${1#*=}
    local upstream=${version#*:}
    upstream=${upstream%-*}
    local dir="$src_root/$name"
    # A folder left by a build that stopped is unpacked anew, to patch it once.
    rm -rf "$dir"
    ls "$src_root/download/${name}_${version#*:}.dsc" >/dev/null 2>&1 ||
        (cd "$src_root/download" && apt-get source --download-only "$spec" >&2) || true
    local dsc
    dsc=$(ls "$src_root/download/${name}_${version#*:}.dsc")
    if ! (cd "$src_root/download" && dpkg-source -x "$dsc" "$dir" >&2); then
        # The archive's .diff.gz of pixman is not served here; its Debian diff
        # only packages it, so the upstream tarball (hash-checked) is enough.
        local orig
        orig=$(ls "$src_root/download/${name}_${upstream}".orig.tar.* | head -1)
        echo "web-deps: $name: no Debian diff, unpacking $orig" >&2
        mkdir -p "$dir"
        tar -xf "$orig" -C "$dir" --strip-components=1
    fi
    echo "$dir"
}

# Applies deps/web/NAME-*.patch to a source folder.
apply_patches() {
    local name=$1 dir=$2 p
    for p in "$patch_dir/$name"-*.patch; do
        [[ -e "$p" ]] || continue
        echo "web-deps: $name: $(basename "$p"): $(sed -n 's/^# Why: //p' "$p" | head -1)"
        patch -d "$dir" -p1 --forward --quiet < "$p"
    done
}

cmake_build() {
    local dir=$1; shift
    local build="$dir/build-web"
    emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$common_cflags" -DCMAKE_CXX_FLAGS="$common_cxxflags" "$@" >"$build.log" 2>&1 \
        || { tail -40 "$build.log"; return 1; }
    cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -40 "$build.log"; return 1; }
    cmake --install "$build" >>"$build.log" 2>&1
}

# Builds and installs only the library (the folder make_dir of the source, "." for all).
autotools_build() {
    local dir=$1; shift
    (
        cd "$dir"
        export CFLAGS="$common_cflags -I$prefix/include" CXXFLAGS="$common_cxxflags" LDFLAGS="-L$prefix/lib"
        # emconfigure points pkg-config at emscripten's own folder plus this one.
        export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
        emconfigure ./configure --prefix="$prefix" --host=wasm32-unknown-emscripten \
            --disable-shared --enable-static "$@" >build-web.log 2>&1 || { tail -40 build-web.log; exit 1; }
        emmake make -C "${make_dir:-.}" -j "$jobs" >>build-web.log 2>&1 || { tail -40 build-web.log; exit 1; }
        emmake make -C "${make_dir:-.}" install >>build-web.log 2>&1
    )
}

build_zlib() {
    # Its own configure: Debian's source drops the Windows files its CMake build names.
    (
        cd "$1"
        CFLAGS="$common_cflags" emconfigure ./configure --static --prefix="$prefix" >build-web.log 2>&1 \
            || { tail -40 build-web.log; exit 1; }
        emmake make -j "$jobs" libz.a >>build-web.log 2>&1 || { tail -40 build-web.log; exit 1; }
        emmake make install >>build-web.log 2>&1
    )
}
build_libpng1.6() {
    cmake_build "$1" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}
build_pixman() {
    # No SIMD: WebAssembly has none of the x86 or ARM paths.
    make_dir=pixman autotools_build "$1" --disable-openmp --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 \
        --disable-vmx --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-mips-dspr2 \
        --disable-gcc-inline-asm --disable-gtk --disable-libpng --disable-timers
    # Its pixman-1.pc is installed from the top folder, beside the library's.
    (cd "$1" && emmake make install-pkgconfigDATA >>build-web.log 2>&1)
}
build_freetype() {
    cmake_build "$1" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_BROTLI=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include"
}
build_harfbuzz() {
    # No threads: its lock would ask the link for shared memory.
    cmake_build "$1" -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF -DHB_HAVE_INTROSPECTION=OFF
}
build_pugixml() {
    cmake_build "$1" -DPUGIXML_BUILD_TESTS=OFF
}
build_cairo() {
    # Its config.sub predates WebAssembly: Debian's current one knows the target.
    cp /usr/share/misc/config.sub "$1/build/config.sub"
    # Debian's patch of configure.ac is newer than the files made from it, and make
    # would make them again with automake: they stand as shipped.
    touch "$1/aclocal.m4"
    find "$1" \( -name Makefile.in -o -name configure -o -name config.h.in \) -exec touch {} +
    # Its float test greps a native object file, which WebAssembly's is not: little-endian.
    export ax_cv_c_float_words_bigendian=no
    # No threads in the page: cairo's mutexes compile to nothing.
    common_cflags="$common_cflags -DCAIRO_NO_MUTEX=1" make_dir=src autotools_build "$1" \
        --enable-png --enable-ft --disable-fc --disable-xlib --disable-xcb --disable-xlib-xrender \
        --disable-gl --disable-glesv2 --disable-egl --disable-glx --disable-quartz --disable-win32 \
        --disable-svg --disable-pdf --disable-ps --disable-script --disable-interpreter --disable-gobject \
        --disable-trace --disable-valgrind --disable-full-testing --disable-symbol-lookup --without-x
}
build_libsdl2() {
    cmake_build "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
build_googletest() {
    cmake_build "$1" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
}

main() {
    local cache_root="${TIVELA_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tivela}"
    if [[ ${1:-} == --prefix ]]; then
        echo "$cache_root/web-deps-$(cache_key)"
        return
    fi
    ensure_tools
    ensure_source_lists
    prefix="$cache_root/web-deps-$(cache_key)"
    src_root="$prefix/src"
    mkdir -p "$src_root/download" "$prefix/stamps" "$root_dir/build"
    local spec name dir
    for spec in "${packages[@]}" "googletest"; do
        name=${spec%%=*}
        [[ -e "$prefix/stamps/$name" ]] && continue
        echo "web-deps: building $name"
        if [[ $name == googletest ]]; then
            dir="$src_root/googletest"
            rm -rf "$dir" && cp -r /usr/src/googletest "$dir"
        else
            dir=$(fetch "$spec")
        fi
        apply_patches "$name" "$dir"
        "build_$name" "$dir"
        touch "$prefix/stamps/$name"
    done
    # The JSON library is headers only: Debian's own, as the native build uses.
    mkdir -p "$prefix/include"
    cp -r /usr/include/nlohmann "$prefix/include/"
    mkdir -p "$prefix/share/cmake"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    rm -rf "$src_root"
    ln -sfn "$prefix" "$root_dir/build/web-deps"
    echo "$prefix"
}

main "$@"
