#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test: once in the normal build and once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Each benchmark also runs once, briefly, so a
# broken benchmark is caught; no timing is asserted.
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
