#pragma once
// What the physics queries return. Pointers stay valid until the end of the frame (destroys are
// deferred); keep a Ref for anything longer.
#include "platform/Math.h"

namespace fps {

class Collider;
class SceneObject;
class RigidBody;

/// Whether a query reports trigger colliders. Shots and line-of-sight tests should not stop at
/// zones, so queries leave them out unless asked.
enum class QueryTriggers { Ignore, Include };

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;  ///< the collider's object
    RigidBody* body = nullptr;      ///< the collider's body, if it has one
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};  ///< surface normal at the point, facing the ray's origin side
    float distance = 0.0f;
};

}  // namespace fps
