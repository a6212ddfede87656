#pragma once
// What onHit receives when a physical collision begins.
#include "platform/Handle.h"
#include "platform/Math.h"

namespace fps {

class SceneObject;
class Component;

struct Collision {
    Ref<SceneObject> other;      ///< the object hit
    Ref<Component> otherCollider;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace fps
