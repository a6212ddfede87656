/*
 * Casts rays from a ShotCaster at a soldier's head or body and checks the damage, the career count
 * in the progress store, the mission's totalHeadshot, the HUD indicator and the floating numbers.
 * A test calls start() first, which loads the mission and builds the soldier and the shooter;
 * shootAt() then aims, syncs physics and casts one ray. The two counts are gated differently: the
 * career count by a flag on the shot, the mission count also by whether the indicator is still
 * showing.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "kits/ai/AiHealth.h"
#include "kits/combattext/CombatTextOverlay.h"
#include "kits/fpweapons/ShotCaster.h"
#include "engine/ui/UiRect.h"
#include "engine/view/Camera.h"
#include "mission/AutoDisabler.h"
#include "mission/MissionFixture.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

/// A mission with a shooter at the origin looking along +Z and a soldier 10 m ahead whose body
/// ("HitBox") and head ("Headshot") have colliders.
class Headshots : public MissionFixture {
protected:
    // The services and templates go in before the scene loads. The soldier is then made directly
    // from enemy template 2, so a test has a known target without waiting for the director to
    // spawn one. Mode 0 is the solo mission, 1 the team match.
    void start(int mode = 0) {
        world.addService(std::make_unique<TouchInput>(world.time()));
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        addSoldierTemplates();
        select(mode, 0, 0);
        nlohmann::json scene = missionScene(1, {5});
        director(scene)["Enemies"] = enemiesList();
        ASSERT_TRUE(load(scene));
        step(1);
        SceneObject* s = world.instantiate(gm().GetEnemyWithID(2), Vec3(0, 0, 10), Quat(1, 0, 0, 0), nullptr);
        soldier = s->getComponent<AiHealth>();
        // Enough to survive the 1000-point headshots of the timeline; tests that need a death
        // lower it or deal 10000.
        soldier->health = 5000.0f;
        body = s->find("Body");
        // With unscaled parts the body's box spans heights 0.4 to 1.6 and the head's sphere 1.6 to
        // 2.0, so a ray at the centre of one does not meet the other first.
        body->setLocalPosition(Vec3(0, 1.0f, 0));
        body->setTag("HitBox");
        body->addComponent<BoxCollider>()->setSize(Vec3(0.6f, 1.2f, 0.4f));
        head = s->find("Body/Head");
        head->setLocalPosition(Vec3(0, 0.8f, 0));
        head->addComponent<SphereCollider>()->setRadius(0.2f);
        SceneObject* shooter = world.createObject("Shooter");
        camera = world.createObject("Camera", shooter);
        camera->setLocalPosition(Vec3(0, 1.75f, 0));
        caster = world.createObject("Gun", camera)->addComponent<ShotCaster>();
        caster->aimFrom = camera;
        caster->damage = 20.0f;
        step(1);
    }
    // Fires without the "Fire" input and without stepping the world, so two calls in a row happen
    // at the same game time. The transforms are synced before the cast so that the ray meets the
    // colliders where the objects now stand. Returns what castRay() reports.
    bool shootAt(SceneObject& part) {
        camera->lookAt(part.position());
        physics->syncTransforms();
        Vec3 origin, direction;
        caster->aimRay(origin, direction);
        return caster->castRay(origin, direction);
    }
    /// Numbers floating now, over every overlay.
    int numbersShowing() {
        int n = 0;
        for (CombatTextOverlay* o : world.findAllLive<CombatTextOverlay>()) n += o->activeCount();
        return n;
    }
    // Entries with empty text are skipped. Text that is not a number reads as 0, which fails the
    // lower bound the test puts on the values.
    std::vector<int> shownValues() {
        std::vector<int> out;
        for (CombatTextOverlay* o : world.findAllLive<CombatTextOverlay>())
            for (int i = 0; i < o->entryCount(); ++i)
                if (Label* l = o->entryLabel(i); l && !l->text.empty()) out.push_back(std::atoi(l->text.c_str()));
        return out;
    }

    PhysicsWorld* physics = nullptr;
    AiHealth* soldier = nullptr;
    SceneObject* body = nullptr;
    SceneObject* head = nullptr;
    SceneObject* camera = nullptr;
    ShotCaster* caster = nullptr;
};

struct TimelineCase {
    const char* name;
    bool shrinkingIndicator;  ///< the HUD's indicator (2 s, shrink, hide 2 s later), or one hidden after 0.5 s
    int totals[3];            ///< totalHeadshot after the headshots at 0, 1 and 2 s
};

class HeadshotTimeline : public Headshots, public ::testing::WithParamInterface<TimelineCase> {};

// Three headshots a second apart separate the two gates. At 1 s the short indicator is already
// hidden, yet neither count moves, so the shot flag still holds. At 2 s the career count moves in
// both cases, but the mission count moves only where the indicator is gone.
TEST_P(HeadshotTimeline, CountsByTheShotFlagForTheCareerAndByTheIndicatorForTheMission) {
    start();
    if (!GetParam().shrinkingIndicator) {
        auto* hider = obj("/HUD/Headshot")->getComponent<AutoDisabler>();
        hider->isHeadshotAnim = false;
        hider->time = 0.5f;
    }
    const double at[3] = {0.0, 1.0, 2.0};
    const int career[3] = {1, 1, 2};
    // From 5000: the counted shot takes 1000, the one at 1 s takes the gun's plain 20, and the one
    // at 2 s takes 1000 again.
    const float health[3] = {4000.0f, 3980.0f, 2980.0f};
    double t0 = world.time().time;
    for (int i = 0; i < 3; ++i) {
        while (world.time().time + 1e-9 < t0 + at[i]) step();
        ASSERT_TRUE(shootAt(*head));
        EXPECT_EQ(world.store().getInt("PlayerHeadshots"), career[i]) << "at " << at[i] << " s";
        EXPECT_EQ(gm().totalHeadshot, GetParam().totals[i]) << "at " << at[i] << " s";
        EXPECT_FLOAT_EQ(soldier->health, health[i]) << "a counted headshot deals 1000, the flagged one 20";
    }
    // The headshot's 1000 must not stay on the gun, or later body shots would deal it too.
    EXPECT_FLOAT_EQ(caster->damage, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, HeadshotTimeline, ::testing::Values(
    TimelineCase{"IndicatorStillShowing", true, {1, 1, 1}},
    TimelineCase{"IndicatorHiddenByThen", false, {1, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Headshots, AHeadshotShowsTheIndicatorAndACriticalNumberABodyHitAPlainOne) {
    start();
    ASSERT_TRUE(shootAt(*head));
    EXPECT_TRUE(obj("/HUD/Headshot")->activeSelf());
    EXPECT_EQ(numbersShowing(), 1);
    ASSERT_TRUE(shootAt(*body));
    EXPECT_EQ(numbersShowing(), 2);
    // Both numbers must lie in this range, including the one for the headshot that dealt 1000, so
    // the text can't be used to read the damage.
    for (int v : shownValues()) {
        EXPECT_GE(v, 13);
        EXPECT_LE(v, 20);
    }
    EXPECT_FLOAT_EQ(soldier->health, 3980.0f) << "the number is for show: the body shot dealt 20";
}

// Installing the rules both before and after the load must not stack their handlers; a doubled
// handler would turn these ones into twos.
TEST_F(Headshots, InstallingTheGameRulesAgainStillCountsAHeadshotOnce) {
    GameRuntime::installGameRules(world);
    start();
    GameRuntime::installGameRules(world);
    ASSERT_TRUE(shootAt(*head));
    EXPECT_EQ(world.store().getInt("PlayerHeadshots"), 1);
    EXPECT_EQ(gm().totalHeadshot, 1);
    EXPECT_EQ(numbersShowing(), 1);
}

TEST_F(Headshots, ATeamMatchHeadshotCountsForTheCareerOnly) {
    start(1);
    ASSERT_TRUE(shootAt(*head));
    EXPECT_EQ(world.store().getInt("PlayerHeadshots"), 1);
    EXPECT_EQ(gm().totalHeadshot, 0);
    EXPECT_FALSE(obj("/HUD/Headshot")->activeSelf());
}

TEST_F(Headshots, ACorpseCountsNoHeadshotAndShowsNoNumber) {
    start();
    soldier->Damage(10000.0f);
    // Taken after the kill, so the two shots that follow are compared with a total that already
    // includes this death.
    int counted = gm().totalKilledEnemies;
    ASSERT_TRUE(shootAt(*head));
    ASSERT_TRUE(shootAt(*body));
    EXPECT_EQ(world.store().getInt("PlayerHeadshots"), 0);
    EXPECT_EQ(gm().totalHeadshot, 0);
    EXPECT_EQ(numbersShowing(), 0);
    EXPECT_EQ(gm().totalKilledEnemies, counted);
}

TEST_F(Headshots, TheLastSoldierKilledByAHeadshotCountsOnce) {
    start();
    // Below the headshot's 1000, so one shot kills. With 4 of 5 already counted this is the last
    // kill, and counting it twice would give 6.
    soldier->health = 900.0f;
    gm().totalKilledEnemies = 4;
    ASSERT_TRUE(shootAt(*head));
    EXPECT_TRUE(soldier->isDead());
    EXPECT_EQ(gm().totalKilledEnemies, 5);
    EXPECT_EQ(label("/HUD/Counter").text, "5/5");
    EXPECT_TRUE(logged("Die In SOlo"));
}

TEST_F(Headshots, NumbersFloatOverTheSoldierWhateverPartWasHit) {
    start();
    SceneObject* eye = world.createObject("Eye");
    // The numbers are placed through the main camera, so this test needs one; it looks level from
    // 1.75 m, which puts eye height at the middle of the picture, 0.5.
    eye->setTag("MainCamera");
    eye->setPosition(Vec3(0, 1.75f, 0));
    eye->addComponent<Camera>();
    ASSERT_TRUE(shootAt(*head));
    ASSERT_TRUE(shootAt(*body));
    std::vector<Vec2> at;
    for (CombatTextOverlay* o : world.findAllLive<CombatTextOverlay>())
        for (int i = 0; i < o->entryCount(); ++i)
            if (o->entryLabel(i)->gameObject().activeSelf())
                at.push_back(o->entryLabel(i)->gameObject().getComponent<UiRect>()->anchorMin);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GT(at[0].y, 0.5f) << "above eye height";
    EXPECT_NEAR(at[0].y, at[1].y, 1e-3f) << "the head's number starts as high as the body's";
}

}  // namespace
}  // namespace fps::test
