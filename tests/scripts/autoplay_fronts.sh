#!/usr/bin/env bash
# The autoplay pilot clears levels of every front by itself: the first and the last (the largest) of
# each of the seven, the soldiers coming on at the level's own spawn times, and each cleared level
# reaches its complete screen (after the victory dance, or the end zone's scene once the pilot has
# walked in, a bomb level after its charge went off, an objective level after the pick). The soldiers shoot back, so a try can be lost: a lost level is tried again from the
# start (another seed), up to three tries, as a player restarts from the failed screen. Prints the
# wins, the restarts, the complete screens and the levels never won. With --all it plays all 140
# levels (a few minutes; for changes to the level generator, the soldiers or the pilot).
set -u
bin=$1
levels="0 19"
[ "${2:-}" = "--all" ] && levels=$(seq 0 19)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
passed=0
restarts=0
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
wait-until @Soldiers.alive > 0 30
autoplay-until /HUD/Play/TopBar/EnemyCounter:Label.text matches "^([0-9]+)/\\\\1\$" 300
expect @Soldiers.alive == 0
autoplay-until /HUD/Screens/Complete.activeSelf == true 90
SCRIPT
    won=0
    for try in 1 2 3; do
      out=$("$bin" --headless --store :memory: --seed $((6 + try)) --script "$tmp/play.fps" 2>&1)
      rc=$?
      # A try is lost when the fight fails (the counter or the soldiers' count); the complete screen
      # is checked once the fight is won.
      if grep -qE "^FAIL line [0-9]+: (wait-until|autoplay-until /HUD/Play|@Soldiers)" <<<"$out" || ! grep -q "passed" <<<"$out"; then
        restarts=$((restarts + 1))
        continue
      fi
      won=1
      break
    done
    if [ $won = 0 ]; then
      failed=$((failed + 1))
      echo "FAIL: front $((env + 1)) level $((level + 1)) not cleared in three tries"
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
echo "$passed won, $restarts restarts, $completed reached their complete screen, $failed never won"
[ "$failed" = 0 ] && [ "$completed" = "$passed" ]
