// The autoplay bot's mission pilot in its range (tests/app/data): it finds soldiers only by looking
// round, shoots them through the player's own gun, and clears a kill-base level by itself; a soldier
// it cannot see is never shot at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameRuntime.h"
#include "app/MissionPilot.h"
#include "engine/navigation/NavigationService.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/ShotCaster.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/UIManagerScript.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

std::string readData(const std::string& name) {
    // Beside the content, not beside __FILE__: a compiler cache may make that path relative.
    std::ifstream in(std::filesystem::path(GameRuntime::defaultContentDir()).parent_path() / "tests/app/data" / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class MissionPilotTest : public ::testing::Test {
protected:
    MissionPilotTest() {
        game = std::make_unique<GameRuntime>(RuntimeOptions::headlessThrowaway(7));
        started = !game->start().has_value();
    }

    World& world() { return game->world(); }

    /// The range; `extraObjects` are added to the scene's roots, and `spawners` (when given) replace
    /// the first level's, which then has `enemies` soldiers.
    bool loadRange(const nlohmann::json& extraObjects = nlohmann::json::array(), int enemies = 3,
                   const nlohmann::json& spawners = nullptr, bool navMesh = true) {
        world().scenes().addTemplateFromText("test/BotSoldier", readData("BotSoldier.json"));
        nlohmann::json scene = nlohmann::json::parse(readData("BotRange.json"), nullptr, true, true);
        if (!navMesh) scene["settings"]["navMesh"] = false;
        for (auto& root : scene["objects"]) {
            if (root["name"] != "Solo" || spawners.is_null()) continue;
            root["components"][0]["EnemiesInLevel"][0] = enemies;
            auto& level = root["children"][0];
            for (auto& part : level["children"])
                if (part["name"] == "Enemies") part["children"][0]["children"] = spawners;
        }
        for (const auto& o : extraObjects) scene["objects"].push_back(o);
        return world().scenes().loadSceneFromText("BotRange", scene.dump());
    }

    /// The run's selection, as the menu leaves it (a survivor the scene's own copy gives way to).
    void select(int level) {
        if (!stats) stats = world().createObject("Stats")->addComponent<MMStats>();
        stats->selectedMode = 0;
        stats->selectedEnvID = 0;
        stats->selectedLevelID = level;
    }

    /// Plays with the pilot for up to `seconds` of game time or until done() holds.
    template <class Done>
    bool play(MissionPilot& pilot, double seconds, Done done) {
        const double end = world().time().time + seconds;
        while (world().time().time < end) {
            if (done()) return true;
            pilot.think();
            world().step(1.0 / 60.0);
        }
        return done();
    }

    int aliveSoldiers() {
        int n = 0;
        for (AiHealth* h : world().findAllLive<AiHealth>()) n += !h->isDead();
        return n;
    }

    std::unique_ptr<GameRuntime> game;
    bool started = false;
    MMStats* stats = nullptr;
};

TEST_F(MissionPilotTest, ClearsEachKillBaseLevelThroughThePlayersGun) {
    ASSERT_TRUE(started);
    struct Case {
        int level;
        bool navMesh;
        int soldiers;
        const char* counter;
    };
    // Level 1 has a soldier behind the player and one behind a wall; level 2 starts facing away
    // from both of its soldiers, one of them in the far corner. Without a navigation mesh the pilot
    // finds its way by feel.
    for (Case c : {Case{0, true, 3, "3/3"}, Case{1, true, 2, "2/2"}, Case{0, false, 3, "3/3"}}) {
        SCOPED_TRACE("level index " + std::to_string(c.level) + (c.navMesh ? "" : ", no navigation mesh"));
        world().store().setInt("PlayerKills", 0);
        select(c.level);
        ASSERT_TRUE(loadRange(nlohmann::json::array(), 3, nullptr, c.navMesh));
        ASSERT_EQ(world().service<NavigationService>()->hasNavMesh(), c.navMesh);
        std::stringstream said;
        MissionPilot pilot(world(), &said);
        auto* manager = world().findLive<LevelPlacemenetManager>();
        ASSERT_NE(manager, nullptr);
        bool cleared = play(pilot, 90.0, [&] { return manager->isCompleted; });
        EXPECT_TRUE(cleared) << said.str();
        EXPECT_EQ(aliveSoldiers(), 0);
        EXPECT_EQ(GameManagerScript::Instance->totalKilledEnemies, c.soldiers);
        EXPECT_EQ(world().store().getInt("PlayerKills"), c.soldiers);
        EXPECT_EQ(GameManagerScript::Instance->enemiesCounter->text, c.counter);
    }
}

TEST_F(MissionPilotTest, ShootsWithThePlayersGunAndLetsGoWhenCleared) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(loadRange());
    std::stringstream said;
    MissionPilot pilot(world(), &said);
    auto* manager = world().findLive<LevelPlacemenetManager>();
    ASSERT_TRUE(play(pilot, 90.0, [&] { return manager->isCompleted; })) << said.str();
    // The shots were the player's own: the gun in hand counted them.
    auto* gun = world().findLive<ShotCaster>();
    ASSERT_NE(gun, nullptr);
    EXPECT_GT(gun->shotsFired(), 0);
    EXPECT_GE(pilot.shotsTaken(), gun->shotsFired());

    // Cleared: the pilot reads it off the counter and lets go of everything.
    pilot.think();
    EXPECT_TRUE(pilot.levelCleared());
    auto* input = world().service<TouchInput>();
    EXPECT_FALSE(input->getButton("Fire"));
    EXPECT_EQ(input->getAxis("Vertical"), 0.0f);
    EXPECT_NE(said.str().find("autoplay: level cleared, enemy counter 3/3"), std::string::npos) << said.str();
}

TEST_F(MissionPilotTest, NeverShootsASoldierItCannotSee) {
    ASSERT_TRUE(started);
    // One soldier shut in a box of walls: in range and straight ahead, but out of sight.
    auto wall = [](const char* name, nlohmann::json pos, nlohmann::json scale) {
        return nlohmann::json{{"name", name}, {"position", pos}, {"scale", scale},
                              {"components", {{{"class", "BoxCollider"}}}}};
    };
    nlohmann::json box = {wall("Pen N", {0, 2, 10.5}, {4, 4, 0.5}), wall("Pen S", {0, 2, 5.5}, {4, 4, 0.5}),
                          wall("Pen E", {2, 2, 8}, {0.5, 4, 5}), wall("Pen W", {-2, 2, 8}, {0.5, 4, 5}),
                          wall("Pen Top", {0, 4.2, 8}, {4.5, 0.5, 5.5})};
    nlohmann::json penned = {{{"name", "Penned"}, {"position", {0, 0, 8}}, {"rotation", {0, 180, 0}},
                              {"components", {{{"class", "EnemySpawner"}, {"isPistol", true}, {"health", 300}}}}}};
    ASSERT_TRUE(loadRange(box, 1, penned));
    world().findLive<LevelHandlerScript>()->enemiesDelay = 0.2f;
    std::stringstream said;
    MissionPilot pilot(world(), &said);
    play(pilot, 20.0, [] { return false; });
    ASSERT_EQ(aliveSoldiers(), 1);
    EXPECT_EQ(pilot.shotsTaken(), 0);
    EXPECT_EQ(world().findLive<ShotCaster>()->shotsFired(), 0);
    EXPECT_EQ(said.str().find("soldier in sight"), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("looking for soldiers"), std::string::npos);
}

TEST_F(MissionPilotTest, LetsGoWhileAScreenIsUp) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(loadRange());
    MissionPilot pilot(world());
    world().step(1.0 / 60.0);
    EXPECT_TRUE(pilot.think());
    auto* input = world().service<TouchInput>();
    EXPECT_NE(input->getAxis("Mouse X"), 0.0f);  // looking round for soldiers
    UIManagerScript::Insatnce->TriggerScreenWithoutDelay(0);
    for (int i = 0; i < 3; ++i) world().step(1.0 / 60.0);
    EXPECT_FALSE(pilot.think());
    EXPECT_EQ(input->getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input->getAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input->getButton("Fire"));
}

}  // namespace
}  // namespace fps::test
