#!/usr/bin/env bash
# The difficulty table of docs/balance.md: the autopilot flies every mission, survival and boss
# mode over 20 seeds with the extra life declined, and an idle ship sits through every mission.
#   scripts/balance.sh [BINARY] [SEEDS]        (defaults: build/default/skylance, 20)
# Runs go four at a time; set BALANCE_JOBS to change that.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/default/skylance}
seeds=${2:-20}
jobs=${BALANCE_JOBS:-4}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One run: NAME SCENE SEED SECONDS [OPTIONS...]; its JSON report lands in $out/NAME.SEED.json.
run_one() {
  local name=$1 scene=$2 seed=$3 seconds=$4
  shift 4
  "$binary" run "$scene" --seed "$seed" --seconds "$seconds" --decline-continue --quiet --json "$@" \
    >"$out/$name.$seed.json"
}
export -f run_one
export binary out

{
  for seed in $(seq 1 "$seeds"); do
    for m in 1 2 3 4 5; do
      echo "Mission$m Mission$m $seed 900"
      echo "Idle$m Mission$m $seed 900 --no-autopilot"
    done
    echo "BossMode BossMode $seed 900"
    echo "Survival Survival $seed 1800"
  done
} | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _

# Survival's ramp: the same run cut every 30 s (a run is the same frames whatever its length), so
# the hits counted at each cut give the hits of each 30 s.
for seed in $(seq 1 "$seeds"); do
  lasted=$(jq -r '.run_time' "$out/Survival.$seed.json")
  t=30
  while awk "BEGIN{exit !($t < $lasted + 30)}"; do
    echo "Ramp$t Survival $seed $t"
    t=$((t + 30))
  done
done | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _

python3 - "$out" "$seeds" <<'EOF'
import glob, json, os, statistics, sys

out, seeds = sys.argv[1], int(sys.argv[2])

def reports(name):
    return [json.load(open(os.path.join(out, f"{name}.{s}.json"))) for s in range(1, seeds + 1)]

def mean(xs):
    return sum(xs) / len(xs) if xs else 0.0

print(f"Autopilot, extra life declined, seeds 1-{seeds}\n")
print("| scene | wins | stars 0/1/2/3 | hits taken | lowest hull (mean, min) | kills | game time s |")
print("|---|---|---|---|---|---|---|")
for name in ["Mission1", "Mission2", "Mission3", "Mission4", "Mission5", "BossMode"]:
    rs = reports(name)
    wins = sum(r["outcome"] == "completed" for r in rs)
    stars = [sum(r["stars"] == k and r["outcome"] == "completed" for r in rs) for k in range(4)]
    stars[0] += sum(r["outcome"] != "completed" for r in rs)
    low = [r["hull"]["lowest"] for r in rs]
    print(f"| {name} | {wins}/{len(rs)} | {'/'.join(map(str, stars))} | "
          f"{mean([r['hull']['hits'] for r in rs]):.1f} | {mean(low):.0f}, {min(low):.0f} | "
          f"{mean([r['kills']['total'] for r in rs]):.1f} | "
          f"{mean([r['game_time'] for r in rs]):.0f} |")

rs = reports("Survival")
lasted = [r["game_time"] for r in rs]
print(f"\nSurvival: median {statistics.median(lasted):.0f} s lasted "
      f"(min {min(lasted):.0f}, max {max(lasted):.0f}), "
      f"hits {mean([r['hull']['hits'] for r in rs]):.1f}, "
      f"kills {mean([r['kills']['total'] for r in rs]):.1f}\n")
# Hits in each 30 s, summed over the seeds still flying at its start, per seed flying.
rows, t = [], 30
while True:
    hits, flying = 0, 0
    for s in range(1, seeds + 1):
        path = os.path.join(out, f"Ramp{t}.{s}.json")
        if not os.path.exists(path):
            continue
        now = json.load(open(path))["hull"]["hits"]
        before_path = os.path.join(out, f"Ramp{t - 30}.{s}.json")
        before = json.load(open(before_path))["hull"]["hits"] if t > 30 else 0
        hits += now - before
        flying += 1
    if flying == 0:
        break
    rows.append((t, hits / flying, flying))
    t += 30
print("| survival, 30 s up to | hits per 30 s | seeds flying |")
print("|---|---|---|")
for t, h, n in rows:
    print(f"| {t} s | {h:.1f} | {n} |")

# Nobody answers the continue question for an idle ship: once its hull is below 0 the game waits
# on the question for good, which is the idle ship's loss.
print("\nIdle ship (no input): lost means its hull fell below 0\n")
print("| mission | lost | won | neither at 900 s | median time to loss s |")
print("|---|---|---|---|---|")
for m in range(1, 6):
    rs = reports(f"Idle{m}")
    lost = [r for r in rs if r["outcome"] == "failed" or r["hull"]["lowest"] < 0]
    won = sum(r["outcome"] == "completed" and r["hull"]["lowest"] >= 0 for r in rs)
    when = statistics.median([r["game_time"] for r in lost]) if lost else 0
    print(f"| Mission{m} | {len(lost)} | {won} | {len(rs) - len(lost) - won} | {when:.0f} |")
EOF
