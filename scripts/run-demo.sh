#!/usr/bin/env bash
# Runs the reference web service with its sample library, the host simulator, and Velmora beside
# it. The host starts Velmora on a gallery of the sample library (VELMORA_DEMO_CLASS, default
# 家具).
#
# Usage: scripts/run-demo.sh BUILD_DIR [--user-profile]
#
# VELMORA_PROGRAM names the Velmora program the host starts (default: the build's; see
# scripts/run-installed.sh for an installed one).
#
# Velmora's settings and data go to a private profile under the demo's temporary folder (HOME,
# XDG_CONFIG_HOME and XDG_RUNTIME_DIR point there), removed when the demo ends. With
# --user-profile, or VELMORA_DEMO_PROFILE=user, Velmora runs with your own settings and data folder
# instead; the demo then changes none of your settings, so Velmora talks to the service root you
# have set (the default, http://127.0.0.1:47026, is where the demo's service listens).
#
# Without a display the demo plays the main job on a virtual one: it presses "下载图库", waits
# for the package, double-clicks the first block, shows what the host received, leaves a picture
# of the window in BUILD_DIR/demo.png and has the host end Velmora. With a display you drive it.
set -euo pipefail
build="$1"
shift
profile="${VELMORA_DEMO_PROFILE:-private}"
for arg in "$@"; do
    case "$arg" in
    --user-profile) profile=user ;;
    *)
        echo "usage: $0 BUILD_DIR [--user-profile]" >&2
        exit 2
        ;;
    esac
done
bin="$build/bin"
velmora="${VELMORA_PROGRAM:-$bin/quorvantel}"
port="${VELMORA_SERVICE_PORT:-47026}"
gallery="${VELMORA_DEMO_CLASS:-家具}"
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits until FILE holds a line containing TEXT; false after SECONDS.
await_line() {
    local file="$1" text="$2" seconds="$3"
    for _ in $(seq $((seconds * 10))); do
        grep -qF -- "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "demo: no '$text' within ${seconds}s" >&2
    return 1
}

if [ "$profile" = user ]; then
    echo "Velmora uses your own settings and data folder"
    if [ "$port" != 47026 ]; then
        echo "note: the service listens on port $port; Velmora uses the ServiceRoot of your settings"
    fi
else
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME/Documents/Halvorsund" "$XDG_CONFIG_HOME/Ostrevan" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf '[options]\nServiceRoot=http://127.0.0.1:%s\n' "$port" \
        >"$XDG_CONFIG_HOME/Ostrevan/quorvantel.ini"
    # Galleries chosen before (none), so the gallery selection stays away; the start gallery is
    # added to the list by Velmora itself.
    printf '<root>\r\n</root>\r\n' >"$HOME/Documents/Halvorsund/Show.xml"
    echo "Velmora's private profile: $work (removed at the end)"
fi
# Velmora's data folder: Halvorsund in the documents folder that xdg-user-dir names, else
# ~/Documents.
documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || true)
[ -n "$documents" ] && [ "$documents" != "$HOME" ] || documents="$HOME/Documents"
data="$documents/Halvorsund"

headless=0
if [ -z "${DISPLAY:-}" ]; then
    headless=1
    export QT_QPA_PLATFORM=xcb
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
fi

"$bin/velmora-service" --port "$port" --data "$work/service" >"$work/service.log" 2>&1 &
pids+=($!)
await_line "$work/service.log" "listening on" 10
echo "Reference web service on http://127.0.0.1:$port"

echo "Host simulator starting Velmora on the gallery $gallery (commands on standard input; see tools/hostsim)"
if ((!headless)); then
    "$bin/hostsim" --velmora "$velmora" --class "$gallery"
    exit 0
fi

log="$work/hostsim.log"
input() { "$bin/velmora-xinput" "$@"; }
mkfifo "$work/host-in"
QUORVANTEL_DEBUG=1 "$bin/hostsim" --velmora "$velmora" --class "$gallery" \
    <"$work/host-in" >"$log" 2>&1 &
pids+=($!)
exec 4>"$work/host-in"
finish() {
    # The host ends Velmora as it would at the end of a CAD session; the list is saved then.
    printf 'msg 3044 2 hwnd\n' >&4
    await_line "$log" "velmora exited" 10 || true
    printf 'quit\n' >&4
    exec 4>&-
    echo "---- host simulator and Velmora"
    cat "$log"
    if [ -f "$data/RecentlyUse.xml" ]; then
        echo "---- $data/RecentlyUse.xml"
        tr '\r' '\n' <"$data/RecentlyUse.xml"
    fi
}
if ! await_line "$log" "main window ready, handle " 20 || ! await_line "$log" "catalogue fetched" 20; then
    finish
    exit 1
fi
handle=$(sed -n 's/.*main window ready, handle \([0-9]*\).*/\1/p' "$log" | head -1)
scale=$(sed -n 's/.*main window ready, handle [0-9]*, scale \([0-9.]*\).*/\1/p' "$log" | head -1)
# Layout units to pixels at Velmora's scale, truncated as the window does.
px() { awk -v s="${scale:-1}" -v u="$1" 'BEGIN { printf "%d", s * u }'; }
# The main window, 755 x 454 units, sits in the middle of the 1920 x 1080 screen.
left=$(((1920 - $(px 755)) / 2))
top=$(((1080 - $(px 454)) / 2))
sleep 1
echo "Pressing 下载图库"
input click $((left + $(px 387))) $((top + $(px 282)))
if ! await_line "$log" "下载完成: $gallery" 60; then
    "$bin/xshot" "$build/demo.png" "$handle" || true
    finish
    exit 1
fi
# The gallery's node is reloaded after the result; the first block's tile is then at the top
# left of the thumbnail list (133,72): its picture's middle lies 74,42 into the list.
sleep 1
echo "Double-clicking the first block"
before=$(wc -l <"$log")
input dclick $((left + $(px 133) + $(px 74))) $((top + $(px 72) + $(px 42)))
for _ in $(seq 100); do
    tail -n +$((before + 1)) "$log" | grep -q '^1128 wparam=' && break
    sleep 0.1
done
sleep 0.5
"$bin/xshot" "$build/demo.png" "$handle" && echo "Screenshot: $build/demo.png"
received=$(tail -n +$((before + 1)) "$log" | grep -m1 '^1128 wparam=' || true)
echo "The host received: ${received:-nothing}"
finish
