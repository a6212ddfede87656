// The mission pilot hurt in a fire fight: it walks to a spot the soldiers shooting at it cannot see
// and stays alive there, on two levels whose soldiers come at once across open ground.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/GameRuntime.h"
#include "app/MissionPilot.h"
#include "engine/physics/PhysicsWorld.h"
#include "foundation/MMStats.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/ShotCaster.h"
#include "mission/playercontroller.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps::test {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct CoverCase {
    const char* name;
    int env;
    int level;
};

/// A soldier's eye has a clear line to the player's chest.
bool sees(World& world, SceneObject& soldier, SceneObject& player) {
    PhysicsWorld* physics = world.service<PhysicsWorld>();
    const Vec3 eye = soldier.position() + Vec3(0, 1.6f, 0);
    const Vec3 chest = player.position() + Vec3(0, 1.0f, 0);
    const Vec3 to = chest - eye;
    const float d = glm::length(to);
    RaycastHit hit;
    return physics->raycastSkipping(eye, to / d, hit, &soldier, d + 0.5f) && hit.object &&
           hit.object->isInSubtreeOf(&player);
}

class MissionPilotCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(MissionPilotCover, HurtItWalksOutOfTheShootersSightAndLives) {
    const CoverCase& c = GetParam();
    GameRuntime game(RuntimeOptions::headlessThrowaway(7));
    ASSERT_FALSE(game.start().has_value());
    World& world = game.world();
    ASSERT_TRUE(world.scenes().loadSceneNow("Boot"));
    auto* stats = world.findLive<MMStats>();
    ASSERT_NE(stats, nullptr);
    stats->selectedMode = 0;
    stats->selectedEnvID = c.env;
    stats->selectedLevelID = c.level;
    ASSERT_TRUE(world.scenes().loadSceneNow("GamePlay_Env_" + std::to_string(c.env + 1)));
    std::stringstream said;
    MissionPilot pilot(world, &said);
    auto* player = world.findLive<playercontroller>();
    ASSERT_NE(player, nullptr);
    SceneObject& body = player->gameObject();

    // Into the fight: until a soldier has the player in his sights.
    std::vector<SceneObject*> shooters;
    for (int i = 0; i < 60 * 30 && shooters.empty(); ++i) {
        world.step(kStep);
        pilot.think();
        for (AiHealth* h : world.findAllLive<AiHealth>())
            if (!h->isDead() && h->gameObject().layer() == ShotCaster::kEnemyLayer && sees(world, h->gameObject(), body))
                shooters.push_back(&h->gameObject());
    }
    ASSERT_FALSE(shooters.empty()) << "no soldier in the player's face within 30 s: " << said.str();
    // Seen by the pilot too, so it knows who to hide from.
    for (int i = 0; i < 30; ++i) {
        world.step(kStep);
        pilot.think();
    }
    player->Damage(player->hitpoints - 350.0f);

    bool hidden = false;
    for (int i = 0; i < 60 * 4 && !hidden; ++i) {
        world.step(kStep);
        pilot.think();
        ASSERT_NE(world.findLive<playercontroller>(), nullptr) << "died in the open: " << said.str();
        // Out of the sight of those still shooting (not merely rid of them all).
        int alive = 0, seeing = 0;
        for (SceneObject* s : shooters) {
            const AiHealth* h = s->getComponent<AiHealth>();
            if (!h || h->isDead()) continue;
            ++alive;
            if (sees(world, *s, body)) ++seeing;
        }
        hidden = alive > 0 && seeing == 0;
    }
    EXPECT_NE(said.str().find("falling back to cover"), std::string::npos) << said.str();
    EXPECT_TRUE(hidden) << "still in the sight of the soldiers who were shooting 4 s on, or none left: " << said.str();
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionPilotCover,
                         ::testing::Values(CoverCase{"OilRigLevel9", 5, 8}, CoverCase{"RuinedCityLevel19", 4, 18},
                                           CoverCase{"OilRigLevel17", 5, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
