#pragma once
// Noises soldiers can hear: every shot and blast is posted here with where it happened and how far
// it carries. Listeners poll what was posted since they last looked (AI perception is staggered, so
// a callback per shot would be wasted work). Noises are kept for kKeepSeconds of game time.
#include <vector>

#include "platform/EngineService.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace fps {

class World;
class SceneObject;

struct Noise {
    Vec3 position{0, 0, 0};
    float radius = 0.0f;         ///< heard by anyone within this distance
    int sourceId = 0;            ///< the shooter's player id (team matches tell shooters apart by it)
    Ref<SceneObject> source;     ///< who made it (the shooter or the blast's owner); may be empty
    double time = 0.0;           ///< game time it was made
    long serial = 0;             ///< grows by one per noise; listeners remember the last one seen
};

class NoiseService : public EngineService {
public:
    static constexpr double kKeepSeconds = 2.0;

    /// The world's noise board, installed on first use.
    static NoiseService& of(World& world);

    /// Posts a noise at the world's current game time.
    void post(World& world, const Vec3& position, float radius, int sourceId, SceneObject* source);
    /// Noises posted after `serial` (0 for all that are kept), oldest first.
    std::vector<const Noise*> since(long serial) const;
    /// The serial of the newest noise (0 before the first).
    long lastSerial() const { return serial_; }
    const std::vector<Noise>& kept() const { return noises_; }

    /// Drops noises older than kKeepSeconds.
    void onFrame(World& world, float dt) override;

private:
    std::vector<Noise> noises_;
    long serial_ = 0;
};

}  // namespace fps
