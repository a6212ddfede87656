/*
 * Fires a ray weapon and keeps its ammunition, reload and look. Each frame finishes a due reload,
 * refreshes the aim, turns input into Fire() or Reload(), then poses the weapon. A shot flows from
 * Fire() through shoot(), which casts one ray per pellet; castRay() reports each ray to
 * ShotTracers and hands a hit to applyHit(), which runs the game's hooks, then sends damage and
 * pushes the body. Times are held as absolute game times in nextShot_, reloadDone_ and lastShot_,
 * and the checks compare them with the current time.
 */
#include "kits/fpweapons/ShotCaster.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/SoundChannel.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "kits/combat/Damageable.h"
#include "kits/combat/NoiseService.h"
#include "kits/combat/ShotTracers.h"
#include "kits/fpweapons/CameraRotator.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ShotCaster)

ShotHooks& ShotHooks::of(World& world) {
    if (ShotHooks* h = world.service<ShotHooks>()) return *h;
    return world.addService(std::make_unique<ShotHooks>());
}

bool ShotHooks::fireInputAllowed(World& world) {
    // Looked up without of(), so asking does not create the hooks; with no service or no
    // subscribers, firing is allowed.
    const ShotHooks* h = world.service<ShotHooks>();
    if (!h || h->onFireInput.empty()) return true;
    bool allowed = true;
    h->onFireInput(allowed);
    return allowed;
}

// Data keys: damage (20), force (50), range (100), hitMask (-1: every layer), fireInterval (0.15),
// isAutomatic (true), pellets (1), spread (0 degrees), magazineSize (30), ammoInMagazine (30),
// reserveAmmo (120; negative never runs out), reloadTime (1.5), recoil (1.5 degrees),
// noiseRadius (40), aimFrom (this object), recoilCamera, fireClip, reloadClip, enemyLayer (14),
// and the game's playerID (0), isAutoFire (false), isOneHS (false), headshotDamage (1000),
// headshotForce (2000); the look: muzzleFlash (none), flashTime (0.05), tracerEvery (5), kickAngle
// (3 degrees), kickTime (0.12), reloadDip (30 degrees). isReloading, reloadProgress, aimOnEnemy,
// shotsFired and hitsLanded are read-only state.
void ShotCaster::reflect(ClassBuilder<ShotCaster>& c) {
    c.field("damage", &ShotCaster::damage)
        .field("force", &ShotCaster::force)
        .field("range", &ShotCaster::range)
        .field("hitMask", &ShotCaster::hitMask)
        .field("fireInterval", &ShotCaster::fireInterval)
        .field("isAutomatic", &ShotCaster::isAutomatic)
        .field("pellets", &ShotCaster::pellets)
        .field("spread", &ShotCaster::spread)
        .field("magazineSize", &ShotCaster::magazineSize)
        .field("ammoInMagazine", &ShotCaster::ammoInMagazine)
        .field("reserveAmmo", &ShotCaster::reserveAmmo)
        .field("reloadTime", &ShotCaster::reloadTime)
        .field("recoil", &ShotCaster::recoil)
        .field("noiseRadius", &ShotCaster::noiseRadius)
        .field("aimFrom", &ShotCaster::aimFrom)
        .field("recoilCamera", &ShotCaster::recoilCamera)
        .field("fireClip", &ShotCaster::fireClip)
        .field("reloadClip", &ShotCaster::reloadClip)
        .field("enemyLayer", &ShotCaster::enemyLayer)
        .field("playerID", &ShotCaster::playerID)
        .field("isAutoFire", &ShotCaster::isAutoFire)
        .field("isOneHS", &ShotCaster::isOneHS)
        .field("headshotDamage", &ShotCaster::headshotDamage)
        .field("headshotForce", &ShotCaster::headshotForce)
        .readOnly<bool>("isReloading", &ShotCaster::isReloading)
        .readOnly<bool>("aimOnEnemy", &ShotCaster::aimOnEnemy)
        .field("muzzleFlash", &ShotCaster::muzzleFlash)
        .field("flashTime", &ShotCaster::flashTime)
        .field("tracerEvery", &ShotCaster::tracerEvery)
        .field("kickAngle", &ShotCaster::kickAngle)
        .field("kickTime", &ShotCaster::kickTime)
        .field("reloadDip", &ShotCaster::reloadDip)
        .readOnly<int>("shotsFired", &ShotCaster::shotsFired)
        .readOnly<int>("hitsLanded", &ShotCaster::hitsLanded)
        .readOnly<float>("reloadProgress", &ShotCaster::reloadProgress)
        .op("Fire", &ShotCaster::Fire)
        .op("Reload", &ShotCaster::Reload)
        .op("AutoIsOneHSDisabler", &ShotCaster::AutoIsOneHSDisabler);
}

void ShotCaster::onCreated() {
    channel_ = gameObject().getComponentInParent<SoundChannel>();
    if (CharacterMover* mover = gameObject().getComponentInParent<CharacterMover>()) shooter_ = &mover->gameObject();
    // The pose that every kick and dip is built on and returned to.
    restRotation_ = gameObject().localRotation();
    if (muzzleFlash) muzzleFlash->setActive(false);
}

void ShotCaster::onDeactivated() {
    // A weapon put away mid-reload loads nothing; the reload starts again when it is needed.
    reloading_ = false;
    // Negative means no shot to show, so neither flash nor kick resumes when the weapon comes
    // back. nextShot_ is kept, so putting the weapon away does not shorten the wait between shots.
    lastShot_ = -1.0;
    if (muzzleFlash) muzzleFlash->setActive(false);
    if (posed_) gameObject().setLocalRotation(restRotation_);
    posed_ = false;
}

float ShotCaster::reloadProgress() const {
    if (!reloading_ || reloadTime <= 0.0f) return 0.0f;
    // With reloadTime 1.5 and 0.5 s left, this gives 1 - 0.333 = 0.667.
    return clamp01(1.0f - float(reloadDone_ - time().time) / reloadTime);
}

// Only ever lengthens the wait; an earlier time than the one already set has no effect.
void ShotCaster::holdFireUntil(double gameTime) { nextShot_ = std::max(nextShot_, gameTime); }

void ShotCaster::onFrame() {
    // Comes first, so a trigger held as the reload ends can fire in this same frame. The epsilon
    // keeps rounding in the clock from costing an extra frame.
    if (reloading_ && time().time + Time::kEpsilon >= reloadDone_) finishReload();
    // Must come before the input, because auto-fire reads aimOnEnemy_.
    updateAim();
    if (TouchInput* input = world().service<TouchInput>()) {
        if (input->getButtonDown("Reload")) Reload();
        bool trigger = isAutomatic ? input->getButton("Fire") : input->getButtonDown("Fire");
        // Auto-fire replaces only the trigger; the hooks may still forbid it, and Fire() still
        // applies the interval, reload and ammunition checks.
        if ((trigger || (isAutoFire && aimOnEnemy_)) && ShotHooks::fireInputAllowed(world())) Fire();
    }
    // Last, so a shot fired above shows its flash and kick in this frame.
    updateLook();
}

void ShotCaster::updateLook() {
    const double now = time().time;
    if (muzzleFlash) {
        bool lit = lastShot_ >= 0.0 && now - lastShot_ < double(flashTime);
        if (muzzleFlash->activeSelf() != lit) muzzleFlash->setActive(lit);
    }
    float kick = 0.0f;
    if (lastShot_ >= 0.0 && kickTime > 0.0f) {
        float t = float(now - lastShot_) / kickTime;
        // Falls off with the square of the time left: halfway through kickTime, 3 degrees are down
        // to 0.75.
        if (t < 1.0f) kick = kickAngle * (1.0f - t) * (1.0f - t);
    }
    // Half a sine: down and rolled at the middle of the reload, back in the hands at its end.
    float dip = reloadDip * std::sin(kPi * reloadProgress());
    if (kick == 0.0f && dip == 0.0f) {
        // Resets the rotation once after a pose, then leaves it alone while the weapon is at rest.
        if (posed_) gameObject().setLocalRotation(restRotation_);
        posed_ = false;
        return;
    }
    // Built from the rest pose, not the current one, so angles do not add up from frame to frame.
    // Mid-reload, a dip of 30 degrees comes with 15 of roll.
    gameObject().setLocalRotation(restRotation_ * quatFromEuler(Vec3(dip - kick, 0.0f, dip * 0.5f)));
    posed_ = true;
}

Vec3 ShotCaster::muzzle(const Vec3& aimOrigin) const { return muzzleFlash ? muzzleFlash->position() : aimOrigin; }

void ShotCaster::Fire() {
    if (reloading_ || time().time + Time::kEpsilon < nextShot_) return;
    // Pulling the trigger on an empty magazine starts a reload instead; with no reserve left, that
    // does nothing either.
    if (ammoInMagazine <= 0) {
        Reload();
        return;
    }
    shoot();
}

void ShotCaster::Reload() {
    // Tests for exactly zero, so a negative reserve still reloads.
    if (reloading_ || ammoInMagazine >= magazineSize || reserveAmmo == 0) return;
    startReload();
}

void ShotCaster::startReload() {
    reloading_ = true;
    // A negative reloadTime counts as zero. Rounds are loaded by finishReload() from onFrame(),
    // not here.
    reloadDone_ = time().time + double(std::max(0.0f, reloadTime));
    if (channel_ && reloadClip) channel_->playOneShot(reloadClip);
}

void ShotCaster::finishReload() {
    reloading_ = false;
    int need = std::max(0, magazineSize - ammoInMagazine);
    // With 12 of 30 in the magazine and 10 in reserve, need is 18 and take is 10, leaving 22 and
    // 0. A negative reserve gives the full 18 and is never reduced.
    int take = reserveAmmo < 0 ? need : std::min(need, reserveAmmo);
    ammoInMagazine += take;
    if (reserveAmmo >= 0) reserveAmmo -= take;
}

void ShotCaster::aimRay(Vec3& origin, Vec3& direction) const {
    const SceneObject& from = aimFrom ? *aimFrom : gameObject();
    origin = from.position();
    direction = from.forward();
}

void ShotCaster::shoot() {
    nextShot_ = time().time + double(fireInterval);
    // One round per shot, however many pellets it casts.
    --ammoInMagazine;
    ++shotsFired_;
    lastShot_ = time().time;
    Vec3 origin, forward;
    aimRay(origin, forward);
    // Fixed before the rays go out, for castRay() to start the tracer from.
    muzzleThisShot_ = muzzle(origin);
    for (int i = 0, n = std::max(1, pellets); i < n; ++i) {
        // One tracer per shot that draws one, on its first pellet.
        tracerThisShot_ = i == 0 && tracerEvery > 0 && shotsFired_ % tracerEvery == 0;
        castRay(origin, pelletDirection(forward));
    }
    tracerThisShot_ = false;
    // The aim was copied above and the rays are already cast, so the kick cannot bend this shot.
    if (recoilCamera) recoilCamera->dorecoil(recoil);
    if (channel_ && fireClip) channel_->playOneShot(fireClip);
    SceneObject* source = shooter_ ? shooter_.get() : &gameObject();
    NoiseService::of(world()).post(world(), origin, noiseRadius, playerID, source);
    if (ammoInMagazine <= 0) Reload();
}

Vec3 ShotCaster::pelletDirection(const Vec3& forward) {
    if (spread <= 0.0f) return forward;
    // Uniform over the disc of the cone's base, so pellets do not bunch in the middle.
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    float around = world().random().range(0.0f, 360.0f) * kDegToRad;
    // The square root evens out the area: a draw of 0.25 with a spread of 4 gives 2 degrees, so a
    // quarter of the pellets land within half the radius, which holds a quarter of the disc.
    float off = spread * std::sqrt(world().random().value()) * kDegToRad;
    // Near vertical, the cross product with kUp shrinks towards zero and cannot be normalized
    // reliably, so a fixed axis takes over.
    Vec3 side = std::abs(forward.y) < 0.99f ? glm::normalize(glm::cross(kUp, forward)) : kRight;
    Vec3 up = glm::cross(forward, side);
    Vec3 tilt = side * std::cos(around) + up * std::sin(around);
    return glm::normalize(forward * std::cos(off) + tilt * std::sin(off));
}

bool ShotCaster::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit) const {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics) return false;
    auto mask = LayerMask(std::uint32_t(hitMask));
    // The single ray settles most of the work; the list of all hits is fetched only when the
    // shooter's own body is struck first.
    if (!physics->raycast(origin, direction, hit, range, mask)) return false;
    SceneObject* own = shooter_.get();
    if (!own || !hit.object || !hit.object->isInSubtreeOf(own)) return true;
    // The shooter's own capsule stood in the way: take the first hit beyond it.
    for (const RaycastHit& h : physics->raycastAll(origin, direction, range, mask))
        if (!h.object || !h.object->isInSubtreeOf(own)) {
            hit = h;
            return true;
        }
    return false;
}

bool ShotCaster::castRay(const Vec3& origin, const Vec3& direction) {
    RaycastHit rh;
    ShotReport shot;
    // Only a tracer is drawn from the muzzle; the hit itself is always worked out along the aim
    // ray.
    shot.from = tracerThisShot_ ? muzzleThisShot_ : origin;
    shot.shooter = shooter_ ? shooter_.get() : &gameObject();
    shot.tracer = tracerThisShot_;
    if (!raycast(origin, direction, rh)) {
        // A miss is still reported, ending at full range, with struck left unset by this method.
        shot.to = origin + direction * range;
        ShotTracers::of(world()).report(world(), shot);
        return false;
    }
    shot.to = rh.point;
    shot.struck = true;
    shot.normal = rh.normal;
    shot.target = rh.object;
    shot.targetIsFighter = rh.object->getComponentInParent<Damageable>() != nullptr;
    ShotTracers::of(world()).report(world(), shot);
    ShotHit hit;
    hit.object = rh.object;
    hit.collider = rh.collider;
    hit.body = rh.body;
    hit.point = rh.point;
    hit.normal = rh.normal;
    hit.direction = direction;
    hit.distance = rh.distance;
    hit.damage = damage;
    hit.force = force;
    Damageable* fighter = rh.object->getComponentInParent<Damageable>();
    // Taken before damage is dealt, so the killing shot still counts as a hit. An object with no
    // Damageable above it counts as alive.
    hit.targetAlive = !fighter || fighter->isAlive();
    applyHit(hit);
    return true;
}

// Damage and force are read from hit only after the tag's branch has run, so the headshot values
// set there are the ones dealt. Objects with other tags skip the hooks but still take damage and
// the push.
void ShotCaster::applyHit(ShotHit& hit) {
    ShotHooks* h = world().service<ShotHooks>();
    const std::string& tag = hit.object->tag();
    if (tag == "Headshot") {
        if (hit.targetAlive) ++hitsLanded_;
        if (hit.targetAlive && h) h->onHeadHit(*this, hit);
        if (hit.targetAlive && !isOneHS) {
            // The headshot's values are this ray's alone; the weapon keeps its own.
            hit.damage = headshotDamage;
            hit.force = headshotForce;
            if (h) h->onHeadshot(*this, hit);
            // While this is set, further head hits count but deal the weapon's ordinary damage.
            // With the flag clear and default values, two pellets of one shot on a head deal 1000
            // and then 20. The delayed call below is queued once per headshot that sets it.
            isOneHS = true;
            static const std::string kClearFlag = "AutoIsOneHSDisabler";  // longer than a short string
            invoke(kClearFlag, kHeadshotFlagSeconds);
        }
    } else if (tag == "HitBox") {
        if (hit.targetAlive && h) h->onBodyHit(*this, hit);
        if (hit.targetAlive) ++hitsLanded_;
    } else if (tag == "Barrel") {
        if (h) h->onBarrelHit(*this, hit);
    } else if (tag == "DemoEnemy") {
        if (h) h->onDemoEnemyHit(*this, hit);
    }
    // Held as a Ref because a damage receiver may destroy the struck object; the check after the
    // message then finds it empty instead of using a dead pointer.
    Ref<RigidBody> body(hit.body);
    sendDamageUpwards(*hit.object, hit.damage);
    if (body && !body->isKinematic() && hit.force != 0.0f) {
        Vec3 impulse = hit.direction * hit.force;
        body->addForce(impulse, ForceMode::Impulse);
        // An off-centre hit also spins the body: struck 0.5 above its position by an impulse of 50
        // along +Z, it gets a torque of 25 about X. A push straight through the position gives
        // none.
        body->addTorque(glm::cross(hit.point - body->gameObject().position(), impulse), ForceMode::Impulse);
    }
}

void ShotCaster::sendDamageUpwards(SceneObject& struck, float amount) {
    // As World::sendMessageUpwards, over a chain kept between shots so a hit does not allocate it.
    // Taken out while in use: a receiver that makes this gun fire again gets a fresh one.
    static const std::string kDamage = "Damage";
    std::vector<Ref<SceneObject>> chain = std::move(damageChain_);
    chain.clear();
    // The whole chain up to the root is gathered before any message goes out, so a receiver that
    // destroys or moves objects cannot break the walk; those gone by their turn are skipped.
    for (SceneObject* o = &struck; o; o = o->parent()) chain.emplace_back(o);
    const Value arg(amount);
    for (auto& r : chain)
        if (SceneObject* o = r.get()) world().sendMessage(*o, kDamage, arg);
    chain.clear();
    // Hands the storage back emptied, keeping its capacity for the next hit and holding no
    // references in between.
    damageChain_ = std::move(chain);
}

void ShotCaster::updateAim() {
    Vec3 origin, direction;
    aimRay(origin, direction);
    RaycastHit rh;
    // rh.object is read only after a hit, since a miss ends the test early.
    aimOnEnemy_ = raycast(origin, direction, rh) && rh.object->layer() == enemyLayer;
    // Runs every frame, with false as well as true, so subscribers also learn when the aim leaves
    // an enemy.
    if (ShotHooks* h = world().service<ShotHooks>()) h->onAimOverEnemy(*this, aimOnEnemy_);
}

}  // namespace fps
