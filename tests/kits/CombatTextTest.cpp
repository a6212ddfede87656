/*
 * Checks the floating damage numbers placed over a target on a canvas. Showing a number finds or
 * makes an overlay, which takes a label from its pool, places it by projecting the target through
 * the main camera, and lets it rise and fade. The tests read the label's text, colour and anchors
 * after stepping the world. Labels are reused, so an entry's index stays the same while its number
 * changes.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "engine/view/Camera.h"
#include "kits/combattext/CombatTextOverlay.h"

namespace fps::test {
namespace {

// A main camera at the origin looking along +Z, a canvas with a popup anchor, a target 10 m ahead.
class CombatText : public KitFixture {
protected:
    CombatText() {
        SceneObject* camObject = world.createObject("Main Camera");
        camObject->setTag("MainCamera");
        camObject->setPosition(Vec3(0, 1.5f, 0));
        camObject->addComponent<Camera>();
        SceneObject* canvas = world.createObject("HUD");
        canvas->addComponent<Canvas>();
        anchor = world.createObject("PopupAnchor", canvas);
        target = world.createObject("Target");
        target->setPosition(Vec3(0, 0, 10));
    }
    CombatTextOverlay* show(int value, CombatTextKind kind = CombatTextKind::Hit) {
        return CombatTextOverlay::show(world, *target, value, kind, anchor);
    }
    // The anchor is a fraction of the screen, so 0.5 is the middle whatever the resolution.
    Vec2 anchorOf(CombatTextOverlay& o, int i) { return o.entryLabel(i)->gameObject().getComponent<UiRect>()->anchorMin; }

    SceneObject* anchor = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(CombatText, ANumberRisesOverTheTargetAndFadesInRealTime) {
    CombatTextOverlay* o = show(17);
    ASSERT_EQ(o->entryCount(), 1);
    Label* label = o->entryLabel(0);
    EXPECT_EQ(label->text, "17");
    EXPECT_EQ(label->gameObject().parent(), anchor) << "made under the parent";
    Vec2 first = anchorOf(*o, 0);
    EXPECT_NEAR(first.x, 0.5f, 1e-3f) << "straight ahead: the middle of the screen";
    EXPECT_GT(first.y, 0.5f) << "above the target's feet and the camera's height";
    world.time().timeScale = 0.0f;  // paused: the number still floats
    stepSeconds(0.5);
    EXPECT_GT(anchorOf(*o, 0).y, first.y);
    // Still opaque at 0.5 seconds, partly faded at 0.8 and finished by 1.1; the three waits add
    // up.
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    stepSeconds(0.3);
    EXPECT_LT(label->color.a, 1.0f);
    EXPECT_GT(label->color.a, 0.0f);
    stepSeconds(0.3);
    EXPECT_EQ(o->activeCount(), 0);
    EXPECT_FALSE(label->gameObject().activeSelf()) << "back in the pool";
}

TEST_F(CombatText, CriticalNumbersLookDifferent) {
    CombatTextOverlay* o = show(13, CombatTextKind::Hit);
    show(20, CombatTextKind::Critical);
    Label* hit = o->entryLabel(0);
    Label* crit = o->entryLabel(1);
    EXPECT_GT(crit->fontSize, hit->fontSize);
    EXPECT_NE(crit->color, hit->color);
    EXPECT_EQ(crit->color, o->criticalColor);
}

TEST_F(CombatText, AFullPoolReusesTheOldestNumber) {
    CombatTextOverlay* o = nullptr;
    for (int i = 0; i < CombatTextOverlay::kDefaultPool; ++i) {
        o = show(10 + i);
        // A step between numbers gives each a different age, which makes entry 0 clearly the
        // oldest.
        step();
    }
    ASSERT_EQ(o->entryCount(), CombatTextOverlay::kDefaultPool);
    show(99);
    EXPECT_EQ(o->entryCount(), CombatTextOverlay::kDefaultPool) << "no new label";
    EXPECT_EQ(o->entryLabel(0)->text, "99") << "the oldest made room";
    // The count stays at the pool size because one number was replaced, not added.
    EXPECT_EQ(o->activeCount(), CombatTextOverlay::kDefaultPool);
}

TEST_F(CombatText, ANumberBehindTheCameraIsNotSeen) {
    target->setPosition(Vec3(0, 0, -10));
    CombatTextOverlay* o = show(15);
    // The number still takes an entry but is fully transparent; a point behind the camera could
    // otherwise project onto the screen.
    EXPECT_FLOAT_EQ(o->entryLabel(0)->color.a, 0.0f);
}

TEST_F(CombatText, AGoneTargetLeavesItsNumberWhereItWas) {
    CombatTextOverlay* o = show(15);
    Vec2 first = anchorOf(*o, 0);
    world.destroy(target);
    step();
    // Only x is compared, as the number may keep rising after its target is gone.
    EXPECT_NEAR(anchorOf(*o, 0).x, first.x, 1e-3f);
    EXPECT_EQ(o->activeCount(), 1);
}

TEST_F(CombatText, WithoutAParentTheOverlayMakesItsOwnCanvas) {
    CombatTextOverlay* a = CombatTextOverlay::show(world, *target, 14, CombatTextKind::Hit, nullptr);
    CombatTextOverlay* b = CombatTextOverlay::show(world, *target, 16, CombatTextKind::Hit, nullptr);
    // The second call must find the overlay made by the first instead of building another canvas.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->gameObject().getComponent<Canvas>());
}

}  // namespace
}  // namespace fps::test
