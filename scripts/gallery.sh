#!/usr/bin/env bash
# Takes the gallery of docs/gallery.md: every screen of the game, from the
# real window under a private Xvfb, at a 9:16 phone (540x960) and a 20:9 one
# (1080x2400), each into docs/gallery/<screen>-<shape>.png.
#
#   scripts/gallery.sh [BUILD_DIR]     (default build/release, else build/debug)
#   SCREENS="home settings" SHAPES=540x960 scripts/gallery.sh    retakes only those
#
# Each picture is one run of the game on a store of its own, played by a
# short script and closed where the screen is at rest; the window keeps the
# last picture it showed (STORERUN_SCREENSHOT). Runs go three at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-}"
if [[ -z "$build" ]]; then
    if [[ -x build/release/storerun ]]; then build=build/release; else build=build/debug; fi
fi
game="$build/storerun"
[[ -x "$game" ]] || { echo "gallery: no game at $game (build it first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "gallery: Xvfb is not installed (package xvfb)" >&2; exit 1; }

out=docs/gallery
work=$(mktemp -d "${TMPDIR:-/tmp}/storerun-gallery.XXXXXX")
xvfb_pid=
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, large enough for the tallest window.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1200x2500x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    display=$(head -n1 "$work/display" 2>/dev/null || true)
    [[ -n "$display" ]] && break
    sleep 0.1
done
[[ -n "${display:-}" ]] || { echo "gallery: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"
mkdir -p "$out"

# The steps every screen past the privacy gate starts with.
gate=$'wait 1\ntap acceptButton\nwait 1.2\n'
failed=$'start\nstick -1 0\nuntil LevelFinished 60\nstick 0 0\n'

declare -A script extra resources
script[policy]=$'wait 1.5\nquit\n'
script[home]="$gate"$'wait 0.5\nquit\n'
script[settings]="$gate"$'tap SettingsButton\nwait 1.2\nquit\n'
script[collection]="$gate"$'tap collectionButton\nwait 1.5\nquit\n'
script[developer]="$gate"$'tap DeveloperModeToggle\ntap DeveloperModeToggle\ntap DeveloperModeToggle\ntap DeveloperModeToggle\ntap DeveloperModeToggle\nwait 1.2\nquit\n'
script[level]="$gate"$'tap playButton\nuntil LevelStarted 10\nstick 0.3 1\nwait 1.6\nstick 0 0\nwait 0.4\nquit\n'
script[revive]="$gate$failed"$'wait 1.5\nquit\n'
# Level 4 won, on the small store the hand-driven test route sweeps (the
# route of tests/scenarios/collect_sell_win.txt), so no autoplayer has to win
# a large store at the frame rate of a software renderer.
# (with more time for the policy gate to fade on a slow first frame).
script[rating]="$(grep -v '^#' tests/scenarios/collect_sell_win.txt | sed '0,/^wait 0.4$/s//wait 1.2/')"$'\nwait 1.2\nquit\n'
extra[rating]='DefaultGameState=string:[{"$type":"LevelIndexSavable, StoreRun","Value":3}]'
small="$work/small-store"
cp -r resources "$small"
cp tests/scenarios/stores/SmallStore.asset.json "$small/Levels/Level04.asset.json"
resources[rating]="$small"
# The won summary and the reward come after the same hand-driven route on
# the small store, up to the level's end.
route="$(grep -v '^#' tests/scenarios/collect_sell_win.txt | sed '0,/^wait 0.4$/s//wait 1.2/' | sed '/^until LevelFinished/q')"
script[summary-won]="$route"$'\nwait 3\nquit\n'
extra[summary-won]='DefaultGameState=string:[{"$type":"LevelIndexSavable, StoreRun","Value":3}]'
resources[summary-won]="$small"
script[reward]="$route"$'\nwait 2.4\ntap nextLevelButtonBasic\nuntil RewardPanelRequested 5\nwait 1.5\nquit\n'
extra[reward]='DefaultGameState=string:[{"$type":"LevelIndexSavable, StoreRun","Value":3},{"$type":"RewardProgressSavable, StoreRun","Value":99}]'
resources[reward]="$small"

shoot() {  # screen shape
    local screen=$1 shape=$2 run="$work/$1-$2"
    mkdir -p "$run"
    printf '%s' "${script[$screen]}" > "$run/script.txt"
    local args=(--screen "$shape" --script "$run/script.txt" --prefs "$run/prefs" --seed 1)
    [[ -n "${extra[$screen]:-}" ]] && args+=(--pref "${extra[$screen]}")
    [[ -n "${resources[$screen]:-}" ]] && args+=(--resources "${resources[$screen]}")
    # Kept only when the run got where it was meant to.
    if STORERUN_SCREENSHOT="$run/picture.png" "$game" "${args[@]}" > "$run/log.txt" 2>&1; then
        mv "$run/picture.png" "$out/$screen-$shape.png"
        echo "gallery: $screen at $shape"
    else
        echo "gallery: $screen at $shape FAILED (log below)" >&2
        tail -n 5 "$run/log.txt" >&2
        return 1
    fi
}

# The shots' own processes (not the X server's) are waited for.
shots=()
for shape in ${SHAPES:-540x960 1080x2400}; do
    for screen in ${SCREENS:-policy home settings collection developer level revive summary-won reward rating}; do
        while (( $(jobs -rp | wc -l) > 3 )); do sleep 0.2; done
        shoot "$screen" "$shape" &
        shots+=($!)
    done
done
failed=0
for pid in "${shots[@]}"; do wait "$pid" || failed=$((failed + 1)); done
echo "gallery: $(( ${#shots[@]} - failed )) of ${#shots[@]} pictures in $out"
(( failed == 0 ))
