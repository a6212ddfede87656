#include "mission/AutoDisabler.h"

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(AutoDisabler)

// Data keys: time (2 s of game time before hiding), isHeadshotAnim (false: shrink, then hide 2 s later).
void AutoDisabler::reflect(ClassBuilder<AutoDisabler>& c) {
    c.field("time", &AutoDisabler::time).field("isHeadshotAnim", &AutoDisabler::isHeadshotAnim);
    c.op("Disbaler", &AutoDisabler::Disbaler).op("DisablingHeadshotIcon", &AutoDisabler::DisablingHeadshotIcon);
}

void AutoDisabler::onActivated() { startRoutine(Disbaler()); }

TimedRoutine AutoDisabler::Disbaler() {
    co_await waitScaled(time);
    if (isHeadshotAnim) {
        // Whatever shows the object again gives it its size back.
        gameObject().setLocalScale(Vec3(0, 0, 0));
        invoke("DisablingHeadshotIcon", 2.0);
    } else {
        gameObject().setActive(false);
    }
}

void AutoDisabler::DisablingHeadshotIcon() { gameObject().setActive(false); }

}  // namespace fps
