#!/usr/bin/env bash
# The autoplay bot plays a new player's way through the menu (first-run prompts, the tutorial's
# weapon screen home to the training: its fire zone, the demo enemy, the pistol equipped in the
# in-match shop, the fight and the complete screen's MENU; then level 1 of the first front) into the
# first mission scene.
set -u
out=$("$1" --headless --autoplay --minutes 1.5 --store :memory: --seed 5 2>&1)
rc=$?
[ "$rc" = 0 ] || { echo "FAIL: exit $rc"; echo "$out"; exit 1; }
for want in "autoplay: scene MM" "pressed /Menu/CountryScreen/Flag_11" "pressed /Menu/Screens/Weapons/TutorialNextBtn" \
            "pressed /Menu/Screens/Home/TrainingCard/StartTrainingBtn" "autoplay: scene WarhouseEnvironment" \
            "training: walking into the fire zone" "training: shooting the demo enemy" \
            "pressed /HUD/Play/WeaponButtons/ShopBtn" "pressed /HUD/Shop/Panel/Pages/Pistols/W0" \
            "pressed /HUD/Screens/Complete/Panel/MenuBtn" \
            "pressed /Menu/Screens/Weapons/NextBtn" \
            "pressed /Menu/Screens/LevelSelection/PlayBtn" "autoplay: scene GamePlay_Env_1" \
            "finished in scene GamePlay_Env_1"; do
  grep -qF "$want" <<<"$out" || { echo "FAIL: missing '$want'"; echo "$out"; exit 1; }
done
echo "1 passed, 0 failed"
