// The handguns as the player holds them: the slide, the grip and the hand on it fall inside the
// camera's picture at the game's widescreen shape, so the gun reads as a gun and not a lone slab.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRuntime.h"
#include "engine/view/Camera.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

struct HeldCase {
    int kit;
    const char* model;
};

class HeldHandgun : public ::testing::TestWithParam<HeldCase> {
protected:
    HeldHandgun() : game(RuntimeOptions::headlessThrowaway(7)) { EXPECT_FALSE(game.start().has_value()); }
    GameRuntime game;
};

TEST_P(HeldHandgun, SlideGripAndHandAreOnScreen) {
    const HeldCase& c = GetParam();
    World& world = game.world();
    TemplateRef t = world.assets().objectTemplate("mission/Player");
    ASSERT_TRUE(t);
    SceneObject* player = t->build(world, nullptr);
    ASSERT_NE(player, nullptr);
    auto* kit = player->getComponent<WeaponInventory>();
    ASSERT_NE(kit, nullptr);
    // The shown gun is lowered while it is raised; every other slot rests where it is held.
    ASSERT_NE(kit->currentWeapon(), c.kit);
    SceneObject* gun = kit->weapons[size_t(c.kit)].get();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->name(), c.model);
    Camera* camera = player->find("CameraHolder/Main Camera")->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    const Mat4 toClip = camera->projectionMatrix(16.0f / 9.0f) * camera->viewMatrix();
    for (const char* part : {"Slide", "Grip", "RightHand"}) {
        SceneObject* o = gun->find(part);
        ASSERT_NE(o, nullptr) << c.model << "/" << part;
        EXPECT_EQ(o->layer(), Camera::kViewModelLayer) << c.model << "/" << part;
        const glm::vec4 clip = toClip * glm::vec4(o->position(), 1.0f);
        ASSERT_GT(clip.w, 0.0f) << c.model << "/" << part << " is behind the camera";
        const float x = clip.x / clip.w, y = clip.y / clip.w;
        EXPECT_TRUE(x > -1 && x < 1 && y > -1 && y < 1)
            << c.model << "/" << part << " is off the picture at (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Kit, HeldHandgun, ::testing::Values(
    HeldCase{0, "Pistol"}, HeldCase{1, "Revolver"}, HeldCase{2, "DoublePistol"}, HeldCase{30, "Magnum"}),
    [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace fps::test
