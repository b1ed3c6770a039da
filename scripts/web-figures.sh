#!/usr/bin/env bash
# The browser build's figures beside the native game's, as Markdown tables
# (printed, and kept in build/browser-test/figures.md):
#   - the download, file by file: raw, gzip -9, brotli 11, and in all;
#   - the first frame after navigation, median of cold loads in headless Chromium;
#   - frames per second of levels 1 and 6 played by touch in headless Chromium;
#   - natively, the same levels: CPU per frame of the release runner --headless
#     (the autoplayer playing each level to its end, start-up subtracted) and of
#     the window under Xvfb (the autoplayer playing for 10 s, Mesa's software GL).
#
#   scripts/web-figures.sh [--no-build] [--loads N] [--seconds S]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build=1 loads=5 seconds=10
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0 ;;
    --loads) loads="$2"; shift ;;
    --seconds) seconds="$2"; shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web-figures: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

scripts/browser-test.sh --install-only
if [ "$build" -eq 1 ]; then
  scripts/web.sh --build-only
  cmake --preset release >/dev/null
  cmake --build --preset release -j4 --target storerun storerun_window >/dev/null
fi
game=build/release/storerun
[ -x "$game" ] || { echo "web-figures: no native game at $game (cmake --preset release)" >&2; exit 1; }

out=build/browser-test
work="$(mktemp -d "${TMPDIR:-/tmp}/storerun-figures.XXXXXX")"
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$out"

# A store that starts level 6 with the policy accepted (developer mode's level
# picker, and developer mode switched off again).
five_taps=$'tap DeveloperModeToggle\ntap DeveloperModeToggle\ntap DeveloperModeToggle\ntap DeveloperModeToggle\ntap DeveloperModeToggle\n'
printf '%s' $'wait 0.5\ntap acceptButton\nwait 0.4\n'"$five_taps"$'wait 0.5\nslider LevelSelectSlider 6\ntap BackToHomeButton\nwait 1\n'"$five_taps"$'wait 1\n' \
  >"$work/to-level-6.txt"
"$game" --headless --script "$work/to-level-6.txt" --prefs "$work/level6" >/dev/null
grep -q '"Value": 5' <("$game" --headless --prefs "$work/level6" --print-prefs | tr -d '\\' | grep -A1 LevelIndexSavable) ||
  { echo "web-figures: the level-6 store does not start level 6" >&2; exit 1; }

{
  node tests/browser/figures.cjs --loads "$loads" --seconds "$seconds" --level6-prefs "$work/level6/prefs.sqlite" \
    --json "$out/figures.json" || echo "(no browser figures: exit $?)"
  echo
  echo "Native, $(nproc) cores; build/release:"
  echo
  python3 - "$game" "$work" <<'PY'
import json, os, resource, shutil, statistics, subprocess, sys
game, work = sys.argv[1], sys.argv[2]

def cpu_of(args):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)

def fresh(name, source=None):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    if source: shutil.copytree(source, folder)
    else: os.makedirs(folder)
    return folder

start_script = os.path.join(work, 'start.txt')
with open(start_script, 'w') as f: f.write('wait 0.5\ntap acceptButton\nwait 0.4\n')
print('| level | frames | headless CPU per frame, median of 5 (start-up subtracted) |')
print('|---|---:|---:|')
for level, store in (('1', None), ('6', os.path.join(work, 'level6'))):
    trace = os.path.join(work, 'trace.json')
    subprocess.run([game, '--headless', '--bot', '--levels', '1', '--prefs', fresh('count', store), '--trace', trace],
                   check=True, stdout=subprocess.DEVNULL)
    with open(trace) as f:
        frames = max(json.loads(line)['frame'] for line in f if line.strip())
    startup = statistics.median(cpu_of([game, '--headless', '--script', start_script, '--prefs', fresh('s')]) for _ in range(5))
    played = statistics.median(cpu_of([game, '--headless', '--bot', '--levels', '1', '--prefs', fresh('p', store)]) for _ in range(5))
    print(f'| {level} | {frames} | {(played - startup) * 1000 / frames:.3f} ms |')
PY
  if command -v Xvfb >/dev/null; then
    exec 3<>"$work/display"
    Xvfb -displayfd 3 -screen 0 1200x2000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do display="$(head -n1 "$work/display" 2>/dev/null || true)"; [ -n "$display" ] && break; sleep 0.1; done
    echo
    echo "| level | the window under Xvfb (540x960, Mesa software GL), autoplayer for ${seconds} s |"
    echo "|---|---|"
    for level in 1 6; do
      if [ "$level" = 1 ]; then prefs="$work/w1"; rm -rf "$prefs"; gate=$'wait 0.5\ntap acceptButton\nwait 0.4\n'
      else prefs="$work/w6"; rm -rf "$prefs"; cp -r "$work/level6" "$prefs"; gate=$'wait 0.5\n'; fi
      printf '%s' "$gate"$'tap playButton\nuntil LevelStarted 20\nbot on\nwait '"$seconds"$'\nquit\n' >"$work/window.txt"
      line="$(DISPLAY=":$display" STORERUN_FRAME_FIGURES=1 "$game" --script "$work/window.txt" --prefs "$prefs" 2>&1 |
              grep '^storerun figures:' | sed 's/^storerun figures: //')"
      echo "| $level | ${line:-no figures printed} |"
    done
  fi
} | tee "$out/figures.md"
