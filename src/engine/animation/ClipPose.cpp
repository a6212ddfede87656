/*
 * Samples a clip's transform keys at a given time and writes the result to the objects' local
 * poses. Position and rotation sampling share one search for the surrounding keys. Relative curves
 * build on the poses held in start, so the caller must keep one start list per clip and empty it
 * to capture new poses.
 */
#include "engine/animation/ClipPose.h"

#include "platform/SceneObject.h"

namespace fps {

namespace {

/// The keys either side of time and how far between them (0 to 1); keys are not empty.
size_t bracket(const std::vector<TransformKey>& keys, float time, float& t) {
    t = 0.0f;
    if (time <= keys.front().time) return 0;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float a = keys[i].time, b = keys[i + 1].time;
        if (time < b) {
            // With keys at 0, 1 and 3, time 2 gives index 1 and t = (2 - 1) / (3 - 1) = 0.5.
            t = b > a ? (time - a) / (b - a) : 1.0f;
            return i;
        }
    }
    return keys.size() - 1;
}

}  // namespace

Vec3 ClipPose::samplePosition(const std::vector<TransformKey>& keys, float time) {
    float t = 0.0f;
    size_t i = bracket(keys, time, t);
    if (i + 1 >= keys.size()) return keys[i].value;
    return lerp(keys[i].value, keys[i + 1].value, t);
}

Quat ClipPose::sampleRotation(const std::vector<TransformKey>& keys, float time) {
    float t = 0.0f;
    size_t i = bracket(keys, time, t);
    if (i + 1 >= keys.size()) return quatFromEuler(keys[i].value);
    return slerp(quatFromEuler(keys[i].value), quatFromEuler(keys[i + 1].value), t);
}

void ClipPose::apply(SceneObject& root, const AnimationClip& clip, double time, std::vector<Start>& start) {
    auto object = [&](const TransformCurve& c) { return c.path.empty() || c.path == "." ? &root : root.find(c.path); };
    if (start.empty())
        for (const TransformCurve& c : clip.curves) {
            SceneObject* obj = object(c);
            // A missing object still gets an entry, which keeps start[i] matched to curves[i].
            start.push_back(obj ? Start{obj->localPosition(), obj->localRotation()} : Start{});
        }
    for (size_t i = 0; i < clip.curves.size() && i < start.size(); ++i) {
        const TransformCurve& c = clip.curves[i];
        SceneObject* obj = object(c);
        if (!obj) continue;
        const Start& from = start[i];
        const float t = float(time);
        if (!c.position.empty()) {
            Vec3 p = samplePosition(c.position, t);
            // The offset is turned by the start rotation and added to the start position, not the
            // current one, so repeated calls do not accumulate.
            obj->setLocalPosition(c.relative ? from.position + from.rotation * p : p);
        }
        if (!c.rotation.empty()) {
            Quat q = sampleRotation(c.rotation, t);
            obj->setLocalRotation(c.relative ? from.rotation * q : q);
        }
    }
}

}  // namespace fps
