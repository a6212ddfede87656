#!/usr/bin/env bash
# Takes the mission screenshots in docs/screenshots/: one level of each environment a few seconds in,
# the five soldier kinds side by side, and a soldier just hit (its floating number and health bar).
# Drawn offscreen, no display needed. FPSGAME=path/to/fpsgame skips the build.
set -euo pipefail
cd "$(dirname "$0")/../.."
if [ -z "${FPSGAME:-}" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target fpsgame -j"$(nproc 2>/dev/null || echo 2)"
  FPSGAME=./build/default/bin/fpsgame
fi
out=docs/screenshots
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# The soldiers stand in a yard of their own, in a copy of the content.
cp -r content "$tmp/content"
cat >"$tmp/content/scenes/SoldierLineup.json" <<'SCENE'
{ "settings": { "sky": "#9ab4cc", "ambient": "#707070", "navMesh": false },
  "objects": [
    { "name": "Cam", "tag": "MainCamera", "position": [0, 1.45, -5.2], "rotation": [5, 0, 0], "components": [ { "class": "Camera", "fieldOfView": 55 } ] },
    { "name": "Sun", "rotation": [40, -30, 0], "components": [ { "class": "Light", "intensity": 1.1 } ] },
    { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "class": "Shape", "color": "#6a7060", "size": [40, 1, 40] } ] },
    { "name": "Pistol", "template": "mission/Soldier_Pistol", "position": [-2.5, 0, 0], "rotation": [0, 205, 0] },
    { "name": "Shotgun", "template": "mission/Soldier_Shotgun", "position": [-1.25, 0, 0], "rotation": [0, 195, 0] },
    { "name": "Assault", "template": "mission/Soldier_Assault", "position": [0, 0, 0], "rotation": [0, 185, 0] },
    { "name": "Boss", "template": "mission/Soldier_Boss", "position": [1.35, 0, 0.3], "rotation": [0, 170, 0] },
    { "name": "Rifle", "template": "mission/Soldier_Rifle", "position": [2.7, 0, 0], "rotation": [0, 160, 0] } ] }
SCENE

{
  echo "scene SoldierLineup"
  echo "frames 2"
  echo "screenshot \"$out/mission-soldiers.png\""
  # A soldier of the harbour's first level walks into the line of fire and takes a body shot.
  echo "scene GamePlay_Env_1"
  echo "wait-scaled 5.5"
  echo "set /Player.rotation (0, 0, 0)"
  echo "set @AiHealth.gameObject.position (0.1, 0, -34)"
  echo "set @AiHealth.gameObject.rotation (0, 160, 0)"
  echo "set \"/Player/CameraHolder/Main Camera.localRotation\" (4, 0, 0)"
  echo "frames 2"
  echo "input tap Fire"
  echo "frames 12"
  echo "screenshot \"$out/mission-hit-soldier.png\""
  # One level of each environment, eight seconds in.
  for env in 1 2 3 4 5 6 7; do
    echo "set @MMStats.selectedEnvID $((env - 1))"
    echo "set @MMStats.selectedLevelID $(( (env * 3) % 20 ))"
    echo "scene GamePlay_Env_$env"
    echo "wait-scaled 8"
    echo "screenshot \"$out/mission-env-$env.png\""
  done
} >"$tmp/shots.fps"
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$FPSGAME" --headless --data "$tmp/content" --store :memory: --seed 7 \
  --script "$tmp/shots.fps" | grep -E "FAIL|ERROR|passed" || true
ls -1 "$out"/mission-*.png
