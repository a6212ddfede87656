/*
 * Turns shot reports into fading screen edges. Each frame it reads the ShotTracers reports newer
 * than seen_, keeps those that struck the target and were not its own, and stamps the current real
 * time on the edge edgeFor picks. Each image's alpha then follows from the age of its stamp alone,
 * so a new hit restarts the fade.
 */
#include "kits/fpweapons/DamageDirection.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "kits/combat/ShotTracers.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(DamageDirection)

// Data keys: target (the object tagged "Player"), view (the target), edges (front, right, back,
// left), showTime (1 s, unscaled), peakAlpha (0.8).
void DamageDirection::reflect(ClassBuilder<DamageDirection>& c) {
    c.field("target", &DamageDirection::target)
        .field("view", &DamageDirection::view)
        .field("edges", &DamageDirection::edges)
        .field("showTime", &DamageDirection::showTime)
        .field("peakAlpha", &DamageDirection::peakAlpha);
}

DamageDirection::Edge DamageDirection::edgeFor(const Vec3& at, const Vec3& forward, const Vec3& shooter) {
    Vec3 f = flat(forward), to = flat(shooter - at);
    if (glm::length(f) < 1e-4f || glm::length(to) < 1e-4f) return Front;
    f = glm::normalize(f);
    to = glm::normalize(to);
    // Positive turns clockwise seen from above: towards the right hand (+X when facing +Z).
    float ahead = glm::dot(f, to);
    // Facing +Z, a shooter offset by (3, 0, 4) gives ahead 0.8 and right 0.6, so Front wins; a tie
    // also goes to Front or Back.
    float right = glm::dot(glm::cross(kUp, f), to);
    if (std::abs(ahead) >= std::abs(right)) return ahead >= 0.0f ? Front : Back;
    return right >= 0.0f ? Right : Left;
}

void DamageDirection::onCreated() {
    seen_ = ShotTracers::of(world()).lastSerial();
    for (const Ref<Image>& e : edges)
        if (e) e->color.a = 0.0f;
}

void DamageDirection::onFrame() {
    if (!target) target = world().findWithTag("Player");
    const double now = time().realtimeSinceStartup;
    if (SceneObject* who = target.get()) {
        const SceneObject& facing = view ? *view : *who;
        ShotTracers::of(world()).since(seen_, [&](const ShotReport& shot) {
            if (!shot.struck || !shot.target || !shot.target->isInSubtreeOf(who)) return;
            if (shot.shooter && shot.shooter->isInSubtreeOf(who)) return;  // its own shots
            litAt_[size_t(edgeFor(who->position(), facing.forward(), shot.from))] = now;
        });
    }
    // Moves on even without a target, so old shots do not light up once one is found.
    seen_ = ShotTracers::of(world()).lastSerial();
    for (size_t i = 0; i < edges.size() && i < litAt_.size(); ++i) {
        Image* e = edges[i].get();
        if (!e) continue;
        // A negative stamp means never lit and reads as fully faded. With the defaults, an age of
        // 0.25 s gives 0.8 × 0.75 = 0.6.
        float age = litAt_[i] < 0.0 ? showTime : float(now - litAt_[i]);
        e->color.a = showTime > 0.0f && age < showTime ? peakAlpha * (1.0f - age / showTime) : 0.0f;
    }
}

}  // namespace fps
