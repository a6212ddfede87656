#pragma once
// A ladder: a trigger volume whose object stands on the ladder's line, its up axis the way up and
// its forward axis the way a climber faces. While an object tagged climberTag is inside, the zone
// keeps four fields of the climber's controller current, found by name on its components:
//   climbladder (true), ladderposition (the point of the ladder's line level with the climber),
//   ladderforward (the facing, on the ground plane), climbdirection (the way up);
// and clears climbladder when the climber leaves (or the zone goes away).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

struct FieldInfo;

class LadderZone : public Component {
    FPS_COMPONENT(LadderZone)
public:
    std::string climberTag = "Player";

    void onZoneEnter(SceneObject& other) override;
    void onZoneExit(SceneObject& other) override;
    void onFrame() override;
    void onDeactivated() override;

    /// The point of the ladder's line level with `at`.
    Vec3 ladderPoint(const Vec3& at) const;
    Vec3 facing() const;
    /// Objects inside now.
    int climberCount() const { return int(climbers_.size()); }

private:
    struct Climber {
        Ref<SceneObject> object;
        Ref<Component> controller;
        const FieldInfo* climb = nullptr;
        const FieldInfo* position = nullptr;
        const FieldInfo* forward = nullptr;
        const FieldInfo* direction = nullptr;
        int contacts = 0;  ///< colliders of the climber inside the zone
    };
    void write(Climber& c, bool inside) const;
    std::vector<Climber> climbers_;
};

}  // namespace fps
