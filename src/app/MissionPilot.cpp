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
#include "kits/ai/AiHealth.h"
#include "mission/GameManagerScript.h"
#include "mission/UIManagerScript.h"
#include "platform/LiveInstance.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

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
    if (std::sscanf(gm->enemiesCounter->text.c_str(), "%d/%d", &killed, &total) != 2) return;
    if (killed == killsSeen_ && total == totalSeen_) return;
    if (killsSeen_ >= 0 && killed > killsSeen_)
        say("enemy counter " + std::to_string(killed) + "/" + std::to_string(total) + " at " + tenths(world_.time().time) + " s");
    killsSeen_ = killed;
    totalSeen_ = total;
}

bool MissionPilot::crosshairOnEnemy() const {
    UIManagerScript* hud = UIManagerScript::Insatnce.get();
    if (!hud || !hud->crossHair || hud->crosshairSprites.size() < 2 || !hud->crosshairSprites[1]) return false;
    const SpriteRef& shown = hud->crossHair->activeSprite();
    return shown && shown->name == hud->crosshairSprites[1]->name;
}

float MissionPilot::sensitivity() const {
    UIManagerScript* hud = UIManagerScript::Insatnce.get();
    float s = hud && hud->sensitivityHandler ? hud->sensitivityHandler->value() : 0.0f;
    return s > 0.05f ? s : 3.5f;
}

// ---- seeing ----

bool MissionPilot::inView(const View& v, const Vec3& point) const {
    Vec3 to = point - v.eye;
    float d = glm::length(to);
    if (d < 1e-3f || d > kSightRange) return false;
    float cosAngle = glm::dot(to / d, v.forward);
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

bool MissionPilot::findTarget(const View& v, Sighting& s) const {
    bool found = false;
    bool onCurrent = false;
    for (AiHealth* h : world_.findAllLive<AiHealth>()) {
        if (h->isDead()) continue;
        SceneObject& soldier = h->gameObject();
        Vec3 aim;
        if (!visiblePoint(v, soldier, aim)) continue;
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
        input->setAxis("Mouse X", yaw / s);
        input->setAxis("Mouse Y", pitch / s);
    }
    return std::sqrt(yawErr * yawErr + pitchErr * pitchErr);
}

void MissionPilot::sweep(const View& v, float degreesPerSecond) {
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return;
    float s = sensitivity();
    float dt = std::max(world_.time().deltaTime, 1e-4f);
    input->setAxis("Mouse X", degreesPerSecond * dt / s);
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
        ++shots_;
        ++shotsSinceReload_;
    }
}

void MissionPilot::letGo() {
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return;
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) input->setAxis(axis, 0.0f);
    for (const char* button : {"Fire", "Run1", "Jump", "Reload", "Crouch"}) input->release(button);
    fireHeld_ = false;
    moving_ = false;
}

// ---- finding the way ----

bool MissionPilot::stuck(const View& v) {
    const double now = world_.time().time;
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
    progressFrom_ = v.feet;
    progressAt_ = now;
    return true;
}

void MissionPilot::explore(const View& v) {
    Vec3 heading = flat(v.forward);
    if (glm::length(heading) > 1e-3f) heading = glm::normalize(heading);
    Vec3 next = survey_.waypoint(v.feet, heading, v.body, world_.time().time);
    sweep(v, kSweepRate);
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
    if (mode == mode_) return;
    mode_ = mode;
    say(why);
}

void MissionPilot::unstickIfNeeded(const View& v) {
    if (!stuck(v)) return;
    TouchInput* input = world_.service<TouchInput>();
    if (input) input->tap("Jump");
    unstickSide_ = -unstickSide_;
    unstickUntil_ = world_.time().time + 0.7;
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
    bool waiting = false;
    if (trainingStep(v, waiting)) return true;
    if (waiting) {
        letGo();
        return false;
    }
    readCounter();
    if (levelCleared()) {
        if (!clearedSaid_)
            say("level cleared, enemy counter " + std::to_string(killsSeen_) + "/" + std::to_string(totalSeen_) +
                " at " + tenths(world_.time().time) + " s");
        clearedSaid_ = true;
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
        letGo();
        return false;
    }
    TouchInput* input = world_.service<TouchInput>();
    if (!input) return false;
    const double now = world_.time().time;
    const float dt = std::max(world_.time().deltaTime, 1e-4f);
    survey_.look(v.eye, v.feet, v.forward, v.body, now);

    Sighting s;
    if (findTarget(v, s)) {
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
