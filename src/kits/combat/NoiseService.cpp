/*
 * Stamps each noise with the world's clock and the next serial, and appends it, so the list stays
 * in posting order. onFrame trims it by age, and since() answers from what is left.
 */
#include "kits/combat/NoiseService.h"

#include <algorithm>
#include <memory>

#include "platform/World.h"

namespace fps {

NoiseService& NoiseService::of(World& world) {
    if (NoiseService* s = world.service<NoiseService>()) return *s;
    return world.addService(std::make_unique<NoiseService>());
}

void NoiseService::post(World& world, const Vec3& position, float radius, int sourceId, SceneObject* source) {
    Noise n;
    n.position = position;
    n.radius = radius;
    n.sourceId = sourceId;
    n.source = Ref<SceneObject>(source);
    n.time = world.time().time;
    n.serial = ++serial_;
    noises_.push_back(n);
}

// The pointers lead into noises_, so use them before the next post or onFrame, which can move or
// erase the elements.
std::vector<const Noise*> NoiseService::since(long serial) const {
    std::vector<const Noise*> out;
    for (const Noise& n : noises_)
        if (n.serial > serial) out.push_back(&n);
    return out;
}

void NoiseService::onFrame(World& world, float) {
    double oldest = world.time().time - kKeepSeconds;
    std::erase_if(noises_, [oldest](const Noise& n) { return n.time < oldest; });
}

}  // namespace fps
