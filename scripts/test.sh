#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer preset (clang, ASan + UBSan,
# the fuzzers beside the tests) and runs every test. With a preset's name as
# the first argument ("debug", "release"), that tree is used instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
