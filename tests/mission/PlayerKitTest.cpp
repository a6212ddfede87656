// The player and the HUD together with the weapon kit: the look and the weapons while climbing, the
// fire mode on the player's guns, the crosshair driven by the aim ray, the sensitivity slider.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "foundation/MMStats.h"
#include "kits/fpweapons/LookRotator.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/GameManagerScript.h"

namespace fps::test {
namespace {

class WithKit : public PlayerFixture {
protected:
    // Stored before any player is built, so the inventory finds 24 as the equipped weapon when it
    // starts.
    WithKit() { world.store().setInt("EquipedWeaponID", 24); }

    /// The player with a look component and two guns on kit indexes 24 and 25.
    void makeArmedPlayer(const Vec3& feet) {
        // The parts are added in the configure step because the player is still inactive there,
        // while camera is already set and can carry the guns.
        makePlayer(feet, [&](playercontroller& p) {
            SceneObject& body = p.gameObject();
            look = body.addComponent<LookRotator>();
            inventory = body.addComponent<WeaponInventory>();
            for (int k : {24, 25}) {
                SceneObject* gun = world.createObject("Gun" + std::to_string(k), camera);
                ShotCaster* shot = gun->addComponent<ShotCaster>();
                shot->aimFrom = camera;
                guns.push_back(shot);
                // Indexes 24 and 25 need a list longer than 25. The second pass leaves the size at
                // 32 and keeps the gun stored by the first.
                inventory->weapons.resize(32);
                inventory->weapons[size_t(k)] = gun;
            }
            // guns[0] is the gun on index 24, the same one the stored setting equips.
            p.rFire = guns[0];
        });
    }

    LookRotator* look = nullptr;
    WeaponInventory* inventory = nullptr;
    std::vector<ShotCaster*> guns;
};

// The ladder fields are set by hand, with the player three units up and not settled, so no ladder
// object is needed. Two steps let the player pass the state on and the look and inventory act on
// it, whichever is updated first.
TEST_F(WithKit, ClimbingPutsTheWeaponAwayAndHoldsTheLookToTheLadder) {
    makeArmedPlayer(Vec3(0, 3, 0));
    player->climbladder = true;
    player->ladderposition = Vec3(0, 3, 0);
    player->ladderforward = Vec3(1, 0, 0);
    step(2);
    EXPECT_TRUE(inventory->hideWeapons());
    EXPECT_TRUE(look->isClimbing);
    EXPECT_EQ(look->ladderForward, Vec3(1, 0, 0));
    player->climbladder = false;
    step(2);
    EXPECT_FALSE(inventory->hideWeapons()) << "off the ladder the weapon comes back";
    EXPECT_FALSE(look->isClimbing);
}

TEST_F(WithKit, FireModeReachesEveryGunOfThePlayer) {
    makeArmedPlayer(Vec3(0, 0.05f, 0));
    makeHud();
    hud->OnAutoFireClick();  // 0 → 1
    // Checked without a step and on both guns, since the one on index 25 is not in hand yet and
    // must have the mode before it is drawn.
    for (ShotCaster* g : guns) EXPECT_TRUE(g->isAutoFire) << g->gameObject().name();
    inventory->SwitchWeapon(25);
    step(1);
    EXPECT_TRUE(guns[1]->isAutoFire) << "the switched-to gun fires by itself too";
    hud->OnAutoFireClick();  // 1 → 0
    for (ShotCaster* g : guns) EXPECT_FALSE(g->isAutoFire);
}

// The HUD comes up first and finds no gun to set. Building the player takes no frames, so the
// waits count from the HUD's start: nothing at 0.9 seconds, applied by 1.1.
TEST_F(WithKit, TheSavedFireModeReachesAGunThatArrivesAfterTheHud) {
    world.store().setInt("isAutoFire", 1);
    makeHud();
    EXPECT_EQ(spriteOf(fireButton), "fire_auto");
    makeArmedPlayer(Vec3(0, 0.05f, 0));
    ASSERT_FALSE(guns[0]->isAutoFire);
    stepSeconds(0.9);
    EXPECT_FALSE(guns[0]->isAutoFire);
    stepSeconds(0.2);
    EXPECT_TRUE(guns[0]->isAutoFire) << "applied one second after the HUD came up";
}

TEST_F(WithKit, TheAimRayTurnsTheCrosshairRedOverAnEnemy) {
    makeArmedPlayer(Vec3(0, 0.05f, 0));
    makeHud();
    settle();
    // The box is centred at the camera's height, eight units straight ahead, so the aim ray meets
    // its front at 7.5.
    SceneObject* enemy = box("Soldier", Vec3(0, 1.75f, 8), Vec3(1, 2, 1));
    enemy->setLayer(14);
    step(2);
    EXPECT_EQ(spriteOf(crossHair), "cross_enemy");
    EXPECT_FLOAT_EQ(crossHair->gameObject().localScale().x, 2.1f);
    // The box stays where it is and only its layer changes, which shows that layer 14, and not the
    // hit alone, makes the crosshair red and larger.
    enemy->setLayer(0);
    step(2);
    EXPECT_EQ(spriteOf(crossHair), "cross");
    EXPECT_FLOAT_EQ(crossHair->gameObject().localScale().x, 1.8f);
}

TEST_F(WithKit, TheSensitivitySliderTurnsTheLookThroughTheDirector) {
    makeArmedPlayer(Vec3(0, 0.05f, 0));
    MMStats* stats = world.createObject("Stats")->addComponent<MMStats>();
    stats->selectedMode = 2;  // nothing of a level to bring up
    SceneObject* directorObj = world.createObject("Director");
    directorObj->setActive(false);
    auto* director = directorObj->addComponent<GameManagerScript>();
    director->playerRotator = look;
    // Activated only once playerRotator is set, and with the mode already chosen, so the director
    // starts with both.
    directorObj->setActive(true);
    world.store().setFloat("sensitivity", 6.0f);
    makeHud();
    EXPECT_FLOAT_EQ(look->sensitivity, 6.0f) << "the saved value reaches the look when the mission starts";
    std::string why;
    // One slide has to do two things in the same call: change the look and save the value for the
    // next mission.
    ASSERT_TRUE(slider->scriptSlide(2.5f, why)) << why;
    EXPECT_FLOAT_EQ(look->sensitivity, 2.5f);
    EXPECT_FLOAT_EQ(world.store().getFloat("sensitivity"), 2.5f);
}

// The slider already stands at 0.5, so setting it to the saved 0.5 changes nothing on it. A look
// that relied on the slider's change alone would keep the 1.0 given to it here.
TEST_F(WithKit, TheSavedSensitivityReachesTheLookEvenWhenTheSliderAlreadyShowsIt) {
    makeArmedPlayer(Vec3(0, 0.05f, 0));
    SceneObject* directorObj = world.createObject("Director");
    directorObj->setActive(false);
    world.createObject("Stats")->addComponent<MMStats>()->selectedMode = 2;
    auto* director = directorObj->addComponent<GameManagerScript>();
    director->playerRotator = look;
    directorObj->setActive(true);
    look->sensitivity = 1.0f;
    world.store().setFloat("sensitivity", 0.5f);  // the slider's lowest value, where it starts
    makeHud();
    EXPECT_FLOAT_EQ(look->sensitivity, 0.5f);
}

}  // namespace
}  // namespace fps::test
