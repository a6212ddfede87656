#pragma once
// The remote-detonated bomb (kit index 31). "Fire" sets a bomb where the aim ray meets a surface
// within placeRange (else on the ground below the end of that reach): the kit logs "Set Bomb" and runs onBombSet. The bomb goes
// off when "Fire" is pressed again or detonationDelay seconds (game time) after it was set,
// whichever comes first: a Blast at the bomb, which then goes. The weapon then reloads for
// reloadTime seconds (onDetonated runs at the bang); the first reload that ends with a non-empty throwMessage runs
// onFirstReloadAfterDetonation, once per bomb weapon. The hooks are the world's (RemoteBombHooks).
#include <string>

#include "kits/fpweapons/Blast.h"
#include "platform/Component.h"
#include "platform/EngineService.h"
#include "platform/HookList.h"
#include "platform/Reflection.h"

namespace fps {

class RemoteBomb;

/// The game's additions to the bombs of one world; subscribers run in the order they subscribed.
class RemoteBombHooks : public EngineService {
public:
    /// The world's set, made by the first call (the kit itself only looks it up, never makes it).
    static RemoteBombHooks& of(World& world);

    /// Right after a bomb is set and "Set Bomb" logged (the game shows throwMessage as a popup and
    /// hides the fire button when the message is not empty).
    HookList<RemoteBomb&> onBombSet;
    /// Right after every bang, the blast dealt and the charge gone; `at` is where it went off (the
    /// game breaks a demolition level's target there and then, not two seconds on at the reload).
    HookList<RemoteBomb&, const Vec3&> onDetonated;
    /// The first reload after a detonation with a non-empty throwMessage; never again for this bomb.
    HookList<RemoteBomb&> onFirstReloadAfterDetonation;
};

class RemoteBomb : public Component {
    FPS_COMPONENT(RemoteBomb)
public:
    /// The hooks every RemoteBomb of the world runs (made on first use).
    static RemoteBombHooks& hooks(World& world) { return RemoteBombHooks::of(world); }
    /// How far below the end of its reach a charge set in mid-air looks for ground.
    static constexpr float kDropReach = 20.0f;

    /// The charge left in the world; empty: a small dark sphere.
    TemplateRef bombTemplate;
    /// Shown where it went off (the game's explosion, sounds included); may be empty.
    TemplateRef explosionTemplate;
    Ref<SceneObject> aimFrom;
    float placeRange = 3.0f;
    /// Seconds of game time from setting to the bang, unless "Fire" sets it off sooner.
    float detonationDelay = 5.0f;
    float reloadTime = 2.0f;
    int hitMask = -1;
    float blastRadius = 8.0f;
    float blastPower = 900.0f;
    float blastDamage = 500.0f;
    int damageMask = 1 << 14;

    // ---- the game's additions ----
    /// Shown when the bomb is set; a non-empty message makes the first reload end the level.
    std::string throwMessage;
    /// The bomber's id (team matches): the blast's source id.
    int playerID = 0;

    /// "Fire": sets a bomb when ready, sets off the one that is set.
    void Fire();
    void Detonate();
    /// The end of the reload after a detonation (a delayed call).
    void BombReloaded();

    bool isArmed() const { return armed_; }
    bool isReloading() const { return reloading_; }
    int detonations() const { return detonations_; }
    bool firstReloadDone() const { return firstReloadDone_; }
    SceneObject* bombObject() const;

    void onFrame() override;

private:
    void setBomb();
    BlastSettings blast() const;

    Ref<SceneObject> bomb_;
    bool armed_ = false;
    bool reloading_ = false;
    int detonations_ = 0;
    bool firstReloadDone_ = false;
};

}  // namespace fps
