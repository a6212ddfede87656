// The generated soldier templates on the real content: a soldier killed by damage tips over
// backwards and stays lying, off the enemy layer; a living one keeps standing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameRuntime.h"
#include "engine/animation/AnimationController.h"
#include "kits/ai/AiHealth.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

constexpr const char* kSoldiers[] = {"mission/Soldier_Pistol", "mission/Soldier_Shotgun", "mission/Soldier_Assault",
                                     "mission/Soldier_Boss", "mission/Soldier_Rifle"};

class SoldierDeath : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        RuntimeOptions o = RuntimeOptions::headlessThrowaway(7);
        game = std::make_unique<GameRuntime>(o);
        // start() returns an optional that holds a value on failure, so an empty one means the
        // game is running.
        ASSERT_FALSE(game->start().has_value());
        // Capture begins before the scene loads, so the check for an empty error list also covers
        // loading and creating the soldier.
        world().log().enableCapture(true);
        ASSERT_TRUE(world().scenes().loadSceneNow("MissionHudDemo"));
        TemplateRef t = world().scenes().templateByName(GetParam());
        ASSERT_TRUE(t);
        // Facing +X, so a fall that forgot the soldier's yaw shows.
        soldier = world().instantiate(t, Vec3(4, 0, 12), quatFromEuler(Vec3(0, 90, 0)), nullptr);
        ASSERT_NE(soldier, nullptr);
        head = soldier->find("Head");
        ASSERT_NE(head, nullptr);
        step(2);
    }
    World& world() { return game->world(); }
    void step(int n) {
        for (int i = 0; i < n; ++i) world().step(1.0 / 60.0);
    }
    /// The head's height above the soldier's feet.
    float headHeight() { return head->position().y - soldier->position().y; }

    std::unique_ptr<GameRuntime> game;
    SceneObject* soldier = nullptr;
    SceneObject* head = nullptr;
};

TEST_P(SoldierDeath, KilledByDamageHeFallsBackwardsAndStaysDown) {
    EXPECT_EQ(head->tag(), "Headshot");
    EXPECT_EQ(head->layer(), 14);
    EXPECT_EQ(soldier->find("Body")->tag(), "HitBox");
    // Feet, facing and height are recorded before the hit, because the fall is measured against
    // the standing pose.
    const Vec3 feet = soldier->position();
    const Vec3 forward = soldier->rotation() * kForward;
    const float standing = headHeight();
    ASSERT_GT(standing, 1.5f);

    soldier->getComponent<AiHealth>()->Damage(1.0e6f);
    step(90);  // past the clip's second
    EXPECT_LT(headHeight(), 0.45f) << "the head lies near the floor";
    // The body's up axis has y = 1 when upright and 0 when flat; 0.1 allows a tilt of about 6
    // degrees.
    EXPECT_LT(std::abs((soldier->find("Body")->rotation() * kUp).y), 0.1f) << "the body lies flat";
    const Vec3 lying = head->position() - feet;
    // The dot product is the head's offset along the old facing, negative when behind. With a
    // standing height of 1.6 the head must lie more than 1.28 behind the feet.
    EXPECT_LT(glm::dot(lying, forward), -0.8f * standing) << "he fell backwards, away from where he faced";
    EXPECT_GT(soldier->position().y, feet.y - 0.01f) << "the body is not pushed into the floor";
    for (const char* part : {"Body", "Head", "ArmR", "ArmL"}) EXPECT_EQ(soldier->find(part)->layer(), 0) << part;

    const float down = headHeight();
    // Two more seconds would reveal an animator that returns to a standing state after the clip.
    step(120);
    EXPECT_NEAR(headHeight(), down, 1e-4f) << "he stays lying";
    EXPECT_EQ(world().log().capturedTexts(LogLevel::Error), std::vector<std::string>{});
}

TEST_P(SoldierDeath, HitButAliveHeKeepsStanding) {
    const float standing = headHeight();
    soldier->getComponent<AiHealth>()->Damage(1.0f);
    // Waits as long as the death test does, so a fall started by mistake would be plainly visible.
    step(90);
    EXPECT_NEAR(headHeight(), standing, 1e-4f);
    EXPECT_TRUE(soldier->getComponent<AnimationController>()->isInState("Idle"));
    EXPECT_EQ(head->layer(), 14);
}

// Names each case by the text after the first underscore, so "mission/Soldier_Pistol" becomes
// "Pistol". The full path cannot be used, because googletest does not accept a slash in a
// parameter name.
INSTANTIATE_TEST_SUITE_P(EveryKind, SoldierDeath, ::testing::ValuesIn(kSoldiers), [](const auto& info) {
    std::string n = info.param;
    return n.substr(n.find('_') + 1);
});

}  // namespace
}  // namespace fps::test
