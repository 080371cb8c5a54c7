#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test twice: in the normal build (GCC, release
# with debug information) and in the sanitizer build (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer). Each benchmark also runs once, briefly, so a broken benchmark is
# caught; no timing is asserted. Last, each fuzz target of the sanitizer build runs for 60 s
# (scripts/fuzz.sh): a crash fails the run and names the input that caused it. Then the web
# build (emscripten) is built and its tests run (scripts/web.sh test): the runner compiled for node
# must reach the native state hashes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)
for preset in default sanitize; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
  if [ "$preset" = default ]; then bash scripts/bench.sh --brief >/dev/null; fi
done
bash scripts/fuzz.sh 60
bash scripts/web.sh test
