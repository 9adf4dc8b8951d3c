#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Tests that need an X server start their own Xvfb; the rest run off-screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
exec "$root/scripts/run-tests-in.sh" "$build" "$@"
