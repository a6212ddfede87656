#pragma once
// A navigation-mesh agent: give it a destination and the navigation service walks its object there
// each frame along the mesh, steering around other agents. A destination off the mesh is replaced
// by the nearest reachable point. The object's position is the agent's feet on the mesh.
#include <limits>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class NavigationService;

class NavAgent : public Component {
    FPS_COMPONENT(NavAgent)
public:
    float speed = 3.5f;           ///< top speed, units per second
    float angularSpeed = 120.0f;  ///< turning, degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  ///< the object sits this far above the mesh
    /// Slow down on the last stretch; without it the agent runs through the destination at speed.
    bool autoBraking = true;
    /// Turn the object towards where it walks.
    bool updateRotation = true;
    /// While turning, keep the object upright (pitch and roll cleared); off leaves them alone.
    bool updateUpAxis = true;

    const Vec3& destination() const { return destination_; }
    /// Asks for a path; pathPending holds until the service has one (the next frame).
    void setDestination(const Vec3& target);
    bool isStopped() const { return stopped_; }
    /// Stops where it is (decelerating) and keeps the path; false walks on.
    void setStopped(bool stopped) { stopped_ = stopped; }
    /// A destination has been given and its path is not known yet.
    bool pathPending() const;
    /// Along the path to the destination; infinity while the path is pending, 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    Vec3 velocity() const;
    /// On the mesh and walking with the crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    /// Drops the path; the agent stops.
    void resetPath();

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    friend class NavigationService;
    NavigationService* service() const;

    Vec3 destination_{0, 0, 0};
    Vec3 target_{0, 0, 0};  ///< where the path really ends (the destination moved onto the mesh)
    bool destinationDirty_ = false;
    bool pending_ = false;  ///< the crowd is still searching
    bool hasPath_ = false;
    bool arrived_ = false;
    bool stopped_ = false;
    bool registered_ = false;
    bool warnedOffMesh_ = false;
    int crowdIndex_ = -1;
    unsigned poseVersion_ = 0;
    Vec3 placedAt_{0, 0, 0};  ///< where the service last put the object
};

}  // namespace fps
