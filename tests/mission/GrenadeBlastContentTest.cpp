// The player's grenades in the real content: each goes off in the barrel's flash and bang, and the
// explosion adds no reach of its own to the grenade's blast.
#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "engine/view/Shape.h"
#include "kits/fpweapons/GrenadeThrower.h"
#include "kits/fpweapons/ThrownGrenade.h"
#include "mission/explosionForce.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

// Builds the content's player template in a throwaway headless game and spawns the explosion
// template that its GrenadeThrower holds, so a lost child or component in the content stops the
// test at the missing piece.
TEST(GrenadeBlastContent, ThePlayersGrenadesGoOffInAVisibleFlashThatHurtsNoOneTwice) {
    GameRuntime game(RuntimeOptions::headlessThrowaway(7));
    ASSERT_FALSE(game.start().has_value());
    World& world = game.world();
    TemplateRef t = world.assets().objectTemplate("mission/Player");
    ASSERT_TRUE(t);
    SceneObject* player = t->build(world, nullptr);
    ASSERT_NE(player, nullptr);
    auto* thrower = player->find("CameraHolder/Main Camera")->getComponent<GrenadeThrower>();
    ASSERT_NE(thrower, nullptr);
    ASSERT_TRUE(thrower->explosionTemplate) << "a thrown grenade would go off unseen";

    // Spawning the template directly leaves the grenade and its fuse out, so what is checked
    // belongs to the explosion object itself.
    SceneObject* blast = world.instantiate(thrower->explosionTemplate, Vec3(0), Quat(1, 0, 0, 0), nullptr);
    ASSERT_NE(blast, nullptr);
    SceneObject* flash = blast->find("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeInHierarchy());
    const Shape* shape = flash->getComponent<Shape>();
    ASSERT_NE(shape, nullptr);
    // An active flash could still go unseen, so its alpha and size are checked as well.
    EXPECT_GT(shape->color.a, 0.0f);
    EXPECT_GT(flash->localScale().x, 1.0f) << "a fireball, not a spark";
    const auto* bang = blast->getComponent<explosionForce>();
    ASSERT_NE(bang, nullptr) << "the bang and the object's clean-up";
    // With either value above zero the explosion might add to what the grenade already deals.
    EXPECT_EQ(bang->radius, 0.0f);
    EXPECT_EQ(bang->damage, 0.0f);
    EXPECT_FALSE(bang->explodeSounds.empty());
}

}  // namespace
}  // namespace fps::test
