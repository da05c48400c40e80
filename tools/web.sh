#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly, WebGL 2) into build-web/.
#
#   tools/web.sh          build the libraries once (cached in build-web/deps/), then the game
#   tools/web.sh serve    build, then serve the game on http://127.0.0.1:8080/ (PORT=... to change)
#   tools/web.sh test     build, then run the browser tests in headless Chromium (screenshots in
#                         build-web/test-shots/)
#
# The libraries are built from Debian's source packages with Emscripten: its ports download from the
# internet, and Debian's sources carry the distribution's security patches.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build-web"
deps="$out/deps"
prefix="$deps/prefix"
jobs="$(nproc)"
# The link steps above -O0 run Debian's acorn through node.
export NODE_PATH=/usr/share/nodejs

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Debian's source packages, fetched through a temporary deb-src entry beside the system's sources.
fetch_sources() {
    local list=/etc/apt/sources.list.d/drift-web-src.sources
    mkdir -p "$deps/src"
    # shellcheck disable=SC2064
    trap "${sudo[*]} rm -f $list ${list%.sources}.list; ${sudo[*]} apt-get update -q >/dev/null || true" EXIT
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$list" >/dev/null
    else
        list="${list%.sources}.list"
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo[@]}" tee "$list" >/dev/null
    fi
    "${sudo[@]}" apt-get update -q >/dev/null
    (cd "$deps/src" && apt-get source -q libsdl2 bullet freetype sqlite3 >/dev/null)
    "${sudo[@]}" rm -f "$list"
    "${sudo[@]}" apt-get update -q >/dev/null
    trap - EXIT
}

source_dir() {
    find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" 2>/dev/null | head -n 1
}

cmake_library() {
    local name="$1"
    shift
    emcmake cmake -S "$(source_dir "$name")" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
    cmake --build "$deps/build/$name" --parallel "$jobs" >/dev/null
    cmake --install "$deps/build/$name" >/dev/null
}

build_sqlite() {
    local src
    src="$(source_dir sqlite3)"
    local build="$deps/build/sqlite3"
    mkdir -p "$build" "$prefix/include" "$prefix/lib"
    # The amalgamation is generated on the host, then compiled for the browser without threads.
    (cd "$build" && "$src/configure" >/dev/null && make -j"$jobs" sqlite3.c >/dev/null)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$build/sqlite3.c" -o "$build/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$build/sqlite3.o"
    cp "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

# Header-only libraries come from Debian through links, so the browser build sees them and nothing
# else of /usr/include.
link_headers() {
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    ln -sfn /usr/include/glm "$prefix/include/glm"
    ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
    ln -sfn /usr/include/stb "$prefix/include/stb"
    for package in glm nlohmann_json; do
        mkdir -p "$prefix/share/cmake/$package"
        ln -sf /usr/share/cmake/$package/*.cmake "$prefix/share/cmake/$package/"
    done
}

build_libraries() {
    [ -f "$deps/done" ] && return 0
    [ -n "$(source_dir sqlite3)" ] || fetch_sources
    # SDL's configure step takes minutes of one core: the others build meanwhile.
    cmake_library libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF &
    local sdl=$!
    cmake_library bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
        -DINSTALL_LIBS=ON
    cmake_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    build_sqlite
    link_headers
    wait "$sdl"
    touch "$deps/done"
}

build_game() {
    emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDRIFT_BUILD_TESTS=OFF \
        -DDRIFT_BUILD_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
    cmake --build "$out" --parallel "$jobs"
}

tools/install-deps.sh web
build_libraries
build_game

case "${1:-build}" in
    build) ;;
    serve)
        echo "serving http://127.0.0.1:${PORT:-8080}/" >&2
        exec python3 -m http.server --bind 127.0.0.1 --directory "$out/site" "${PORT:-8080}"
        ;;
    test)
        # With a desktop build at hand, the browser's race is checked against it.
        [ -x build/drift ] && export DRIFT_DESKTOP_BINARY="$root/build/drift"
        cd web/tests
        npm ci --no-audit --no-fund --loglevel=error
        exec node run.mjs "$out/site"
        ;;
    *)
        echo "usage: tools/web.sh [build|serve|test]" >&2
        exit 2
        ;;
esac
