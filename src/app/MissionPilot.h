#pragma once
// The autoplay bot's eyes and hands in a mission. It plays fair: it sees what a player sees (the
// view from the player's camera, the HUD, soldiers in the field of view with a clear line of sight)
// and acts only through the touch controls ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire",
// "Reload", "Run1", "Jump"). It looks round for soldiers, walks toward the nearest one it sees,
// aims at the head when it can see it (the body otherwise) and fires while the crosshair is on him;
// with nobody in view it walks on to ground it has not seen yet (PilotSurvey). With the counter full
// it finishes what the level still shows: an end zone, a hold-to-pick objective, or a bomb level's
// hand-out and target. In a team match it shoots only the other side (the enemy layer).
#include <iosfwd>
#include <string>
#include <vector>

#include "app/PilotSurvey.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace fps {

class RemoteBomb;
class World;
class SceneObject;
class TouchInput;

class MissionPilot {
public:
    /// Progress lines ("autoplay: …") go to `out` when it is set.
    explicit MissionPilot(World& world, std::ostream* out = nullptr);
    ~MissionPilot();
    MissionPilot(const MissionPilot&) = delete;
    MissionPilot& operator=(const MissionPilot&) = delete;

    /// Looks and sets the controls for the next frame. False (and every control let go) when there
    /// is nothing to play: no player's camera in view, a HUD screen up, or the level cleared.
    bool think();
    /// Lets go of every control the pilot may hold.
    void letGo();

    /// What the HUD's enemy counter read last ("3/10"): kills and the level's total; -1 unread.
    int killsSeen() const { return killsSeen_; }
    int totalSeen() const { return totalSeen_; }
    /// The counter has read all of the level's soldiers dead.
    bool levelCleared() const { return totalSeen_ > 0 && killsSeen_ >= totalSeen_; }
    int shotsTaken() const { return shots_; }

private:
    /// The player's view this frame.
    struct View {
        SceneObject* camera = nullptr;
        SceneObject* body = nullptr;  ///< the player object (its own colliders never block sight)
        Vec3 eye{0, 0, 0};
        Vec3 forward{0, 0, 1};
        Vec3 feet{0, 0, 0};
    };
    /// A soldier in view and the point to aim at.
    struct Sighting {
        Ref<SceneObject> soldier;
        Vec3 aim{0, 0, 0};
        Vec3 feet{0, 0, 0};
        float distance = 0.0f;
    };
    enum class Mode { Idle, Fight, Chase, Explore };

    bool look(View& v) const;
    /// A HUD screen (pause, complete, failed) is up.
    bool screenUp() const;
    void readCounter();
    bool crosshairOnEnemy() const;
    /// The sensitivity the pause screen's slider shows (what one unit of mouse turns, in degrees).
    float sensitivity() const;

    /// The soldier to fight among those in sight; every one in sight goes to `threats_`.
    bool findTarget(const View& v, Sighting& s);
    /// The health the HUD shows (0-100); -1 when it shows none.
    int healthShown() const;
    /// The nearest walkable spot a short walk away that the soldiers seen lately cannot see.
    bool findCover(const View& v, Vec3& cover) const;
    /// Hurt under fire: walks back to cover, firing at whoever is in sight, until healed.
    bool fallBack(const View& v, const Sighting* s);
    /// The point of `soldier` to aim at that the eye can see: the head first, then the body.
    bool visiblePoint(const View& v, SceneObject& soldier, Vec3& point) const;
    bool inView(const View& v, const Vec3& point) const;
    bool clearLine(const View& v, const Vec3& point, const SceneObject& soldier) const;

    /// Turns the view toward `point` by at most `maxDegrees` this frame; returns the error left.
    float aimAt(const View& v, const Vec3& point, float maxDegrees);
    /// Turns at `degreesPerSecond` and brings the view level.
    void sweep(const View& v, float degreesPerSecond);
    /// Walks toward `point` whichever way the view faces (the stick is relative to the view).
    void walkToward(const View& v, const Vec3& point, bool mayRun);
    /// `dir` bent round a hand-out ring that is not to be entered yet.
    Vec3 roundRing(const Vec3& feet, const Vec3& dir) const;
    void standStill();
    void pullTrigger(bool fire);

    /// Looks round while walking on toward ground not seen yet.
    void explore(const View& v);
    /// Moving under command but getting nowhere.
    bool stuck(const View& v);
    void unstickIfNeeded(const View& v);
    void enterMode(Mode mode, const std::string& why);
    /// A new scene: nothing seen or visited yet.
    void forgetScene();
    /// Put somewhere else (a return after a death): no soldier under fire, no goal in hand.
    void regroup();
    /// The end zone that came up with the clear (its marker is in plain view), if the level has one.
    bool endZoneShown(Vec3& where) const;
    /// The rest of a cleared level that the field shows: true while the pilot has something to do.
    bool finishLevel(const View& v);
    /// A hold-to-pick objective whose marked ring is still out: walk in and hold "PickUp".
    bool pickUpObjective(const View& v);
    /// A bomb level: into the hand-out ring, up to the target, set the charge, back off and set it off.
    bool demolish(const View& v);
    /// The weapon the player holds, when it is the remote bomb (what the view shows in hand).
    RemoteBomb* bombInHand() const;
    /// Walks along the walkable ground toward `goal` (straight on where no path is known).
    void goTo(const View& v, const Vec3& goal);
    /// The next corner of the walkable way to `goal` (the goal itself where no path is known).
    Vec3 nextCorner(const View& v, const Vec3& goal) const;
    /// The training's steps while its tutorial runs: wait for the hints, walk into the fire zone,
    /// shoot the demo enemy. True when a step had the controls this frame; `waiting` is set when the
    /// tutorial waits on something the pilot cannot do (the shop's weapon switch): the screens
    /// around the mission are the bot's then.
    bool trainingStep(const View& v, bool& waiting);
    void say(const std::string& line) const;

    World& world_;
    std::ostream* out_;
    std::string scene_;
    Mode mode_ = Mode::Idle;
    Ref<SceneObject> target_;
    /// A soldier seen lately and where: what a cover must hide from.
    struct Threat {
        Ref<SceneObject> soldier;
        Vec3 at{0, 0, 0};
        double seenAt = 0.0;
    };
    std::vector<Threat> threats_;
    bool fallingBack_ = false;
    Vec3 coverAt_{0, 0, 0};
    double fallBackSince_ = 0.0;
    double nextCoverTry_ = 0.0;
    int healthBefore_ = -1;
    double hurtAt_ = -1e9;
    Vec3 lastSeen_{0, 0, 0};
    double lastSeenAt_ = -1e9;
    bool moving_ = false;
    Vec3 progressFrom_{0, 0, 0};
    double progressAt_ = 0.0;
    double unstickUntil_ = -1.0;
    float unstickSide_ = 1.0f;
    bool fireHeld_ = false;
    int shots_ = 0;
    int shotsSinceReload_ = 0;
    double lastFightAt_ = -1e9;
    int killsSeen_ = -1;
    int totalSeen_ = -1;
    bool clearedSaid_ = false;
    bool zoneSaid_ = false;
    std::string taskSaid_;
    Vec3 bombAt_{0, 0, 0};
    bool bombSetSeen_ = false;
    double aimingSince_ = 0.0;
    std::string trainingSaid_;
    /// Where the feet were on the last frame in play.
    Vec3 lastFeet_{0, 0, 0};
    PilotSurvey survey_;
};

}  // namespace fps
