#pragma once
// Walks the demo soldier round his route for ever: each time he is within half a metre of the point
// he heads for, he heads for the next one (without braking at the points).
#include <set>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class PlayerMOvementInMMScript : public Component {
    FPS_COMPONENT(PlayerMOvementInMMScript)
public:
    std::vector<Ref<SceneObject>> points;
    /// The next point's index.
    int destPoint = 0;

    void GotoNextPoint();

    void onFirstFrame() override;
    void onFrame() override;

    /// How far from the mesh a route point may stand and still be walked to.
    static constexpr float kOnMeshTolerance = 1.0f;

private:
    /// The point lies on (or near) the navigation mesh; unknown without a mesh.
    bool reachable(const Vec3& p) const;
    Ref<NavAgent> agent_;
    std::set<int> warnedOffMesh_;
};

}  // namespace fps
