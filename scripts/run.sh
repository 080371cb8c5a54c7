#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the game's main job headless with its report: mission 1
# flown by the autopilot from a fresh save kept in memory. Arguments, when given, go to
# `skylance run` instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target skylance
if [ $# -eq 0 ]; then set -- 1; fi
exec build/default/skylance run "$@"
