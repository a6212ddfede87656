#pragma once
// One weapon's firing: ray casts through the physics service from the aim object (the camera)
// along its forward axis, a magazine with a reserve, reload in scaled time, a fire interval,
// automatic or single fire, pellets spread in a cone, a recoil kick on the camera, and the shot
// posted as a noise. "Fire" (held for automatic weapons, pressed for single fire) and "Reload" are
// read from TouchInput. With isAutoFire set it also fires by itself while an enemy is under the
// crosshair. The game's rules per hit go through ShotHooks (see ShotHooks.h).
// What the player sees of it: the muzzle flash object shown for flashTime, every tracerEvery-th
// round's tracer and every ray's spark and mark (ShotTracers), a kick of the held gun that settles,
// and, while reloading, the gun dipping and rolling out of the way and back.
#include <string>
#include <vector>

#include "kits/fpweapons/ShotHooks.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class CameraRotator;
class SoundChannel;
struct RaycastHit;

class ShotCaster : public Component {
    FPS_COMPONENT(ShotCaster)
public:
    static constexpr int kEnemyLayer = 14;
    static constexpr double kHeadshotFlagSeconds = 1.5;

    /// The shot hooks every ShotCaster of the world runs (made on first use).
    static ShotHooks& hooks(World& world) { return ShotHooks::of(world); }

    // ---- weapon data ----
    float damage = 20.0f;
    /// Impulse given to a body at the hit point.
    float force = 50.0f;
    float range = 100.0f;
    /// Layers the rays hit (bit n for layer n).
    int hitMask = -1;
    /// Seconds of game time between shots.
    float fireInterval = 0.15f;
    /// Held "Fire" keeps firing; otherwise one shot per press.
    bool isAutomatic = true;
    /// Rays per shot.
    int pellets = 1;
    /// Half-angle of the pellet cone, degrees (0 shoots dead straight).
    float spread = 0.0f;
    int magazineSize = 30;
    int ammoInMagazine = 30;
    /// Rounds left besides the magazine; negative never runs out.
    int reserveAmmo = 120;
    /// Seconds of game time a reload takes.
    float reloadTime = 1.5f;
    /// Degrees of kick per shot handed to recoilCamera.
    float recoil = 1.5f;
    /// How far a shot is heard.
    float noiseRadius = 40.0f;
    /// Rays start at this object along its forward axis (the view camera); empty: this object.
    Ref<SceneObject> aimFrom;
    Ref<CameraRotator> recoilCamera;
    ClipRef fireClip;
    ClipRef reloadClip;
    /// Layer that counts as an enemy for the crosshair and auto fire.
    int enemyLayer = kEnemyLayer;

    // ---- how it looks and feels (no effect on hits) ----
    /// Shown for flashTime seconds per shot; also where tracers start (empty: the aim origin).
    Ref<SceneObject> muzzleFlash;
    float flashTime = 0.05f;
    /// Every n-th round draws a tracer (0: none).
    int tracerEvery = 5;
    /// Degrees the held gun tips up per shot, settling over kickTime seconds.
    float kickAngle = 3.0f;
    float kickTime = 0.12f;
    /// Degrees the held gun dips (and half as much rolls) at the middle of a reload.
    float reloadDip = 30.0f;

    // ---- the game's additions ----
    /// The shooter's id in team matches.
    int playerID = 0;
    /// Fire by itself while an enemy is under the crosshair.
    bool isAutoFire = false;
    /// A headshot has counted in the last 1.5 s; the next one counts as a plain hit.
    bool isOneHS = false;
    float headshotDamage = 1000.0f;
    float headshotForce = 2000.0f;

    /// One pull of the trigger: fires when the interval has passed, a round is loaded and no reload
    /// runs; an empty magazine starts a reload instead.
    void Fire();
    /// Starts a reload when the magazine is not full and there is reserve.
    void Reload();
    /// Clears the headshot flag (the delayed call after a headshot).
    void AutoIsOneHSDisabler() { isOneHS = false; }

    bool isReloading() const { return reloading_; }
    /// The last aim ray was on an enemy.
    bool aimOnEnemy() const { return aimOnEnemy_; }
    /// Shots fired since creation.
    int shotsFired() const { return shotsFired_; }
    /// Rays that met a live fighter's body or head since creation (the hit marker follows it).
    int hitsLanded() const { return hitsLanded_; }
    /// 0 → 1 over the running reload; 0 when none runs.
    float reloadProgress() const;
    /// No shot before this game time (the inventory holds fire while a weapon comes up).
    void holdFireUntil(double gameTime);

    void onCreated() override;
    void onDeactivated() override;
    void onFrame() override;

    /// The aim ray's origin and direction.
    void aimRay(Vec3& origin, Vec3& direction) const;
    /// Casts one ray and applies its hit (tag hooks, damage, push); false when it hit nothing.
    bool castRay(const Vec3& origin, const Vec3& direction);

private:
    void shoot();
    void finishReload();
    void startReload();
    Vec3 pelletDirection(const Vec3& forward);
    void applyHit(ShotHit& hit);
    /// "Damage" to the struck object and each of its ancestors.
    void sendDamageUpwards(SceneObject& struck, float amount);
    void updateAim();
    /// The nearest hit that is not part of the shooter.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit) const;
    /// The flash, the gun's kick and its reload motion for this frame.
    void updateLook();
    Vec3 muzzle(const Vec3& aimOrigin) const;

    bool reloading_ = false;
    double reloadDone_ = 0.0;
    double nextShot_ = 0.0;
    bool aimOnEnemy_ = false;
    int shotsFired_ = 0;
    int hitsLanded_ = 0;
    bool tracerThisShot_ = false;
    Vec3 muzzleThisShot_{0, 0, 0};
    double lastShot_ = -1.0;
    Quat restRotation_{1, 0, 0, 0};
    bool posed_ = false;
    Ref<SoundChannel> channel_;
    /// The shooter's own body (the object with the character mover above the weapon); rays pass it.
    Ref<SceneObject> shooter_;
    std::vector<Ref<SceneObject>> damageChain_;
};

}  // namespace fps
