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
#   build/web-deps/prefix/include   box2d/, sqlite3.h, SDL2/ (SDL2 and
#                                   SDL2_ttf), freetype2/, and links to the
#                                   header-only nlohmann/, glm/, fmt/ of the
#                                   system's -dev packages
#   build/web-deps/prefix/lib       libbox2d.a, libsqlite3.a, libSDL2.a,
#                                   libfreetype.a, libSDL2_ttf.a
# SDL2 has a back end for the browser of its own (a canvas with a WebGL
# context, touches, the mouse and keys, the page's visibility), so the
# window's code serves the browser too; SDL2_ttf draws the texts over FreeType.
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

# SDL2 2.26: its CMake build knows Emscripten (the canvas, WebGL, html5 events).
if [ ! -f "$prefix/lib/libSDL2.a" ]; then
  fetch_source libsdl2
  sdl_src="$(compgen -G "$cache/src/libsdl2-2*/" | head -n1)"
  start=$(date +%s)
  rm -rf "$cache/sdl2-build"
  emcmake cmake -S "$sdl_src" -B "$cache/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$cache/sdl2-build" "$jobs" >/dev/null
  cmake --install "$cache/sdl2-build" >/dev/null
  echo "install-web-deps: SDL2 built in $(($(date +%s) - start)) s"
fi

# FreeType 2.12, the glyph rasterizer under SDL2_ttf: TrueType outlines only
# (the game's font), none of the optional compressors or shapers.
if [ ! -f "$prefix/lib/libfreetype.a" ]; then
  fetch_source freetype
  freetype_src="$(compgen -G "$cache/src/freetype-2*/" | head -n1)"
  start=$(date +%s)
  rm -rf "$cache/freetype-build"
  emcmake cmake -S "$freetype_src" -B "$cache/freetype-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$cache/freetype-build" "$jobs" >/dev/null
  cmake --install "$cache/freetype-build" >/dev/null
  echo "install-web-deps: FreeType built in $(($(date +%s) - start)) s"
fi

# SDL2_ttf 2.20 over the two above (no bundled copies, no HarfBuzz).
if [ ! -f "$prefix/lib/libSDL2_ttf.a" ]; then
  fetch_source libsdl2-ttf
  ttf_src="$(compgen -G "$cache/src/libsdl2-ttf-2*/" | head -n1)"
  start=$(date +%s)
  rm -rf "$cache/ttf-build"
  emcmake cmake -S "$ttf_src" -B "$cache/ttf-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$cache/ttf-build" "$jobs" >/dev/null
  cmake --install "$cache/ttf-build" >/dev/null
  echo "install-web-deps: SDL2_ttf built in $(($(date +%s) - start)) s"
fi

# The header-only libraries: the system's own headers, by link, so nothing
# else of /usr/include is on the web build's path.
for dir in nlohmann glm fmt; do
  ln -sfn "/usr/include/$dir" "$prefix/include/$dir"
done

# The sources and objects are not needed once the libraries are built.
rm -rf "$cache/src" "$cache/box2d-build" "$cache/sqlite3.o" "$cache/apt/archives" \
  "$cache/sdl2-build" "$cache/freetype-build" "$cache/ttf-build"

echo "install-web-deps: the web build's libraries are in $prefix"
