// A killed soldier's gun drops beside him, never inside his feet.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/LookRotator.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/MissionFixture.h"

namespace fps::test {
namespace {

// The parameter is the soldier's heading in degrees, so a drop offset fixed in world axes would
// fail at some of them.
class DroppedGun : public MissionFixture, public ::testing::WithParamInterface<float> {
protected:
    void start() {
        addSoldierTemplates(100.0f);
        select(0, 0, 0);
        // The scene is edited as JSON before loading, because the director must already have its
        // enemy list when it starts.
        nlohmann::json scene = missionScene(1, {3});
        director(scene)["Enemies"] = enemiesList();
        scene["objects"][2]["components"] = {{{"class", "LookRotator"}}};
        ASSERT_TRUE(load(scene));
        step(1);
    }
};

TEST_P(DroppedGun, LandsBesideTheSoldierWhateverHisHeading) {
    start();
    const float heading = GetParam();
    SceneObject* soldier = world.instantiate(gm().GetEnemyWithID(0), Vec3(2, 0, 7), quatFromEuler(Vec3(0, heading, 0)), nullptr);
    Ref<SceneObject> gun = soldier->find("Body/Hand/Gun");
    ASSERT_TRUE(gun);
    // 1000 damage far exceeds the 100 given to the templates. The gun must be detached within this
    // very call, as no step runs before the parent check.
    soldier->getComponent<AiHealth>()->Damage(1000.0f);
    ASSERT_EQ(gun->parent(), nullptr);
    Vec3 feet = soldier->position();
    EXPECT_GE(glm::length(flat(gun->position() - feet)), EnemyWrapperScript::kDropAside - 1e-3f) << "at the drop";
    stepSeconds(1.5);
    ASSERT_TRUE(gun) << "still there before its five seconds";
    Vec3 out = flat(gun->position() - feet);
    // Settling may cost up to 5 cm, against 1 mm at the drop.
    EXPECT_GE(glm::length(out), EnemyWrapperScript::kDropAside - 0.05f) << "where it came to rest";
    // Distance alone would also accept a gun in front or behind, so the offset is measured along
    // his own right.
    EXPECT_GT(glm::dot(out, flat(soldier->right())), 0.3f) << "on his side";
}

INSTANTIATE_TEST_SUITE_P(Headings, DroppedGun, ::testing::Values(0.0f, 90.0f, 215.0f, -60.0f));

}  // namespace
}  // namespace fps::test
