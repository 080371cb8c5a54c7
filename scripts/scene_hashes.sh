#!/usr/bin/env bash
# Prints the state hash of every scene of the build list, run as `skylance run` runs it, with
# seeds 1 to 5, as the rows of tests/app/run_hash_table.inc. Two builds (say GCC's and clang's)
# compare by diffing their output:
#   scripts/scene_hashes.sh [BINARY] > rows.inc
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/default/skylance}
scenes=$(python3 -c 'import json,re,sys
text = re.sub(r"^\s*//.*$", "", open("content/build.json").read(), flags=re.M)
print(" ".join(s["name"] for s in json.loads(text)["scenes"]))')
for scene in $scenes; do
  for seed in 1 2 3 4 5; do
    hash=$("$binary" run "$scene" --seed "$seed" --quiet --json |
      python3 -c 'import json,sys; print(json.load(sys.stdin)["state_hash"])')
    printf '    {"%s", %d, "%s"},\n' "$scene" "$seed" "$hash"
  done
done
