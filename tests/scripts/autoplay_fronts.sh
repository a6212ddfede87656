#!/usr/bin/env bash
# The autoplay pilot clears levels of every front by itself: the first and the last (the largest) of
# each of the seven, with the soldiers brought on at once. With --all it plays all 140 levels (a few
# minutes; for changes to the level generator or to the pilot).
set -u
bin=$1
levels="0 19"
[ "${2:-}" = "--all" ] && levels=$(seq 0 19)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
passed=0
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
SCRIPT
    out=$("$bin" --headless --store :memory: --seed 7 --script "$tmp/play.fps" 2>&1)
    if [ $? -eq 0 ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAIL: front $((env + 1)) level $((level + 1)) not cleared"
      grep -E "FAIL|ERROR|autoplay:" <<<"$out" | tail -8
    fi
  done
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
