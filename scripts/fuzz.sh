#!/usr/bin/env bash
# Runs the fuzz targets of the sanitizer build (clang, ASan + UBSan, libFuzzer) for a while each:
#   scripts/fuzz.sh                        # every target, 60 s each
#   scripts/fuzz.sh 600 scene_fuzz         # one target, ten minutes
# Targets: scene_fuzz, settings_fuzz, input_fuzz, save_fuzz. Each starts from its seed corpus
# (made from content/ by the build) and the inputs earlier runs kept in
# build/sanitize/fuzz/corpus/<target>.
# A crash, a sanitizer report, a broken check, a hang (-timeout) or a memory blow-up fails the
# run; the input that did it is kept as build/sanitize/fuzz/crashes/<target>-<kind>-<hash>, and
# the line to replay it is printed. The sanitizer build must be built first (scripts/test.sh
# does both).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_fuzz settings_fuzz input_fuzz save_fuzz)
dir=build/sanitize/fuzz
mkdir -p "$dir/crashes"
failed=0
for t in "${targets[@]}"; do
  name=${t%_fuzz}
  exe=$dir/$t
  if [ ! -x "$exe" ]; then
    echo "fuzz: $exe is not built (cmake --preset sanitize && cmake --build --preset sanitize)"
    exit 2
  fi
  mkdir -p "$dir/corpus/$name"
  log=$dir/$t.log
  if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -dict=fuzz/json.dict \
    -artifact_prefix="$dir/crashes/$t-" -print_final_stats=1 \
    "$dir/corpus/$name" "$dir/seeds/$name" >"$log" 2>&1; then
    echo "fuzz: $t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
      grep -o '[0-9]*$') inputs in ${seconds} s, nothing found"
  else
    failed=1
    tail -n 60 "$log"
    input=$(grep -o "Test unit written to [^ ]*" "$log" | tail -n 1 | sed 's/Test unit written to //')
    echo "fuzz: $t FAILED on the input ${input:-(none written; see $log)}"
    [ -z "$input" ] || echo "fuzz: replay it with: $exe $input"
  fi
done
exit "$failed"
