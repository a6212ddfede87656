/*
 * Checks how an AI soldier takes damage, dies and reports it. The fixture adds an agent, an
 * animation controller, a gun object and a death listener to the shared soldier, so one death can
 * be seen from several sides. Where no test subscribes to onDamaged, the kit itself kills the
 * soldier at zero health; a subscriber takes that decision over and has to call Die. Hooks are
 * subscribed before the event they are to see, and the fixture holds the connections until the
 * test ends.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/animation/AnimationController.h"
#include "engine/navigation/NavAgent.h"
#include "kits/ai/AiDeathListener.h"

namespace fps::test {

/// Counts the death notices a brain would get.
class DeathListenerProbe : public Component, public AiDeathListener {
    FPS_COMPONENT(DeathListenerProbe)
public:
    int deaths = 0;
    bool capsuleOnAtNotice = false;
    void onSoldierDied(AiHealth& health) override {
        ++deaths;
        // Read during the notice itself, because the capsule is off once the death step has
        // finished and the order could no longer be told.
        capsuleOnAtNotice = health.gameObject().getComponent<CapsuleCollider>()->enabled();
    }
};

FPS_DEFINE_COMPONENT(DeathListenerProbe)
void DeathListenerProbe::reflect(ClassBuilder<DeathListenerProbe>&) {}

namespace {

class Health : public KitFixture {
protected:
    Health() {
        s = soldier(Vec3(0, 0, 5), 100.0f);
        gunObject = world.createObject("Gun", s.body);
        // The gun hangs under the body, two levels below the root, so the layer check after death
        // also covers deeper children.
        gunObject->setLayer(ShotCaster::kEnemyLayer);
        agent = s.root->addComponent<NavAgent>();
        animator = s.root->addComponent<AnimationController>();
        listener = s.root->addComponent<DeathListenerProbe>();
    }
    Soldier s;
    SceneObject* gunObject = nullptr;
    NavAgent* agent = nullptr;
    AnimationController* animator = nullptr;
    DeathListenerProbe* listener = nullptr;
};

TEST_F(Health, APlainKitDiesAtZeroAndTheDeathStepRunsOnce) {
    // 100 - 60 leaves 40 and a living soldier; the next 40 brings health to exactly 0, which
    // already counts as dead.
    s.health->Damage(60.0f);
    EXPECT_FALSE(s.health->isDead());
    s.health->Damage(40.0f);
    ASSERT_TRUE(s.health->isDead());
    // Both calls meet a dead soldier: the counts below must stay at 1 and health at 0, not -10.
    s.health->Die();
    s.health->Damage(10.0f);
    EXPECT_EQ(s.probe->gunDrops, 1) << "\"DropEnemyGun\" once";
    EXPECT_EQ(listener->deaths, 1);
    EXPECT_TRUE(listener->capsuleOnAtNotice) << "the brain stops before the capsule goes";
    EXPECT_FLOAT_EQ(s.health->health, 0.0f) << "a corpse takes no more damage";
}

TEST_F(Health, TheDeathStepStopsTheSoldierAndLaysTheBodyDown) {
    // Checked first, so that the parameter found after the damage must have come from the death
    // step.
    ASSERT_FALSE(animator->hasParameter("Die"));
    s.health->Damage(150.0f);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FALSE(agent->enabled()) << "out of the crowd";
    EXPECT_FALSE(s.root->getComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(s.head->getComponent<SphereCollider>()->enabled()) << "the parts stay to be seen and hit";
    EXPECT_TRUE(animator->hasParameter("Die")) << "the death trigger is set";
    for (SceneObject* o : {s.root, s.head, s.body, gunObject}) EXPECT_EQ(o->layer(), 0) << o->name();
    stepSeconds(10.0);
    EXPECT_TRUE(s.root->activeSelf()) << "the body stays";
    EXPECT_FALSE(s.root->destroyed());
}

TEST_F(Health, ABodyLifetimeTakesTheBodyAway) {
    s.health->bodyLifetime = 2.0f;
    // The Ref turns false when the object is destroyed, which a raw pointer could not show.
    Ref<SceneObject> body(s.root);
    s.health->Die();
    // 1.9 s is just short of the 2 s lifetime, and the further 0.2 s passes it.
    stepSeconds(1.9);
    EXPECT_TRUE(body);
    stepSeconds(0.2);
    EXPECT_FALSE(body);
}

TEST_F(Health, TheGunDropGoesToTheWrappersObjectWhenThereIsOne) {
    SceneObject* wrapperObject = world.createObject("Wrapper");
    auto* wrapperProbe = wrapperObject->addComponent<KitProbe>();
    // With a wrapper set, the drop message goes to the wrapper's object in place of the soldier's
    // root, whose own probe stays at 0.
    s.health->enemyWrapper = wrapperProbe;
    s.health->Die();
    EXPECT_EQ(wrapperProbe->gunDrops, 1);
    EXPECT_EQ(s.probe->gunDrops, 0);
}

TEST_F(Health, WithADamageHookTheGameDecidesWhenTheSoldierDies) {
    std::vector<float> seen;
    subscribe(AiHealth::hooks(world).onDamaged, [&](AiHealth& h, float damage) {
        seen.push_back(h.health);
        EXPECT_FLOAT_EQ(damage, 70.0f);
        if (h.health <= 0.0f) {
            h.Die();
            h.Die();  // the game's step may run it again; it runs once
        }
    });
    int died = 0;
    subscribe(AiHealth::hooks(world).onDied, [&](AiHealth&) { ++died; });
    // The first hit leaves 100 - 70 = 30 and the subscriber does nothing; the second leaves -40
    // and it calls Die; the third meets a corpse and adds no entry to `seen`.
    s.health->Damage(70.0f);
    s.health->Damage(70.0f);
    s.health->Damage(70.0f);
    EXPECT_EQ(seen, (std::vector<float>{30.0f, -40.0f})) << "runs after health drops, never on the corpse";
    EXPECT_EQ(died, 1);
    EXPECT_EQ(s.probe->gunDrops, 1);
}

TEST_F(Health, TheCreationHookLetsTheGameFindTheWrapper) {
    // The fixture's soldier already exists, so a second one is needed to run this hook. soldier()
    // adds the KitProbe before AiHealth, which is why the lookup can find it.
    subscribe(AiHealth::hooks(world).onCreated, [](AiHealth& h) { h.enemyWrapper = h.gameObject().getComponent<KitProbe>(); });
    Soldier other = soldier(Vec3(3, 0, 5));
    EXPECT_EQ(other.health->enemyWrapper.get(), other.probe);
}

TEST_F(Health, AHookThatDoesNotCallDieKeepsTheSoldierStanding) {
    // Even a subscriber that does nothing replaces the kit's own zero test, so 100 - 500 = -400
    // does not kill.
    subscribe(AiHealth::hooks(world).onDamaged, [](AiHealth&, float) {});
    s.health->Damage(500.0f);
    EXPECT_FALSE(s.health->isDead());
}

TEST_F(Health, NonFiniteDamageIsIgnoredWithOneWarning) {
    s.health->Damage(std::nanf(""));
    s.health->Damage(INFINITY);
    EXPECT_FLOAT_EQ(s.health->health, 100.0f);
    int warnings = 0;
    // Counts every captured warning in the world, so a warning from another source would fail the
    // test too.
    for (auto& l : world.log().captured()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
}

TEST_F(Health, DamageArrivesAsAMessageFromAShotOrABlast) {
    // The head has no receiver of its own, so the message climbs to the root.
    EXPECT_EQ(world.sendMessageUpwards(*s.head, "Damage", Value(25.0f)), 2);  // AiHealth and the probe
    EXPECT_FLOAT_EQ(s.health->health, 75.0f);
}

TEST_F(Health, RecordingAHitStoresTheShooterAndLogsIt) {
    int hookedId = -1;
    subscribe(AiHealth::hooks(world).onRecordHit, [&](AiHealth& h, int id) {
        hookedId = id;
        h.killByTeamID = 1;
    });
    world.sendMessage(*s.root, "RecordhitByEnemyID", Value(3));
    EXPECT_EQ(s.health->hitBy, 3);
    EXPECT_EQ(hookedId, 3);
    EXPECT_EQ(s.health->killByTeamID, 1);
    EXPECT_TRUE(logged("hit Recorded : 3"));
    // Overwrites the 1 that the subscriber stored while the hit was recorded.
    s.health->SetTeamID(0);
    EXPECT_EQ(s.health->killByTeamID, 0);
}

}  // namespace
}  // namespace fps::test
