#!/usr/bin/env bash
# Installs what the WebAssembly build needs and builds its libraries.
#
# Debian packages: emscripten (em++, WebGL 2, OpenAL over Web Audio), node for
# the headless runner, dpkg-dev and tcl for unpacking and preparing sources.
# Emscripten's own ports cannot be downloaded here, so the libraries that are
# not header-only come from Debian's source packages, fetched through an apt
# configuration of the build's own (a private sources list and lists folder
# under the cache: the system's sources stay as they are) and compiled with
# em++/emcc into the cache:
#   build/web-deps/prefix/include   box2d/, sqlite3.h, and links to the
#                                   header-only nlohmann/, glm/, fmt/ of the
#                                   system's -dev packages
#   build/web-deps/prefix/lib       libbox2d.a, libsqlite3.a
# Run again, it only does what is missing. Usage: scripts/install-web-deps.sh [-jN]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:--j4}"
cache="${STORERUN_WEB_DEPS:-$root/build/web-deps}"
prefix="$cache/prefix"

packages=(emscripten dpkg-dev tcl nodejs nlohmann-json3-dev libglm-dev libfmt-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emcc runs its JavaScript tools with the first node on the PATH; one
# that is not Debian's finds Debian's node modules (acorn) only through this.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

mkdir -p "$cache/apt/lists/partial" "$cache/src" "$prefix/include" "$prefix/lib"

# The private apt configuration: Debian 12's source packages, nothing else.
apt_options=(
  -o "Dir::Etc::sourcelist=$cache/apt/sources.list"
  -o "Dir::Etc::sourceparts=-"
  -o "Dir::State::Lists=$cache/apt/lists"
  -o "Dir::Cache::archives=$cache/apt/archives"
  -o "APT::Sandbox::User=root"
)
fetch_source() {  # fetch_source PACKAGE: unpacks PACKAGE's Debian source under src/
  local package="$1"
  if compgen -G "$cache/src/$package-*/" >/dev/null; then return; fi
  if [ ! -f "$cache/apt/sources.list" ]; then
    echo "deb-src http://deb.debian.org/debian bookworm main" >"$cache/apt/sources.list"
  fi
  if ! compgen -G "$cache/apt/lists/*Sources*" >/dev/null; then
    apt-get "${apt_options[@]}" update -qq
  fi
  (cd "$cache/src" && apt-get "${apt_options[@]}" source -qq "$package")
}

# Box2D 2.4.1 compiles with em++ as it stands.
if [ ! -f "$prefix/lib/libbox2d.a" ]; then
  fetch_source box2d
  box2d_src="$(compgen -G "$cache/src/box2d-*/" | head -n1)"
  start=$(date +%s)
  rm -rf "$cache/box2d-build"
  emcmake cmake -S "$box2d_src" -B "$cache/box2d-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF >/dev/null
  cmake --build "$cache/box2d-build" "$jobs" >/dev/null
  cp "$cache/box2d-build/bin/libbox2d.a" "$prefix/lib/" 2>/dev/null ||
    cp "$(find "$cache/box2d-build" -name libbox2d.a | head -n1)" "$prefix/lib/"
  rm -rf "$prefix/include/box2d"
  cp -r "$box2d_src/include/box2d" "$prefix/include/"
  echo "install-web-deps: Box2D built in $(($(date +%s) - start)) s"
fi

# SQLite: its Debian source makes the single-file form with tcl.
if [ ! -f "$prefix/lib/libsqlite3.a" ]; then
  fetch_source sqlite3
  sqlite_src="$(compgen -G "$cache/src/sqlite3-*/" | head -n1)"
  start=$(date +%s)
  if [ ! -f "$sqlite_src/sqlite3.c" ]; then
    (cd "$sqlite_src" && ./configure --quiet >/dev/null && make -s sqlite3.c >/dev/null)
  fi
  # One thread, no extension loading: the browser has neither.
  emcc -O2 -c "$sqlite_src/sqlite3.c" -o "$cache/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/sqlite3.o"
  cp "$sqlite_src/sqlite3.h" "$prefix/include/"
  echo "install-web-deps: SQLite built in $(($(date +%s) - start)) s"
fi

# The header-only libraries: the system's own headers, by link, so nothing
# else of /usr/include is on the web build's path.
for dir in nlohmann glm fmt; do
  ln -sfn "/usr/include/$dir" "$prefix/include/$dir"
done

# The sources and objects are not needed once the libraries are built.
rm -rf "$cache/src" "$cache/box2d-build" "$cache/sqlite3.o" "$cache/apt/archives"

echo "install-web-deps: the web build's libraries are in $prefix"
