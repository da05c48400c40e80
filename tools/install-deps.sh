#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, skipping what is already there.
# With "web": what the browser build and its tests need instead (tools/web.sh).
set -euo pipefail

if [ "${1:-}" = web ]; then
    # dpkg-dev unpacks Debian's source packages; tcl generates SQLite's amalgamation.
    packages=(
        emscripten cmake ninja-build make dpkg-dev tcl python3
        libglm-dev nlohmann-json3-dev libstb-dev
        chromium nodejs
        fonts-wqy-microhei fonts-dejavu-core
    )
else
    packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libbullet-dev libglm-dev libfreetype-dev libfontconfig-dev libsqlite3-dev nlohmann-json3-dev
    libgl-dev libegl-dev libgles-dev libgl1-mesa-dri
    libgtest-dev libgmock-dev libbenchmark-dev
    libstb-dev
    fonts-wqy-microhei fonts-dejavu-core
)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A node.js from elsewhere brings its own npm and conflicts with Debian's.
if [ "${1:-}" = web ] && ! command -v npm >/dev/null; then
    missing+=(npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
