#!/usr/bin/env bash
# The autoplay bot goes the whole way a new player goes: the boot screens, the menu, level 1 of the
# first front (after the training), and clears that level by itself with the player's own gun; the level reaches its
# complete screen, whose Next takes the bot on; the saved career count rises with its kills.
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=$("$1" --headless --autoplay --minutes 2.5 --store "$tmp/progress.db" --seed 5 2>&1)
rc=$?
[ "$rc" = 0 ] || { echo "FAIL: exit $rc"; echo "$out"; exit 1; }
for want in "pressed /Menu/Screens/LevelSelection/PlayBtn" "autoplay: scene GamePlay_Env_1" \
            "autoplay: soldier in sight" "autoplay: enemy counter 1/3" \
            "autoplay: level cleared, enemy counter 3/3" "autoplay: pressed /HUD/Screens/Complete/Panel/NextBtn" \
            "finished in scene GamePlay_Env_1"; do
  grep -qF "$want" <<<"$out" || { echo "FAIL: missing '$want'"; echo "$out"; exit 1; }
done
kills=$("$1" --dump-store --store "$tmp/progress.db" 2>/dev/null | awk -F'\t' '$1 == "PlayerKills" { print $3 }')
# The next level may be under way when the time is up: its kills count too.
[ "${kills:-0}" -ge 3 ] || { echo "FAIL: PlayerKills is '$kills', want at least 3"; echo "$out"; exit 1; }
[ -n "${VERBOSE:-}" ] && echo "$out"
echo "1 passed, 0 failed"
