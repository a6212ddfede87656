/*
 * Checks an image's fill, its override sprite and its alpha fades. The fade alpha is kept apart
 * from the colour's own alpha, and drawColor() multiplies the two. A fade moves as the world is
 * stepped, by real or by scaled time according to the last argument of crossFadeAlpha(). Values in
 * mid-fade are compared with a tolerance because time advances in whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace fps::test {
namespace {

class ImageTest : public UiFixture {
protected:
    ImageTest() { image = world.createObject("Flash")->addComponent<Image>(); }
    Image* image;
};

TEST_F(ImageTest, FillAmountIsClampedToZeroOne) {
    struct Case { float in, out; };
    // NaN compares false with everything, so a plain min/max clamp could let it through; it must
    // end as 0.
    for (Case c : {Case{0.3f, 0.3f}, Case{1.7f, 1.0f}, Case{-0.5f, 0.0f}, Case{NAN, 0.0f}, Case{INFINITY, 1.0f}}) {
        image->setFillAmount(c.in);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.out) << c.in;
    }
    // The loading bar writes progress / 0.9 through reflection: 0.9 / 0.9 and beyond stays full.
    ASSERT_TRUE(setField(*image, "fillAmount", Value(1.0 / 0.9)));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ImageTest, FillMethodByNameAndAnUnknownOneIsReported) {
    ASSERT_TRUE(setField(*image, "fillMethod", Value("radial360")));
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Radial360);
    setField(*image, "fillMethod", Value("spiral"));
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Radial360) << "kept";
    EXPECT_TRUE(loggedContaining("/Flash:Image.fillMethod: unknown fill method 'spiral'"));
}

TEST_F(ImageTest, TheOverrideSpriteShowsInsteadOfTheSprite) {
    auto a = std::make_shared<Sprite>();
    a->name = "btn_normal";
    auto b = std::make_shared<Sprite>();
    b->name = "flag_3";
    image->sprite = a;
    EXPECT_EQ(image->activeSprite(), a);
    image->overrideSprite = b;
    EXPECT_EQ(image->activeSprite(), b);
    // Clearing the override brings back the first sprite, so setting it must not have overwritten
    // the sprite field.
    image->overrideSprite.reset();
    EXPECT_EQ(image->activeSprite(), a);
}

TEST_F(ImageTest, RealTimeFadeRunsWhileTheTimeScaleIsZero) {
    world.time().timeScale = 0.0f;
    image->color.a = 0.5f;
    image->crossFadeAlpha(0.0f, 1.0f, true);
    EXPECT_TRUE(image->fading());
    // Half of a one-second fade from 1 to 0 leaves 0.5, and with the colour's alpha of 0.5 the
    // drawn alpha is 0.25. The next 0.6 s pass the end, so the value is then exactly 0.
    stepSeconds(0.5);
    EXPECT_NEAR(image->alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(image->drawColor().a, 0.25f, 0.01f) << "the fade multiplies the colour's alpha";
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    EXPECT_FALSE(image->fading());
}

TEST_F(ImageTest, ScaledFadeStandsStillAtTimeScaleZeroAndMovesWithScaledTime) {
    world.time().timeScale = 0.0f;
    image->crossFadeAlpha(0.0f, 1.0f, false);
    stepSeconds(2.0);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    world.time().timeScale = 0.5f;
    stepSeconds(1.0);  // half a scaled second
    EXPECT_NEAR(image->alpha(), 0.5f, 0.02f);
    // At half speed 1.1 s add 0.55 scaled seconds. With the 0.5 from before that makes 1.05, just
    // past the fade's length of 1.
    stepSeconds(1.1);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

TEST_F(ImageTest, ZeroDurationOrAnInactiveObjectSetsTheAlphaAtOnce) {
    image->crossFadeAlpha(0.0f, 0.0f, true);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    EXPECT_FALSE(image->fading());
    image->gameObject().setActive(false);
    // On an inactive object the three-second fade jumps straight to its target, and this is not
    // logged as an error.
    image->crossFadeAlpha(1.0f, 3.0f, true);
    EXPECT_FLOAT_EQ(image->alpha(), 1.0f);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(ImageTest, ANewFadeReplacesTheRunningOneAndDeactivationStopsIt) {
    image->crossFadeAlpha(0.0f, 1.0f, true);
    stepSeconds(0.5);
    // Halfway through its 0.5 s the new fade has gone from 0.5 to about 0.75. If the old fade
    // still ran, it would pull the value towards 0.
    image->crossFadeAlpha(1.0f, 0.5f, true);  // back up from about 0.5
    stepSeconds(0.25);
    EXPECT_NEAR(image->alpha(), 0.75f, 0.03f);
    image->gameObject().setActive(false);
    float held = image->alpha();
    // The fade had 0.25 s left, so a whole second would have finished it had it still been
    // running.
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(image->alpha(), held) << "the fade ends with the object's routines";
    image->gameObject().setActive(true);
    image->setAlpha(0.2f);
    double read = -1;
    ASSERT_TRUE(getField(*image, "alpha").toDouble(read));
    EXPECT_NEAR(read, 0.2, 1e-6) << "scripts read the fade alpha as a field";
}

}  // namespace
}  // namespace fps::test
