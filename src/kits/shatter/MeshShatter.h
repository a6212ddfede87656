#pragma once
// Breaks an object into box fragments with rigid bodies that vanish after a while (see README.md).
#include <vector>

#include "platform/EngineService.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace fps {

class World;
class SceneObject;

struct ShatterSettings {
    int maxFragmentsPerObject = 24;
    int maxLiveFragments = 150;
    /// Scaled seconds a fragment lives.
    float fragmentLifetime = 3.0f;
    /// Outward speed of the fragments (m/s), plus a random part of the same size.
    float burstSpeed = 4.0f;
    /// Extra upward speed (m/s).
    float lift = 2.5f;
    /// Total mass shared by the fragments of one object (kg).
    float mass = 20.0f;
};

class MeshShatter : public EngineService {
public:
    explicit MeshShatter(World& world) : world_(world) {}
    /// The world's shatter service, made by the first call.
    static MeshShatter& of(World& world);

    ShatterSettings settings;

    /// Hides the object's shapes and colliders and throws its fragments; returns how many were
    /// thrown. Does nothing (returns 0) for an object already shattered.
    int shatter(SceneObject& object);
    bool shattered(const SceneObject& object) const;
    /// Fragments still in the world.
    int liveFragments();

private:
    void prune();

    World& world_;
    std::vector<Ref<SceneObject>> shattered_;
    std::vector<Ref<SceneObject>> fragments_;
};

}  // namespace fps
