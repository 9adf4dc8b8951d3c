#!/usr/bin/env bash
# Runs the demo (scripts/run-demo.sh) with the Velmora installed under PREFIX instead of the one in
# the build tree: the reference web service and the host simulator, which are test tools and not
# installed, still come from the build tree.
#
# Usage: scripts/run-installed.sh PREFIX [BUILD_DIR] [--user-profile]
#   cmake --install build --prefix PREFIX installs Velmora there; BUILD_DIR defaults to build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
    echo "usage: $0 PREFIX [BUILD_DIR] [--user-profile]" >&2
    exit 2
fi
prefix="$1"
shift
build="${VELMORA_BUILD_DIR:-$root/build}"
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
    build="$1"
    shift
fi
program="$prefix/bin/quorvantel"
if [ ! -x "$program" ]; then
    echo "no installed Velmora at $program (cmake --install BUILD_DIR --prefix $prefix)" >&2
    exit 2
fi
for tool in velmora-service hostsim velmora-xinput xshot; do
    if [ ! -x "$build/bin/$tool" ]; then
        echo "no $tool in $build/bin: build it first (cmake --build $build)" >&2
        exit 2
    fi
done
echo "Velmora installed at $program"
VELMORA_PROGRAM="$program" exec "$root/scripts/run-demo.sh" "$build" "$@"
