#pragma once
// The player's weapons by kit index: slot k of `weapons` holds the object of weapon k (at least 32
// slots; slot 31 is the remote bomb). One weapon is current and shown, the others are hidden.
// Switching hides the current weapon and brings the new one up from below over raiseTime (it cannot
// fire until it is up); a request for the current weapon is ignored, and one for an index with no
// weapon is logged and ignored. On creation it starts on the kit index saved under startWeaponKey;
// a saved index out of range, the bomb's, or an empty slot starts on defaultWeapon instead, with an
// error naming the saved value.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class WeaponInventory : public Component {
    FPS_COMPONENT(WeaponInventory)
public:
    static constexpr int kMinSlots = 32;
    static constexpr int kBombIndex = 31;

    /// Weapon objects by kit index; empty slots hold nothing.
    std::vector<Ref<SceneObject>> weapons;
    /// The saved key naming the starting kit index.
    std::string startWeaponKey = "EquipedWeaponID";
    int defaultWeapon = 24;
    /// Seconds of game time a weapon takes to come up.
    float raiseTime = 0.25f;
    /// How far below its resting place a weapon starts coming up.
    float raiseDrop = 0.3f;

    /// Makes kit index k the current weapon (see above).
    void SwitchWeapon(int index);
    /// -1 before the first weapon.
    int currentWeapon() const { return current_; }
    SceneObject* currentWeaponObject() const;

    /// While set (the player climbs) the current weapon is put away; clearing brings it back up.
    bool hideWeapons() const { return hidden_; }
    void setHideWeapons(bool hide);

    /// Whether kit index k names a weapon.
    bool hasWeapon(int index) const;

    void onCreated() override;
    void onFrame() override;

private:
    void show(int index);
    void startRaise(SceneObject& weapon);
    /// Where weapon k rests in the hands.
    Vec3 rest(int index);

    int current_ = -1;
    bool hidden_ = false;
    std::vector<Vec3> restPositions_;
    double raiseStart_ = -1.0;
};

}  // namespace fps
