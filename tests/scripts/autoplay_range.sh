#!/usr/bin/env bash
# The autoplay bot goes the whole way a new player goes: the boot screens, the menu, level 1 of the
# first front, and clears that level by itself with the player's own gun. The first front's scene is
# the bot's range here (tests/app/data), so the test does not hang on how the real levels are laid
# out; the mission scripts of tests/scenarios/range play the same range.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/content" "$tmp/content"
mkdir -p "$tmp/content/templates/test"
cp "$root/tests/app/data/BotSoldier.json" "$tmp/content/templates/test/BotSoldier.json"
cp "$root/tests/app/data/BotRange.json" "$tmp/content/scenes/GamePlay_Env_1.json"

out=$("$1" --headless --autoplay --minutes 0.75 --data "$tmp/content" --store "$tmp/progress.db" --seed 5 2>&1)
rc=$?
[ "$rc" = 0 ] || { echo "FAIL: exit $rc"; echo "$out"; exit 1; }
for want in "pressed /Menu/Screens/LevelSelection/PlayBtn" "autoplay: scene GamePlay_Env_1" \
            "autoplay: soldier in sight" "autoplay: enemy counter 1/3" "autoplay: enemy counter 3/3" \
            "autoplay: level cleared, enemy counter 3/3" "finished in scene GamePlay_Env_1"; do
  grep -qF "$want" <<<"$out" || { echo "FAIL: missing '$want'"; echo "$out"; exit 1; }
done
# The kills were the player's: the saved career count rose with them.
kills=$("$1" --dump-store --store "$tmp/progress.db" 2>/dev/null | awk -F'\t' '$1 == "PlayerKills" { print $3 }')
[ "$kills" = 3 ] || { echo "FAIL: PlayerKills is '$kills', want 3"; exit 1; }
[ -n "${VERBOSE:-}" ] && echo "$out"

for script in "$root"/tests/scenarios/range/*.fps; do
  out=$("$1" --headless --data "$tmp/content" --store :memory: --seed 7 --script "$script" 2>&1)
  rc=$?
  [ "$rc" = 0 ] || { echo "FAIL: $(basename "$script") exit $rc"; echo "$out"; exit 1; }
  grep -q "ERROR" <<<"$out" && { echo "FAIL: $(basename "$script") logged an error"; echo "$out"; exit 1; }
done
echo "1 passed, 0 failed"
