#include "app/MissionPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/view/Camera.h"
#include "engine/navigation/NavigationService.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/ObjToExplodeScript.h"
#include "mission/PlayerPickUpItemScript.h"
#include "mission/TriggerWeaponOnCollisionScript.h"
#include "mission/GameManagerScript.h"
#include "mission/UIManagerScript.h"
#include "mission/playercontroller.h"
#include "platform/LiveInstance.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/TDMPlayerSpawnHandler.h"
#include "teammatch/TDMVictoryDefeatScript.h"

namespace fps {

namespace {

/// Half the field of view the pilot notices soldiers in: a little inside the 16:9 view's edges.
constexpr float kNoticeHalfAngle = 42.0f;
constexpr float kSightRange = 120.0f;
/// Beyond this the pilot walks closer while it shoots.
constexpr float kEngageDistance = 22.0f;
/// Fastest turn a hand on the mouse makes, degrees per second, and the sweep of a look round.
constexpr float kTurnRate = 360.0f;
constexpr float kSweepRate = 120.0f;
/// A soldier lost from view is looked for where he was last seen for this long.
constexpr double kMemorySeconds = 8.0;
/// How close to a bomb target's middle the pilot walks before setting the charge (the kit sets it
/// where the aim meets a surface within 3 m), and how far it backs off before setting it off.
constexpr float kSetBombDistance = 3.6f;
constexpr float kBlastDistance = 12.0f;
/// The hand-out's ring is 3 m across; the pilot keeps this far from its middle before the clear.
constexpr float kRingKeepOff = 3.2f;
/// Farther than a frame's run between two frames in play: the player was put somewhere else.
constexpr float kRegroupJump = 3.0f;
/// Below this much health (as the HUD shows it, 0-100) under fire the pilot falls back to cover and
/// comes out again at the second figure: health comes back by itself out of the soldiers' sight.
constexpr int kFallBackHealth = 45;
constexpr int kBackInHealth = 90;
/// Soldiers seen this recently are the ones a cover has to hide from.
constexpr double kThreatSeconds = 6.0;
/// How far a cover may be, and the longest stay before the pilot goes back in anyway.
constexpr float kCoverReach = 10.0f;
constexpr double kLongestFallBack = 12.0;
/// After a hit from nobody in sight the pilot turns round at full speed this long.
constexpr double kHurtLookSeconds = 1.0;

float yawOf(const Vec3& d) { return std::atan2(d.x, d.z) * kRadToDeg; }
float elevationOf(const Vec3& d) {
    float len = glm::length(d);
    return len > 0.0f ? std::asin(clamp(d.y / len, -1.0f, 1.0f)) * kRadToDeg : 0.0f;
}
/// Progress lines read better to a tenth ("7.6").
std::string tenths(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
/// The middle of the first live collider tagged `tag` at or below `obj`.
bool taggedCentre(const SceneObject& obj, const std::string& tag, Vec3& centre) {
    if (obj.activeInHierarchy() && obj.tag() == tag)
        for (Collider* c : obj.getComponents<Collider>()) {
            Vec3 lo, hi;
            if (c->enabled() && !c->isTrigger() && c->worldBounds(lo, hi)) {
                centre = (lo + hi) * 0.5f;
                return true;
            }
        }
    for (SceneObject* child : obj.children())
        if (taggedCentre(*child, tag, centre)) return true;
    return false;
}

}  // namespace

MissionPilot::MissionPilot(World& world, std::ostream* out) : world_(world), out_(out), survey_(world) {}

// Letting go uses world_, so the world must outlive the pilot.
MissionPilot::~MissionPilot() { letGo(); }

void MissionPilot::say(const std::string& line) const {
    if (out_) *out_ << "autoplay: " << line << "\n";
}

bool MissionPilot::look(View& v) const {
    Camera* cam = Camera::main(world_);
    if (!cam) return false;
    CharacterMover* mover = cam->gameObject().getComponentInParent<CharacterMover>();
    if (!mover) return false;  // a menu backdrop's camera, not a player's eyes
    v.camera = &cam->gameObject();
    v.body = &mover->gameObject();
    v.eye = v.camera->position();
    v.forward = v.camera->forward();
    v.feet = v.body->position();
    return true;
}

bool MissionPilot::screenUp() const {
    // A team match's result screen, and the countdown a dead player waits through.
    if (world_.findLive<TDMVictoryDefeatScript>() || world_.findLive<TDMPlayerSpawnHandler>()) return true;
    UIManagerScript* hud = UIManagerScript::Insatnce.get();
    if (!hud) return false;
    for (const auto& s : hud->Screens)
        if (s && s->activeInHierarchy()) return true;
    return false;
}

void MissionPilot::readCounter() {
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm || !gm->enemiesCounter) return;
    int killed = 0, total = 0;
    // Text that does not yield two numbers leaves the last reading in place.
    if (std::sscanf(gm->enemiesCounter->text.c_str(), "%d/%d", &killed, &total) != 2) return;
    if (killed == killsSeen_ && total == totalSeen_) return;
    // The first reading in a scene finds killsSeen_ at -1 and is stored silently. After that only
    // a rise is reported, such as 3/10 to 4/10.
    if (killsSeen_ >= 0 && killed > killsSeen_)
        say("enemy counter " + std::to_string(killed) + "/" + std::to_string(total) + " at " + tenths(world_.time().time) + " s");
    killsSeen_ = killed;
    totalSeen_ = total;
}

bool MissionPilot::crosshairOnEnemy() const {
    UIManagerScript* hud = UIManagerScript::Insatnce.get();
    // The answer is read from the picture on show, by comparing sprite names. If a HUD piece is
    // missing the answer is no, and firing then rests on the angle test in think().
    if (!hud || !hud->crossHair || hud->crosshairSprites.size() < 2 || !hud->crosshairSprites[1]) return false;
    const SpriteRef& shown = hud->crossHair->activeSprite();
    return shown && shown->name == hud->crosshairSprites[1]->name;
}

float MissionPilot::sensitivity() const {
    UIManagerScript* hud = UIManagerScript::Insatnce.get();
    float s = hud && hud->sensitivityHandler ? hud->sensitivityHandler->value() : 0.0f;
    // Callers divide by this value, so a missing slider, or one at 0.05 or less, gives 3.5 instead
    // of a huge or infinite axis value.
    return s > 0.05f ? s : 3.5f;
}

// ---- seeing ----

bool MissionPilot::inView(const View& v, const Vec3& point) const {
    Vec3 to = point - v.eye;
    float d = glm::length(to);
    if (d < 1e-3f || d > kSightRange) return false;
    float cosAngle = glm::dot(to / d, v.forward);
    // Cosine falls as the angle grows, so being within 42 degrees means a cosine of at least about
    // 0.743. The cone is round: a point too high is rejected like one too far aside.
    return cosAngle >= std::cos(kNoticeHalfAngle / kRadToDeg);
}

bool MissionPilot::clearLine(const View& v, const Vec3& point, const SceneObject& soldier) const {
    PhysicsWorld* physics = world_.service<PhysicsWorld>();
    if (!physics) return false;
    Vec3 to = point - v.eye;
    float d = glm::length(to);
    if (d < 1e-3f) return true;
    // The nearest hit past the player's own parts: the soldier, or what hides him.
    RaycastHit hit;
    return physics->raycastSkipping(v.eye, to / d, hit, v.body, d + 0.5f) && hit.object &&
           hit.object->isInSubtreeOf(&soldier);
}

bool MissionPilot::visiblePoint(const View& v, SceneObject& soldier, Vec3& point) const {
    Vec3 p;
    // Each part must pass both the view cone and the ray on its own, so a soldier whose head is
    // covered can still be aimed at by the body.
    if (taggedCentre(soldier, "Headshot", p) && inView(v, p) && clearLine(v, p, soldier)) {
        point = p;
        return true;
    }
    if (taggedCentre(soldier, "HitBox", p) && inView(v, p) && clearLine(v, p, soldier)) {
        point = p;
        return true;
    }
    return false;
}

bool MissionPilot::findTarget(const View& v, Sighting& s) {
    const double now = world_.time().time;
    std::erase_if(threats_, [now](const Threat& t) {
        const AiHealth* h = t.soldier ? t.soldier->getComponent<AiHealth>() : nullptr;
        return !h || h->isDead() || now - t.seenAt > kThreatSeconds;
    });
    bool found = false;
    bool onCurrent = false;
    for (AiHealth* h : world_.findAllLive<AiHealth>()) {
        if (h->isDead()) continue;
        SceneObject& soldier = h->gameObject();
        // Only the other side: a team match's companions (name tags over their heads) are on a
        // layer of their own.
        if (soldier.layer() != ShotCaster::kEnemyLayer) continue;
        Vec3 aim;
        if (!visiblePoint(v, soldier, aim)) continue;
        auto known = std::find_if(threats_.begin(), threats_.end(),
                                  [&soldier](const Threat& t) { return t.soldier.get() == &soldier; });
        if (known == threats_.end()) known = threats_.insert(threats_.end(), Threat{&soldier, {}, 0.0});
        known->at = soldier.position();
        known->seenAt = now;
        float d = glm::length(aim - v.eye);
        // The nearest in sight, but the soldier already under fire while he is: switching costs more.
        bool current = target_.get() == &soldier;
        if (found && !current && (onCurrent || d >= s.distance)) continue;
        s.soldier = &soldier;
        s.aim = aim;
        s.feet = soldier.position();
        s.distance = d;
        found = true;
        onCurrent = current;
    }
    return found;
}

int MissionPilot::healthShown() const {
    const playercontroller* pc = world_.findLive<playercontroller>();
    if (!pc || !pc->healthtext) return -1;
    int shown = -1;
    return std::sscanf(pc->healthtext->text.c_str(), "%d", &shown) == 1 ? shown : -1;
}

bool MissionPilot::findCover(const View& v, Vec3& cover) const {
    PhysicsWorld* physics = world_.service<PhysicsWorld>();
    NavigationService* nav = world_.service<NavigationService>();
    if (!physics || !nav || !nav->hasNavMesh() || threats_.empty()) return false;
    Vec3 from;
    if (!nav->samplePosition(v.feet, 1.5f, from)) return false;
    // Hidden from a soldier's eye at the player's chest and eye alike: a soldier aims at the chest,
    // and a head over the cover is a head shot.
    auto hidden = [&](const Vec3& spot) {
        for (const Threat& t : threats_) {
            const Vec3 eye = t.at + Vec3(0, 1.6f, 0);
            Vec3 side = flat(eye - spot);
            side = glm::length(side) > 1e-3f ? glm::normalize(Vec3(side.z, 0.0f, -side.x)) : Vec3(1, 0, 0);
            // Both shoulders too: the body is wider than a ray.
            for (int k = 0; k < 6; ++k) {
                const Vec3 p = spot + Vec3(0, k < 3 ? 1.0f : 1.7f, 0) + side * (0.35f * float(k % 3 - 1));
                Vec3 to = eye - p;
                const float d = glm::length(to);
                if (d < 1e-3f) return false;
                RaycastHit hit;
                const bool blocked = physics->raycastSkipping(p, to / d, hit, v.body, d) && hit.object &&
                                     hit.distance < d - 0.3f && !hit.object->getComponentInParent<AiHealth>();
                if (!blocked) return false;
            }
        }
        return true;
    };
    float nearestThreat = 1e9f;
    for (const Threat& t : threats_) nearestThreat = std::min(nearestThreat, glm::length(flat(t.at - v.feet)));
    float best = 1e9f;
    std::vector<Vec3> corners;
    for (float radius : {2.5f, 4.0f, 5.5f, 7.0f, 8.5f, kCoverReach})
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) * (2.0f * kPi / 16.0f);
            Vec3 spot;
            if (!nav->samplePosition(v.feet + Vec3(std::sin(a), 0, std::cos(a)) * radius, 1.0f, spot)) continue;
            if (std::abs(spot.y - v.feet.y) > 1.5f || !hidden(spot)) continue;
            if (!nav->findPath(from, spot, corners) || corners.empty() || glm::length(flat(corners.back() - spot)) > 0.5f)
                continue;
            float walk = 0.0f;
            Vec3 at = from;
            for (const Vec3& c : corners) {
                walk += glm::length(flat(c - at));
                at = c;
            }
            if (walk > kCoverReach * 1.5f) continue;
            // A spot nearer the soldiers than the player stands walks into them.
            float closest = 1e9f;
            for (const Threat& t : threats_) closest = std::min(closest, glm::length(flat(t.at - spot)));
            const float score = walk + std::max(0.0f, nearestThreat - closest) * 2.0f;
            if (score < best) {
                best = score;
                cover = spot;
            }
        }
    return best < 1e9f;
}

bool MissionPilot::fallBack(const View& v, const Sighting* s) {
    const double now = world_.time().time;
    const int health = healthShown();
    if (fallingBack_ && (health >= kBackInHealth || now - fallBackSince_ > kLongestFallBack)) {
        fallingBack_ = false;
        say("health " + std::to_string(health) + ", back in the fight");
    }
    // A cover that is hit from is no cover: another is looked for.
    const bool hitInCover = fallingBack_ && now - hurtAt_ < 1e-6;
    if ((hitInCover || (!fallingBack_ && health >= 0 && health < kFallBackHealth)) && !threats_.empty() &&
        now >= nextCoverTry_) {
        nextCoverTry_ = now + 2.0;
        if (findCover(v, coverAt_)) {
            if (!fallingBack_) fallBackSince_ = now;
            fallingBack_ = true;
            say("health " + std::to_string(health) + ", falling back to cover " +
                tenths(glm::length(flat(coverAt_ - v.feet))) + " m away");
        }
    }
    if (!fallingBack_) return false;
    const float dt = std::max(world_.time().deltaTime, 1e-4f);
    if (s) {
        // Still firing at whoever is in sight on the way.
        target_ = s->soldier;
        lastSeen_ = s->feet;
        lastSeenAt_ = now;
        lastFightAt_ = now;
        const float err = aimAt(v, s->aim, kTurnRate * dt);
        const float tolerance = std::max(0.5f, std::atan2(0.12f, s->distance) * kRadToDeg);
        pullTrigger(crosshairOnEnemy() || err < tolerance);
    } else {
        // Facing the way they come from, ready for the first round the corner.
        pullTrigger(false);
        Vec3 watch = lastSeen_;
        double latest = -1e9;
        for (const Threat& t : threats_)
            if (t.seenAt > latest) {
                latest = t.seenAt;
                watch = t.at;
            }
        // Hit by someone out of sight: turn round to find him, as fast as a hand turns.
        if (now - hurtAt_ < kHurtLookSeconds && threats_.empty()) sweep(v, kTurnRate);
        else aimAt(v, watch + Vec3(0, 1.5f, 0), kTurnRate * dt);
        // The magazine is topped up under cover.
        if (shotsSinceReload_ >= 8 && now - lastFightAt_ > 0.5) {
            if (TouchInput* input = world_.service<TouchInput>()) input->tap("Reload");
            shotsSinceReload_ = 0;
        }
    }
    if (glm::length(flat(coverAt_ - v.feet)) > 0.5f) {
        walkToward(v, nextCorner(v, coverAt_), false);
        unstickIfNeeded(v);
    } else {
        standStill();
    }
    return true;
}

// ---- hands ----

float MissionPilot::aimAt(const View& v, const Vec3& point, float maxDegrees) {
    TouchInput* input = world_.service<TouchInput>();
    Vec3 to = point - v.eye;
    float yawErr = deltaAngle(yawOf(v.forward), yawOf(to));
    float pitchErr = elevationOf(to) - elevationOf(v.forward);
    // Most of the way each frame: a steady hand, not one that overshoots and swings back.
    float yaw = clamp(yawErr * 0.6f, -maxDegrees, maxDegrees);
    float pitch = clamp(pitchErr * 0.6f, -maxDegrees, maxDegrees);
    float s = sensitivity();
    if (input) {
        // Degrees become axis units here. With 20 degrees to go, 0.6 of that is 12; at 60 frames a
        // second think() allows 360 / 60 = 6, and a sensitivity of 3.5 makes it about 1.71.
        input->setAxis("Mouse X", yaw / s);
        input->setAxis("Mouse Y", pitch / s);
    }
    // This is the error before the turn just ordered, so think() judges the shot by where the view
    // points now.
    return std::sqrt(yawErr * yawErr + pitchErr * pitchErr);
}

void MissionPilot::sweep(const View& v, float degreesPerSecond) {
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return;
    float s = sensitivity();
    float dt = std::max(world_.time().deltaTime, 1e-4f);
    // Scaling by frame time keeps the rate steady at any frame rate: 120 degrees per second over
    // 1/60 s is 2 degrees, or about 0.57 units at sensitivity 3.5.
    input->setAxis("Mouse X", degreesPerSecond * dt / s);
    // A fifth of the tilt is taken back per call: from 20 degrees up it asks for 4 down, then 3.2,
    // and so eases to level without overshooting.
    float level = -elevationOf(v.forward) * 0.2f;
    input->setAxis("Mouse Y", level / s);
}

void MissionPilot::walkToward(const View& v, const Vec3& point, bool mayRun) {
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return;
    Vec3 to = flat(point - v.feet);
    float d = glm::length(to);
    Vec3 fwd = flat(v.forward);
    if (d < 1e-3f || glm::length(fwd) < 1e-3f) {
        standStill();
        return;
    }
    to /= d;
    to = roundRing(v.feet, to);
    fwd = glm::normalize(fwd);
    Vec3 right{fwd.z, 0.0f, -fwd.x};
    float h = glm::dot(to, right);
    float vert = glm::dot(to, fwd);
    if (world_.time().time < unstickUntil_) {
        // Side-step whatever stopped us, still leaning the way we want to go.
        h = unstickSide_;
        vert = 0.3f;
    }
    input->setAxis("Horizontal", h);
    input->setAxis("Vertical", vert);
    // Run only straight ahead: holding run pushes the stick fully forward.
    bool run = mayRun && d > 10.0f && vert > 0.95f;
    if (run) input->press("Run1");
    else input->release("Run1");
    moving_ = true;
}

Vec3 MissionPilot::roundRing(const Vec3& feet, const Vec3& dir) const {
    // Taking the bomb before the field is clear would leave the pilot unarmed among soldiers: the
    // hand-out's ring is walked round until then.
    if (levelCleared()) return dir;
    for (TriggerWeaponOnCollisionScript* h : world_.findAllLive<TriggerWeaponOnCollisionScript>()) {
        if (h->isOnce) continue;
        Vec3 toRing = flat(h->gameObject().position() - feet);
        float d = glm::length(toRing);
        if (d > kRingKeepOff || d < 1e-3f || glm::dot(toRing, dir) <= 0.0f) continue;
        toRing /= d;
        Vec3 side{toRing.z, 0.0f, -toRing.x};
        if (glm::dot(side, dir) < 0.0f) side = -side;
        return glm::normalize(side - toRing * 0.3f);
    }
    return dir;
}

void MissionPilot::standStill() {
    if (TouchInput* input = world_.service<TouchInput>()) {
        input->setAxis("Horizontal", 0.0f);
        input->setAxis("Vertical", 0.0f);
        input->release("Run1");
    }
    moving_ = false;
}

void MissionPilot::pullTrigger(bool fire) {
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return;
    if (!fire) {
        if (fireHeld_) input->release("Fire");
        fireHeld_ = false;
        return;
    }
    // Press and let go on alternate frames: a single-shot gun needs a fresh press for each round,
    // an automatic one barely notices.
    if (fireHeld_) {
        input->release("Fire");
        fireHeld_ = false;
    } else {
        input->press("Fire");
        fireHeld_ = true;
        // Counts presses: three calls in a row with fire set, starting from released, press,
        // release and press, which adds two.
        ++shots_;
        ++shotsSinceReload_;
    }
}

void MissionPilot::letGo() {
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return;
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) input->setAxis(axis, 0.0f);
    for (const char* button : {"Fire", "Run1", "Jump", "Reload", "Crouch", "PickUp"}) input->release(button);
    fireHeld_ = false;
    moving_ = false;
}

// ---- finding the way ----

bool MissionPilot::stuck(const View& v) {
    const double now = world_.time().time;
    // Standing still on purpose keeps moving the mark along, so the one-second clock starts only
    // when walking does.
    if (!moving_) {
        progressFrom_ = v.feet;
        progressAt_ = now;
        return false;
    }
    if (glm::length(flat(v.feet - progressFrom_)) > 0.4f) {
        progressFrom_ = v.feet;
        progressAt_ = now;
        return false;
    }
    if (now - progressAt_ < 1.0) return false;
    // Restarting the mark spaces reports at least a second apart, which leaves the 0.7 s side-step
    // time to work before the next one.
    progressFrom_ = v.feet;
    progressAt_ = now;
    return true;
}

void MissionPilot::explore(const View& v) {
    Vec3 heading = flat(v.forward);
    if (glm::length(heading) > 1e-3f) heading = glm::normalize(heading);
    const double now = world_.time().time;
    Vec3 next = survey_.waypoint(v.feet, heading, v.body, now);
    sweep(v, now - hurtAt_ < kHurtLookSeconds ? kTurnRate : kSweepRate);
    walkToward(v, next, true);
}

// ---- one frame ----

void MissionPilot::forgetScene() {
    trainingSaid_.clear();
    mode_ = Mode::Idle;
    target_ = {};
    lastSeenAt_ = -1e9;
    survey_.forget();
    moving_ = false;
    unstickUntil_ = -1.0;
    shotsSinceReload_ = 0;
    lastFightAt_ = -1e9;
    killsSeen_ = -1;
    totalSeen_ = -1;
    clearedSaid_ = false;
    zoneSaid_ = false;
    taskSaid_.clear();
    bombSetSeen_ = false;
    threats_.clear();
    fallingBack_ = false;
    nextCoverTry_ = 0.0;
    healthBefore_ = -1;
    hurtAt_ = -1e9;
}

void MissionPilot::regroup() {
    mode_ = Mode::Idle;
    target_ = {};
    lastSeenAt_ = -1e9;
    moving_ = false;
    unstickUntil_ = -1.0;
    threats_.clear();
    fallingBack_ = false;
    pullTrigger(false);
}

Vec3 MissionPilot::nextCorner(const View& v, const Vec3& goal) const {
    Vec3 next = goal;
    NavigationService* nav = world_.service<NavigationService>();
    Vec3 from, to;
    std::vector<Vec3> corners;
    if (nav && nav->hasNavMesh() && nav->samplePosition(v.feet, 1.5f, from) && nav->samplePosition(goal, 3.0f, to) &&
        nav->findPath(from, to, corners)) {
        // The first corner not yet underfoot.
        for (const Vec3& c : corners)
            if (glm::length(flat(c - v.feet)) > 0.6f) {
                next = c;
                break;
            }
    }
    return next;
}

void MissionPilot::goTo(const View& v, const Vec3& goal) {
    const Vec3 next = nextCorner(v, goal);
    const float dt = std::max(world_.time().deltaTime, 1e-4f);
    aimAt(v, next + Vec3(0, 1.5f, 0), kTurnRate * dt);
    walkToward(v, next, true);
    unstickIfNeeded(v);
}

bool MissionPilot::pickUpObjective(const View& v) {
    PlayerPickUpItemScript* objective = nullptr;
    for (PlayerPickUpItemScript* o : world_.findAllLive<PlayerPickUpItemScript>())
        if (!o->isComplete) objective = o;
    TouchInput* input = world_.service<TouchInput>();
    if (!objective || !input) return false;
    // Inside the ring the hold button is up: stand and hold it until the bar is full.
    if (objective->btnPressButton && objective->btnPressButton->activeInHierarchy()) {
        if (taskSaid_ != "hold") say("holding the objective's button");
        taskSaid_ = "hold";
        standStill();
        input->press("PickUp");
        return true;
    }
    input->release("PickUp");
    if (taskSaid_ != "objective") say("walking to the objective");
    taskSaid_ = "objective";
    goTo(v, objective->gameObject().position());
    return true;
}

RemoteBomb* MissionPilot::bombInHand() const {
    WeaponInventory* inv = world_.findLive<WeaponInventory>();
    SceneObject* held = inv ? inv->currentWeaponObject() : nullptr;
    return held ? held->getComponent<RemoteBomb>() : nullptr;
}

bool MissionPilot::demolish(const View& v) {
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return false;
    RemoteBomb* bomb = bombInHand();
    // The charge in the world, once set, is in plain view where the pilot put it.
    if (bomb && (bomb->isArmed() || bombSetSeen_)) {
        if (!bomb->isArmed()) {
            // Gone off: the level ends by itself once the weapon has reloaded.
            pullTrigger(false);
            standStill();
            return true;
        }
        if (!bombSetSeen_) bombAt_ = bomb->bombObject() ? bomb->bombObject()->position() : v.feet;
        bombSetSeen_ = true;
        Vec3 away = flat(v.feet - bombAt_);
        if (glm::length(away) < kBlastDistance) {
            if (taskSaid_ != "back") say("charge set, backing off");
            taskSaid_ = "back";
            pullTrigger(false);
            Vec3 dir = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(0, 0, 1);
            goTo(v, v.feet + dir * 4.0f);
            return true;
        }
        if (taskSaid_ != "blow") say("setting off the charge");
        taskSaid_ = "blow";
        standStill();
        pullTrigger(true);
        return true;
    }
    SceneObject* target = world_.findWithTag("LevelHandler");
    if (!target || !target->activeInHierarchy() || !target->getComponent<ObjToExplodeScript>()) return false;
    if (!bomb) {
        // The bomb is handed out in its marked ring.
        TriggerWeaponOnCollisionScript* handout = nullptr;
        for (TriggerWeaponOnCollisionScript* h : world_.findAllLive<TriggerWeaponOnCollisionScript>())
            if (!h->isOnce) handout = h;
        if (!handout) return false;
        if (taskSaid_ != "handout") say("walking into the bomb hand-out");
        taskSaid_ = "handout";
        pullTrigger(false);
        goTo(v, handout->gameObject().position());
        return true;
    }
    Vec3 middle;
    if (!taggedCentre(*target, "LevelHandler", middle)) middle = target->position() + Vec3(0, 1.0f, 0);
    if (glm::length(flat(middle - v.feet)) > kSetBombDistance) {
        if (taskSaid_ != "target") say("carrying the bomb to the target");
        taskSaid_ = "target";
        pullTrigger(false);
        goTo(v, target->position());
        return true;
    }
    if (taskSaid_ != "set") {
        say("setting the charge");
        aimingSince_ = world_.time().time;
    }
    taskSaid_ = "set";
    standStill();
    const float dt = std::max(world_.time().deltaTime, 1e-4f);
    Vec3 low = middle;
    low.y = std::min(low.y, v.eye.y - 0.4f);
    float err = aimAt(v, low, kTurnRate * dt);
    // Anywhere on its face will do: the aim settles a few degrees off this close, and a charge that
    // misses the face lies at its foot.
    pullTrigger(err < 10.0f || world_.time().time - aimingSince_ > 1.0);
    return true;
}

bool MissionPilot::finishLevel(const View& v) {
    // A level that ends at a zone shows its marker with the clear: walk into it.
    Vec3 zone;
    if (endZoneShown(zone)) {
        if (!zoneSaid_) say("walking into the end zone");
        zoneSaid_ = true;
        const float dt = std::max(world_.time().deltaTime, 1e-4f);
        pullTrigger(false);
        aimAt(v, zone + Vec3(0, 1.5f, 0), kTurnRate * dt);
        walkToward(v, zone, true);
        unstickIfNeeded(v);
        return true;
    }
    return pickUpObjective(v) || demolish(v);
}

namespace {

SceneObject* objectIn(const Value& value) {
    const Ref<SceneObject>* ref = value.as<Ref<SceneObject>>();
    return ref ? ref->get() : nullptr;
}

}  // namespace

bool MissionPilot::trainingStep(const View& v, bool& waiting) {
    Component* handler = liveInstance(world_, "TutorialHandlerScript");
    if (!handler) return false;
    Value zoneRef, demoRef, switcherRef;
    readField(*handler, "fireTriggerer", zoneRef);
    readField(*handler, "demoEnemy", demoRef);
    readField(*handler, "weaponSwitcherTutorial", switcherRef);
    const float dt = std::max(world_.time().deltaTime, 1e-4f);
    auto step = [this](const std::string& what) {
        if (trainingSaid_ != what) say("training: " + what);
        trainingSaid_ = what;
    };
    SceneObject* zone = objectIn(zoneRef);
    Component* trigger = zone ? zone->getComponent("TriggeringFireTutorial") : nullptr;
    Value once;
    const bool* used = trigger && readField(*trigger, "isOnce", once) ? once.as<bool>() : nullptr;
    const bool zoneUsed = used && *used;
    const bool zoneOpen = zone && zone->activeInHierarchy() && used && !zoneUsed;
    if (zoneOpen) {
        step("walking into the fire zone");
        pullTrigger(false);
        aimAt(v, zone->position() + Vec3(0, 1.5f, 0), kTurnRate * dt);
        walkToward(v, zone->position(), false);
        unstickIfNeeded(v);
        return true;
    }
    SceneObject* demo = objectIn(demoRef);
    const UIManagerScript* ui = UIManagerScript::Insatnce.get();
    const bool fireShown = ui && ui->btnFire && ui->btnFire->activeSelf();
    if (demo && demo->activeInHierarchy() && fireShown && zoneUsed) {
        step("shooting the demo enemy");
        standStill();
        const Vec3 aim = demo->position() + Vec3(0, 1.2f, 0);
        const float err = aimAt(v, aim, kTurnRate * dt);
        pullTrigger(err < 2.0f);
        return true;
    }
    SceneObject* switcher = objectIn(switcherRef);
    if (switcher && switcher->activeInHierarchy()) {
        step("the weapon switch waits for the shop");
        waiting = true;
        return false;
    }
    // The hints' waits, or a step the scene runs by itself.
    step("waiting for the next hint");
    pullTrigger(false);
    standStill();
    return true;
}

bool MissionPilot::endZoneShown(Vec3& where) const {
    static const ClassInfo* zoneClass = ClassRegistry::instance().find("Env_1Level10EndDetectorScript");
    if (!zoneClass) return false;
    const Component* zone = world_.findLive(*zoneClass);
    if (!zone) return false;
    where = zone->gameObject().position();
    return true;
}

void MissionPilot::enterMode(Mode mode, const std::string& why) {
    // Staying in a mode prints nothing. think() sets Fight directly, because its line depends on a
    // new target, not on the mode.
    if (mode == mode_) return;
    mode_ = mode;
    say(why);
}

void MissionPilot::unstickIfNeeded(const View& v) {
    if (!stuck(v)) return;
    TouchInput* input = world_.service<TouchInput>();
    if (input) input->tap("Jump");
    // Flipping before use makes successive side-steps alternate, so a side that did not help is
    // followed by the other.
    unstickSide_ = -unstickSide_;
    unstickUntil_ = world_.time().time + 0.7;
    // Only exploring walks to a survey goal; in a fight or chase the obstacle says nothing about
    // that goal.
    if (mode_ == Mode::Explore) survey_.blocked();
}

bool MissionPilot::think() {
    const std::string& scene = world_.scenes().activeSceneName();
    if (scene != scene_) {
        scene_ = scene;
        forgetScene();
    }
    View v;
    if (!look(v) || screenUp()) {
        letGo();
        return false;
    }
    // Back on his feet somewhere else (a team match's return after a death): what was in sight
    // before is not where he looks now.
    if (glm::length(v.feet - lastFeet_) > kRegroupJump) regroup();
    lastFeet_ = v.feet;
    bool waiting = false;
    if (trainingStep(v, waiting)) return true;
    if (waiting) {
        letGo();
        return false;
    }
    // A team match has no level to clear: its HUD shows the team totals and the clock instead.
    const bool teamMatch = world_.findLive<DTMManagerScript>() != nullptr;
    if (!teamMatch) readCounter();
    // The bomb in hand fires no rounds: whoever is still about, it goes to the target.
    if (bombInHand() && demolish(v)) return true;
    if (levelCleared()) {
        if (!clearedSaid_)
            say("level cleared, enemy counter " + std::to_string(killsSeen_) + "/" + std::to_string(totalSeen_) +
                " at " + tenths(world_.time().time) + " s");
        clearedSaid_ = true;
        if (finishLevel(v)) return true;
        letGo();
        return false;
    }
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return false;
    const double now = world_.time().time;
    const float dt = std::max(world_.time().deltaTime, 1e-4f);
    survey_.look(v.eye, v.feet, v.forward, v.body, now);

    Sighting s;
    const bool inSight = findTarget(v, s);
    // A mission lost is played again from its start; in a team match a death costs only a respawn
    // and the companions carry the fight on: there the pilot keeps pressing whatever it takes.
    if (!teamMatch) {
        // The pain flash and the health figure say a round came in.
        const int health = healthShown();
        if (health >= 0 && healthBefore_ >= 0 && health < healthBefore_) hurtAt_ = now;
        healthBefore_ = health;
        if (fallBack(v, inSight ? &s : nullptr)) return true;
    }
    if (inSight) {
        if (!target_ || target_.get() != s.soldier.get())
            say("soldier in sight " + tenths(s.distance) + " m away");
        target_ = s.soldier;
        lastSeen_ = s.feet;
        lastSeenAt_ = now;
        lastFightAt_ = now;
        mode_ = Mode::Fight;
        float err = aimAt(v, s.aim, kTurnRate * dt);
        // On him: the crosshair says so, or the aim is inside the part we aim at.
        float tolerance = std::max(0.5f, std::atan2(0.12f, s.distance) * kRadToDeg);
        pullTrigger(crosshairOnEnemy() || err < tolerance);
        if (s.distance > kEngageDistance) walkToward(v, s.feet, false);
        else standStill();
        unstickIfNeeded(v);
        return true;
    }
    pullTrigger(false);

    // A soldier seen to fall is no longer looked for; one who went out of sight is, for a while.
    if (target_) {
        AiHealth* h = target_->getComponent<AiHealth>();
        bool fell = !h || h->isDead();
        if (fell || now - lastSeenAt_ > kMemorySeconds || glm::length(flat(lastSeen_ - v.feet)) < 2.0f) target_ = {};
    }
    // The others seen in the same fight are still about: the one seen last is looked for next,
    // rather than turning away from them all.
    if (!target_ && !teamMatch) {
        const Threat* next = nullptr;
        for (const Threat& t : threats_)
            if (now - t.seenAt <= kMemorySeconds && glm::length(flat(t.at - v.feet)) >= 2.0f &&
                (!next || t.seenAt > next->seenAt))
                next = &t;
        if (next) {
            target_ = next->soldier;
            lastSeen_ = next->at;
            lastSeenAt_ = next->seenAt;
        }
    }
    if (target_) {
        enterMode(Mode::Chase, "lost sight, heading where he was");
        aimAt(v, lastSeen_ + Vec3(0, 1.5f, 0), kTurnRate * dt);
        walkToward(v, lastSeen_, true);
        unstickIfNeeded(v);
        return true;
    }
    // Between fights: top up the magazine, then look round while walking somewhere new.
    if (shotsSinceReload_ >= 8 && now - lastFightAt_ > 0.5) {
        input->tap("Reload");
        shotsSinceReload_ = 0;
    }
    enterMode(Mode::Explore, "looking for soldiers");
    explore(v);
    unstickIfNeeded(v);
    return true;
}

}  // namespace fps
