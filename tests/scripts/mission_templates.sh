#!/usr/bin/env bash
# The mission templates and HUD icons in content/ are what their generators write today.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$root/tools/make_mission_templates.py" --content "$tmp" >/dev/null
python3 "$root/tools/make_hud_sprites.py" --out "$tmp/sprites" >/dev/null
status=0
for f in templates/mission/HUD.json templates/mission/Player.json templates/mission/DeadPlayer.json templates/mission/SquadDeadPlayer.json \
         animation/mission/PlayerDeath.json; do
  cmp -s "$tmp/$f" "$root/content/$f" || { echo "FAIL: content/$f differs from tools/make_mission_templates.py"; status=1; }
done
for png in "$tmp"/sprites/*.png; do
  name=$(basename "$png")
  cmp -s "$png" "$root/content/sprites/$name" || { echo "FAIL: content/sprites/$name differs from tools/make_hud_sprites.py"; status=1; }
done
[ $status -eq 0 ] && echo "mission templates up to date"
exit $status
