/*
 * Loads generated mission scenes for a chosen mode, environment and level, then checks what the
 * start leaves switched on, displayed, logged and playing. Tests call select before load, because
 * the mode, environment and level are taken up while the scene starts. Tests that change the scene
 * description do so between missionScene and load. Much of the start is complete when load
 * returns, but the level's own start needs a frame, so the tests of player placement and enemy
 * release step the world first.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationController.h"
#include "engine/ui/Slider.h"
#include "mission/MissionFixture.h"

namespace fps::test {
namespace {

// The env and level fields are indexes from 0, while the label counts from 1, so level 4 shows
// "Level : 5". The enemies list holds one count for each level of a holder, so its size is also
// the number of levels and level must stay below it.
struct StartCase {
    int env;
    int level;
    std::vector<int> enemies;
    const char* levelText;
    const char* counterText;
    const char* envLog;  ///< the activation's line for this environment, or ""
};

class MissionStart : public MissionFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MissionStart, SwitchesOnTheSelectedHolderAndLevelAndShowsTheCounters) {
    const StartCase& c = GetParam();
    select(0, c.env, c.level);
    // The scale starts away from 1 so that the check for 1.0 below proves that a solo start resets
    // it.
    world.time().timeScale = 0.25f;
    ASSERT_TRUE(load(missionScene(5, c.enemies)));

    for (int e = 0; e < 5; ++e) EXPECT_EQ(obj(envPath(e))->activeSelf(), e == c.env) << "holder " << e;
    // Looks at the levels under the selected holder; the loop above has already shown that the
    // other holders are off.
    for (int l = 0; l < int(c.enemies.size()); ++l)
        EXPECT_EQ(obj(levelPath(c.env, l))->activeSelf(), l == c.level) << "level " << l;
    EXPECT_EQ(label("/HUD/Level").text, c.levelText);
    EXPECT_EQ(label("/HUD/Counter").text, c.counterText);
    // The totals follow the selected level's entry: with {1, 2, 3, 4, 6} and level 4 both are 6
    // and the counter reads "0/6".
    EXPECT_EQ(gm().totalInLevelEnemy, c.enemies[size_t(c.level)]);
    EXPECT_EQ(LevelPlacemenetManager::Instance->enemyInSelectedLevel, c.enemies[size_t(c.level)]);
    // The shared Instance must be the manager on the selected holder, since code that goes through
    // it would otherwise work on an environment that is switched off.
    EXPECT_EQ(LevelPlacemenetManager::Instance.get(), obj(envPath(c.env))->getComponent<LevelPlacemenetManager>());
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(obj("/TDM")->activeSelf());

    // Creation, then activation, in their order.
    int music = logIndex("0.6 music ");
    int solo = logIndex("Solo Mode");
    // An absent line has a negative index, so without this check a missing music line would let
    // the order check below pass.
    ASSERT_GE(music, 0);
    EXPECT_GT(solo, music);
    // Environments without a line of their own have an empty text here and skip the order check.
    if (*c.envLog) {
        EXPECT_GT(logIndex(c.envLog), solo);
    }
    // Comparing two truth values checks presence and absence together: environments 2 and 3 must
    // log neither line.
    EXPECT_EQ(logIndex("In 0 Env") >= 0, c.env == 0);
    EXPECT_EQ(logIndex("HERE!") >= 0, c.env == 4);
    EXPECT_EQ(errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MissionStart, ::testing::Values(
    StartCase{0, 0, {3, 4, 5}, "Level : 1", "0/3", "In 0 Env"},
    StartCase{2, 4, {1, 2, 3, 4, 6}, "Level : 5", "0/6", ""},
    StartCase{4, 1, {2, 7}, "Level : 2", "0/7", "HERE!"},
    StartCase{3, 2, {2, 2, 9, 1}, "Level : 3", "0/9", ""}),
    [](const auto& info) { return "Env" + std::to_string(info.param.env) + "Level" + std::to_string(info.param.level); });

class MissionDirector : public MissionFixture {};

TEST_F(MissionDirector, VolumesComeFromSavedProgressAndMissionMusicStarts) {
    world.store().setFloat("music", 0.25f);
    world.store().setFloat("sound", 0.75f);
    select(0, 0, 0);
    // The mark is taken before the load, so the count below covers just the music that this start
    // plays.
    size_t mark = audio->journalMark();
    ASSERT_TRUE(load(missionScene(1, {2})));
    EXPECT_TRUE(logged("0.25 music "));
    EXPECT_FLOAT_EQ(gm().bgSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(gm().sfxSource->volume, 0.75f);
    EXPECT_EQ(gm().bgSource.get(), obj("/BG")->getComponent<SoundChannel>());
    EXPECT_FLOAT_EQ(obj("/HUD/Pause/Music")->getComponent<Slider>()->value(), 0.25f);
    EXPECT_FLOAT_EQ(obj("/HUD/Pause/Effects")->getComponent<Slider>()->value(), 0.75f);
    EXPECT_EQ(audio->count("music_mission_1", mark), 1);
    EXPECT_EQ(gm().shs.get(), board);
    EXPECT_EQ(gm().MMStats.get(), stats);
}

// The channels get the nearest end of the range 0 to 1: 1.7 becomes 1 and -0.5 becomes 0.
TEST_F(MissionDirector, ASavedVolumeOutsideTheRangeIsClampedForTheChannels) {
    world.store().setFloat("music", 1.7f);
    world.store().setFloat("sound", -0.5f);
    select(0, 0, 0);
    ASSERT_TRUE(load(missionScene(1, {2})));
    EXPECT_FLOAT_EQ(gm().bgSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(gm().sfxSource->volume, 0.0f);
}

TEST_F(MissionDirector, MovingTheMusicSliderStoresLogsAndSetsTheChannel) {
    select(0, 0, 0);
    ASSERT_TRUE(load(missionScene(1, {2})));
    // The sliders sit under the pause panel, so the panel is switched on before they are moved.
    obj("/HUD/Pause")->setActive(true);
    // Clears the lines of the start, so that the slider line found below comes from the move.
    world.log().clearCaptured();
    std::string why;
    ASSERT_TRUE(obj("/HUD/Pause/Music")->getComponent<Slider>()->scriptSlide(0.25f, why)) << why;
    EXPECT_TRUE(logged("Slider Value 0.25"));
    EXPECT_FLOAT_EQ(world.store().getFloat("music"), 0.25f);
    EXPECT_FLOAT_EQ(gm().bgSource->volume, 0.25f);
    ASSERT_TRUE(obj("/HUD/Pause/Effects")->getComponent<Slider>()->scriptSlide(0.0f, why)) << why;
    EXPECT_FLOAT_EQ(world.store().getFloat("sound"), 0.0f);
    EXPECT_FLOAT_EQ(gm().sfxSource->volume, 0.0f);
}

// Mode 1 uses its own holder, so index 2 switches on /TDMEnv2 while the solo /Env2 stays off.
TEST_F(MissionDirector, TeamMatchSwitchesOnTheManagerAndItsHolderAndLeavesTimeAlone) {
    select(1, 2, 0);
    // A solo start would set this back to 1; a team match must leave it at 0.5.
    world.time().timeScale = 0.5f;
    ASSERT_TRUE(load(missionScene(3, {2, 2})));
    EXPECT_TRUE(logged("TDM Mode"));
    EXPECT_TRUE(obj("/TDM")->activeSelf());
    EXPECT_TRUE(obj("/TDMEnv2")->activeSelf());
    EXPECT_FALSE(obj("/TDMEnv0")->activeSelf());
    EXPECT_FALSE(obj("/Env2")->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f);
    // No solo level is played, so the enemy total stays 0 although the scene's levels hold 2
    // enemies each.
    EXPECT_EQ(label("/HUD/Counter").text, "0/0");
}

// Mode 2 has no holder to switch on. The counter turns green and its AnimationController is
// disabled.
TEST_F(MissionDirector, FreeForAllSwitchesNothingOnAndShowsZeroOfZeroInGreen) {
    select(2, 1, 0);
    ASSERT_TRUE(load(missionScene(2, {2})));
    EXPECT_TRUE(logged("Free For All Mode"));
    for (const char* p : {"/TDM", "/TDMEnv1", "/Env1", "/Env0"}) EXPECT_FALSE(obj(p)->activeSelf()) << p;
    EXPECT_EQ(label("/HUD/Counter").text, "0/0");
    EXPECT_EQ(label("/HUD/Counter").color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(obj("/HUD/Counter")->getComponent<AnimationController>()->enabled());
}

// The error text names both the list and the field, so the log tells which selection was wrong.
struct BadSelection {
    int env;
    int level;
    const char* error;
};

class MissionBadSelection : public MissionFixture, public ::testing::WithParamInterface<BadSelection> {};

TEST_P(MissionBadSelection, IsLoggedWithTheFieldAndNothingIsSwitchedOn) {
    const BadSelection& c = GetParam();
    select(0, c.env, c.level);
    ASSERT_TRUE(load(missionScene(2, {2, 3})));
    EXPECT_TRUE(loggedContaining(c.error)) << c.error;
    // activeInHierarchy also takes the parents into account, so a level counts as off when its
    // holder is off, whatever its own flag says.
    for (int e = 0; e < 2; ++e)
        for (int l = 0; l < 2; ++l) EXPECT_FALSE(obj(levelPath(e, l))->activeInHierarchy());
    // Nothing is checked after these frames; they show that the scene can run on with no level
    // selected.
    step(3);
}

INSTANTIATE_TEST_SUITE_P(Table, MissionBadSelection, ::testing::Values(
    BadSelection{7, 0, "levelPlacementHolder has no entry for selectedEnvID 7"},
    BadSelection{-1, 0, "levelPlacementHolder has no entry for selectedEnvID -1"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class MissionBadLevel : public MissionFixture, public ::testing::WithParamInterface<int> {};

// A bad level is handled more mildly than a bad environment: one error is logged and the level at
// index 0 is played in the selected holder.
TEST_P(MissionBadLevel, IsLoggedAndTheFirstLevelIsPlayedAndLabelled) {
    const int level = GetParam();
    select(0, 1, level);
    ASSERT_TRUE(load(missionScene(2, {2, 3})));
    EXPECT_TRUE(loggedContaining("levels has no entry for selectedLevelID " + std::to_string(level) +
                                 " (it holds 2); level 1 is played"));
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(obj(levelPath(1, 0))->activeSelf());
    EXPECT_FALSE(obj(levelPath(1, 1))->activeSelf());
    // The fallback is written back into the selection, so later readers see the level that is
    // really played. The label and the counter agree with it: "Level : 1" and the first level's 2
    // enemies.
    EXPECT_EQ(stats->selectedLevelID, 0);
    EXPECT_EQ(label("/HUD/Level").text, "Level : 1");
    EXPECT_EQ(label("/HUD/Counter").text, "0/2");
}

// Index 2 is the first past a list of two. The least int is written as a subtraction because
// 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Table, MissionBadLevel, ::testing::Values(2, 5, -1, 2147483647, -2147483647 - 1),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(MissionDirector, LevelStartsAtItsFirstFramePlacesThePlayerAndReleasesEnemiesAfterTheDelay) {
    select(0, 1, 1);
    ASSERT_TRUE(load(missionScene(2, {2, 3})));
    SceneObject* player = obj("/Player");
    EXPECT_EQ(player->position(), Vec3(50, 0, 50));  // not before the level's first frame
    // A value set right after the load still counts.
    obj(levelPath(1, 1))->getComponent<LevelHandlerScript>()->enemiesDelay = 2.0f;
    // The first frame moves the player to the level's start point, turns it to 90 degrees and
    // switches its controller on.
    step(1);
    EXPECT_EQ(player->position(), Vec3(1, 0, 1));
    EXPECT_NEAR(player->eulerAngles().y, 90.0f, 1e-3);
    EXPECT_TRUE(obj("/Player/Controller")->activeSelf());
    SceneObject* spawners = obj(levelPath(1, 1) + "/Container/Spawners");
    // At this scale three seconds of frames add about 0.00003 seconds of game time, so nearly the
    // whole delay of 2 seconds is still left.
    world.time().timeScale = 0.00001f;  // a pause holds the release
    stepSeconds(3.0);
    EXPECT_FALSE(spawners->activeSelf());
    world.time().timeScale = 1.0f;
    // Brackets the release: after 1.9 seconds the delay of 2 is not yet over, and after 2.1 it is.
    stepSeconds(1.9);
    EXPECT_FALSE(spawners->activeSelf());
    stepSeconds(0.2);
    EXPECT_TRUE(spawners->activeSelf());
}

TEST_F(MissionDirector, ControllerDisableSwitchesTheControllerOffAndOnInTheSameStep) {
    select(0, 0, 0);
    auto scene = missionScene(1, {2});
    // Reaches the handler by position: root object 5 is the first environment holder, its first
    // child is the first level and the handler is that level's first component. The class check
    // below stops the test if the scene's layout changes.
    auto& handler = scene["objects"][5]["children"][0]["components"][0];
    ASSERT_EQ(handler["class"], "LevelHandlerScript");
    handler["isControllerDisable"] = true;
    handler["objDisableOnStart"] = {"/Pick"};
    handler["objEnableOnStart"] = {"/TDM"};
    ASSERT_TRUE(load(scene));
    // Off and on both happen within this one step, so the test can see just the final state, with
    // the controller on.
    step(1);
    EXPECT_TRUE(obj("/Player/Controller")->activeSelf());
    EXPECT_FALSE(obj("/Pick")->activeSelf());
    EXPECT_TRUE(obj("/TDM")->activeSelf());
}

TEST_F(MissionDirector, WeaponPickUpIsPlacedOncePerShowing) {
    select(0, 0, 0);
    ASSERT_TRUE(load(missionScene(1, {2})));
    SceneObject* where = world.createObject("Fallen");
    where->setPosition(Vec3(3, 0, 4));
    gm().EnablingWeaponPickUp(where);
    EXPECT_TRUE(logged("In Pickup!"));
    EXPECT_TRUE(obj("/Pick/Gun")->activeSelf());
    EXPECT_EQ(obj("/Pick")->position(), Vec3(3, 0, 4));
    where->setPosition(Vec3(9, 0, 9));
    // The pickup is already showing, so this second call must not move it to (9, 0, 9).
    gm().EnablingWeaponPickUp(where);
    EXPECT_EQ(obj("/Pick")->position(), Vec3(3, 0, 4));
}

TEST_F(MissionDirector, EnemyTemplatesOutsideTheListAreRefused) {
    select(0, 0, 0);
    ASSERT_TRUE(load(missionScene(1, {2})));
    // The enemy list is empty here, so even index 0 is refused, with a null result and a logged
    // line.
    EXPECT_EQ(gm().GetEnemyWithID(0), nullptr);
    EXPECT_TRUE(loggedContaining("Enemies has no entry 0 (it holds 0)"));
    // The roll varies, so 50 tries check the bounds 13 and 20, both allowed. They do not prove
    // that either end is reached.
    for (int i = 0; i < 50; ++i) {
        int d = gm().RollDamage();
        EXPECT_GE(d, 13);
        EXPECT_LE(d, 20);
    }
}

TEST_F(MissionDirector, EnablingEnemiesReleasesTheContainerHalfASecondLater) {
    select(0, 0, 0);
    auto scene = missionScene(1, {2});
    // A delay of 100 seconds keeps the level's own release out of this short test, so the release
    // seen below comes from EnablingEnemies.
    scene["objects"][5]["children"][0]["components"][0]["enemiesDelay"] = 100;
    ASSERT_TRUE(load(scene));
    step(1);
    gm().EnablingEnemies();
    SceneObject* spawners = obj(levelPath(0, 0) + "/Container/Spawners");
    // Brackets the half second: 0.45 is too early and 0.55 is past it.
    stepSeconds(0.45);
    EXPECT_FALSE(spawners->activeSelf());
    stepSeconds(0.1);
    EXPECT_TRUE(spawners->activeSelf());
    gm().StopCameraPath();
    EXPECT_TRUE(logged("Resuming Aim"));
}

}  // namespace
}  // namespace fps::test
