#!/usr/bin/env bash
# The autoplay pilot clears levels of every front by itself: the first and the last (the largest) of
# each of the seven, the soldiers coming on at the level's own spawn times. The soldiers shoot back, so a try can be
# lost: a lost level is tried again from the start (another seed), up to three tries, as a player
# restarts from the failed screen. Prints the wins, the restarts and the levels never won. With --all
# it plays all 140 levels (a few minutes; for changes to the level generator, the soldiers or the pilot).
set -u
bin=$1
levels="0 19"
[ "${2:-}" = "--all" ] && levels=$(seq 0 19)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
passed=0
restarts=0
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
SCRIPT
    won=0
    for try in 1 2 3; do
      out=$("$bin" --headless --store :memory: --seed $((6 + try)) --script "$tmp/play.fps" 2>&1)
      if [ $? -eq 0 ]; then
        won=1
        break
      fi
      restarts=$((restarts + 1))
    done
    if [ $won = 1 ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL: front $((env + 1)) level $((level + 1)) not cleared in three tries"
      grep -E "FAIL|ERROR|autoplay:" <<<"$out" | tail -8
    fi
  done
done
echo "$passed won, $restarts restarts, $failed never won"
[ "$failed" = 0 ]
