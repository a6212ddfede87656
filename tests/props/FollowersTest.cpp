/*
 * Runs one test over six follower classes, each created by its registered name and driven through
 * follow_player. It steps the world and checks where the follower stands and what it logs while
 * its target is active, inactive and then destroyed.
 */
#include <gtest/gtest.h>

#include "platform/Reflection.h"
#include "props/PropsFixture.h"
#include "props/follow_player.h"

namespace fps::test {
namespace {

class Followers : public PropsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    /// A follower of the named class, made by name as a scene makes it.
    follow_player* follower(SceneObject* target) {
        const ClassInfo* cls = ClassRegistry::instance().find(std::string(GetParam()));
        // A fatal assertion needs a void function, so the helper records the failure and returns
        // null, which the test checks.
        EXPECT_NE(cls, nullptr) << GetParam() << " is not registered";
        if (!cls) return nullptr;
        SceneObject* o = world.createObject("Cam");
        o->setEulerAngles(Vec3(90, 0, 0));
        // The cast gives null unless the named class derives from follow_player.
        auto* f = dynamic_cast<follow_player*>(o->addComponent(*cls));
        EXPECT_NE(f, nullptr);
        if (f) f->player.reset(target);
        return f;
    }
};

TEST_P(Followers, StandAboveTheTargetShiftedAlongXAndLogItsX) {
    SceneObject* target = world.createObject("Runner");
    target->setPosition(Vec3(1.5f, 0.7f, -4.0f));
    follow_player* f = follower(target);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->cameraHeight, 10.0f);
    EXPECT_FLOAT_EQ(f->cameraDistance, 5.0f);
    step();
    Vec3 at = f->gameObject().position();
    // The target's x of 1.5 plus the cameraDistance of 5 gives 6.5.
    EXPECT_NEAR(at.x, 6.5f, 1e-5f);
    EXPECT_NEAR(at.y, 10.0f, 1e-5f) << "the height is absolute, not above the target";
    EXPECT_NEAR(at.z, -4.0f, 1e-5f);
    EXPECT_NEAR(f->gameObject().eulerAngles().x, 90.0f, 1e-3f) << "the rotation is left alone";
    EXPECT_TRUE(logged("1.5"));

    // A deactivated target is followed to where it stands; a destroyed one is not followed at all.
    target->setPosition(Vec3(-2.0f, 0.0f, 3.0f));
    target->setActive(false);
    // Cleared so that the "-2" expected below can only come from the next step.
    world.log().clearCaptured();
    step();
    // Here the sum is -2 + 5 = 3.
    EXPECT_NEAR(f->gameObject().position().x, 3.0f, 1e-5f);
    EXPECT_TRUE(logged("-2"));
    world.destroy(target);
    step();
    // The first step after the destruction is left out of the log check; the three that follow
    // must be silent.
    world.log().clearCaptured();
    step(3);
    EXPECT_NEAR(f->gameObject().position().x, 3.0f, 1e-5f);
    EXPECT_TRUE(world.log().captured().empty());
}

INSTANTIATE_TEST_SUITE_P(Props, Followers,
                         ::testing::Values("follow_player", "dance_mocap_01_follow_player",
                                           "dance_mocap_02_follow_player", "dance_mocap_03_follow_player",
                                           "dance_mocap_05_follow_player", "dance_mocap_06_follow_player"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace fps::test
