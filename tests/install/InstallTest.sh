#!/usr/bin/env bash
# Checks the desktop install and the Debian package of a build, and runs the installed program.
#
#   InstallTest.sh files BUILD_DIR   cmake --install into a private prefix: the exact file list,
#                                    the program and its skin, the desktop entry, the icon sizes
#   InstallTest.sh deb BUILD_DIR     cpack -G DEB: the package's file list and its dependencies
#   InstallTest.sh run BUILD_DIR     the installed program plays the main job on a private display
#                                    against the build's reference service and host simulator
set -euo pipefail
mode="$1"
build=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
icon_sizes=(16 32 48 64 128 256)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The files the install must hold, relative to the prefix, sorted; skin files as the build drew them.
expected_files() {
    {
        echo bin/quorvantel
        echo lib/quorvantel/quorvantel
        (cd "$build/bin" && find QuorvantelSkin -name '*.png' | sed 's|^|lib/quorvantel/|')
        echo share/applications/quorvantel.desktop
        for n in "${icon_sizes[@]}"; do echo "share/icons/hicolor/${n}x${n}/apps/quorvantel.png"; done
    } | LC_ALL=C sort
}

install_into() {
    cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 || {
        cat "$work/install.log" >&2
        echo "FAIL: cmake --install" >&2
        exit 1
    }
}

check_files() {
    local prefix="$work/prefix"
    install_into "$prefix"
    [ "$(expected_files | wc -l)" -gt 20 ] || fail "the build's skin folder is missing or short"
    diff <(expected_files) <(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' |
        LC_ALL=C sort) || fail "installed files differ from the expected list (< expected, > installed)"

    # The program lies beside its skin; bin/ holds a relative link to it.
    local program="$prefix/lib/quorvantel/quorvantel"
    [ -x "$program" ] && [[ $(file -b "$program") == ELF*executable* ]] ||
        fail "lib/quorvantel/quorvantel is no executable program"
    [ -L "$prefix/bin/quorvantel" ] && [ "$(readlink "$prefix/bin/quorvantel")" = ../lib/quorvantel/quorvantel ] ||
        fail "bin/quorvantel is not the relative link ../lib/quorvantel/quorvantel"
    [ "$(readlink -f "$prefix/bin/quorvantel")" = "$(readlink -f "$program")" ] ||
        fail "bin/quorvantel does not lead to the program"
    for skin in "$build"/bin/QuorvantelSkin/*.png; do
        cmp -s "$skin" "$prefix/lib/quorvantel/QuorvantelSkin/$(basename "$skin")" ||
            fail "skin file $(basename "$skin") differs from the build's"
    done
    if [ -x "$build/bin/velmora-skin" ]; then
        QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
            "$build/bin/velmora-skin" --check "$prefix/lib/quorvantel/QuorvantelSkin" >/dev/null ||
            fail "the installed skin does not pass the skin check"
    fi

    local desktop="$prefix/share/applications/quorvantel.desktop"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
    else
        echo "note: desktop-file-validate not found; the entry's keys are checked only"
    fi
    for line in "Type=Application" "Name=Velmora" "Exec=quorvantel" "Icon=quorvantel"; do
        grep -qx "$line" "$desktop" || fail "the desktop entry has no line $line"
    done

    for n in "${icon_sizes[@]}"; do
        local icon="$prefix/share/icons/hicolor/${n}x${n}/apps/quorvantel.png"
        [[ $(file -b "$icon") == "PNG image data, $n x $n, 8-bit/color RGBA"* ]] ||
            fail "icon ${n}x${n} is not a $n x $n RGBA PNG: $(file -b "$icon")"
    done
    # The small icons are drawn from the large one, not blank: they are not all one colour.
    python3 - "$prefix/share/icons/hicolor" "${icon_sizes[@]}" <<'PY' || fail "an icon size is blank"
import sys, zlib, struct
folder, sizes = sys.argv[1], sys.argv[2:]
for n in sizes:
    data = open(f"{folder}/{n}x{n}/apps/quorvantel.png", "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    # Each row starts with its filter byte; more than a handful of distinct bytes means a picture.
    if len(set(raw)) < 16:
        sys.exit(f"{n}x{n}: only {len(set(raw))} distinct bytes")
PY
}

check_deb() {
    (cd "$build" && cpack -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1) || {
        cat "$work/cpack.log" >&2
        echo "FAIL: cpack -G DEB" >&2
        exit 1
    }
    local deb
    deb=$(ls "$work"/packages/*.deb)
    [ "$(basename "$deb")" = "velmora_$(dpkg-deb -f "$deb" Version)_$(dpkg --print-architecture).deb" ] ||
        fail "unexpected package file name $(basename "$deb")"
    [ "$(dpkg-deb -f "$deb" Package)" = velmora ] || fail "the package is not named velmora"

    # Files: the install's list under /usr, the link kept as a link.
    local contents
    contents=$(dpkg-deb -c "$deb")
    diff <(expected_files | sed 's|^|./usr/|') \
        <(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | LC_ALL=C sort) ||
        fail "the package's files differ from the install's (< expected, > packed)"
    grep -q '^l.* \./usr/bin/quorvantel -> \.\./lib/quorvantel/quorvantel$' <<<"$contents" ||
        fail "usr/bin/quorvantel is not packed as a link to ../lib/quorvantel/quorvantel"

    # Dependencies: the package of every library the program names, none of the development
    # packages, and the Chinese font.
    local depends
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # Every package the field names, alternatives included, without versions.
    local names
    names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep -v '^$')
    local -A wanted=()
    local program="$build/bin/quorvantel" needed library owner
    for needed in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
        # The dynamic loader comes with the C library.
        [[ $needed == ld-linux* ]] && continue
        library=$(ldd "$program" | awk -v n="$needed" '$1 == n { print $3 }')
        # dpkg knows a library by the path its package ships, /lib or /usr/lib.
        owner=""
        for path in "$library" "$(readlink -f "$library")" "${library#/usr}" "/usr${library}"; do
            owner=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1) && [ -n "$owner" ] && break
        done
        if [ -n "$owner" ]; then wanted[$owner]=1; else fail "no package holds $needed ($library)"; fi
    done
    for package in libqt6widgets6 libqt6gui6 libqt6core6 libcurl4 libminizip1 libicu72 libxcb1 \
        fonts-wqy-microhei "${!wanted[@]}"; do
        grep -qxF "$package" <<<"$names" || fail "Depends lacks $package"
    done
    grep -q -- '-dev$' <<<"$names" && fail "Depends names a development package"
    # Every package named first in an alternative is one this machine, which runs the program, has.
    tr ',' '\n' <<<"$depends" | sed 's/|.*//; s/(.*)//; s/ //g' | while read -r package; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            echo "FAIL: Depends names $package, which is not installed here" >&2
    done 2>&1 | tee "$work/missing" >&2
    [ -s "$work/missing" ] && fail "Depends names unknown packages"
    return 0
}

check_run() {
    local prefix="$work/prefix"
    install_into "$prefix"
    # A port of its own, so that a demo running beside the test keeps its own.
    local port=$((20000 + $$ % 20000))
    local output="$work/run.log"
    env -u DISPLAY -u WAYLAND_DISPLAY VELMORA_SERVICE_PORT=$port \
        "$root/scripts/run-installed.sh" "$prefix" "$build" >"$output" 2>&1 || fail "run-installed.sh ended with an error"
    cat "$output"
    grep -qx "Velmora installed at $prefix/bin/quorvantel" "$output" || fail "the installed program was not the one run"
    grep -q "quorvantel: main window ready" "$output" || fail "the installed program showed no main window"
    grep -q "quorvantel: 下载完成: 家具" "$output" || fail "the gallery's package was not downloaded"
    # The host received the first block of the downloaded gallery, from Velmora's window.
    local received
    received=$(grep -m1 '^The host received: 1128 wparam=' "$output" || true)
    [ -n "$received" ] || fail "the host received no insertion"
    grep -Eq ' text=/.*/Halvorsund/家具/.+\.dwg$' <<<"$received" ||
        fail "the insertion names no drawing of the gallery: $received"
    local window
    window=$(sed -n 's/.*main window ready, handle \([0-9]*\).*/\1/p' "$output" | head -1)
    [[ $received == "The host received: 1128 wparam=$window "* ]] ||
        fail "the insertion does not come from Velmora's window $window: $received"
    grep -q '^velmora exited status=0' "$output" || fail "the installed program did not end cleanly"
}

case "$mode" in
files) check_files ;;
deb) check_deb ;;
run) check_run ;;
*)
    echo "usage: $0 files|deb|run BUILD_DIR" >&2
    exit 2
    ;;
esac
if ((failures)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
