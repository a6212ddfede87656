#pragma once
// The demo skirmish's director: stops the route soldier at a spot, turns his aim towards the stop's
// look point, and sends him on when the enemy falls; after the eighth stop every enemy and spot
// comes back for the next tour.
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class MMPlayerWeaponHandler;

class MMActionManagerScript : public Component {
    FPS_COMPONENT(MMActionManagerScript)
public:
    /// The latest manager created.
    static Ref<MMActionManagerScript> Instance;

    std::vector<Ref<SceneObject>> weaponsMuzzles;
    /// The soldier's head bob (a component of the player's kind), switched off while he stands.
    Ref<Component> headBob;
    Ref<NavAgent> agent;
    /// One look point per stop.
    std::vector<Ref<SceneObject>> playerLookAtPoint;
    /// Reactivated for each new tour: the enemies and the spots.
    std::vector<Ref<SceneObject>> allObj;
    /// The current stop.
    int rotatePointID = 0;
    /// The soldier is stopped and turning.
    bool doRotate = false;

    /// Stops counted in a tour.
    static constexpr int kStopsPerTour = 8;

    void StopPlayer();
    void StartPlayer();
    void SetPlayerStart();
    void activeAllObj();
    void DisablingMuzzle();

    /// The look point of the current stop; null for an empty list (no turn).
    SceneObject* currentLookPoint() const;
    MMPlayerWeaponHandler* weaponHandler() const { return weaponHandler_.get(); }

    void onCreated() override;
    void onPhysicsTick() override;

private:
    Ref<MMPlayerWeaponHandler> weaponHandler_;
};

}  // namespace fps
