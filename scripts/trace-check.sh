#!/usr/bin/env bash
# Records the traces, printed stores and exit codes of a set of headless runs
# (every script of tests/scenarios, the autoplayer on the first levels, one
# frame), so two builds can be compared byte for byte:
#   scripts/trace-check.sh BINARY OUT_DIR        records
#   diff -r OUT_DIR_BEFORE OUT_DIR_AFTER         compares
# A change meant to keep behaviour identical (a speed-up) must leave no diff.
# TRACE_CHECK_WORK names the scratch folder (the same for both recordings).
set -euo pipefail
binary=$(realpath "$1")
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=${TRACE_CHECK_WORK:-/tmp/storerun-trace-check}
rm -rf "$out"
mkdir -p "$out"

# run NAME ARGS...: one run on a fresh store in a fixed folder, so the paths
# the game prints are the same from one recording to the next.
run() {
    local name=$1
    shift
    rm -rf "$work"
    mkdir -p "$work"
    local code=0
    "$binary" --headless --prefs "$work/prefs" --trace "$out/$name.trace.jsonl" --print-prefs \
        --seed 7 --now 2026-03-01T10:00:00 "$@" >"$out/$name.out" 2>"$out/$name.err" || code=$?
    echo "$code" >"$out/$name.code"
}

for script in "$root"/tests/scenarios/*.txt; do
    run "script-$(basename "$script" .txt)" --script "$script"
done
printf 'frames 1\n' >"$work.one-frame.txt"
run one-frame --script "$work.one-frame.txt"
run bot-level1 --bot --levels 1
run bot-levels3-plain --bot --levels 3 --bot-style plain
run bot-seconds120 --bot --seconds 120
rm -rf "$work" "$work.one-frame.txt"
echo "recorded $(ls "$out" | grep -c '\.code$') runs in $out"
