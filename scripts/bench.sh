#!/usr/bin/env bash
# Builds the default preset and runs every benchmark in bench/, writing each one's JSON to
# build/default/bench-results/. Other arguments go to every benchmark, e.g.
#   scripts/bench.sh --benchmark_filter=FieldTick --benchmark_repetitions=5
# --brief runs each case once with a tiny minimum time: a smoke run for CI that times nothing
# worth reading and asserts no timing, and leaves out the store's 300,000-frame run (36 s).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
brief=0
args=()
for a in "$@"; do
  if [ "$a" = --brief ]; then brief=1; else args+=("$a"); fi
done
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
results=build/default/bench-results
mkdir -p "$results"
for exe in build/default/bench/*_bench; do
  name=$(basename "$exe")
  echo "== $name"
  if [ "$brief" = 1 ]; then
    "$exe" --benchmark_min_time=0.000001 --benchmark_repetitions=1 \
      --benchmark_filter=-BM_SurvivalRun/300000 ${args[@]+"${args[@]}"}
  else
    "$exe" --benchmark_out="$results/$name.json" --benchmark_out_format=json \
      ${args[@]+"${args[@]}"}
  fi
done
