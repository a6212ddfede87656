// The autoplay bot around a mission: a failed mission is tried again from the failed screen's
// Restart, and the level is then played to its end: its complete screen, and Next.
#include <gtest/gtest.h>

#include <sstream>

#include "app/AutoplayBot.h"
#include "app/GameRuntime.h"
#include "foundation/MMStats.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/playercontroller.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

TEST(AutoplayBot, RestartsAFailedMissionAndPlaysItToTheEnd) {
    GameRuntime game(RuntimeOptions::headlessThrowaway(7));
    ASSERT_FALSE(game.start().has_value());
    World& world = game.world();
    ASSERT_TRUE(world.scenes().loadSceneNow("Boot"));
    auto* stats = world.findLive<MMStats>();
    ASSERT_NE(stats, nullptr);
    stats->selectedMode = 0;
    stats->selectedEnvID = 0;
    stats->selectedLevelID = 0;
    ASSERT_TRUE(world.scenes().loadSceneNow("GamePlay_Env_1"));
    world.step(1.0 / 60.0);
    auto* player = world.findLive<playercontroller>();
    ASSERT_NE(player, nullptr);
    player->Damage(5000.0f);

    std::stringstream said;
    AutoplayBot bot(world, said);
    EXPECT_EQ(bot.run(1.0, 1.0 / 60.0), 0);
    const std::string log = said.str();
    size_t restart = log.find("autoplay: pressed /HUD/Screens/Failed/Panel/RestartBtn");
    size_t cleared = log.find("autoplay: level cleared, enemy counter 3/3");
    // The cleared level ends on its complete screen, whose Next takes the bot on.
    size_t next = log.find("autoplay: pressed /HUD/Screens/Complete/Panel/NextBtn");
    ASSERT_NE(restart, std::string::npos) << log;
    ASSERT_NE(cleared, std::string::npos) << log;
    ASSERT_NE(next, std::string::npos) << log;
    EXPECT_LT(restart, cleared);
    EXPECT_LT(cleared, next);
    EXPECT_GE(world.store().getInt("PlayerKills"), 3);
}

}  // namespace
}  // namespace fps::test
