#pragma once
// Counts the scene switches a world makes, so a test sees a second load that a scene name alone hides.
#include <memory>
#include <vector>

#include "platform/EngineService.h"
#include "platform/World.h"

namespace fps::test {

class SceneSwitchCounter : public EngineService {
public:
    /// Adds a counter to `world`; it lives as long as the world.
    static SceneSwitchCounter& addTo(World& world) { return world.addService(std::make_unique<SceneSwitchCounter>()); }
    void onSceneLoaded(World&, const SceneSettings&) override { ++switches; }
    int switches = 0;
};

}  // namespace fps::test
