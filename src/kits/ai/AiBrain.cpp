/*
 * Runs one computer-controlled soldier as a state machine. think() counts down the timers, lets
 * perceive() update the target and its last known position from sight and sound, then runs the
 * current state. State changes go through enter(), which resets the timers and gives up cover;
 * death alone sets its state directly. engage() moves, aims and fires, and a shot posts a noise
 * that other soldiers pick up in listen(). Sight and cover draw on a ray budget in the service, so
 * a look may have to wait for a later frame.
 */
#include "kits/ai/AiBrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundChannel.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/ai/AiFormationFollower.h"
#include "kits/ai/AiHealth.h"
#include "kits/ai/AiService.h"
#include "kits/ai/AiTarget.h"
#include "kits/combat/NoiseService.h"
#include "kits/combat/ShotTracers.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(AiBrain)

namespace {

constexpr float kSightInterval = 0.2f;   ///< sight checks per soldier: five a second
constexpr float kLoseSight = 1.5f;       ///< engaged without sight this long: go and look
constexpr float kAlertTime = 0.8f;       ///< turning towards a noise or a hit before walking there
constexpr float kLookAround = 2.0f;      ///< at the last known position
constexpr float kSeekGiveUp = 12.0f;
constexpr float kArrive = 0.6f;
// Counted from leaving cover; until it runs out wantsCover() says no, even to a reloading soldier.
constexpr float kCoverCooldown = 3.0f;
constexpr float kAimedEnough = 12.0f;    ///< degrees off the target that still let a shot go
constexpr float kFeel = 2.5f;            ///< a hostile this close is noticed outside the cone
constexpr float kCallRadius = 15.0f;     ///< squadmates this near are told of a sighting

float flatLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Expects unit vectors. Rounding can push their dot product just past 1, where acos gives NaN,
// hence the clamp.
float angleBetween(const Vec3& a, const Vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
}

/// Turns unit vector `from` towards unit vector `to` by at most maxDegrees.
Vec3 turnTowards(const Vec3& from, const Vec3& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    // Within one step the goal itself is returned, so a turn ends exactly on it and does not swing
    // past.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    Vec3 axis = glm::cross(from, to);
    // Opposite vectors have a zero cross product, which cannot be normalised; the turn then goes
    // around the up axis.
    if (glm::length(axis) < 1e-6f) axis = kUp;
    return glm::normalize(glm::angleAxis(glm::radians(maxDegrees), glm::normalize(axis)) * from);
}

// The messages of a hit, made once: a shot allocates no names.
const std::string kRecordHit = "RecordhitByEnemyID";
const std::string kDamage = "Damage";

/// Whether anything at or above `o` takes "Damage" (most misses meet only the level).
bool hurtable(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        for (const auto& c : p->components())
            if (c->classInfo().operation(kDamage)) return true;
    return false;
}

}  // namespace

// Data keys: idleMode (1 search; 2 patrol, 3 wander), team (1), walkSpeed (1.8), runSpeed (3.6),
// coverHealth (0.35), coverHits (3), coverHitWindow (2), hideTime (1.6); the weapon kind's
// weaponKind (2), range (45), sightRange (50), sightAngle (120), eyeHeight (1.65), reactionTime
// (0.45), damage (30), pellets (1), pelletSpread (0), fireInterval (0.12), burstShots (4),
// burstPause (0.6), magazine (30), reloadTime (2.2), baseError (1.5), firstSightError (7),
// settleTime (1.2), targetSpeedError (0.8), ownSpeedError (1), turnRate (240), hitMask (all but
// 2 and 5), muzzle (none: the eye), fireClip (none), noiseRadius (40). Read-only: state, target,
// shotsFired, hitsLanded.
void AiBrain::reflect(ClassBuilder<AiBrain>& c) {
    // The team is a property with a setter, not a plain field, so that a change also reaches the
    // AiTarget that other soldiers read.
    c.field("idleMode", &AiBrain::idleMode)
        .property<int>("team", &AiBrain::team, &AiBrain::setTeam)
        .field("walkSpeed", &AiBrain::walkSpeed)
        .field("runSpeed", &AiBrain::runSpeed)
        .field("coverHealth", &AiBrain::coverHealth)
        .field("coverHits", &AiBrain::coverHits)
        .field("coverHitWindow", &AiBrain::coverHitWindow)
        .field("hideTime", &AiBrain::hideTime)
        .field("weaponKind", &AiBrain::weaponKind)
        .field("range", &AiBrain::range)
        .field("sightRange", &AiBrain::sightRange)
        .field("sightAngle", &AiBrain::sightAngle)
        .field("eyeHeight", &AiBrain::eyeHeight)
        .field("reactionTime", &AiBrain::reactionTime)
        .field("damage", &AiBrain::damage)
        .field("pellets", &AiBrain::pellets)
        .field("pelletSpread", &AiBrain::pelletSpread)
        .field("fireInterval", &AiBrain::fireInterval)
        .field("burstShots", &AiBrain::burstShots)
        .field("burstPause", &AiBrain::burstPause)
        .field("magazine", &AiBrain::magazine)
        .field("reloadTime", &AiBrain::reloadTime)
        .field("baseError", &AiBrain::baseError)
        .field("firstSightError", &AiBrain::firstSightError)
        .field("settleTime", &AiBrain::settleTime)
        .field("targetSpeedError", &AiBrain::targetSpeedError)
        .field("ownSpeedError", &AiBrain::ownSpeedError)
        .field("turnRate", &AiBrain::turnRate)
        .field("hitMask", &AiBrain::hitMask)
        .field("muzzle", &AiBrain::muzzle)
        .field("fireClip", &AiBrain::fireClip)
        .field("noiseRadius", &AiBrain::noiseRadius)
        .readOnly<int>("state", &AiBrain::state)
        .readOnly<Ref<SceneObject>>("target", &AiBrain::target)
        .readOnly<int>("shotsFired", &AiBrain::shotsFired)
        .readOnly<int>("hitsLanded", &AiBrain::hitsLanded);
}

Ref<SceneObject> AiBrain::target() const {
    AiTarget* t = target_.get();
    return t ? Ref<SceneObject>(&t->gameObject()) : Ref<SceneObject>();
}

// Once onCreated() has found an AiTarget its team counts; ownTeam_ serves before that and for a
// soldier without one.
int AiBrain::team() const { return self_ ? self_->team : ownTeam_; }

void AiBrain::setTeam(int team) {
    ownTeam_ = team;
    if (self_) self_->setTeam(team);
}

Vec3 AiBrain::eye() const { return gameObject().position() + kUp * eyeHeight; }

void AiBrain::onCreated() {
    SceneObject& o = gameObject();
    agent_ = o.getComponent<NavAgent>();
    health_ = o.getComponent<AiHealth>();
    self_ = o.getComponent<AiTarget>();
    follower_ = o.getComponent<AiFormationFollower>();
    channel_ = o.getComponent<SoundChannel>();
    if (self_) ownTeam_ = self_->team;
    spawn_ = o.position();
    aimDir_ = o.forward();
    // At least one round, as after a reload: fire() takes a round off first and only then checks
    // for an empty magazine.
    ammo_ = std::max(magazine, 1);
    burstLeft_ = std::max(burstShots, 1);
    // Starting from the newest serial keeps a new soldier from reacting to shots fired before it
    // was made.
    if (NoiseService* noises = world().service<NoiseService>()) noiseSerial_ = noises->lastSerial();
    if (!agent_) logWarning(describe() + ": no NavAgent on the soldier: it cannot move");
}

void AiBrain::onActivated() {
    if (registered_ || state_ == Dead) return;
    registered_ = true;
    AiService& s = AiService::of(world());
    // Added before the timer is set, so the count includes this soldier: with three brains listed
    // the first look waits 0.2 * 3 / 8 = 0.075 s.
    s.addBrain(*this);
    // Soldiers made together look at different frames.
    sightTimer_ = kSightInterval * float(s.brains().size() % 8) / 8.0f;
}

void AiBrain::onDeactivated() {
    // Destruction and death come through here too; the flag makes a second call do nothing.
    if (!registered_) return;
    registered_ = false;
    if (AiService* s = world().service<AiService>()) s->removeBrain(*this);
}

void AiBrain::onDestroyed() { onDeactivated(); }

void AiBrain::onSoldierDied(AiHealth&) {
    // The body belongs to the death step now: no more steering, aiming or firing.
    state_ = Dead;
    moving_ = false;
    visible_ = false;
    target_.reset();
    onDeactivated();
}

void AiBrain::onSoldierHit(AiHealth&, float) {
    if (state_ == Dead) return;
    // A ring of the latest hit times, the oldest overwritten first. It is filled before the early
    // return below, so hits taken in a fight still count in wantsCover().
    hitTimes_[size_t(hitIndex_)] = time().time;
    hitIndex_ = (hitIndex_ + 1) % int(hitTimes_.size());
    if (visible_ && target_) return;  // already fighting the one it sees
    // Who fired? The newest hostile shot heard, else the nearest hostile.
    Vec3 from = gameObject().position();
    bool found = false;
    // Noises are searched from the newest back, skipping those without a fighter as source and
    // those of the own side. The shot's position becomes the place to look at.
    if (NoiseService* noises = world().service<NoiseService>()) {
        const auto& kept = noises->kept();
        for (auto it = kept.rbegin(); it != kept.rend() && !found; ++it) {
            AiTarget* t = targetOf(it->source.get());
            if (t && t->team != team()) {
                lastKnown_ = it->position;
                target_ = t;
                found = true;
            }
        }
    }
    if (!found)
        if (AiService* s = world().service<AiService>()) {
            AiTarget* near[2];
            if (s->nearestHostiles(team(), from, self_, near) > 0) {
                lastKnown_ = near[0]->gameObject().position();
                target_ = near[0];
                found = true;
            }
        }
    // Only a soldier at rest or searching is turned round. In the other states the new target and
    // position are taken over without restarting the state.
    if (found && (state_ == Idle || state_ == Seek)) enter(Alert);
}

float AiBrain::healthFraction() const {
    // Without a health component, or with no maximum to divide by, the soldier counts as unhurt.
    if (!health_ || health_->maxHealth <= 0.0f) return 1.0f;
    return health_->health / health_->maxHealth;
}

bool AiBrain::wantsCover() const {
    if (coverCooldown_ > 0.0f) return false;
    if (reloading()) return true;
    int recent = 0;
    // Each comparison adds 0 or 1. With coverHits 3 and a window of 2 s, hits at 10.0, 10.8 and
    // 11.5 s send the soldier to cover at 11.5.
    for (double t : hitTimes_) recent += time().time - t <= coverHitWindow;
    if (recent >= coverHits) return true;
    double lastHit = *std::max_element(hitTimes_.begin(), hitTimes_.end());
    // Low health alone is not enough: without a recent hit a wounded soldier would keep going back
    // to cover.
    return healthFraction() < coverHealth && time().time - lastHit < coverHitWindow;
}

float AiBrain::aimError() const {
    // The result is in degrees. With the default values it starts at 7 on first sight and falls to
    // 1.5 + 5.5 * 0.37, about 3.5, after 1.2 s. A target moving at 3 units a second adds 0.8 * 3 =
    // 2.4. A negative firstSeen_ means no sighting yet, so the full first error applies.
    float settle = firstSeen_ < 0.0 ? 1.0f : std::exp(-float(time().time - firstSeen_) / std::max(settleTime, 0.01f));
    float own = agent_ ? flatLength(agent_->velocity()) : 0.0f;
    return baseError + (firstSightError - baseError) * settle + targetSpeedError * flatLength(targetVel_) + ownSpeedError * own;
}

// ---------------------------------------------------------------- the step

void AiBrain::think(AiService& service, float dt) {
    if (state_ == Dead || !(dt > 0.0f)) return;  // a paused game holds every soldier
    stateTime_ += dt;
    fireCooldown_ = std::max(0.0f, fireCooldown_ - dt);
    coverCooldown_ = std::max(0.0f, coverCooldown_ - dt);
    // The reload runs down in whatever living state the soldier is in, so time spent in cover
    // counts. The magazine is filled only at the end.
    if (reloadLeft_ > 0.0f && (reloadLeft_ -= dt) <= 0.0f) {
        reloadLeft_ = 0.0f;
        ammo_ = std::max(magazine, 1);
    }
    // Comes before the switch because it may change the state; the new state then acts in the same
    // frame.
    perceive(service, dt);
    switch (state_) {
    case Idle: idle(dt); break;
    // Stands and turns for 0.8 s before walking. A sighting in perceive() cuts this short by
    // entering Engage.
    case Alert:
        if (agent_) holdStill();
        faceAlong(lastKnown_ - gameObject().position(), dt);
        if (stateTime_ >= kAlertTime) enter(Seek);
        break;
    case Engage: engage(service, dt); break;
    case Cover: takeCover(service, dt); break;
    case Seek: seek(dt); break;
    case Dead: break;
    }
}

void AiBrain::perceive(AiService& service, float dt) {
    AiTarget* t = target_.get();
    // A target out of the fight is dropped at once, and the soldier goes to check the last known
    // position. Leaving Cover this way also releases the spot.
    if (t && !t->fighting()) {
        target_.reset();
        visible_ = false;
        t = nullptr;
        if (state_ == Engage || state_ == Cover || state_ == Alert) enter(Seek);
    }
    if (t) {
        Vec3 p = t->gameObject().position();
        // Smooths the measured speed: at 60 frames a second a new sample weighs 8 / 60, about
        // 0.13. The cap at 1 keeps frames longer than an eighth of a second from overshooting.
        // think() has already turned away a zero dt.
        targetVel_ = glm::mix(targetVel_, (p - targetPrev_) / dt, std::min(1.0f, dt * 8.0f));
        targetPrev_ = p;
        // Held back while the target is hidden, so the soldier runs to where it last saw the enemy
        // and not to where the enemy is now.
        if (visible_) lastKnown_ = p;
    }
    if ((sightTimer_ -= dt) <= 0.0f) {
        look(service);
        // Out of rays this frame: try again next frame.
        if (sightTimer_ <= 0.0f) sightTimer_ = 0.0f;
    }
    listen();
}

void AiBrain::look(AiService& service) {
    AiTarget* near[2];
    const Vec3 from = eye();
    int n = service.nearestHostiles(team(), from, self_, near);
    // The current target is looked at first even when another came nearer.
    AiTarget* current = target_.get();
    if (current && n == 2 && near[1] == current) std::swap(near[0], near[1]);
    // The current target is not among the nearest: it takes the first place and the nearest moves
    // to second, dropping a former second.
    if (current && n > 0 && near[0] != current) {
        near[1] = near[0];
        near[0] = current;
        n = 2;
    }
    if (n == 0) {  // nobody to look for: no ray spent
        sightTimer_ = kSightInterval;
        visible_ = false;
        return;
    }
    // Leaves sightTimer_ at or below zero, which is how perceive() knows to look again next frame.
    // What was seen before stays as it was.
    if (!service.takeRays(n)) return;
    sightTimer_ = kSightInterval;
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    const Vec3 facing = gameObject().forward();
    // Removes layer 15 for team 0 and layer 14 for other teams. shoot() builds the same mask, so
    // sight and bullets are stopped by the same layers.
    const LayerMask mask = LayerMask(hitMask) & ~LayerMask(1u << (team() == 0 ? 15 : 14));
    bool sawCurrent = false;
    for (int i = 0; i < n; ++i) {
        AiTarget* t = near[i];
        Vec3 to = t->aimPoint() - from;
        float dist = glm::length(to);
        if (dist > sightRange || dist < 1e-3f) continue;
        Vec3 dir = to / dist;
        // A soldier already roused skips the view cone for its current target. For others the
        // angle is measured flat, so height does not matter, and a sightAngle of 120 allows 60
        // degrees to either side.
        bool alerted = state_ != Idle && t == current;
        if (!alerted && dist > kFeel && angleBetween(Vec3(facing.x, 0, facing.z) / std::max(flatLength(facing), 1e-6f),
                                                     glm::normalize(Vec3(dir.x, 0, dir.z) + Vec3(1e-6f, 0, 0))) >
                                             sightAngle * 0.5f)
            continue;
        RaycastHit hit;
        // The view is clear if the ray meets nothing, ends within 0.3 of the aim point, or strikes
        // something belonging to the target itself.
        bool clear = !physics || !physics->raycastSkipping(from, dir, hit, &gameObject(), dist, mask) ||
                     hit.distance >= dist - 0.3f || targetOf(hit.object) == t;
        if (!clear) continue;
        if (t != current || !visible_) {
            // The same target back within 3 s keeps its first sighting, and with it the settled
            // aim and the spent reaction time. A new one, or one gone for longer, starts both
            // again.
            if (t != current || time().time - lastSeen_ > 3.0) {
                firstSeen_ = time().time;
                firstShotTime_ = -1.0;
            }
            target_ = t;
            // Without this reset the step from the old position to the new one would be read as an
            // enormous speed and spoil the aim.
            targetPrev_ = t->gameObject().position();
            targetVel_ = Vec3(0);
        }
        visible_ = true;
        lastSeen_ = time().time;
        lastKnown_ = t->gameObject().position();
        sawCurrent = true;
        // A soldier in cover notes the sighting but stays there. The squad is called after target_
        // and lastKnown_ are set, since both are handed on.
        if (state_ == Idle || state_ == Alert || state_ == Seek) {
            enter(Engage);
            callSquadmates(service);
        }
        break;
    }
    if (!sawCurrent) visible_ = false;
}

void AiBrain::callSquadmates(AiService& service) {
    // Idle soldiers of the same side nearby hear the call and turn to look.
    const Vec3 here = gameObject().position();
    for (AiBrain* other : service.brains()) {
        // Only idle soldiers answer, and being alerted does not make them call in turn, so a call
        // spreads further only through those who then see an enemy themselves.
        if (!other || other == this || other->state_ != Idle || other->team() != team()) continue;
        if (glm::length(other->gameObject().position() - here) > kCallRadius) continue;
        other->lastKnown_ = lastKnown_;
        other->target_ = target_;
        other->enter(Alert);
    }
}

void AiBrain::listen() {
    NoiseService* noises = world().service<NoiseService>();
    if (!noises || noises->lastSerial() == noiseSerial_) return;
    // The old mark is kept for the loop while the new one is stored at once. Noises during a fight
    // are thereby counted as heard and do not raise an alert afterwards.
    const long seen = noiseSerial_;
    noiseSerial_ = noises->lastSerial();
    if (state_ == Engage || state_ == Cover) return;
    const Vec3 here = gameObject().position();
    const auto& kept = noises->kept();
    // Newest first, no copy: only what came after the last look.
    for (auto it = kept.rbegin(); it != kept.rend() && it->serial > seen; ++it) {
        AiTarget* t = targetOf(it->source.get());
        if (t && t->team == team()) continue;  // our own side's fire
        if (glm::length(it->position - here) > it->radius) continue;
        lastKnown_ = it->position;
        // A noise whose source is no fighter still draws attention to its position but leaves the
        // target unchanged.
        if (t) target_ = t;
        // Entering Alert again would restart its clock, and steady gunfire could then hold the
        // soldier in place without its ever walking over.
        if (state_ != Alert) enter(Alert);
        return;
    }
}

// ---------------------------------------------------------------- states

void AiBrain::enter(State s) {
    // Every way out of Cover passes here, apart from death, so the claim on the spot is given back
    // and the cooldown begins.
    if (state_ == Cover && s != Cover) {
        if (AiService* service = world().service<AiService>()) service->releaseCover(*this);
        hasCover_ = false;
        hidden_ = false;
        coverCooldown_ = kCoverCooldown;
    }
    state_ = s;
    // moving_ is deliberately absent from these resets: a walk under way carries on into the new
    // state until that state stops or redirects it.
    stateTime_ = 0.0f;
    pause_ = 0.0f;
    repath_ = 0.0f;
    // In Engage and Alert faceAlong() turns the body, so the agent must not turn it along the path
    // as well.
    if (agent_) agent_->updateRotation = s != Engage && s != Alert;
}

void AiBrain::moveTo(const Vec3& p, float speed) {
    if (!agent_) return;
    agent_->speed = speed;
    agent_->setStopped(false);
    // A path search each time a moving goal shifts would keep the agent waiting for paths: a new
    // one at most every 0.4 s unless the goal jumped.
    const float shift = glm::length(p - goal_);
    const bool due = time().time - requested_ >= 0.4;
    // Shifts are measured from the last requested goal, so small ones add up: a goal creeping by
    // 0.1 passes the 0.25 mark on its third step. A jump of more than 3 does not wait for the 0.4
    // s.
    if (!moving_ || (shift > 0.25f && due) || shift > 3.0f) {
        agent_->setDestination(p);
        requested_ = time().time;
        goal_ = p;
    }
    if (!moving_) {
        stuckFrom_ = gameObject().position();
        stuckClock_ = 0.0f;
    }
    moving_ = true;
}

void AiBrain::holdStill() {
    // States call this frame after frame; the path is reset only when there was a walk to end.
    if (!moving_ || !agent_) return;
    moving_ = false;
    agent_->resetPath();
    stuckLevel_ = 0;
}

bool AiBrain::arrived() const {
    if (!agent_ || !moving_) return true;
    // While the search runs there is no distance to judge by, so this is not an arrival. A
    // finished search without a path is one, so that an unreachable goal does not hold the caller
    // for good.
    if (agent_->pathPending()) return false;
    if (!agent_->hasPath()) return true;
    Vec3 d = goal_ - gameObject().position();
    return flatLength(d) < kArrive || agent_->remainingDistance() < kArrive;
}

void AiBrain::pickNewDestination() {
    NavigationService* nav = world().service<NavigationService>();
    Vec3 p;
    if (nav && nav->randomPointAround(gameObject().position(), 6.0f, random(), p)) {
        if (agent_) agent_->setDestination(p);
        goal_ = p;
    }
}

void AiBrain::dropToSearch() {
    idleMode = Search;
    // Without the follower idle() no longer returns to the formation. Stopping an idle walk makes
    // the search start at once instead of after the repath delay.
    follower_ = nullptr;
    if (state_ == Idle) holdStill();
}

void AiBrain::idle(float dt) {
    NavigationService* nav = world().service<NavigationService>();
    // A living formation has priority over idleMode. The tolerance of 1 around the slot keeps the
    // soldier from shuffling after small moves.
    if (follower_ && follower_->hasCaptain()) {
        Vec3 slot = follower_->slotPosition();
        if (flatLength(slot - gameObject().position()) > 1.0f) moveTo(slot, walkSpeed * 1.3f);
        else holdStill();
        return;
    }
    if (pause_ > 0.0f) {
        pause_ -= dt;
        return;
    }
    switch (idleMode) {
    case Patrol: {
        // The route is picked once, around the spawn point and not the present position. A failed
        // pick leaves no gap, because the next one writes to the same slot; if none succeeds the
        // spawn point is the whole route.
        if (patrolCount_ == 0 && nav) {
            for (int i = 0; i < int(patrol_.size()); ++i)
                if (nav->randomPointAround(spawn_, 7.0f, random(), patrol_[size_t(patrolCount_)])) ++patrolCount_;
            if (patrolCount_ == 0) {
                patrol_[0] = spawn_;
                patrolCount_ = 1;
            }
        }
        if (patrolCount_ == 0) return;
        if (!moving_) moveTo(patrol_[size_t(patrolIndex_)], walkSpeed);
        else if (arrived()) {
            holdStill();
            patrolIndex_ = (patrolIndex_ + 1) % patrolCount_;
            pause_ = random().range(1.0f, 2.0f);
        }
        break;
    }
    case Wander: {
        if (!moving_) {
            Vec3 p;
            if (nav && nav->randomPointAround(gameObject().position(), 9.0f, random(), p)) moveTo(p, walkSpeed);
            else pause_ = 1.0f;
        } else if (arrived()) {
            holdStill();
            pause_ = random().range(2.0f, 4.0f);
        }
        break;
    }
    default: {  // search: hunt the nearest hostile, wherever it is
        // A walking hunter asks for the nearest hostile every 2.5 s. A standing one asks each
        // frame, so it sets off as soon as there is someone to hunt.
        if ((repath_ -= dt) > 0.0f && moving_) break;
        repath_ = 2.5f;
        AiService* s = world().service<AiService>();
        AiTarget* near[2];
        if (s && s->nearestHostiles(team(), gameObject().position(), self_, near) > 0)
            moveTo(near[0]->gameObject().position(), walkSpeed * 1.4f);
        else
            holdStill();
        break;
    }
    }
}

void AiBrain::engage(AiService& service, float dt) {
    AiTarget* t = target_.get();
    if (!t) {
        enter(Seek);
        return;
    }
    // A short loss of sight does not end the fight: for 1.5 s the soldier keeps running to the
    // last known position.
    if (!visible_ && time().time - lastSeen_ > kLoseSight) {
        enter(Seek);
        return;
    }
    const Vec3 here = gameObject().position();
    const float dist = glm::length(t->aimPoint() - eye());
    if (wantsCover()) {
        Vec3 p;
        Vec3 threat = t->gameObject().position() + kUp * 1.6f;
        if (service.claimCover(*this, threat, t, p)) {
            // Stored before the run begins, as the place takeCover() sends the soldier back to.
            peekPoint_ = here;
            cover_ = p;
            hasCover_ = true;
            enter(Cover);
            moveTo(cover_, runSpeed);
            return;
        }
        if (service.raysLeft() <= 0) {
            // Out of rays: look again next frame, keep fighting meanwhile.
        } else {
            coverCooldown_ = 1.0f;  // nowhere to hide here: fight on for a while
        }
    }
    // Out of sight or out of range means closing in. Aiming goes on during the run, and the
    // soldier's own speed widens the error in aimError().
    if (!visible_ || dist > range) moveTo(lastKnown_, runSpeed);
    else holdStill();
    aim(dt);
    fire();
}

void AiBrain::takeCover(AiService&, float dt) {
    if (!hidden_) {
        if (arrived()) {
            holdStill();
            hidden_ = true;
            // The clock restarts on arrival, so hideTime measures time spent hidden and not the
            // run.
            stateTime_ = 0.0f;
        } else if (stateTime_ > 6.0f) {
            // Leaving also starts the cover cooldown, so the soldier does not claim another spot
            // straight away.
            enter(Engage);  // could not get there
        }
        if (AiTarget* t = target_.get()) faceAlong(t->gameObject().position() - gameObject().position(), dt);
        return;
    }
    if (AiTarget* t = target_.get()) faceAlong(t->gameObject().position() - gameObject().position(), dt);
    // Both conditions must hold: a reload of 2.2 s begun on arrival outlasts a hideTime of 1.6 s,
    // and the soldier stays down until it is done.
    if (stateTime_ >= hideTime && !reloading()) {
        // Peek: back towards where it could shoot from.
        enter(Engage);
        if (!visible_) moveTo(peekPoint_, runSpeed);
    }
}

void AiBrain::seek(float dt) {
    // Only at the start of the state; later a standing soldier has arrived and must not set off
    // again.
    if (!moving_ && stateTime_ < 0.1f) moveTo(lastKnown_, runSpeed);
    if (moving_ && arrived()) {
        holdStill();
        pause_ = kLookAround;
    }
    // Two seconds at 90 degrees a second make half a turn. A soldier that never got moving has no
    // pause left and drops to Idle at once.
    if (!moving_) {
        pause_ -= dt;
        // Look around where it lost them.
        Quat spin = glm::angleAxis(glm::radians(90.0f * dt), kUp);
        gameObject().setRotation(spin * gameObject().rotation());
        if (pause_ <= 0.0f) enter(Idle);
    }
    // Limits run and look-around together. If the lines above have just entered Idle, the clock is
    // back at zero and this does not apply.
    if (stateTime_ > kSeekGiveUp) {
        holdStill();
        enter(Idle);
    }
}

// ---------------------------------------------------------------- aim and fire

void AiBrain::faceAlong(const Vec3& dir, float dt) {
    Vec3 flat(dir.x, 0, dir.z);
    float len = flatLength(flat);
    if (len < 1e-4f) return;
    Vec3 f = gameObject().forward();
    // The tiny offset keeps the vector from being zero when the soldier faces straight up or down.
    Vec3 ff = glm::normalize(Vec3(f.x, 0, f.z) + Vec3(0, 0, 1e-6f));
    Vec3 turned = turnTowards(ff, flat / len, turnRate * dt);
    // Only the heading is set, so the body stays upright; a direction along positive x gives 90
    // degrees.
    gameObject().setRotation(quatFromEuler(Vec3(0, glm::degrees(std::atan2(turned.x, turned.z)), 0)));
}

void AiBrain::aim(float dt) {
    AiTarget* t = target_.get();
    if (!t) return;
    Vec3 want = t->aimPoint() - eye();
    float len = glm::length(want);
    if (len < 1e-4f) return;
    // At 240 degrees a second and 60 frames a second the aim swings at most 4 degrees a frame, so
    // a half turn takes about 0.75 s.
    aimDir_ = turnTowards(glm::normalize(aimDir_), want / len, turnRate * dt);
    faceAlong(aimDir_, dt * 4.0f);  // the body follows the aim
}

void AiBrain::fire() {
    AiTarget* t = target_.get();
    if (!t || !visible_ || reloading() || fireCooldown_ > 0.0f) return;
    // Counted from firstSeen_, so the delay applies again to a new target or to one that was
    // hidden for more than 3 s.
    if (time().time - firstSeen_ < reactionTime) return;
    Vec3 want = t->aimPoint() - eye();
    float dist = glm::length(want);
    // This decides only whether to fire. The bullet follows aimDir_, so an aim still lagging
    // within the 12 degrees can miss.
    if (dist > range || angleBetween(aimDir_, want / std::max(dist, 1e-4f)) > kAimedEnough) return;

    const Vec3 origin = muzzle ? muzzle->position() : eye();
    const float error = aimError();
    // The aiming error is drawn once per shot. The first pellet flies along it and carries the
    // tracer; the others scatter around that line.
    Vec3 dir = perturbed(aimDir_, error);
    for (int i = 0; i < std::max(pellets, 1); ++i)
        shoot(origin, i == 0 || pelletSpread <= 0.0f ? dir : perturbed(dir, pelletSpread * 0.5f), i == 0);
    ++shotsFired_;
    if (firstShotTime_ < 0.0) firstShotTime_ = time().time;

    if (channel_ && fireClip) {
        ProgressStore& s = store();
        float volume = s.hasKey("sound") ? std::clamp(s.getFloat("sound"), 0.0f, 1.0f) : 1.0f;
        channel_->playOneShot(fireClip, volume);
    }
    NoiseService::of(world()).post(world(), origin, noiseRadius, self_ ? self_->shooterId : -1, &gameObject());

    // The empty magazine is checked before the burst. With 30 rounds and bursts of 4, seven bursts
    // leave 2 rounds; after those the reload starts and the next burst is a full one.
    if (--ammo_ <= 0) {
        reloadLeft_ = std::max(reloadTime, 0.01f);
        burstLeft_ = std::max(burstShots, 1);
        return;
    }
    if (--burstLeft_ <= 0) {
        burstLeft_ = std::max(burstShots, 1);
        // A pause of 0.6 becomes 0.42 to 0.78 s, so soldiers do not fire in step.
        fireCooldown_ = burstPause * random().range(0.7f, 1.3f);
    } else {
        fireCooldown_ = fireInterval;
    }
}

Vec3 AiBrain::perturbed(const Vec3& dir, float sigmaDegrees) {
    // Two independent normal deviations (Box-Muller), around the right and up of the aim.
    Random& r = random();
    // log(0) is minus infinity; the floor limits the deviation to about 5.3 times sigma.
    float u1 = std::max(r.value(), 1e-6f), u2 = r.value();
    // With u1 at 0.5 and sigma at 2 degrees the shot strays 1.18 * 2, about 2.4 degrees; u2 at
    // 0.25 sends it straight up.
    float radius = std::sqrt(-2.0f * std::log(u1)) * glm::radians(sigmaDegrees);
    float a = 2.0f * float(M_PI) * u2;
    Vec3 right = glm::cross(kUp, dir);
    // An aim straight up or down has no sideways direction of its own, so the x axis stands in.
    if (glm::length(right) < 1e-4f) right = Vec3(1, 0, 0);
    right = glm::normalize(right);
    Vec3 up = glm::cross(dir, right);
    return glm::normalize(dir + right * (std::tan(radius) * std::cos(a)) + up * (std::tan(radius) * std::sin(a)));
}

void AiBrain::shoot(const Vec3& origin, const Vec3& direction, bool tracer) {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (!physics) return;
    const LayerMask mask = LayerMask(hitMask) & ~LayerMask(1u << (team() == 0 ? 15 : 14));
    RaycastHit hit;
    ShotReport shot;
    shot.from = origin;
    shot.shooter = &gameObject();
    shot.tracer = tracer;
    // The ray reaches a fifth beyond the firing range: with range 45 a bullet that misses can
    // still strike something at 54.
    if (!physics->raycastSkipping(origin, direction, hit, &gameObject(), range * 1.2f, mask)) {
        shot.to = origin + direction * (range * 1.2f);
        ShotTracers::of(world()).report(world(), shot);
        return;
    }
    AiTarget* victim = targetOf(hit.object);
    shot.to = hit.point;
    shot.struck = true;
    shot.normal = hit.normal;
    shot.target = hit.object;
    shot.targetIsFighter = victim != nullptr;
    ShotTracers::of(world()).report(world(), shot);
    // Comes after the report, so a bullet that strikes a teammate still shows its trace but does
    // no harm and is not counted.
    if (victim && victim->team == team()) return;  // never our own side
    if (victim) ++hitsLanded_;
    SceneObject& struck = *hit.object;
    if (!hurtable(struck)) return;  // a wall: nobody to tell
    // The shooter's id is sent ahead of the damage, so it is already there if this hit kills. Both
    // are sent per pellet: two pellets of 30 that strike take 60.
    world().sendMessageUpwards(struck, kRecordHit, Value(self_ ? self_->shooterId : -1));
    world().sendMessageUpwards(struck, kDamage, Value(damage));
}

}  // namespace fps
