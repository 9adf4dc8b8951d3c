#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Tests that need an X server start their own Xvfb; the rest run off-screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --timeout 600 -j2 "$@"
