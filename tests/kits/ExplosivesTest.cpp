/*
 * Runs the remote bomb and the thrown grenade in a physics world and checks when they go off, whom
 * the blast reaches and what is reported. For the bomb, one press of Fire sets the charge and the
 * next sets it off, after which a reload has to run out before another can be set. The grenade is
 * thrown and left to its fuse. Damage is read from the probe on each soldier, and the timing tests
 * step just short of a limit and then past it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitFixture.h"
#include "kits/fpweapons/GrenadeThrower.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ThrownGrenade.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

class Bomb : public KitFixture {
protected:
    Bomb() {
        floor();
        p = player();
        SceneObject* w = world.createObject("Bomb", p.camera);
        bomb = w->addComponent<RemoteBomb>();
        bomb->aimFrom = p.camera;
        bomb->detonationDelay = 5.0f;
        bomb->reloadTime = 2.0f;
        // The charge lands about 1 m ahead, so the soldier at z = 3 is inside the 6 m radius and
        // the one at z = 20 is well outside.
        bomb->blastRadius = 6.0f;
        bomb->blastDamage = 40.0f;
        p.camera->setLocalEulerAngles(Vec3(60, 0, 0));  // looking at the floor 1 m ahead
        // With 1000 health the soldiers outlast blasts of 40 per part, so a death does not disturb
        // the counts.
        s = soldier(Vec3(0, 0, 3), 1000.0f);
        far = soldier(Vec3(0, 0, 20), 1000.0f);
        subscribe(RemoteBomb::hooks(world).onBombSet, [this](RemoteBomb&) { ++sets; });
        subscribe(RemoteBomb::hooks(world).onFirstReloadAfterDetonation, [this](RemoteBomb& b) {
            ++firstReloads;
            // The hook is to run when the reload has ended, not while it is still going.
            EXPECT_FALSE(b.isReloading());
        });
        step();
    }
    // The tap is taken up by the step that follows, so two calls are two separate presses in two
    // frames.
    void pressFire() {
        input->tap("Fire");
        step();
    }
    Player p;
    RemoteBomb* bomb = nullptr;
    Soldier s, far;
    int sets = 0, firstReloads = 0;
};

TEST_F(Bomb, FireSetsItWhereTheViewMeetsTheFloorAndFireAgainSetsItOff) {
    bomb->throwMessage = "Get away from the bomb!";
    pressFire();
    EXPECT_TRUE(logged("Set Bomb"));
    EXPECT_EQ(sets, 1);
    ASSERT_TRUE(bomb->bombObject());
    EXPECT_NEAR(bomb->bombObject()->position().y, 0.0f, 0.05f);
    // The eye is 1.75 m up and looks 60 degrees down, so the view meets the floor 1.75 / 1.732,
    // about 1.01 m ahead.
    EXPECT_NEAR(bomb->bombObject()->position().z, 1.75f / std::tan(glm::radians(60.0f)), 0.05f);
    pressFire();
    EXPECT_EQ(bomb->detonations(), 1);
    EXPECT_GT(s.probe->damages.size(), 0u) << "the soldier in reach is hurt";
    EXPECT_TRUE(far.probe->damages.empty());
    EXPECT_TRUE(bomb->isReloading());
    // This press falls inside the 2 s reload.
    pressFire();
    EXPECT_EQ(sets, 1) << "no bomb while reloading";
}

TEST_F(Bomb, EveryBangRunsTheDetonationHookWhereTheChargeWasWithTheBlastDealt) {
    std::vector<Vec3> bangs;
    subscribe(RemoteBomb::hooks(world).onDetonated, [&](RemoteBomb& b, const Vec3& at) {
        EXPECT_EQ(b.bombObject(), nullptr) << "the charge is gone";
        EXPECT_GT(s.probe->damages.size(), 0u) << "the blast comes first";
        bangs.push_back(at);
    });
    pressFire();
    ASSERT_TRUE(bomb->bombObject());
    // Copied before the second press, since the charge object no longer exists when the position
    // is compared.
    const Vec3 charge = bomb->bombObject()->position();
    EXPECT_TRUE(bangs.empty());
    pressFire();
    ASSERT_EQ(bangs.size(), 1u) << "at the bang, not at the reload";
    EXPECT_LT(glm::distance(bangs[0], charge), 1e-4f);
    // 2.1 s outlasts the 2 s reload, so the next press sets a second charge; 5.1 s then passes its
    // 5 s delay without another press.
    stepSeconds(2.1);
    pressFire();
    stepSeconds(5.1);  // the second one by its timer
    EXPECT_EQ(bangs.size(), 2u);
}

TEST_F(Bomb, SetWithNothingInReachItLiesOnTheGroundBelow) {
    p.camera->setLocalEulerAngles(Vec3(0, 0, 0));  // looking level: nothing within 3 m
    // Moved aside because at z = 3 its head, centred at 1.8 m with radius 0.2, lies in the level
    // view from 1.75 m at about 2.8 m.
    s.root->setPosition(Vec3(5, 0, 3));
    // Hands the new transforms to physics before the press looks for a surface.
    physics->syncTransforms();
    pressFire();
    ASSERT_TRUE(bomb->bombObject());
    EXPECT_NEAR(bomb->bombObject()->position().y, 0.0f, 0.05f);
    // The charge drops straight down from the end of the 3 m reach, so z stays at 3.
    EXPECT_NEAR(bomb->bombObject()->position().z, 3.0f, 0.05f);
}

TEST_F(Bomb, ItGoesOffByItselfAfterTheDelay) {
    pressFire();
    stepSeconds(4.9);
    EXPECT_EQ(bomb->detonations(), 0);
    stepSeconds(0.2);
    EXPECT_EQ(bomb->detonations(), 1);
}

TEST_F(Bomb, OnlyTheFirstReloadWithAMessageRunsTheGamesEnding) {
    bomb->throwMessage = "Plant the bomb";
    // Each round sets a charge, sets it off and waits out the reload. The hook runs in the first
    // round and not in the second, which gives one call for two detonations.
    for (int round = 0; round < 2; ++round) {
        pressFire();
        pressFire();
        stepSeconds(2.1);
        EXPECT_FALSE(bomb->isReloading());
    }
    EXPECT_EQ(bomb->detonations(), 2);
    EXPECT_EQ(firstReloads, 1);
    EXPECT_EQ(sets, 2);
}

TEST_F(Bomb, AnEmptyMessageNeverEndsTheLevel) {
    // The message keeps its default here. The charge is still set and logged, but the end of the
    // reload does not run the hook.
    pressFire();
    pressFire();
    stepSeconds(2.1);
    EXPECT_EQ(firstReloads, 0);
    EXPECT_TRUE(logged("Set Bomb"));
}

TEST_F(Bomb, TheReloadEndsEvenWhenTheBombIsPutAway) {
    bomb->throwMessage = "x";
    pressFire();
    pressFire();
    // Switched off while the reload is running. The hook runs at the reload's end, so its count
    // shows that the reload finished on an inactive object.
    bomb->gameObject().setActive(false);
    stepSeconds(2.1);
    EXPECT_EQ(firstReloads, 1);
}

TEST_F(Bomb, ABlastHurtsEachLivePartOnceAndSparesTheDead) {
    // The second soldier is killed and then moved to z = 2, inside the radius, so its empty damage
    // list is due to its death and not to distance.
    far.health->Die();
    far.root->setPosition(Vec3(0, 0, 2));
    physics->syncTransforms();
    pressFire();
    pressFire();
    // Body and head of the live soldier are in reach (its capsule is a trigger): one "Damage" each.
    EXPECT_EQ(s.probe->damages.size(), 2u);
    EXPECT_TRUE(far.probe->damages.empty());
}

class Grenade : public KitFixture {
protected:
    Grenade() {
        floor();
        p = player();
        thrower = p.camera->addComponent<GrenadeThrower>();
        thrower->throwSpeed = 6.0f;  // an underarm lob that lands about 5 m ahead
        s = soldier(Vec3(0, 0, 7), 1000.0f);
        step();
    }
    Player p;
    GrenadeThrower* thrower = nullptr;
    Soldier s;
};

TEST_F(Grenade, FliesAheadAndGoesOffAfterItsFuse) {
    thrower->Throw();
    ThrownGrenade* g = thrower->lastGrenade();
    ASSERT_TRUE(g);
    // The grenade's object is destroyed at the end of the fuse, so the test follows it by Ref and
    // does not use `g` after that.
    Ref<SceneObject> grenade(&g->gameObject());
    stepSeconds(1.0);
    ASSERT_TRUE(grenade);
    EXPECT_GT(grenade->position().z, 4.0f) << "thrown forward";
    EXPECT_TRUE(s.probe->damages.empty());
    stepSeconds(1.6);
    EXPECT_FALSE(grenade) << "gone after the fuse";
    EXPECT_FALSE(s.probe->damages.empty()) << "the soldier near where it landed is hurt";
}

// The thrower's explosion is what every grenade it throws leaves where it went off; without one
// nothing is left but the blast.
TEST_F(Grenade, LeavesTheThrowersExplosionWhereItWentOff) {
    // The round without an explosion comes first: a "Bang" object left by the other round could
    // still be found by name and spoil the check.
    for (bool withExplosion : {false, true}) {
        SCOPED_TRACE(withExplosion ? "with an explosion" : "without one");
        thrower->explosionTemplate = withExplosion
            ? world.scenes().addTemplateFromText("Bang", R"({"object": {"name": "Bang"}})")
            : TemplateRef();
        thrower->Throw();
        Ref<SceneObject> grenade(&thrower->lastGrenade()->gameObject());
        // The fuse ends between 2.4 s and 2.6 s. The position read here is at most 0.2 s older
        // than the bang, hence the 0.5 m tolerance.
        stepSeconds(2.4);
        ASSERT_TRUE(grenade);
        const Vec3 last = grenade->position();
        stepSeconds(0.2);
        ASSERT_FALSE(grenade);
        SceneObject* bang = world.findObject("/Bang");
        ASSERT_EQ(bang != nullptr, withExplosion);
        if (bang) {
            EXPECT_LT(glm::distance(bang->position(), last), 0.5f);
        }
    }
}

}  // namespace
}  // namespace fps::test
