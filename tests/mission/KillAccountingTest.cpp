/*
 * Kills and wounds soldiers in a loaded mission and checks the results: the mission total and its
 * counter, the career kills in the store, the pick-up, the death cry, the health bar and the
 * dropped gun. start() loads the level with a chosen goal and mode, and spawn() makes a soldier
 * from a template, so the tests don't depend on the director's own spawning. Damage then leads
 * through AiHealth to the counting. Sounds and log lines accumulate, so tests take a journal mark
 * or clear the log before the kill they measure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationController.h"
#include "engine/physics/RigidBody.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/LookRotator.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/KillAccounting.h"
#include "mission/MissionFixture.h"

namespace fps::test {
namespace {

/// A solo level of `enemies` enemies whose soldiers are made directly from the templates.
class Kills : public MissionFixture {
protected:
    // The goal is the number the counter shows after the slash. templateHealth is set on the
    // templates and can differ from a soldier's own health, which matters for the bar.
    void start(int enemies, int mode = 0, float templateHealth = 100.0f) {
        addSoldierTemplates(templateHealth);
        select(mode, 0, 0);
        nlohmann::json scene = missionScene(1, {enemies});
        director(scene)["Enemies"] = enemiesList();
        // Replaces the components of the third object in the scene, which has to remain the player
        // for the look checks to find their LookRotator.
        scene["objects"][2]["components"] = {{{"class", "LookRotator"}}};  // the player's look
        ASSERT_TRUE(load(scene));
        step(1);
    }
    // A health of 0 keeps the template's value. Anything above it changes this soldier alone,
    // after it was made, so the bar's maximum still comes from the template.
    AiHealth* spawn(const Vec3& at = Vec3(2, 0, 7), float health = 0.0f) {
        SceneObject* s = world.instantiate(gm().GetEnemyWithID(0), at, Quat(1, 0, 0, 0), nullptr);
        AiHealth* h = s->getComponent<AiHealth>();
        if (health > 0.0f) h->health = health;
        return h;
    }
    EnemyWrapperScript* wrapper(AiHealth* h) { return h->gameObject().getComponent<EnemyWrapperScript>(); }
    SceneObject* bar(AiHealth* h) { return h->gameObject().find("Bar"); }
    int died(size_t mark) const { return audio->count("sfx_die", mark); }
};

TEST_F(Kills, ANormalKillCountsOnceForTheMissionAndTheCareer) {
    start(3);
    // A career total from earlier missions: the kill must add to it, giving 11, and not start
    // again from 1.
    world.store().setInt("PlayerKills", 10);
    AiHealth* soldier = spawn(Vec3(2, 0, 7));
    auto* bump = obj("/HUD/Counter")->getComponent<AnimationController>();
    // Cleared so that a set trigger below can only come from the kill.
    bump->resetTrigger("isAdd");  // the start's 0/3 set it already
    size_t mark = audio->journalMark();
    // Sent from the head to show that damage climbs to the health on the soldier's root.
    world.sendMessageUpwards(*soldier->gameObject().find("Body/Head"), "Damage", Value(500.0f));
    EXPECT_TRUE(soldier->isDead());
    EXPECT_EQ(gm().totalKilledEnemies, 1);
    EXPECT_EQ(label("/HUD/Counter").text, "1/3");
    EXPECT_TRUE(bump->getBool("isAdd")) << "the counter bumps";
    EXPECT_TRUE(bump->enabled());
    EXPECT_EQ(world.store().getInt("PlayerKills"), 11);
    EXPECT_TRUE(logged("Solo DIe!"));
    EXPECT_FALSE(logged("Die In SOlo"));
    EXPECT_TRUE(logged("In Pickup!"));
    EXPECT_TRUE(obj("/Pick/Gun")->activeSelf());
    EXPECT_EQ(obj("/Pick")->position(), Vec3(2, 0, 7));
    EXPECT_EQ(died(mark), 1);
    EXPECT_TRUE(soldier->isOnceKill);
    EXPECT_FALSE(bar(soldier)->activeSelf());
}

TEST_F(Kills, TheLastKillCriesTwiceTurnsTheCounterGreenAndStopsTheLook) {
    start(2);
    spawn()->Damage(1000.0f);
    obj("/Pick/Gun")->setActive(false);
    size_t mark = audio->journalMark();
    // Drops the first kill's lines, so the indices below compare the order of messages for the
    // last kill.
    world.log().clearCaptured();
    AiHealth* last = spawn(Vec3(5, 0, 5));
    last->Damage(1000.0f);
    EXPECT_EQ(gm().totalKilledEnemies, 2);
    int dieIn = logIndex("Die In SOlo");
    int solo = logIndex("Solo DIe!");
    ASSERT_GE(dieIn, 0);
    EXPECT_GT(solo, dieIn);
    // The last kill plays the cry twice, where an ordinary one plays it once.
    EXPECT_EQ(died(mark), 2);
    EXPECT_EQ(label("/HUD/Counter").text, "2/2");
    EXPECT_EQ(label("/HUD/Counter").color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(obj("/Player")->getComponent<LookRotator>()->enabled());
    EXPECT_EQ(obj("/Pick")->position(), Vec3(5, 0, 5));
}

TEST_F(Kills, ACorpseIsNotCountedAgain) {
    start(3);
    AiHealth* soldier = spawn();
    soldier->Damage(1000.0f);
    size_t mark = audio->journalMark();
    world.log().clearCaptured();
    // A corpse is hit once directly and once through its head; neither may count, cry, log or
    // bring the bar back.
    soldier->Damage(1000.0f);
    world.sendMessageUpwards(*soldier->gameObject().find("Body/Head"), "Damage", Value(50.0f));
    EXPECT_EQ(gm().totalKilledEnemies, 1);
    EXPECT_EQ(world.store().getInt("PlayerKills"), 1);
    EXPECT_EQ(died(mark), 0);
    EXPECT_FALSE(logged("Solo DIe!"));
    EXPECT_FALSE(bar(soldier)->activeSelf());
}

TEST_F(Kills, ATeamMatchKillWithNoTeamManagerCountsOnlyTheMissionTotal) {
    // Mode 1 with a goal of 0, and the scene has no team manager to credit the kill to.
    start(0, 1);
    world.store().setInt("PlayerKills", 4);
    size_t mark = audio->journalMark();
    spawn()->Damage(1000.0f);
    EXPECT_EQ(gm().totalKilledEnemies, 1);
    // The seeded 4 must stay: in a team match this kill does not reach the career count.
    EXPECT_EQ(world.store().getInt("PlayerKills"), 4);
    EXPECT_FALSE(obj("/Pick/Gun")->activeSelf());
    EXPECT_FALSE(logged("Solo DIe!"));
    EXPECT_EQ(died(mark), 1);
    EXPECT_EQ(errorCount(), 0);
    // 0 of 0 at the start left the look alone in a team match.
    EXPECT_TRUE(obj("/Player")->getComponent<LookRotator>()->enabled());
}

// The bar's timer starts with the first hit and later hits don't restart it. The second hit comes
// about 1 s in and the last check about 1.05 s after that, so a restarted timer would still show
// the bar.
TEST_F(Kills, AWoundShowsTheBarForTwoSecondsFromTheFirstHitOfABurst) {
    start(3);
    AiHealth* soldier = spawn(Vec3(1, 0, 1), 320.0f);
    soldier->Damage(100.0f);
    EXPECT_TRUE(bar(soldier)->activeSelf());
    step(1);
    // Template health 100: the bar reads full until the soldier falls below it.
    auto* fill = soldier->gameObject().find("Bar/Fill")->getComponent<Image>();
    // 320 less 100 leaves 220, which against the template's 100 is 2.2 and is held at 1.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    stepSeconds(1.0);
    soldier->Damage(150.0f);  // 70 left
    step(1);
    // 220 less 150 leaves 70, and 70 of 100 fills 0.7.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.7f);
    stepSeconds(1.05);
    EXPECT_FALSE(bar(soldier)->activeSelf());  // 2 s after the first hit
    soldier->Damage(10.0f);
    EXPECT_TRUE(bar(soldier)->activeSelf());
}

TEST_F(Kills, ATemplateWithoutHealthShowsAFullBarWhileTheSoldierLives) {
    // A template health of 0 makes the bar's maximum 0, so a plain division of the remaining 250
    // by it would give no usable fill.
    start(3, 0, 0.0f);
    AiHealth* soldier = spawn(Vec3(1, 0, 1), 300.0f);
    EXPECT_FLOAT_EQ(wrapper(soldier)->maxAmount, 0.0f);
    soldier->Damage(50.0f);
    step(1);
    auto* fill = soldier->gameObject().find("Bar/Fill")->getComponent<Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_FALSE(std::isnan(fill->fillAmount()));
    EXPECT_TRUE(bar(soldier)->activeSelf());
}

TEST_F(Kills, NonFiniteDamageIsIgnoredWithOneWarning) {
    start(3);
    AiHealth* soldier = spawn(Vec3(1, 0, 1), 300.0f);
    // Either value would spoil health for good if it were subtracted. Two bad hits must still give
    // a single warning.
    soldier->Damage(std::nanf(""));
    soldier->Damage(INFINITY);
    EXPECT_FLOAT_EQ(soldier->health, 300.0f);
    int warnings = 0;
    for (auto& l : world.log().captured()) warnings += l.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(gm().totalKilledEnemies, 0);
}

TEST_F(Kills, TheDeadDropTheirGunWhichGoesFiveSecondsLaterAndLeaveTheEnemyLayer) {
    start(3);
    AiHealth* soldier = spawn();
    // A Ref turns empty when its object is destroyed, which is how the test sees the gun go.
    Ref<SceneObject> gun = soldier->gameObject().find("Body/Hand/Gun");
    soldier->Damage(1000.0f);
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->parent(), nullptr);
    EXPECT_FALSE(gun->getComponent<RigidBody>()->isKinematic());
    // Layer 0 for both the gun and the head shows that the change reaches the soldier's children
    // as well.
    EXPECT_EQ(gun->layer(), 0);
    EXPECT_EQ(soldier->gameObject().find("Body/Head")->layer(), 0);
    // The second call must not restart the five seconds either: the gun is still there after 4.9 s
    // and gone by 5.1 s.
    wrapper(soldier)->DropEnemyGun();  // a second drop changes nothing
    stepSeconds(4.9);
    EXPECT_TRUE(gun);
    stepSeconds(0.2);
    EXPECT_FALSE(gun);
    EXPECT_TRUE(soldier->gameObject().activeInHierarchy());  // the body stays
}

TEST_F(Kills, HidingTheSoldierHidesItsBar) {
    start(3);
    AiHealth* soldier = spawn(Vec3(1, 0, 1), 300.0f);
    soldier->Damage(10.0f);
    // The bar would otherwise stay up, since its two seconds have not passed.
    soldier->gameObject().setActive(false);
    EXPECT_FALSE(bar(soldier)->activeSelf());
}

TEST_F(Kills, WithoutADirectorTheSoldierStillDiesButNothingIsCounted) {
    addSoldierTemplates();
    // A scene with neither director nor HUD, so the soldier's template is looked up by name and
    // not through gm().
    loadScene(R"({"objects": [{"name": "Ground"}]})");
    SceneObject* s = world.instantiate(world.scenes().templateByName("Pistol"), Vec3(0, 0, 0), Quat(1, 0, 0, 0), nullptr);
    s->getComponent<AiHealth>()->Damage(1000.0f);
    EXPECT_TRUE(s->getComponent<AiHealth>()->isDead());
    // The death goes through, but the count is dropped with a log line, and the career total stays
    // at 0 too.
    EXPECT_TRUE(loggedContaining("no live GameManagerScript; the kill is not counted"));
    EXPECT_EQ(world.store().getInt("PlayerKills"), 0);
}

}  // namespace
}  // namespace fps::test
