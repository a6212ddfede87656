#include <cstdlib>

#include "app/window/RenderSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/view/Camera.h"
#include "engine/view/Shape.h"
#include "kits/combattext/CombatTextOverlay.h"

namespace fps::test {
namespace {

// The window draws the numbers: a grey soldier-sized box 8 m ahead, a critical number over it.
class CombatTextPicture : public RenderTest {};

TEST_F(CombatTextPicture, TheNumberIsDrawnAboveTheTarget) {
    SceneObject* cam = world.createObject("Cam");
    cam->setTag("MainCamera");
    cam->setPosition(Vec3(0, 1.6f, 0));
    cam->addComponent<Camera>()->background = Color{0, 0, 0, 1};
    SceneObject* target = world.createObject("Target");
    target->setPosition(Vec3(0, 0, 8));
    SceneObject* body = world.createObject("Body", target);
    body->setLocalPosition(Vec3(0, 1, 0));
    body->setLocalScale(Vec3(0.6f, 2, 0.4f));
    body->addComponent<Shape>()->color = Color{0.5f, 0.5f, 0.5f, 1};
    SceneObject* canvas = world.createObject("HUD");
    canvas->addComponent<Canvas>();
    SceneObject* anchor = world.createObject("PopupAnchor", canvas);
    CombatTextOverlay* overlay = CombatTextOverlay::show(world, *target, 18, CombatTextKind::Critical, anchor);
    step(10);  // past the pop-in

    ScreenImage img = draw(640, 360);
    if (const char* out = std::getenv("FPS_COMBAT_TEXT_PNG")) {
        std::string why;
        img.writePng(out, why);
    }
    const Color& red = overlay->criticalColor;
    int r = int(red.r * 255), g = int(red.g * 255), b = int(red.b * 255);
    // Rows count down from the top; the box fills the middle, the number sits above it.
    int above = 0, below = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (near(img.pixel(x, y), r, g, b, 40)) (y < img.height / 2 ? above : below)++;
    EXPECT_GT(above, 20) << "the red digits show over the target";
    EXPECT_EQ(below, 0);
}

}  // namespace
}  // namespace fps::test
