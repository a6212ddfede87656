#!/usr/bin/env bash
# The autoplay pilot clears levels of every front by itself: the first and the last (the largest) of
# each of the seven, with the soldiers brought on at once, and each cleared level reaches its complete
# screen (after the victory dance, or the end zone's scene once the pilot has walked in). With --all
# it plays all 140 levels (a few minutes; for changes to the level generator or to the pilot).
set -u
bin=$1
levels="0 19"
[ "${2:-}" = "--all" ] && levels=$(seq 0 19)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
passed=0
completed=0
for env in 0 1 2 3 4 5 6; do
  for level in $levels; do
    cat >"$tmp/play.fps" <<SCRIPT
scene Boot
set @MMStats.selectedMode 0
set @MMStats.selectedEnvID $env
set @MMStats.selectedLevelID $level
scene GamePlay_Env_$((env + 1))
set @LevelHandlerScript.enemiesDelay 0.5
set @Soldiers.spawnTime 0
wait-until @Soldiers.alive > 0 5
autoplay-until /HUD/Play/TopBar/EnemyCounter:Label.text matches "^([0-9]+)/\\\\1\$" 150
expect @Soldiers.alive == 0
autoplay-until /HUD/Screens/Complete.activeSelf == true 90
SCRIPT
    out=$("$bin" --headless --store :memory: --seed 7 --script "$tmp/play.fps" 2>&1)
    rc=$?
    # Lines 9 to 11 of the script are the fight; line 12 the complete screen.
    if grep -qE "^FAIL line (9|10|11):" <<<"$out" || ! grep -q "passed" <<<"$out"; then
      failed=$((failed + 1))
      echo "FAIL: front $((env + 1)) level $((level + 1)) not cleared"
      grep -E "FAIL|ERROR|autoplay:" <<<"$out" | tail -8
    else
      passed=$((passed + 1))
      if [ $rc -eq 0 ]; then
        completed=$((completed + 1))
      else
        echo "FAIL: front $((env + 1)) level $((level + 1)) cleared, no complete screen"
        grep -E "FAIL|ERROR|autoplay:" <<<"$out" | tail -8
      fi
    fi
  done
done
echo "$passed cleared, $completed reached their complete screen, $failed failed"
[ "$failed" = 0 ] && [ "$completed" = "$passed" ]
