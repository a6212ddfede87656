#!/usr/bin/env bash
# The weapon icons in content/sprites/ are what tools/make_weapon_icons.py writes today, and every
# weapon_*.png there is one it writes.
set -eu
root="$(cd "$(dirname "$0")/../.." && pwd)"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$root/tools/make_weapon_icons.py" --out "$tmp" >/dev/null
status=0
for png in "$tmp"/*.png; do
  name=$(basename "$png")
  cmp -s "$png" "$root/content/sprites/$name" || { echo "FAIL: content/sprites/$name differs from tools/make_weapon_icons.py"; status=1; }
done
for png in "$root"/content/sprites/weapon_*.png; do
  [ -e "$tmp/$(basename "$png")" ] || { echo "FAIL: content/sprites/$(basename "$png") is not written by tools/make_weapon_icons.py"; status=1; }
done
[ $status -eq 0 ] && echo "weapon icons up to date"
exit $status
