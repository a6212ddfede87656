/*
 * Checks the timing of a highlight that sweeps across a button, rests and sweeps again.
 * highlightBand() fills in the band and returns whether there is one to draw. With a 0.5 s sweep
 * and a 1 s pause, one cycle lasts 1.5 s.
 */
#include "kits/shine/ShineEffect.h"

#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace fps::test {
namespace {

class Shine : public WorldFixture {
protected:
    Shine() {
        shine = world.createObject("Button")->addComponent<ShineEffect>();
        shine->duration = 0.5f;
        shine->pause = 1.0f;
        step();  // it acts from the frame after it came to life
    }
    ShineEffect* shine = nullptr;
};

TEST_F(Shine, CrossesInRealTimeWhileTheGameIsStopped) {
    world.time().timeScale = 0.0f;
    HighlightBand b;
    ASSERT_TRUE(shine->highlightBand(b));
    float start = b.centre;
    EXPECT_LT(start, 0.0f) << "it enters from beyond the left edge";
    stepSeconds(0.25);
    ASSERT_TRUE(shine->highlightBand(b));
    EXPECT_NEAR(b.centre, 0.5f, 0.06f);
    stepSeconds(0.2);
    ASSERT_TRUE(shine->highlightBand(b));
    EXPECT_GT(b.centre, 1.0f) << "and leaves beyond the right edge";
}

// 0.6 s falls in the pause, and 1.6 s is 0.1 s into the second sweep.
TEST_F(Shine, PausesThenSweepsAgain) {
    stepSeconds(0.6);
    HighlightBand b;
    EXPECT_FALSE(shine->highlightBand(b));
    EXPECT_FALSE(shine->sweeping());
    stepSeconds(1.0);
    EXPECT_TRUE(shine->highlightBand(b));
}

// A cycle that merely carried on would stand near 0.8 s, inside the pause, so the sweeping() check
// would fail.
TEST_F(Shine, DisablingHidesItAndEnablingStartsAFreshSweep) {
    stepSeconds(0.3);
    shine->setEnabled(false);
    stepSeconds(0.5);
    shine->setEnabled(true);
    EXPECT_DOUBLE_EQ(shine->cycleTime(), 0.0);
    step();
    EXPECT_TRUE(shine->sweeping());
}

}  // namespace
}  // namespace fps::test
