#include "mission/Headbobber.h"

#include <algorithm>
#include <cmath>

#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(Headbobber)

// Data keys: footsteps (clips, 1 or more), timer (0), bobbingSpeed (0.18 rad per physics step),
// bobbingAmount (0.2), midpoint (2), h and v (the motion values; nothing writes them but the scene).
void Headbobber::reflect(ClassBuilder<Headbobber>& c) {
    c.field("footsteps", &Headbobber::footsteps)
        .field("timer", &Headbobber::timer)
        .field("bobbingSpeed", &Headbobber::bobbingSpeed)
        .field("bobbingAmount", &Headbobber::bobbingAmount)
        .field("midpoint", &Headbobber::midpoint)
        .field("h", &Headbobber::h)
        .field("v", &Headbobber::v)
        .field("source", &Headbobber::source);
}

void Headbobber::onCreated() { source = gameObject().getComponent<SoundChannel>(); }

void Headbobber::onPhysicsTick() {
    SceneObject& holder = gameObject();
    Vec3 p = holder.localPosition();
    if (h == 0.0f && v == 0.0f) {
        timer = 0.0f;
        holder.setLocalPosition(Vec3(p.x, midpoint, p.z));
        return;
    }
    float s = std::sin(timer);
    timer += bobbingSpeed;
    if (timer > kTwoPi) {
        timer -= kTwoPi;
        logInfo("F steps");
        // An empty list plays nothing.
        if (!footsteps.empty() && source) {
            const ClipRef& step = footsteps[size_t(random().range(0, int(footsteps.size())))];
            source->playOneShot(step, random().range(0.1f, 0.3f));
        }
    }
    float y = s == 0.0f ? midpoint : midpoint + s * bobbingAmount * std::min(1.0f, std::fabs(h) + std::fabs(v));
    holder.setLocalPosition(Vec3(p.x, y, p.z));
}

}  // namespace fps
