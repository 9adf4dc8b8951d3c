#!/usr/bin/env bash
# Builds with a sanitizer into a folder of its own and runs the tests there.
#
#   scripts/sanitize.sh address [ctest args...]  AddressSanitizer + UndefinedBehaviorSanitizer over
#                                                 everything, into build-asan/
#   scripts/sanitize.sh thread  [ctest args...]  ThreadSanitizer over the modules that never link
#                                                 Qt and their tests, into build-tsan/
#
# A finding fails its test: undefined behaviour stops the process, leaks fail it when it ends.
# scripts/sanitize/*.supp silence findings inside third-party libraries only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode="${1:-address}"
(($#)) && shift

# The modules without Qt, with their tests (tests/support's plain helpers included).
plain_modules="base;xml;net;catalogue;favorites;preview;host;tools/service"
plain_modules+=";tests/support;tests/base;tests/xml;tests/net;tests/catalogue;tests/preview"
plain_modules+=";tests/favorites;tests/host;tests/service"

case "$mode" in
address)
    build="${VELMORA_BUILD_DIR:-$root/build-asan}"
    configure=(-DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF
        "-DCMAKE_CXX_FLAGS=-O1 -fno-sanitize-recover=all")
    ;;
thread)
    build="${VELMORA_BUILD_DIR:-$root/build-tsan}"
    configure=(-DVELMORA_SANITIZE=OFF -DVELMORA_BENCH=OFF "-DVELMORA_MODULES=$plain_modules"
        "-DCMAKE_CXX_FLAGS=-O1 -fsanitize=thread -fno-omit-frame-pointer"
        "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread")
    ;;
*)
    echo "usage: $0 address|thread [ctest arguments...]" >&2
    exit 2
    ;;
esac

export CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${configure[@]}" >/dev/null
ninja -C "$build" -j"${VELMORA_JOBS:-2}"

supp="$root/scripts/sanitize"
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1"

exec "$root/scripts/run-tests-in.sh" "$build" "$@"
