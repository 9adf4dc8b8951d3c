#!/usr/bin/env bash
# Builds Velmora and runs it on the embedded default. Without a display it starts Xvfb
# and leaves a screenshot in build/demo.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
exec "$root/scripts/run-demo.sh" "$build"
