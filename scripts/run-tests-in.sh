#!/usr/bin/env bash
# Runs CTest in the build folder given first, in the tests' surroundings: a private runtime
# folder and off-screen windows (the tests that need an X server start their own Xvfb). The
# other arguments go to ctest.
set -euo pipefail
build="$1"
shift
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --timeout 600 -j2 "$@"
