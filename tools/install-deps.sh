#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, skipping what is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libbullet-dev libglm-dev libfreetype-dev libfontconfig-dev libsqlite3-dev nlohmann-json3-dev
    libgl-dev libegl-dev libgles-dev libgl1-mesa-dri
    libgtest-dev libgmock-dev libbenchmark-dev
    libstb-dev
    fonts-wqy-microhei fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
