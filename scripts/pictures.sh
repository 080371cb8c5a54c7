#!/usr/bin/env bash
# Remakes the pictures of docs/pictures/ with `skylance snapshot`: no display needed. A picture
# whose scene (or whose input) the content does not hold yet is skipped with a note; the main
# menu must always come out. Arguments: the skylance binary (default: build/default/skylance).
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${1:-build/default/skylance}"
if [ ! -x "$bin" ]; then
  bash scripts/deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target skylance
  bin=build/default/skylance
fi
out=docs/pictures
mkdir -p "$out"
made=0
skipped=0

# picture NAME SCENE SECONDS [more snapshot options...]
picture() {
  local name="$1" scene="$2" at="$3"
  shift 3
  if "$bin" snapshot "$scene" --at "$at" --size 1280x720 --seed 1 --out "$out/$name.png" "$@" \
      >/dev/null 2>"$out/.$name.log"; then
    echo "made    $out/$name.png"
    made=$((made + 1))
  else
    echo "skipped $name: $(grep -m1 -v '^\[' "$out/.$name.log" || head -1 "$out/.$name.log")"
    skipped=$((skipped + 1))
  fi
  rm -f "$out/.$name.log"
}

# A fresh save opens the menu with the story's intro and the tutorial; both are skipped as a
# player would, and the ship catalogue is opened by the hangar button.
inputs="$(mktemp -d)"
trap 'rm -rf "$inputs"' EXIT
cat >"$inputs/menu.jsonl" <<'JSON'
{"time": 0.2, "action": "click", "path": "/Canvas/Intro/Skip"}
{"time": 0.5, "action": "click", "path": "/Canvas/Menu/Tutorial/Skip"}
JSON
cp "$inputs/menu.jsonl" "$inputs/ships.jsonl"
echo '{"time": 0.8, "action": "click", "path": "/Canvas/Menu/Home/Card/Ships"}' >>"$inputs/ships.jsonl"

picture main_menu         MainMenu 1.5 --input "$inputs/menu.jsonl"
picture ship_screen       MainMenu 1.5 --input "$inputs/ships.jsonl"
picture mission1_flight   1        20  --autopilot
picture boss_fight        BossMode 45  --autopilot
picture mission1_complete 1        240 --autopilot
picture survival_results  Survival 420 --autopilot

echo "$made made, $skipped skipped"
[ -f "$out/main_menu.png" ]
