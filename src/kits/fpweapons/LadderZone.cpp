/*
 * Tracks the tagged objects inside the trigger and pushes the ladder's geometry into their
 * controllers through reflected fields, so no controller type has to be known here. Entering looks
 * the fields up once and writes them at once, onFrame refreshes them as the climber moves, and the
 * last exit or a deactivation clears the climb flag.
 */
#include "kits/fpweapons/LadderZone.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(LadderZone)

// Data keys: climberTag ("Player").
void LadderZone::reflect(ClassBuilder<LadderZone>& c) {
    c.field("climberTag", &LadderZone::climberTag).readOnly<int>("climberCount", &LadderZone::climberCount);
}

Vec3 LadderZone::ladderPoint(const Vec3& at) const {
    Vec3 origin = gameObject().position();
    Vec3 up = gameObject().up();
    // Projects the point onto the ladder's line; with origin (0,0,0) and up (0,1,0), (2,3,1) gives
    // (0,3,0). The result is not limited to the ladder's length.
    return origin + up * glm::dot(at - origin, up);
}

Vec3 LadderZone::facing() const {
    Vec3 f = gameObject().forward();
    f.y = 0.0f;
    float len = glm::length(f);
    // An axis pointing straight up or down leaves no ground direction, so the result is zero
    // instead of a division by zero.
    return len > 1e-5f ? f / len : Vec3(0);
}

void LadderZone::onZoneEnter(SceneObject& other) {
    if (!other.compareTag(climberTag)) return;
    // A further contact of a known climber only raises its count, which keeps one entry per
    // object.
    for (Climber& c : climbers_)
        if (c.object.get() == &other) {
            ++c.contacts;
            return;
        }
    Climber c;
    c.object = &other;
    c.contacts = 1;
    // The climber's controller is whichever component carries the ladder fields.
    for (auto& comp : other.components()) {
        if (comp->destroyed()) continue;
        const ClassInfo& cls = comp->classInfo();
        const FieldInfo* climb = cls.field("climbladder");
        // Only the Bool climbladder field marks a controller; the other three may be absent, and
        // write() skips those.
        if (!climb || climb->type.kind != FieldKind::Bool) continue;
        c.controller = comp.get();
        c.climb = climb;
        c.position = cls.field("ladderposition");
        c.forward = cls.field("ladderforward");
        c.direction = cls.field("climbdirection");
        break;
    }
    // Stored even without a controller: write() then does nothing, and the next onFrame drops the
    // entry.
    climbers_.push_back(c);
    write(climbers_.back(), true);
}

void LadderZone::onZoneExit(SceneObject& other) {
    auto it = std::find_if(climbers_.begin(), climbers_.end(), [&](const Climber& c) { return c.object.get() == &other; });
    // After two contacts, the first exit only lowers the count and the second clears the flag.
    if (it == climbers_.end() || --it->contacts > 0) return;
    write(*it, false);
    climbers_.erase(it);
}

void LadderZone::onFrame() {
    std::erase_if(climbers_, [](const Climber& c) { return !c.object || !c.controller; });
    for (Climber& c : climbers_) write(c, true);
}

void LadderZone::onDeactivated() {
    for (Climber& c : climbers_) write(c, false);
    climbers_.clear();
}

void LadderZone::write(Climber& c, bool inside) const {
    Component* controller = c.controller.get();
    if (!controller || !c.object) return;
    // climb needs no test of its own, because it is assigned together with controller.
    c.climb->set(*controller, Value(inside));
    // On leaving, the position, facing and direction fields keep their last values.
    if (!inside) return;
    if (c.position) c.position->set(*controller, Value(ladderPoint(c.object->position())));
    if (c.forward) c.forward->set(*controller, Value(facing()));
    if (c.direction) c.direction->set(*controller, Value(gameObject().up()));
}

}  // namespace fps
