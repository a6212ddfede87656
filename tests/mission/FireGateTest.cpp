// The player's weapons ignore the "Fire" input while the HUD's fire button is switched off (its
// own switch: a hidden control group around a shown button still fires), and fire as before with
// no HUD or a HUD without a fire button.
#include <gtest/gtest.h>

#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "mission/HudFixture.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

class FireGate : public HudFixture {
protected:
    void build(bool withHud, bool withButton) {
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
        if (withHud)
            makeHud([this, withButton](UIManagerScript& ui) {
                if (!withButton) return;
                button = world.createObject("FireBtn", controls);
                ui.btnFire = button;
            });
        caster = world.createObject("Gun")->addComponent<ShotCaster>();
        caster->isAutomatic = false;
        step(1);
    }
    /// Shots from one tap of "Fire".
    int shotsFromATap() {
        const int before = caster->shotsFired();
        input->tap("Fire");
        step(2);
        return caster->shotsFired() - before;
    }
    TouchInput* input = nullptr;
    SceneObject* button = nullptr;
    ShotCaster* caster = nullptr;
};

struct GateCase {
    const char* what;
    bool hud, button, buttonOn, groupOn;
    int shots;
};

class FireGateCases : public FireGate, public ::testing::WithParamInterface<GateCase> {};

TEST_P(FireGateCases, TriggerFollowsTheButtonsOwnSwitch) {
    const GateCase& c = GetParam();
    build(c.hud, c.button);
    if (button) button->setActive(c.buttonOn);
    if (c.hud) controls->setActive(c.groupOn);
    EXPECT_EQ(shotsFromATap(), c.shots);
}

INSTANTIATE_TEST_SUITE_P(Cases, FireGateCases, ::testing::Values(
    GateCase{"button shown", true, true, true, true, 1},
    GateCase{"button hidden", true, true, false, true, 0},
    GateCase{"group hidden, button on", true, true, true, false, 1},
    GateCase{"group and button hidden", true, true, false, false, 0},
    GateCase{"HUD without a fire button", true, false, false, true, 1},
    GateCase{"no HUD", false, false, false, true, 1}));

// The charge of the demolition is set and fired by the same input: once its throw hid the fire
// button, the input neither sets a second charge nor sets this one off before its time.
TEST_F(FireGate, ASetChargeIgnoresTheInputAndGoesOffByItsTimer) {
    build(true, true);
    auto* bomb = world.createObject("Bomb")->addComponent<RemoteBomb>();
    bomb->throwMessage = "Get clear!";
    bomb->detonationDelay = 3.0f;
    step(1);
    input->tap("Fire");
    step(2);
    ASSERT_TRUE(bomb->isArmed());
    EXPECT_FALSE(button->activeSelf());
    input->tap("Fire");
    step(2);
    EXPECT_TRUE(bomb->isArmed());
    EXPECT_EQ(bomb->detonations(), 0);
    stepSeconds(3.1);
    EXPECT_EQ(bomb->detonations(), 1);
}

}  // namespace
}  // namespace fps::test
