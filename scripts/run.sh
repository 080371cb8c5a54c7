#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the game's main job headless with its report.
# Extra arguments go to `skylance run`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target skylance
exec build/default/skylance run "$@"
