#!/usr/bin/env bash
# The generated mission templates and HUD icons in content/ are what their generators write today
# (the HUD itself is hand-written: content/templates/mission/HUD.json and mission/hud/).
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$root/tools/make_mission_templates.py" --content "$tmp" >/dev/null
python3 "$root/tools/make_hud_sprites.py" --out "$tmp/sprites" >/dev/null
status=0
for f in templates/mission/Player.json templates/mission/DeadPlayer.json templates/mission/SquadDeadPlayer.json \
         animation/mission/PlayerDeath.json $(cd "$tmp" && ls templates/mission/weapons/*.json); do
  cmp -s "$tmp/$f" "$root/content/$f" || { echo "FAIL: content/$f differs from tools/make_mission_templates.py"; status=1; }
done
# A weapon model the tool no longer writes is a stale file.
for f in "$root"/content/templates/mission/weapons/*.json; do
  [ -e "$tmp/templates/mission/weapons/$(basename "$f")" ] || { echo "FAIL: content/templates/mission/weapons/$(basename "$f") is not written by tools/make_mission_templates.py"; status=1; }
done
for png in "$tmp"/sprites/*.png; do
  name=$(basename "$png")
  cmp -s "$png" "$root/content/sprites/$name" || { echo "FAIL: content/sprites/$name differs from tools/make_hud_sprites.py"; status=1; }
done
[ $status -eq 0 ] && echo "mission templates up to date"
exit $status
