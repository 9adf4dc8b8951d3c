#!/usr/bin/env bash
# Runs the reference web service with its sample library, the host simulator, and Velmora beside
# it. Without a display it starts a virtual one, leaves a screenshot in <build>/demo.png and ends
# after VELMORA_DEMO_SECONDS (default 8); with a display it runs until Velmora's window ends.
set -euo pipefail
build="$1"
bin="$build/bin"
port="${VELMORA_SERVICE_PORT:-47026}"
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

headless=0
if [ -z "${DISPLAY:-}" ]; then
    headless=1
    export QT_QPA_PLATFORM=xcb
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
fi

echo "Reference web service on http://127.0.0.1:$port"
"$bin/velmora-service" --port "$port" --data "$work/service" &
pids+=($!)

# Velmora keeps its settings under the XDG config folder; point "ServiceRoot" at the service.
config="${XDG_CONFIG_HOME:-$HOME/.config}/Ostrevan/quorvantel.ini"
mkdir -p "$(dirname "$config")"
[ -f "$config" ] || printf '[options]\n' >"$config"
grep -q '^ServiceRoot=' "$config" || sed -i "/^\[options\]/a ServiceRoot=http://127.0.0.1:$port" "$config"

echo "Host simulator starting Velmora (commands on standard input; see tools/hostsim)"
if ((headless)); then
    mkfifo "$work/host-in"
    "$bin/hostsim" --velmora "$bin/quorvantel" <"$work/host-in" >"$work/hostsim.log" 2>&1 &
    pids+=($!)
    exec 4>"$work/host-in"
    sleep "${VELMORA_DEMO_SECONDS:-8}"
    "$bin/xshot" "$build/demo.png" && echo "Screenshot: $build/demo.png"
    # The host ends Velmora as it would at the end of a CAD session.
    printf 'find\nmsg 3044 2 hwnd\n' >&4
    sleep 1
    printf 'quit\n' >&4
    exec 4>&-
    sleep 0.5
    cat "$work/hostsim.log"
else
    "$bin/hostsim" --velmora "$bin/quorvantel"
fi
