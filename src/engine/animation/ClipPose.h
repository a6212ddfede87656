#pragma once
// Poses the objects a clip's transform curves name, at a time of the clip.
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace fps {

class SceneObject;

class ClipPose {
public:
    /// Local poses the objects of relative curves started from.
    struct Start {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };
    /// Sets each curve's object (found under root by path; missing ones are skipped) to the pose at
    /// time. start holds one pose per curve, taken on the first call with it empty.
    static void apply(SceneObject& root, const AnimationClip& clip, double time, std::vector<Start>& start);
    /// The position keys' value at time.
    static Vec3 samplePosition(const std::vector<TransformKey>& keys, float time);
    /// The rotation keys' value at time.
    static Quat sampleRotation(const std::vector<TransformKey>& keys, float time);
};

}  // namespace fps
