#!/usr/bin/env bash
# The autoplay bot in squad mode goes a new player's whole way to team matches: the boot screens,
# the training, the squad road and the lobby's countdown into "MultiPlayer", then two whole matches,
# the second loaded by the first's result screen in the next environment. One report line per
# match; the saved count of finished matches and the balance agree with the lines.
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=$("$1" --headless --autoplay --autoplay-mode squad --matches 2 --minutes 40 --store "$tmp/progress.db" --seed 5 2>&1)
rc=$?
[ "$rc" = 0 ] || { echo "FAIL: exit $rc"; echo "$out"; exit 1; }
for want in "pressed /Menu/Screens/Weapons/NextBtn" "autoplay: scene MultiPlayer" "autoplay: soldier in sight" \
            "autoplay: match 1 in environment 1 ended by " "autoplay: match 2 in environment 2 ended by " \
            "matches played 2" "finished in scene MultiPlayer"; do
  grep -qF "$want" <<<"$out" || { echo "FAIL: missing '$want'"; echo "$out"; exit 1; }
done
# The match lines follow one pattern: how it ended, both totals, the result, coins and the count.
lines=$(grep -cE '^autoplay: match [0-9]+ in environment [1-7] ended by (kills|time) after [0-9.]+ s: team A [0-9]+, team B [0-9]+, (won|lost|drawn), coins [0-9]+ \(\+(5000|2500|3500)\), matches played [0-9]+$' <<<"$out")
[ "$lines" = 2 ] || { echo "FAIL: $lines well-formed match lines, want 2"; echo "$out"; exit 1; }
grep -q "StartBtn" <<<"$out" && { echo "FAIL: the bot pressed the lobby's START"; exit 1; }
dump=$("$1" --dump-store --store "$tmp/progress.db" 2>/dev/null)
played=$(awk -F'\t' '$1 == "isTDMPlayed" { print $3 }' <<<"$dump")
coins=$(awk -F'\t' '$1 == "haveCoins" { print $3 }' <<<"$dump")
last=$(grep -oE 'coins [0-9]+' <<<"$out" | tail -1 | cut -d' ' -f2)
[ "${played:-0}" = 2 ] || { echo "FAIL: isTDMPlayed is '$played', want 2"; exit 1; }
[ "$coins" = "$last" ] || { echo "FAIL: haveCoins is '$coins', the last line says $last"; exit 1; }
[ -n "${VERBOSE:-}" ] && echo "$out"
echo "1 passed, 0 failed"
