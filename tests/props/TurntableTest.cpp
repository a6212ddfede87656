/*
 * Gives the turntable one frame of chosen touches and compares its turn rate, the camera's field
 * of view and the model's new place with hand-computed values. The model starts one metre from its
 * pivot, so the turn can be read back from its offset. Touches and fields are set while the model
 * is inactive, and activating it starts the case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/view/Camera.h"
#include "props/PropsFixture.h"
#include "props/weaponRotate.h"

namespace fps::test {
namespace {

struct TurnCase {
    // Also becomes the test's name in the suite, so it must be unique and hold only letters and
    // digits.
    const char* name;
    std::vector<Touch> touches;
    // The blend is kDt × 3 = 0.05 a frame: idle gives 1 - 0.05 × 0.9 = 0.955, a right drag 1 +
    // 0.05 × 9 = 1.45, a left drag 1 - 0.05 × 11 = 0.45.
    float expectedX;    ///< after one frame from x = 1, fov = 55
    float expectedFov;
};

Touch finger(TouchPhase phase, float dx) {
    Touch t;
    t.phase = phase;
    t.deltaPosition = Vec2(dx, 0.0f);
    return t;
}

// Has to match the length of the fixture's frame, as the expected values are worked out from it.
constexpr float kDt = 1.0f / 60.0f;

// The plain TEST_F cases share this fixture and have no parameter, so the constructor must not
// call GetParam.
class Turntable : public PropsFixture, public ::testing::WithParamInterface<TurnCase> {
protected:
    Turntable() {
        SceneObject* cam = world.createObject("Main");
        // The table is never handed this camera; the tag marks it as the main one.
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        pivot = world.createObject("Pivot");
        pivot->setPosition(Vec3(2, 0, 0));
        model = nullptr;
        table = dormant<weaponRotate>("Model", model);
        table->vehicleRoot.reset(pivot);
        // Starts away from the idle target and both drag targets, so drifting, turning and
        // freezing each give a different result.
        table->x = 1.0f;
        camera->fieldOfView = 55.0f;
        model->setPosition(Vec3(3, 1, 0));  // one metre from the pivot, along +X
    }
    Camera* camera = nullptr;
    SceneObject* pivot = nullptr;
    SceneObject* model = nullptr;
    weaponRotate* table = nullptr;
};

TEST_P(Turntable, EachBranchMovesTheTurnAndTheViewAsATouchDemands) {
    input->touches() = GetParam().touches;
    model->setActive(true);
    step();
    EXPECT_NEAR(table->x, GetParam().expectedX, 1e-5f);
    EXPECT_NEAR(camera->fieldOfView, GetParam().expectedFov, 1e-4f);
    // The model swings about world up through the pivot by x degrees, keeping its height and radius.
    Vec3 offset = model->position() - pivot->position();
    // The offset starts at (1, 1, 0), so its horizontal length must stay 1 through the swing.
    EXPECT_NEAR(glm::length(Vec2(offset.x, offset.z)), 1.0f, 1e-5f);
    EXPECT_NEAR(offset.y, 1.0f, 1e-5f);
    // A positive turn about up carries +X towards -Z, hence the minus. The angle equals x after
    // this frame's blend, not the 1 it started from.
    float turned = glm::degrees(std::atan2(-offset.z, offset.x));
    EXPECT_NEAR(turned, table->x, 1e-3f);
    EXPECT_NEAR(deltaAngle(0.0f, model->eulerAngles().y), table->x, 1e-3f) << "the model faces round with its turn";
}

// Idle target 5 × 0.02 = 0.1; drag of 10 px clamps to 2, × 5 = 10.
INSTANTIATE_TEST_SUITE_P(Props, Turntable, ::testing::Values(
    TurnCase{"NoTouchDriftsToTheIdleTurnAndWidens", {}, lerp(1.0f, 0.1f, kDt * 3), lerp(55.0f, 60.0f, kDt)},
    TurnCase{"ASecondFingerIsTheIdleBranch", {finger(TouchPhase::Moved, 10), finger(TouchPhase::Moved, 10)},
             lerp(1.0f, 0.1f, kDt * 3), lerp(55.0f, 60.0f, kDt)},
    TurnCase{"ADragTurnsWithTheFingerAndNarrows", {finger(TouchPhase::Moved, 10)}, lerp(1.0f, 10.0f, kDt * 3),
             lerp(55.0f, 50.0f, kDt)},
    TurnCase{"ADragLeftIsClampedToo", {finger(TouchPhase::Moved, -40)}, lerp(1.0f, -10.0f, kDt * 3),
             lerp(55.0f, 50.0f, kDt)},
    TurnCase{"ARestingFingerFreezesBoth", {finger(TouchPhase::Stationary, 0)}, 1.0f, 55.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turntable, ADragPullsAWideViewIntoRangeFirst) {
    camera->fieldOfView = 90.0f;
    input->touches() = {finger(TouchPhase::Moved, 1)};
    model->setActive(true);
    step();
    // The view is cut from 90 to 60 before the blend, giving 60 - 10/60 = 59.83; blending from 90
    // would leave 89.33.
    EXPECT_NEAR(camera->fieldOfView, lerp(60.0f, 50.0f, kDt), 1e-4f);
}

TEST_F(Turntable, WithoutPivotOrCameraTheRestStillRuns) {
    table->vehicleRoot.reset();
    camera->gameObject().setActive(false);
    model->setActive(true);
    // With no pivot and no active camera, x still goes from 1 to 0.955 and then to about 0.912.
    step(2);
    EXPECT_NEAR(model->position().x, 3.0f, 1e-6f) << "no pivot: no turn";
    EXPECT_LT(table->x, 1.0f) << "the turn rate still drifts towards idle";
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace fps::test
