#!/usr/bin/env bash
# Builds Velmora and runs the demo (scripts/run-demo.sh) in a private profile; --user-profile runs
# it with your own settings and data. Without a display it starts Xvfb, plays the main job and
# leaves a picture in build/demo.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
exec "$root/scripts/run-demo.sh" "$build" "$@"
