#pragma once
// The red edge that points at whoever shot the player: when a reported shot (ShotTracers) strikes
// the target's body, the screen edge on the shooter's side lights up (front is the top edge,
// behind the bottom one) and fades over showTime seconds of real time.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class Image;

class DamageDirection : public Component {
    FPS_COMPONENT(DamageDirection)
public:
    enum Edge { Front, Right, Back, Left };

    /// Whose hits count (empty: the object tagged "Player").
    Ref<SceneObject> target;
    /// Whose heading the edges follow (empty: the target's).
    Ref<SceneObject> view;
    /// The four edges, in the order front, right, back, left.
    std::vector<Ref<Image>> edges;
    float showTime = 1.0f;
    float peakAlpha = 0.8f;

    /// The edge a shooter at `shooter` lights for someone at `at` facing `forward` (flat on XZ).
    static Edge edgeFor(const Vec3& at, const Vec3& forward, const Vec3& shooter);

    void onCreated() override;
    void onFrame() override;

private:
    long seen_ = 0;
    std::array<double, 4> litAt_{-1.0, -1.0, -1.0, -1.0};
};

}  // namespace fps
