#!/usr/bin/env bash
# Installs what the build needs (Debian 12), then configures and builds into build/.
# Usage: scripts/setup.sh [cmake target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

packages=(
    qt6-base-dev libcurl4-openssl-dev libssl-dev libminizip-dev zlib1g-dev libicu-dev
    libxcb1-dev libxcb-xtest0-dev libx11-dev libcpp-httplib-dev xvfb xauth fonts-wqy-microhei
    libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libpng-dev ninja-build ccache cmake
    pkg-config g++ curl unzip clang-format desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build="${VELMORA_BUILD_DIR:-$root/build}"
export CCACHE_BASEDIR="$root"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if (($#)); then
    cmake --build "$build" --target "$@"
else
    cmake --build "$build"
fi
