// The autoplay bot's mission pilot in its range (tests/app/data): it finds soldiers only by looking
// round, shoots them through the player's own gun, and clears a kill-base level by itself; a soldier
// it cannot see is never shot at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameRuntime.h"
#include "app/MissionPilot.h"
#include "engine/ui/Label.h"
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
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "data" / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class MissionPilotTest : public ::testing::Test {
protected:
    MissionPilotTest() {
        RuntimeOptions o;
        o.headless = true;
        o.storePath = ":memory:";
        o.seed = 7;
        o.console = false;
        game = std::make_unique<GameRuntime>(o);
        started = !game->start().has_value();
    }

    World& world() { return game->world(); }

    /// The range with its three soldiers, or with `objects` (JSON object entries) added to it.
    bool loadRange(const std::string& extraObjects = "", int enemies = 3, const std::string& spawners = "") {
        world().scenes().addTemplateFromText("test/BotSoldier", readData("BotSoldier.json"));
        std::string scene = readData("BotRange.json");
        if (!spawners.empty()) {
            size_t from = scene.find("\"Spawners\"");
            size_t open = scene.find('[', from);
            size_t close = scene.find("] } ] }", open);
            scene = scene.substr(0, open + 1) + spawners + scene.substr(close);
            size_t count = scene.find("\"EnemiesInLevel\": [3]");
            scene.replace(count, 21, "\"EnemiesInLevel\": [" + std::to_string(enemies) + "]");
        }
        if (!extraObjects.empty()) {
            size_t last = scene.rfind(']');
            scene = scene.substr(0, last) + "," + extraObjects + scene.substr(last);
        }
        return world().scenes().loadSceneFromText("BotRange", scene);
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
};

TEST_F(MissionPilotTest, ClearsAKillBaseLevelThroughThePlayersGun) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(loadRange());
    std::stringstream said;
    MissionPilot pilot(world(), &said);
    auto* manager = world().findLive<LevelPlacemenetManager>();
    ASSERT_NE(manager, nullptr);
    bool cleared = play(pilot, 90.0, [&] { return manager->isCompleted; });
    EXPECT_TRUE(cleared) << said.str();
    EXPECT_EQ(aliveSoldiers(), 0);
    EXPECT_EQ(GameManagerScript::Instance->totalKilledEnemies, 3);
    EXPECT_EQ(world().store().getInt("PlayerKills"), 3);
    EXPECT_EQ(GameManagerScript::Instance->enemiesCounter->text, "3/3");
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
    const std::string box = R"(
      { "name": "Pen N", "position": [0, 2, 10.5], "scale": [4, 4, 0.5], "components": [ { "class": "BoxCollider" } ] },
      { "name": "Pen S", "position": [0, 2, 5.5], "scale": [4, 4, 0.5], "components": [ { "class": "BoxCollider" } ] },
      { "name": "Pen E", "position": [2, 2, 8], "scale": [0.5, 4, 5], "components": [ { "class": "BoxCollider" } ] },
      { "name": "Pen W", "position": [-2, 2, 8], "scale": [0.5, 4, 5], "components": [ { "class": "BoxCollider" } ] },
      { "name": "Pen Top", "position": [0, 4.2, 8], "scale": [4.5, 0.5, 5.5], "components": [ { "class": "BoxCollider" } ] })";
    const std::string penned = R"(
                { "name": "Penned", "position": [0, 0, 8], "rotation": [0, 180, 0],
                  "components": [ { "class": "EnemySpawner", "isPistol": true, "health": 300 } ] })";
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
