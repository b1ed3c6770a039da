#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test.
# With "asan" as the first argument, the sanitizer preset is used instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
