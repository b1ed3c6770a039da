#!/usr/bin/env bash
# The headless executable needs none of the window's libraries, the window
# module beside it carries them and its entry point, and a windowed run
# (under Xvfb, when there is one) loads the module and draws the game.
#   window-module-check.sh STORERUN_BINARY
set -euo pipefail
binary=$1
module=$(dirname "$binary")/libstorerun_window.so
window_libraries='NEEDED.*(SDL2|libOpenGL|libGL[.X]|openal|libpng)'

if readelf -d "$binary" | grep -E "$window_libraries"; then
    echo "FAIL: the executable itself needs a window library" >&2
    exit 1
fi
readelf -d "$module" | grep -E 'NEEDED.*SDL2' >/dev/null || { echo "FAIL: the module does not need SDL2" >&2; exit 1; }
nm -D --defined-only "$module" | grep -w StorerunRunWindow >/dev/null || { echo "FAIL: the module has no entry point" >&2; exit 1; }

if ! command -v xvfb-run >/dev/null; then
    echo "no xvfb-run: the windowed run is not tried"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 0.5\nquit\n' >"$work/script.txt"
code=0
# Under AddressSanitizer the system libraries behind SDL (D-Bus) keep blocks
# for the life of the process, which the leak check would count against the game.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" STORERUN_SCREENSHOT="$work/shot.png" timeout 120 xvfb-run -a -s '-screen 0 540x960x24' \
    "$binary" --script "$work/script.txt" --prefs "$work/prefs" >"$work/out.txt" 2>&1 || code=$?
if [ "$code" -ne 0 ]; then
    cat "$work/out.txt" >&2
    echo "FAIL: the windowed run ended with $code" >&2
    exit 1
fi
if grep -q 'headless demo\|window cannot be shown' "$work/out.txt"; then
    cat "$work/out.txt" >&2
    echo "FAIL: the windowed run did not open the window" >&2
    exit 1
fi
[ -s "$work/shot.png" ] || { echo "FAIL: the window left no picture" >&2; exit 1; }
echo "the window module was loaded and drew the game"
