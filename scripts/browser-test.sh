#!/usr/bin/env bash
# Installs what the browser test needs, builds the browser build and plays it
# in headless Chromium (tests/browser/play-and-reload.cjs).
#
#   scripts/browser-test.sh                 install, build (scripts/web.sh --build-only), test
#   scripts/browser-test.sh --no-build      test the page folder as it is (build/web/site)
#   scripts/browser-test.sh --install-only  only Chromium and puppeteer-core
#
# Chromium is Debian's (apt-get, as root or through sudo); puppeteer-core comes
# from npm at the version of tests/browser/package-lock.json into
# build/browser-test (it downloads no browser). Exit codes: the test's own
# (0 passed, 1 failed, 77 skipped, with the reason printed).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

build=1 test=1
for arg in "$@"; do
  case "$arg" in
    --no-build) build=0 ;;
    --install-only) build=0 test=0 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "browser-test: unknown option $arg" >&2; exit 2 ;;
  esac
done

apt_install() {
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

if ! command -v chromium >/dev/null && [ -z "${STORERUN_CHROMIUM:-}" ]; then
  echo "browser-test: installing Debian's chromium"
  apt_install chromium
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "browser-test: installing node and npm"
  apt_install nodejs npm
fi
node_major="$(node -p 'process.versions.node.split(".")[0]')"
echo "browser-test: $(command -v node) $(node --version), npm $(npm --version)"
if [ "$node_major" -lt 18 ]; then
  echo "browser-test: puppeteer-core 24 needs node 18 or later" >&2
  exit 1
fi

# puppeteer-core into build/browser-test, again only when the lock changed.
modules="$root/build/browser-test"
mkdir -p "$modules"
if ! cmp -s tests/browser/package-lock.json "$modules/package-lock.json" ||
   [ ! -f "$modules/node_modules/puppeteer-core/package.json" ]; then
  cp tests/browser/package.json tests/browser/package-lock.json "$modules/"
  npm ci --prefix "$modules" --no-audit --no-fund --loglevel=error
fi

if [ "$build" -eq 1 ]; then
  if [ ! -x scripts/web.sh ]; then
    echo "browser-test: scripts/web.sh is missing: the browser build cannot be made here" >&2
    exit 1
  fi
  scripts/web.sh --build-only
fi
[ "$test" -eq 1 ] || exit 0
exec node tests/browser/play-and-reload.cjs
