#pragma once
// Throws a grenade from throwFrom (the view camera) along its forward axis, tipped up by
// throwAngle degrees, at throwSpeed. The grenade is grenadeTemplate if given (it should carry a
// ThrownGrenade and a RigidBody), else a small sphere with both; explosionTemplate goes to it.
// Counting grenades and cool-downs is the caller's: Throw() always throws.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class ThrownGrenade;

class GrenadeThrower : public Component {
    FPS_COMPONENT(GrenadeThrower)
public:
    TemplateRef grenadeTemplate;
    /// What each thrown grenade shows and sounds as it goes off (when set, it replaces the
    /// grenade's own); without one the blast is felt but not seen.
    TemplateRef explosionTemplate;
    Ref<SceneObject> throwFrom;
    float throwSpeed = 14.0f;
    float throwAngle = 12.0f;
    /// Start this far ahead of throwFrom, clear of the thrower's own capsule.
    float spawnAhead = 0.8f;
    int throwerID = 0;

    /// Throws one grenade (a button's click operation).
    void Throw();
    int thrown() const { return thrown_; }
    /// The grenade thrown last (empty once it has gone off).
    ThrownGrenade* lastGrenade() const { return last_.get(); }

private:
    Ref<ThrownGrenade> last_;
    int thrown_ = 0;
};

}  // namespace fps
