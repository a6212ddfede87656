/*
 * Runs the menu's enemy handler and its trigger spot in a small physics world, without the menu
 * scene. The fixture builds one enemy with limbs, muzzles and a spot that refers back to it, and
 * the tests then drive it by calling the handler or by entering and leaving the spot's zone.
 * Sounds are counted in the audio journal from a mark taken just before the action. Deaths take
 * one of two routes, animated or ragdoll, with different sounds and different waits before the
 * enemy is deactivated. A last group uses spots without an enemy, which only change the weapon.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "menu/DemoFixture.h"
#include "menu/MMEnemyHandlerScript.h"
#include "menu/MMPlayerActionTriggererScript.h"

namespace fps::test {
namespace {

class DemoEnemy : public DemoFixture {
protected:
    /// An enemy with an animation controller, a channel, two limbs with kinematic bodies and
    /// disabled colliders, muzzles, and its spot (a PDR fire spot).
    MMEnemyHandlerScript* enemy(bool ragdoll) {
        // DemoFixture leaves the manager inactive so that tests can set fields first; the enemy
        // and spot tests need it running.
        manager->gameObject().setActive(true);
        SceneObject* floor = world.createObject("Floor");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, level with the enemy's
        // feet. Falling limbs land there.
        floor->setPosition(Vec3(0, -0.5f, 10));
        floor->addComponent<BoxCollider>()->setSize(Vec3(20, 1, 20));

        root = world.createObject("Enemy");
        root->setPosition(Vec3(0, 0, 10));
        // Kept inactive while components and references are added; the activation at the end then
        // finds everything wired.
        root->setActive(false);
        root->addComponent<AnimationController>();
        root->addComponent<SoundChannel>();
        for (auto [name, at] : {std::pair{"Chest", Vec3(0, 1.4f, 0)}, std::pair{"Head", Vec3(0.1f, 1.9f, 0)}}) {
            SceneObject* limb = world.createObject(name, root);
            limb->setLocalPosition(at);
            // A turned limb makes the later rotation check meaningful: a reset to no rotation
            // would differ from the saved pose.
            limb->setLocalEulerAngles(Vec3(0, 15, 0));
            limb->addComponent<SphereCollider>()->setRadius(0.2f);
            // Disabled collider and kinematic body are the resting state of a limb. The ragdoll
            // test expects both back after each death.
            limb->getComponent<SphereCollider>()->setEnabled(false);
            limb->addComponent<RigidBody>()->setKinematic(true);
        }
        auto* e = root->addComponent<MMEnemyHandlerScript>();
        e->isRagdollDie = ragdoll;
        e->fireSFX = demoClip("enemy_fire");
        e->deathSFX = {demoClip("enemy_cry")};
        e->enemyMuzzle.reset(world.createObject("EnemyMuzzle", root));
        e->enemyMuzzle->setActive(false);
        e->playerMuzzle.reset(aimMuzzle);
        e->player.reset(soldier);
        e->mPlayerWeaponHandler.reset(weapons);
        SceneObject* spotObj = world.createObject("Spot");
        spot = spotObj->addComponent<MMPlayerActionTriggererScript>();
        spot->isPDR = true;
        spot->isFire = true;
        spot->playerWeaponHandler.reset(weapons);
        // Spot and enemy refer to each other: entering the spot reaches the enemy, and the enemy
        // can reach its spot. Both links must be set before the enemy is activated.
        spot->enemyHandler.reset(e);
        e->actionTriggerer.reset(spot);
        root->setActive(true);
        return e;
    }
    // World position, so it includes where the enemy stands. The name must exist below the root,
    // since the result of find is used unchecked.
    Vec3 limb(const char* name) const { return root->find(name)->position(); }
    SceneObject* root = nullptr;
    MMPlayerActionTriggererScript* spot = nullptr;
};

struct MuteCase {
    const char* name;
    bool muted;
    bool ragdoll;
    // Expected journal counts after the mark. An audible animated death gives a cry and no die
    // cue; an audible ragdoll death gives a die cue and no cry.
    int shots, cries, dieCues, headshotCues;
};

class DemoMute : public DemoEnemy, public ::testing::WithParamInterface<MuteCase> {};

// Runs the shot and then the death by direct calls, so no waiting comes between them. Muting may
// change only the sound counts: the muzzle, the soldier's clip and the removal of the enemy are
// checked alike in all four rows.
TEST_P(DemoMute, MutingSilencesGunshotsCriesAndCuesButKeepsTheFight) {
    const MuteCase& p = GetParam();
    weapons->isMuteSFX = p.muted;
    MMEnemyHandlerScript* e = enemy(p.ragdoll);
    e->isHeadshot = true;
    size_t mark = audio->journalMark();
    e->RePosPlayer();
    EXPECT_TRUE(e->enemyMuzzle->activeSelf()) << "the flash shows either way";
    e->IsDieEnemy();
    // The animated route has its cry and its removal started by this call, which the test makes
    // itself. The ragdoll route needs no such call.
    if (!p.ragdoll) e->TriggerDeathSFX();
    EXPECT_FALSE(e->enemyMuzzle->activeSelf());
    EXPECT_EQ(audio->count("enemy_fire", mark), p.shots);
    EXPECT_EQ(audio->count("enemy_cry", mark), p.cries);
    EXPECT_EQ(audio->count("sfx_die", mark), p.dieCues);
    EXPECT_EQ(audio->count("sfx_headshot", mark), p.headshotCues);
    EXPECT_TRUE(weapons->pdrAnimation->isPlaying("PDRfire")) << "the soldier's last shot plays";
    // Both waits end 0.1 s past the delay: 4 s for a ragdoll and 2 s for an animated death.
    stepSeconds(p.ragdoll ? 4.1 : 2.1);
    EXPECT_FALSE(root->activeSelf()) << "the fallen enemy goes";
}

INSTANTIATE_TEST_SUITE_P(Menu, DemoMute, ::testing::Values(
    MuteCase{"AnimatedAudible", false, false, 1, 1, 0, 1},
    MuteCase{"AnimatedMuted", true, false, 0, 0, 0, 0},
    MuteCase{"RagdollAudible", false, true, 1, 0, 1, 1},
    MuteCase{"RagdollMuted", true, true, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty cry list must neither break the call nor stop the removal that the same call starts.
TEST_F(DemoEnemy, ADeathWithoutCriesIsSilentAndStillGoes) {
    MMEnemyHandlerScript* e = enemy(false);
    e->deathSFX.clear();
    size_t mark = audio->journalMark();
    e->TriggerDeathSFX();
    EXPECT_EQ(audio->count("", mark), 0);
    stepSeconds(2.1);
    EXPECT_FALSE(root->activeSelf());
}

// Two rounds on the same enemy show that a death leaves nothing behind that would spoil the next
// one: limb pose, kinematic flag, collider and animation controller all have to return. The local
// pose is saved once, before the first round, so drift over the rounds would show.
TEST_F(DemoEnemy, TwoRagdollToursEachFallAndComeBackInTheAnimatedPose) {
    MMEnemyHandlerScript* e = enemy(true);
    SceneObject* repos = world.createObject("Repos");
    repos->setPosition(Vec3(1, 0, 9));
    e->playerRepos.reset(repos);
    Vec3 chestLocal = root->find("Chest")->localPosition();
    Quat headLocal = root->find("Head")->localRotation();
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE("tour " + std::to_string(tour));
        // Taken anew each round, because the enemy has moved to the Repos object by the second
        // one.
        Vec3 chestBefore = limb("Chest");
        e->StartFiring();
        EXPECT_TRUE(root->getComponent<AnimationController>()->getBool("isFire"));
        stepSeconds(1.6);  // IsDieEnemy after 1.5 s: the limbs fall
        EXPECT_FALSE(root->getComponent<AnimationController>()->enabled());
        // Now 3.6 s after the start and 2.1 s after the fall: the limbs have had time to drop, and
        // the enemy is still 1.9 s from being deactivated. The chest starts at 1.4, so it must be
        // below 0.9.
        stepSeconds(2.0);
        EXPECT_LT(limb("Chest").y, chestBefore.y - 0.5f) << "physics took the chest down";
        stepSeconds(2.6);  // DisableEnemy_ 4 s after the fall
        ASSERT_FALSE(root->activeSelf());
        EXPECT_EQ(root->find("Chest")->localPosition(), chestLocal);
        EXPECT_EQ(root->find("Head")->localRotation(), headLocal);
        EXPECT_TRUE(root->find("Chest")->getComponent<RigidBody>()->isKinematic());
        EXPECT_FALSE(root->find("Chest")->getComponent<SphereCollider>()->enabled());
        EXPECT_TRUE(root->getComponent<AnimationController>()->enabled());
        EXPECT_EQ(root->position(), repos->position()) << "it waits at its pose for the next tour";
        root->setActive(true);
        step();
        EXPECT_EQ(root->find("Chest")->localPosition(), chestLocal) << "a kinematic limb stays put";
    }
}

TEST_F(DemoEnemy, ASpotWithAnEnemyStopsTheSoldierOnceAndLeavingHidesIt) {
    MMEnemyHandlerScript* e = enemy(false);
    spot->onZoneEnter(*soldier);
    EXPECT_TRUE(spot->isOnce);
    EXPECT_TRUE(e->startLookAt);
    EXPECT_TRUE(manager->doRotate);
    EXPECT_TRUE(weapons->pdrAnimation->isPlaying("PDRfire"));
    EXPECT_EQ(weapons->pdrAnimation->wrapMode(), ClipAnimation::WrapMode::Loop);
    // Cleared by hand so that a second entry which asked for the turn again would be seen.
    manager->doRotate = false;
    spot->onZoneEnter(*soldier);
    EXPECT_FALSE(manager->doRotate) << "a second entry before leaving does nothing";
    // This object carries no Player tag, so its leaving must not close the spot.
    SceneObject stranger(world, "Stranger");
    spot->onZoneExit(stranger);
    EXPECT_TRUE(spot->gameObject().activeSelf());
    spot->onZoneExit(*soldier);
    EXPECT_TRUE(logged("EXIT"));
    EXPECT_FALSE(spot->isOnce);
    EXPECT_FALSE(spot->gameObject().activeSelf());
}

struct SwitchCase {
    const char* name;
    bool pdr, smg, carbine;
    const char* hiddenClip;
};

class DemoSwitch : public DemoFixture, public ::testing::WithParamInterface<SwitchCase> {};

// The three rows form a ring: the SMG spot hides the PDR, the carbine spot the SMG, and the PDR
// spot the carbine. Without an enemy there is no reason to stop, so neither the turn nor the
// agent's halt may be set.
TEST_P(DemoSwitch, ASwitchSpotWithoutAnEnemyHidesThePreviousWeaponAndTheSoldierWalksOn) {
    manager->gameObject().setActive(true);
    auto* s = world.createObject("Switch")->addComponent<MMPlayerActionTriggererScript>();
    s->isChangeWeapon = true;
    s->isPDR = GetParam().pdr;
    s->isSMG = GetParam().smg;
    s->isCarbine = GetParam().carbine;
    s->playerWeaponHandler.reset(weapons);
    s->onZoneEnter(*soldier);
    // Each clip name belongs to one weapon, so asking all three players for it finds the hidden
    // one without a column for the weapon.
    bool hidden = weapons->pdrAnimation->isPlaying(GetParam().hiddenClip) ||
                  weapons->smgAnimator->isPlaying(GetParam().hiddenClip) ||
                  weapons->carbineAnimator->isPlaying(GetParam().hiddenClip);
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(manager->doRotate);
    EXPECT_FALSE(agent->isStopped());
}

INSTANTIATE_TEST_SUITE_P(Menu, DemoSwitch, ::testing::Values(
    SwitchCase{"SmgSpotHidesThePdr", false, true, false, "PDRhide"},
    SwitchCase{"CarbineSpotHidesTheSmg", false, false, true, "smghide_1"},
    SwitchCase{"PdrSpotHidesTheCarbine", true, false, false, "carbineHide"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
