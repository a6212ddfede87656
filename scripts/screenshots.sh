#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots/ (the consent dialog, the privacy gate, the splash, the
# main menu and every one of its screens, the physics/navigation demo, the mission HUD's demo yard,
# a level of the first front played by the autoplay pilot, its victory dance and the end zone's scene) from a fresh game, headless, drawn
# offscreen: no display needed. With --frame-time it also plays the demo scene in an offscreen window for 600 frames and
# prints the median frame time. FPSGAME=path/to/fpsgame skips the build.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${FPSGAME:-}" ]; then
  bash scripts/deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default --target fpsgame -j"$(nproc 2>/dev/null || echo 2)"
  FPSGAME=./build/default/bin/fpsgame
fi
out=docs/screenshots
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

demo=""
if [ -f content/scenes/PhysicsDemo.json ]; then
  demo=$(printf 'scene PhysicsDemo\nwait 3\nscreenshot "%s/physics-demo.png"\n' "$out")
fi
hud=""
if [ -f content/scenes/MissionHudDemo.json ]; then
  # The mission HUD in its demo yard: play, an enemy under the crosshair, the three screens, loading.
  hud=$(cat <<HUD
set @MMStats.selectedMode 2
store set music float 0.6
store set sound float 0.5
store set sensitivity float 3.5
store set EquipedWeaponID int 24
scene MissionHudDemo
wait 1
screenshot "$out/mission-hud.png"
set /Player.rotation (0,3,0)
set /HUD/Play/Headshot.active true
call @UIManagerScript.TriggerPopUpMessage "Plant the bomb at the fuel depot"
frames 2
screenshot "$out/mission-hud-enemy.png"
click /HUD/Play/PauseBtn
frames 2
screenshot "$out/mission-pause.png"
click /HUD/Screens/Pause/Panel/ResumeBtn
call @UIManagerScript.TriggerScreenWithoutDelay 1
frames 2
screenshot "$out/mission-complete.png"
set /HUD/Screens/Complete.active false
call @UIManagerScript.TriggerScreenWithoutDelay 2
frames 2
screenshot "$out/mission-failed.png"
set /HUD/Loading.active true
set /HUD/Loading/BarFrame/Fill:Image.fillAmount 0.45
frames 1
screenshot "$out/mission-loading.png"
HUD
)
fi
mission=""
if grep -q '"GameManagerScript"' content/scenes/GamePlay_Env_1.json; then
  # Level 1 of the first front played by the autoplay pilot: the HUD at the start, a soldier hit
  # (the number over him, his health bar; he is walked up close and the head shot made survivable
  # so both show), the pause screen, and the level cleared.
  mission=$(cat <<MISSION
set @MMStats.selectedMode 0
set @MMStats.selectedEnvID 0
set @MMStats.selectedLevelID 0
store set EquipedWeaponID int 24
scene GamePlay_Env_1
set @LevelHandlerScript.enemiesDelay 1
set @Soldiers.spawnTime 0
wait 0.8
screenshot "$out/mission-level.png"
wait-until @Soldiers.alive == 3 1
set @Soldiers.firstAlive.gameObject.position (4.2, 0, -33.8)
set @Soldiers.firstAlive.gameObject.rotation (0, 215, 0)
set @ShotCaster.headshotDamage 60
autoplay-until @Soldiers.firstAlive:EnemyWrapperScript.HBCanvas.active == true 30
frames 3
screenshot "$out/mission-soldier-hit.png"
wait 1.2
click /HUD/Play/PauseBtn
frames 2
screenshot "$out/mission-level-paused.png"
click /HUD/Screens/Pause/Panel/ResumeBtn
set @ShotCaster.headshotDamage 1000
autoplay-until @LevelPlacemenetManager.isCompleted == true 60
wait 1.5
screenshot "$out/mission-level-cleared.png"
MISSION
)
fi
cutscenes=""
if grep -q '"PLayerEndDanceHandlerScript"' content/scenes/GamePlay_Env_1.json; then
  # The ends of a level: the victory dance after level 1 of the first front, and the end zone's
  # scene of its tenth level once the pilot has walked in.
  cutscenes=$(cat <<CUTSCENES
set @MMStats.selectedMode 0
set @MMStats.selectedEnvID 0
set @MMStats.selectedLevelID 0
store set EquipedWeaponID int 24
scene GamePlay_Env_1
set @LevelHandlerScript.enemiesDelay 0.5
set @Soldiers.spawnTime 0
autoplay-until @LevelPlacemenetManager.isCompleted == true 60
wait-until /EndDance/Dancer/Character/Hips/BackWeapon.activeSelf == true 20
wait 5.3
screenshot "$out/mission-victory-dance.png"
set @MMStats.selectedLevelID 9
scene GamePlay_Env_1
set @LevelHandlerScript.enemiesDelay 0.5
set @Soldiers.spawnTime 0
wait-until @Soldiers.alive > 0 5
autoplay-until /HUD/Play/TopBar/EnemyCounter:Label.text matches "^([0-9]+)/\\\\1\$" 150
autoplay-until /SoloLevels/Level_10/EndZone:Env_1Level10EndDetectorScript.isOnce == true 60
wait 1.6
screenshot "$out/mission-end-zone-scene.png"
CUTSCENES
)
fi
cat >"$tmp/shots.fps" <<SCRIPT
# A first launch: every boot screen in turn, clicked through as a player would.
wait-until /Consent/Dialog.activeInHierarchy == true 5
frames 2
screenshot "$out/consent.png"
click /Consent/Dialog/YesBtn
wait-until /PrivacyGate.activeInHierarchy == true 5
frames 2
screenshot "$out/privacy-gate.png"
click /PrivacyGate/Panel/ContinueBtn
wait 1
screenshot "$out/splash.png"
wait-until @Scene.name == "MM" 10
wait 0.5
screenshot "$out/mm.png"
$demo
$hud
$mission
$cutscenes
SCRIPT
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$FPSGAME" --headless --store :memory: --seed 7 --script "$tmp/shots.fps"

cat >"$tmp/menu.fps" <<SCRIPT
# Every screen of the main menu, as a new player meets them.
scene MM
frames 3
screenshot "$out/mm-first-run.png"
click /Menu/CountryScreen/Flag_11
frames 2
screenshot "$out/mm-language.png"
click /Menu/LanguageScreen/Panel/LanguageContinueBtn
frames 2
screenshot "$out/mm-profile.png"
click /Menu/Screens/Profile/Main/AvatarBtn
frames 2
screenshot "$out/mm-profile-avatars.png"
click /Menu/Screens/Profile/AvatarPicker/ConfirmBtn
click /Menu/Screens/Profile/BackBtn
frames 2
screenshot "$out/mm-home-tutorial.png"
click /Menu/Screens/Home/HomeMenu/TutorialPlayBtn
frames 2
screenshot "$out/mm-weapons-tutorial.png"
click /Menu/Screens/Weapons/TutorialNextBtn
frames 2
screenshot "$out/mm-home-training.png"
store set MMTutorial int 1
scene MM
frames 2
screenshot "$out/mm-home.png"
click /Menu/Screens/Home/HomeMenu/DailyBtn
frames 2
screenshot "$out/mm-daily-rewards.png"
click /Menu/DailyRewards/Panel/Box/CloseBtn
click /Menu/Screens/Home/HomeMenu/PlayBtn
frames 2
screenshot "$out/mm-mode.png"
click /Menu/Screens/ModeSelection/Modes/SOLO
click /Menu/Screens/ModeSelection/PlayBtn
frames 2
screenshot "$out/mm-weapons.png"
click /Menu/Screens/Weapons/NextBtn
wait 0.3
screenshot "$out/mm-levels.png"
click /Menu/Screens/LevelSelection/BackBtn
call @MMHandler.BtnOnSettingClick
frames 2
screenshot "$out/mm-settings.png"
call @MMHandler.BtnOnFreeCoinsClick
frames 2
screenshot "$out/mm-free-coins.png"
call @MMHandler.BtnOnWeaponStoreClick
call @MMHandler.TryMultiplayerMode
frames 2
screenshot "$out/mm-squad-battlefields.png"
click /Menu/Screens/TeamEnvironment/Cards/Env_7
frames 2
screenshot "$out/mm-not-enough-coins.png"
click /Menu/Screens/TeamEnvironment/NotEnoughCoins/OkBtn
click /Menu/Screens/TeamEnvironment/PlayBtn
frames 2
screenshot "$out/mm-lobby.png"
call @MMHandler.BtnOnRankClick
frames 2
screenshot "$out/mm-leaderboards.png"
call @MMHandler.BtnOnMapClick
click /Menu/Screens/ModeSelection/Modes/SOLO
click /Menu/Screens/ModeSelection/PlayBtn
click /Menu/Screens/Weapons/NextBtn
click /Menu/Screens/LevelSelection/PlayBtn
frames 1
screenshot "$out/mm-loading.png"
SCRIPT
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "$FPSGAME" --headless --store :memory: --seed 7 --script "$tmp/menu.fps"
ls -1 "$out"/*.png

if [ "${1:-}" = "--frame-time" ] && [ -n "$demo" ]; then
  # The same game content with the demo scene first in the build order: the window boots into it.
  cp -r content "$tmp/content"
  printf '{ "scenes": ["PhysicsDemo"] }\n' >"$tmp/content/scenes/build.json"
  SDL_VIDEODRIVER=offscreen "$FPSGAME" --data "$tmp/content" --store :memory: --seed 7 --frames 600 2>&1 | grep "median frame"
fi
