/*
 * Loads small solo missions whose spawners are written as JSON and checks what each one creates:
 * when the soldier appears, its kind, health and idle mode, and what is logged when none can be
 * made. A spawner takes its templates from the live director, so soldier templates are registered
 * before the scene loads and the director gets its Enemies list in the JSON. After its attempt,
 * successful or not, a spawner switches its own object off.
 */
#include <gtest/gtest.h>

#include "kits/ai/AiHealth.h"
#include "mission/EnemySpawner.h"
#include "mission/MissionFixture.h"
#include "platform/ObjectTemplate.h"

namespace fps::test {
namespace {

using nlohmann::json;

class Spawners : public MissionFixture {
protected:
    Spawners() { addSoldierTemplates(); }

    /// A solo level whose spawners are the given components; enemiesDelay 0.
    void start(const std::vector<json>& spawners, bool withEnemies = true) {
        select(0, 0, 0);
        json scene = missionScene(1, {int(spawners.size())});
        // Leaving the list out is how a test gets a director with no templates.
        if (withEnemies) director(scene)["Enemies"] = enemiesList();
        addSpawners(scene, 0, 0, spawners);
        // Reached by position, so this line depends on the object order that missionScene
        // produces. A zero delay leaves spawnTime as the only wait.
        scene["objects"][5]["children"][0]["components"][0]["enemiesDelay"] = 0;
        ASSERT_TRUE(load(scene));
        step(1);  // the level starts; the release is due next frame
    }
    static json spawner(json fields) {
        fields["class"] = "EnemySpawner";
        return fields;
    }
    // Spawners are named by their place in the list given to start(). Tests also call this after
    // the spawner has switched itself off.
    EnemySpawner& spawnerAt(int i) {
        return *obj(levelPath(0, 0) + "/Container/Spawners/Spawn" + std::to_string(i))->getComponent<EnemySpawner>();
    }
    float healthOf(SceneObject* soldier) { return soldier->getComponent<AiHealth>()->health; }
    // The id indexes kKinds; 2 is the template used by a spawner with isAssault.
    TemplateRef kind(int id) { return world.scenes().templateByName(kKinds[id]); }
};

TEST_F(Spawners, ALongSpawnTimeBecomesThreeSecondsAndTheSoldierStandsAtTheSpawnPoint) {
    start({spawner({{"spawnTime", 60}, {"isPistol", true}})});
    // 2.9 s and then 3.1 s bracket the shortened wait of 3 s; the given 60 would leave the scene
    // empty at both.
    stepSeconds(2.9);
    EXPECT_TRUE(soldiers().empty());
    EXPECT_FLOAT_EQ(spawnerAt(0).spawnTime, 3.0f);
    stepSeconds(0.2);
    ASSERT_EQ(soldiers().size(), 1u);
    SceneObject* s = soldiers()[0];
    EXPECT_EQ(s->name(), "Pistol");
    EXPECT_EQ(s->parent(), nullptr);  // at the scene root, outliving its spawner
    EXPECT_EQ(s->position(), Vec3(0, 0, 10));
    EXPECT_NEAR(s->eulerAngles().y, 180.0f, 1e-3);
    EXPECT_FALSE(spawnerAt(0).gameObject().activeSelf());
    EXPECT_TRUE(s->activeInHierarchy());
    stepSeconds(5);
    EXPECT_EQ(soldiers().size(), 1u);  // one soldier per activation
}

// allowed is a list because a random spawner may rightly give either of two kinds.
struct KindCase {
    const char* name;
    json flags;
    std::vector<std::string> allowed;
};

class SpawnKinds : public Spawners, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SpawnKinds, TheFirstFlagInOrderPicksTheKind) {
    start({spawner(GetParam().flags)});
    stepSeconds(0.1);
    ASSERT_EQ(soldiers().size(), 1u);
    const auto& allowed = GetParam().allowed;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), soldiers()[0]->name()), allowed.end()) << soldiers()[0]->name();
}

// Each of the first four cases sets two neighbouring flags, which together prove the order
// assault, pistol, shotgun, boss, rifle. The JSON lists the losing flag first, so the order of the
// fields plays no part.
INSTANTIATE_TEST_SUITE_P(Table, SpawnKinds, ::testing::Values(
    KindCase{"AssaultBeforePistol", {{"isPistol", true}, {"isAssault", true}}, {"Assault"}},
    KindCase{"PistolBeforeShotgun", {{"isShotgun", true}, {"isPistol", true}}, {"Pistol"}},
    KindCase{"ShotgunBeforeBoss", {{"isBoss", true}, {"isShotgun", true}}, {"Shotgun"}},
    KindCase{"BossBeforeRifle", {{"isRifle", true}, {"isBoss", true}}, {"Boss"}},
    KindCase{"Rifle", {{"isRifle", true}}, {"Rifle"}},
    KindCase{"RandomIgnoresTheBoss", {{"isRandom", true}, {"isBoss", true}}, {"Pistol", "Shotgun"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawners, RandomKindsAreBothDrawnAndLeaveTheKeptTemplateAlone) {
    // Twelve draws make a one-sided result unlikely: with even odds, all would match once in 2048
    // runs.
    std::vector<json> many(12, spawner({{"isRandom", true}}));
    start(many);
    stepSeconds(0.1);
    std::set<std::string> seen;
    for (SceneObject* s : soldiers()) seen.insert(s->name());
    EXPECT_EQ(seen, (std::set<std::string>{"Pistol", "Shotgun"}));
    // The drawn kind is used for this spawn only and is not stored in the spawner's own template
    // field.
    EXPECT_EQ(spawnerAt(0).enemyTemplate, nullptr);
}

TEST_F(Spawners, HealthBelowTwoHundredIsRolledOnceAndKeptHigherIsUsedAsGiven) {
    start({spawner({{"isPistol", true}}), spawner({{"isPistol", true}, {"health", 300}})});
    stepSeconds(0.1);
    ASSERT_EQ(soldiers().size(), 2u);
    float rolled = spawnerAt(0).health;
    // A rolled health is a whole number from 250 to 399. It is written back to the spawner, so the
    // field and the soldier must agree.
    EXPECT_GE(rolled, 250.0f);
    EXPECT_LE(rolled, 399.0f);
    EXPECT_EQ(rolled, std::floor(rolled));
    EXPECT_FLOAT_EQ(healthOf(soldiers()[0]), rolled);
    EXPECT_FLOAT_EQ(healthOf(soldiers()[1]), 300.0f);
    EXPECT_FLOAT_EQ(spawnerAt(1).health, 300.0f);
}

struct IdleCase {
    const char* name;
    json flags;
    // 1 is search, 2 patrol and 3 wander.
    int mode;  ///< 0: none set
};

class SpawnIdle : public Spawners, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(SpawnIdle, TheIdleModeGoesOntoTheTemplateForThisSceneOnly) {
    json f = GetParam().flags;
    // A fixed kind, so the override is sure to land on template 2, the one examined below.
    f["isAssault"] = true;
    start({spawner(f)});
    stepSeconds(0.1);
    const Value* mode = kind(2)->sceneOverrides().find(world, "AiBrain", EnemySpawner::kIdleModeField);
    if (GetParam().mode == 0) {
        EXPECT_EQ(mode, nullptr);
    } else {
        ASSERT_NE(mode, nullptr);
        EXPECT_TRUE(mode->equals(Value(GetParam().mode)));
    }
    // The template outlives the scene, so loading another one must drop the override, or the mode
    // would leak into the next mission.
    loadScene(R"({"objects": []})", "Next");
    EXPECT_EQ(kind(2)->sceneOverrides().find(world, "AiBrain", EnemySpawner::kIdleModeField), nullptr);
}

// Patrol beats search and search beats wander. Search is on unless switched off, so isWander alone
// still gives 1 and wander needs isSearch false.
INSTANTIATE_TEST_SUITE_P(Table, SpawnIdle, ::testing::Values(
    IdleCase{"SearchByDefault", json::object(), 1},
    IdleCase{"PatrolFirst", {{"isPatrol", true}, {"isWander", true}}, 2},
    IdleCase{"SearchBeforeWander", {{"isWander", true}}, 1},
    IdleCase{"Wander", {{"isSearch", false}, {"isWander", true}}, 3},
    IdleCase{"NoneLeavesItAlone", {{"isSearch", false}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawners, AKillBaseSpawnerWaitsForItsKillsAndSpawnsOnce) {
    start({spawner({{"isKillBaseEnabler", true}, {"spawnAfterNoOfKills", 5}, {"spawnTime", 1}, {"isRifle", true}})});
    gm().totalKilledEnemies = 4;
    // Three seconds is well past the spawnTime of 1, so only the missing fifth kill can be holding
    // the spawner back.
    stepSeconds(3);
    EXPECT_TRUE(soldiers().empty());
    gm().totalKilledEnemies = 5;
    step(1);
    EXPECT_TRUE(spawnerAt(0).isOnce);
    // The wait starts when the fifth kill is seen: 0.95 s is still too early, and 0.1 s more
    // passes the one second.
    stepSeconds(0.95);
    EXPECT_TRUE(soldiers().empty());
    stepSeconds(0.1);
    EXPECT_EQ(soldiers().size(), 1u);
    // More kills must not trigger it again.
    gm().totalKilledEnemies = 9;
    stepSeconds(2);
    EXPECT_EQ(soldiers().size(), 1u);
}

struct ErrorCase {
    const char* name;
    json flags;
    bool withEnemies;
    const char* error;
};

class SpawnErrors : public Spawners, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(SpawnErrors, AreLoggedWithTheSpawnerAndCreateNothing) {
    start({spawner(GetParam().flags)}, GetParam().withEnemies);
    stepSeconds(0.2);
    EXPECT_TRUE(soldiers().empty());
    EXPECT_TRUE(loggedContaining("Spawn0:EnemySpawner: ")) << "the error names the spawner";
    EXPECT_TRUE(loggedContaining(GetParam().error)) << GetParam().error;
    // Even a failed spawner switches itself off, so it does not retry and log again.
    EXPECT_FALSE(spawnerAt(0).gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, SpawnErrors, ::testing::Values(
    ErrorCase{"NoKindAndNoTemplate", json::object(), true, "no kind flag is set and no earlier template is known"},
    ErrorCase{"TooFewTemplates", {{"isPistol", true}}, false, "Enemies holds 0 templates, 5 are needed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Spawners, WithoutADirectorNothingIsCreated) {
    // Loaded directly because start() would bring a director along.
    loadScene(R"({"objects": [{"name": "Spawn", "components": [{"class": "EnemySpawner", "isPistol": true}]}]})");
    stepSeconds(0.2);
    EXPECT_TRUE(soldiers().empty());
    EXPECT_TRUE(loggedContaining("/Spawn:EnemySpawner: no live GameManagerScript; no soldier is created"));
    EXPECT_FALSE(obj("/Spawn")->activeSelf());
}

}  // namespace
}  // namespace fps::test
