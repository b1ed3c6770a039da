#!/usr/bin/env bash
# Builds the fuzzers in the sanitizer tree (preset "asan": clang, libFuzzer,
# ASan + UBSan, the tree the sanitizer tests run in) and runs every fuzzer
# for SECONDS (default 60) on a copy of its committed corpus, so the run
# never writes into the checkout. Fails when a fuzzer finds a crash; the
# crashing input is kept under build/asan/fuzz-artifacts/ and printed.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

scripts/install-deps.sh
cmake --preset asan >/dev/null
fuzzers=()
for corpus in fuzz/corpus/*/; do fuzzers+=("$(basename "$corpus")_fuzz"); done
cmake --build --preset asan --target "${fuzzers[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/build/asan/fuzz-artifacts"
mkdir -p "$artifacts"

status=0
for corpus in fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  binary="build/asan/fuzz/${name}_fuzz"
  if [ ! -x "$binary" ]; then
    echo "fuzz: no fuzzer ${name}_fuzz for the corpus $corpus" >&2
    status=1
    continue
  fi
  cp -r "$corpus" "$work/$name"
  dict=()
  if [ -f "fuzz/${name}_fuzz.dict" ]; then dict=("-dict=fuzz/${name}_fuzz.dict"); fi
  echo "== ${name}_fuzz for ${seconds} s"
  if ! ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
      "$binary" "$work/$name" "${dict[@]}" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/${name}-" 2>&1 | tail -n 40; then
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: a fuzzer failed; inputs kept in $artifacts:" >&2
  ls -l "$artifacts" >&2 || true
fi
exit "$status"
