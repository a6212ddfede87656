#pragma once
// The hit marker at the crosshair: shown for showTime seconds of real time whenever the current
// weapon's hitsLanded grows (a ray met a live soldier's body or head), hidden otherwise.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class WeaponInventory;

class HitMarker : public Component {
    FPS_COMPONENT(HitMarker)
public:
    /// Empty: the world's first WeaponInventory.
    Ref<WeaponInventory> inventory;
    /// The marker's object (its four ticks are its children).
    Ref<SceneObject> marker;
    float showTime = 0.15f;

    void onCreated() override;
    void onFrame() override;

private:
    Ref<SceneObject> weapon_;
    int seenHits_ = 0;
    double shownAt_ = -1.0;
};

}  // namespace fps
