#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine.
#
#   scripts/web.sh [--port N] [--build-only] [-jN]
#
# Installs what is missing (scripts/install-web-deps.sh: Debian's Emscripten
# and the libraries built from Debian's sources), builds the "web" preset
# (the headless runner for Node, build/web/storerun.js, and the page,
# build/web/site/) and serves build/web/site on 127.0.0.1, printing the
# address; Ctrl-C stops the server. --port 0 (the default) lets the system
# pick a free port. --build-only stops after the build.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port=0
build_only=0
jobs=-j4
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    --build-only) build_only=1; shift ;;
    -j*) jobs="$1"; shift ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port takes a number, not '$port'" >&2; exit 2 ;; esac

"$root/scripts/install-web-deps.sh" "$jobs"
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web "$jobs"

site="$root/build/web/site"
for file in index.html storerun.js storerun.wasm storerun.data; do
  [ -f "$site/$file" ] || { echo "web.sh: the build made no $site/$file" >&2; exit 1; }
done
echo "web.sh: the page is in $site"
[ "$build_only" -eq 1 ] && exit 0

exec python3 "$root/scripts/serve_site.py" "$site" "$port"
