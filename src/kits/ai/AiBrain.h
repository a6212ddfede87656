#pragma once
// A soldier's behaviour. Idle (search hunts the nearest hostile, patrol loops a few reachable
// points near the spawn, wander strolls to nearby points with pauses) until it sees, hears or is
// hit by a hostile; then alert (turn towards it), engage (aim and fire bursts), cover (run to a
// claimed point out of the target's sight when hit repeatedly, low on health or reloading, then
// peek out to fire again), seek (walk to where the target was last known) and back to idle.
//
// Sight: a cone and a range per weapon kind from eye height, tested by the AI service a few times
// a second against the two nearest hostiles, spread by soldier. Hearing: the shots and blasts of
// NoiseService, read from the last serial seen. Aim: at the chest, with an error that starts wide
// on first sight and settles to the kind's base error, grows with the target's speed and the
// soldier's own, behind a turn-rate limit. Shots are the brain's own rays (its own parts let them
// through, its own side takes no damage) sending "RecordhitByEnemyID" then "Damage" upwards from
// what they hit. Movement goes only through the object's NavAgent. Every timer runs on scaled
// time: a paused game holds every soldier still, slow motion slows them.
#include <array>

#include "kits/ai/AiDeathListener.h"
#include "kits/ai/AiHitListener.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class AiService;
class AiTarget;
class AiHealth;
class AiFormationFollower;
class NavAgent;
class SoundChannel;

class AiBrain : public Component, public AiDeathListener, public AiHitListener {
    FPS_COMPONENT(AiBrain)
public:
    enum State { Idle = 0, Alert = 1, Engage = 2, Cover = 3, Seek = 4, Dead = 5 };
    enum IdleMode { Search = 1, Patrol = 2, Wander = 3 };
    enum WeaponKind { Pistol = 0, Shotgun = 1, Assault = 2, Boss = 3, Rifle = 4 };

    // ---- behaviour ----
    int idleMode = Search;
    /// Walking in idle, running when alerted (metres per second).
    float walkSpeed = 1.8f;
    float runSpeed = 3.6f;
    /// Health fraction under which a hit sends the soldier to cover.
    float coverHealth = 0.35f;
    /// Hits within coverHitWindow seconds that send it to cover.
    int coverHits = 3;
    float coverHitWindow = 2.0f;
    /// Seconds hidden before peeking out again.
    float hideTime = 1.6f;

    // ---- the weapon kind (data written by the level generator) ----
    int weaponKind = Assault;
    /// Fires at targets within range; sees within sightRange inside a cone of sightAngle degrees.
    float range = 45.0f;
    float sightRange = 50.0f;
    float sightAngle = 120.0f;
    float eyeHeight = 1.65f;
    /// Seconds from first sight to the first shot.
    float reactionTime = 0.45f;
    /// Per ray; pellets rays per shot spread over pelletSpread degrees.
    float damage = 30.0f;
    int pellets = 1;
    float pelletSpread = 0.0f;
    /// Between shots of a burst, shots per burst, pause between bursts (seconds).
    float fireInterval = 0.12f;
    int burstShots = 4;
    float burstPause = 0.6f;
    int magazine = 30;
    float reloadTime = 2.2f;
    /// Aim error (degrees, one standard deviation per axis): settled, on first sight, how fast it
    /// settles (seconds), and what a target's and the soldier's own speed add per metre a second.
    float baseError = 1.5f;
    float firstSightError = 7.0f;
    float settleTime = 1.2f;
    float targetSpeedError = 0.8f;
    float ownSpeedError = 1.0f;
    /// Turning while aiming, degrees per second.
    float turnRate = 240.0f;
    /// Layers the shots and sight rays meet (the soldier's own team layer is taken out).
    int hitMask = ~((1 << 2) | (1 << 5));
    /// Where shots leave from (the gun); empty: from the eye.
    Ref<SceneObject> muzzle;
    /// Played on the soldier's own SoundChannel per shot, scaled by the saved "sound" volume.
    ClipRef fireClip;
    /// How far a shot of this soldier is heard.
    float noiseRadius = 40.0f;

    // ---- state scripts and tests read ----
    int state() const { return state_; }
    /// The object of the target it fights (empty when none).
    Ref<SceneObject> target() const;
    int team() const;
    void setTeam(int team);
    bool canSeeTarget() const { return visible_; }
    const Vec3& lastKnownPosition() const { return lastKnown_; }
    int shotsFired() const { return shotsFired_; }
    int hitsLanded() const { return hitsLanded_; }
    /// Game time of the first shot at the current target since it was first seen (-1 before).
    double firstShotTime() const { return firstShotTime_; }
    double firstSightTime() const { return firstSeen_; }
    /// The current aim error in degrees.
    float aimError() const;
    const Vec3& aimDirection() const { return aimDir_; }
    bool reloading() const { return reloadLeft_ > 0.0f; }
    bool hasCoverPoint() const { return hasCover_; }
    const Vec3& coverPoint() const { return cover_; }
    /// The soldier wants to walk somewhere (stuck recovery watches only those).
    bool wantsToMove() const { return moving_; }

    Vec3 eye() const;
    NavAgent* agent() const { return agent_; }

    // ---- called by the AI service ----
    void think(AiService& service, float dt);
    /// Stuck recovery's second step: somewhere else to go.
    void pickNewDestination();

    // ---- squads ----
    /// Sent back to searching (its captain died).
    void dropToSearch();
    /// Its squad membership (set by the follower when a captain takes it in).
    void setFollower(AiFormationFollower* follower) { follower_ = follower; }

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;
    void onSoldierDied(AiHealth& health) override;
    void onSoldierHit(AiHealth& health, float damage) override;

private:
    friend class AiService;
    void perceive(AiService& service, float dt);
    void look(AiService& service);
    void listen();
    void callSquadmates(AiService& service);
    void idle(float dt);
    void engage(AiService& service, float dt);
    void takeCover(AiService& service, float dt);
    void seek(float dt);
    void aim(float dt);
    void fire();
    /// One ray; reported to ShotTracers (with a tracer when `tracer` is set).
    void shoot(const Vec3& origin, const Vec3& direction, bool tracer);
    void enter(State s);
    void moveTo(const Vec3& p, float speed);
    void holdStill();
    bool arrived() const;
    float healthFraction() const;
    bool wantsCover() const;
    void faceAlong(const Vec3& dir, float dt);
    Vec3 perturbed(const Vec3& dir, float sigmaDegrees);

    State state_ = Idle;
    NavAgent* agent_ = nullptr;
    AiHealth* health_ = nullptr;
    AiTarget* self_ = nullptr;  ///< the soldier's own target component (team, shooter id)
    AiFormationFollower* follower_ = nullptr;
    SoundChannel* channel_ = nullptr;
    int ownTeam_ = 1;
    bool registered_ = false;

    Ref<AiTarget> target_;
    bool visible_ = false;
    double lastSeen_ = -1e9;
    double firstSeen_ = -1.0;
    double firstShotTime_ = -1.0;
    Vec3 lastKnown_{0, 0, 0};
    Vec3 targetPrev_{0, 0, 0};
    Vec3 targetVel_{0, 0, 0};
    Vec3 aimDir_{0, 0, 1};
    float sightTimer_ = 0.0f;
    long noiseSerial_ = 0;

    float stateTime_ = 0.0f;
    float pause_ = 0.0f;
    float repath_ = 0.0f;
    float fireCooldown_ = 0.0f;
    int burstLeft_ = 0;
    int ammo_ = 0;
    float reloadLeft_ = 0.0f;
    std::array<double, 4> hitTimes_{-1e9, -1e9, -1e9, -1e9};
    int hitIndex_ = 0;
    float coverCooldown_ = 0.0f;
    bool hasCover_ = false;
    Vec3 cover_{0, 0, 0};
    Vec3 peekPoint_{0, 0, 0};
    bool hidden_ = false;

    Vec3 spawn_{0, 0, 0};
    std::array<Vec3, 4> patrol_{};
    int patrolCount_ = 0;
    int patrolIndex_ = 0;

    bool moving_ = false;
    Vec3 goal_{0, 0, 0};
    double requested_ = -1e9;  ///< game time of the last path request
    // Stuck recovery (kept by the service).
    Vec3 stuckFrom_{0, 0, 0};
    float stuckClock_ = 0.0f;
    int stuckLevel_ = 0;
    bool warnedWarp_ = false;

    int shotsFired_ = 0;
    int hitsLanded_ = 0;
};

}  // namespace fps
