// The real soldier templates fighting in a seeded arena of walls and crates, headless: how they
// move, see, aim, take cover and how fast they kill an exposed player. The figures are printed;
// the thresholds are the behaviour the soldiers must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/audio/AudioJournal.h"
#include "engine/audio/AudioService.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/ai/AiBrain.h"
#include "kits/ai/AiService.h"
#include "kits/ai/AiTarget.h"
#include "platform/Assets.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"

namespace fps::test {

/// The exposed player: a standing capsule of team A with the player's 1000 hit points regenerating
/// 100 a second (or, immortal, only counting what it takes).
class ArenaPlayer : public Component {
    FPS_COMPONENT(ArenaPlayer)
public:
    float hitpoints = 1000.0f;
    float regen = 100.0f;
    bool immortal = false;
    // Game time in seconds of the killing hit. A negative value means still alive; once set,
    // neither Damage nor onFrame changes the hit points again.
    double diedAt = -1.0;
    std::vector<double> hitTimes;
    /// Called at every hit: whether some soldier had a clear line to the chest.
    std::function<bool()> lineCheck;
    // Grows only while lineCheck is set, so a test that leaves it empty reads 0 here whatever
    // happened.
    int hitsThroughWalls = 0;
    // No test calls this directly; reflect registers it as an op under the name "Damage", which
    // must stay in step with whoever calls it by name.
    void Damage(float amount) {
        // Recorded before the early return, so hits on an immortal or already dead player still
        // count. The tests use the size of this list as their hit count.
        hitTimes.push_back(time().time);
        if (lineCheck && !lineCheck()) ++hitsThroughWalls;
        if (immortal || diedAt >= 0.0) return;
        hitpoints -= amount;
        if (hitpoints <= 0.0f) diedAt = time().time;
    }
    void onFrame() override {
        // Capped at 1000. A frame of 1/60 s gives back about 1.67 points, so an attacker averaging
        // less than 100 damage a second never wears the player down.
        if (diedAt < 0.0) hitpoints = std::min(1000.0f, hitpoints + regen * time().deltaTime);
    }
};

FPS_DEFINE_COMPONENT(ArenaPlayer)
void ArenaPlayer::reflect(ClassBuilder<ArenaPlayer>& c) { c.op("Damage", &ArenaPlayer::Damage); }

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr LayerMask kLevel = 1u;  // walls, crates and floor are on the default layer

// Shared fixture. A test calls build first, because it loads the scene, then player, then soldier,
// then step. The two line-of-sight helpers read playerObject and so need player to have run.
class Arena : public ::testing::Test {
protected:
    Arena() : game(RuntimeOptions::headlessThrowaway(11)) {
        ArenaPlayer::staticClass();
        // A fatal assertion cannot be used in a constructor, so the outcome is kept and each test
        // asserts it first. A value returned by start means failure.
        started = !game.start().has_value();
    }
    World& world() { return game.world(); }

    /// A 50 × 50 floor with an outer wall; `crates` crates and `walls` wall pieces placed by the
    /// seed, none within 4 m of the listed clear spots.
    bool build(int walls, int crates, std::uint64_t seed, const std::vector<Vec3>& clear) {
        // A private generator: the layout depends only on the arguments, and placing blocks does
        // not advance the world's own random stream.
        Random r(seed);
        // Centred at y = -0.5 and 1 m thick, so its top is at y = 0, the height used for all feet
        // positions.
        std::string objects = R"({"name": "Floor", "position": [0, -0.5, 0], "components": [{"class": "BoxCollider", "size": [50, 1, 50]}]})";
        // Each block begins with a comma, so the floor has to be in the list already. `at` is the
        // centre of the box, not its base.
        auto block = [&](const std::string& name, Vec3 at, Vec3 size) {
            objects += ",\n" + std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(at.x) + ", " +
                       std::to_string(at.y) + ", " + std::to_string(at.z) + R"(], "components": [{"class": "BoxCollider", "size": [)" +
                       std::to_string(size.x) + ", " + std::to_string(size.y) + ", " + std::to_string(size.z) + "]}]}";
        };
        block("North", Vec3(0, 1.5f, 25), Vec3(50, 3, 1));
        block("South", Vec3(0, 1.5f, -25), Vec3(50, 3, 1));
        block("East", Vec3(25, 1.5f, 0), Vec3(1, 3, 50));
        block("West", Vec3(-25, 1.5f, 0), Vec3(1, 3, 50));
        // Measured on the ground from the spot to the block's centre. A 7 m wall centred 4 m away
        // and pointing at the spot ends 0.5 m from it.
        auto freeSpot = [&](Vec3 at) {
            for (const Vec3& c : clear)
                if (glm::length(Vec3(at.x - c.x, 0, at.z - c.z)) < 4.0f) return false;
            return true;
        };
        // The first `walls` indices are walls and the rest crates, with one running number: 6
        // walls and 14 crates give Wall0 to Wall5 and Crate6 to Crate19.
        for (int i = 0; i < walls + crates; ++i) {
            const bool wall = i < walls;
            Vec3 at;
            // Draws again until the place is free, with no limit on tries, so the clear spots must
            // leave room in the 40 × 40 m square.
            do at = Vec3(r.range(-20.0f, 20.0f), 0, r.range(-20.0f, 20.0f));
            while (!freeSpot(at));
            // Walls run along x or z with even odds and are taller than an eye at 1.6 m. Crates
            // are at most 1.6 m high.
            Vec3 size = wall ? (r.value() < 0.5f ? Vec3(r.range(3.0f, 7.0f), 3, 0.6f) : Vec3(0.6f, 3, r.range(3.0f, 7.0f)))
                             : Vec3(r.range(1.0f, 1.8f), r.range(1.0f, 1.6f), r.range(1.0f, 1.8f));
            // Half the height puts the base on the floor, which can only be done once the size is
            // drawn: a crate 1.4 m high is centred at 0.7.
            at.y = size.y / 2;
            block((wall ? "Wall" : "Crate") + std::to_string(i), at, size);
        }
        return world().scenes().loadSceneFromText("Arena", R"({"settings": {"navAgentRadius": 0.4}, "objects": [)" + objects + "]}");
    }

    ArenaPlayer* player(const Vec3& feet, bool immortal) {
        SceneObject* o = world().createObject("Player");
        o->setPosition(feet);
        auto* capsule = o->addComponent<CapsuleCollider>();
        capsule->setRadius(0.4f);
        capsule->setHeight(2.0f);
        // With height 2 and centre 1 the capsule spans 0 to 2 m above the feet, so the object's
        // position is where the player stands.
        capsule->setCenter(Vec3(0, 1, 0));
        auto* t = o->addComponent<AiTarget>();
        t->team = AiTarget::kTeamA;
        auto* p = o->addComponent<ArenaPlayer>();
        p->immortal = immortal;
        // The sight helpers aim at and skip this object; a later call replaces it with the new
        // player.
        playerObject = o;
        return p;
    }

    // Returns null when the template is missing or carries no AiBrain.
    AiBrain* soldier(const std::string& kind, const Vec3& feet, int idleMode, const Vec3& facing) {
        TemplateRef t = world().assets().objectTemplate("mission/Soldier_" + kind);
        if (!t) return nullptr;
        // Yaw is measured from +z towards +x: facing (0, 0, 1) gives 0 degrees, (1, 0, 0) gives 90
        // and (0, 0, -1) gives 180.
        SceneObject* o = world().instantiate(t, feet, quatFromEuler(Vec3(0, glm::degrees(std::atan2(facing.x, facing.z)), 0)));
        AiBrain* b = o->getComponent<AiBrain>();
        if (b) b->idleMode = idleMode;
        return b;
    }

    /// Whether the level hides `chest` from the player's eye.
    bool hiddenFromPlayer(const Vec3& chest) {
        Vec3 eye = playerObject->position() + Vec3(0, 1.6f, 0);
        Vec3 to = chest - eye;
        RaycastHit hit;
        // The ray ends at the chest, so a wall behind the soldier does not count as hiding it. The
        // player is skipped because the ray starts inside its own capsule.
        return world().service<PhysicsWorld>()->raycastSkipping(eye, to, hit, playerObject, glm::length(to), kLevel);
    }

    /// Whether some live, engaged soldier has a clear line from its muzzle to the player's chest.
    bool someoneHasALine() {
        Vec3 chest = playerObject->position() + Vec3(0, 1.3f, 0);
        for (AiBrain* b : world().findAllLive<AiBrain>()) {
            // A soldier that is dead or has not fired yet is no candidate for the hit being
            // checked.
            if (b->state() == AiBrain::Dead || b->shotsFired() == 0) continue;
            Vec3 from = b->muzzle ? b->muzzle->position() : b->eye();
            Vec3 to = chest - from;
            RaycastHit hit;
            const float dist = glm::length(to);
            // One clear line is enough, whoever fired. A hit therefore counts as through a wall
            // only when none of the candidates could see the chest.
            if (!world().service<PhysicsWorld>()->raycastSkipping(from, to, hit, playerObject, dist, kLevel)) return true;
        }
        return false;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(kDt);
    }

    GameRuntime game;
    bool started = false;
    SceneObject* playerObject = nullptr;
};

TEST_F(Arena, EightSoldiersHuntWithoutSticking_HideUnderFire_AndNeverShootThroughWalls) {
    ASSERT_TRUE(started);
    const Vec3 start(0, 0, -18);
    // Index 0 is the player's start and soldier i takes spot i + 1. All nine go to build as clear
    // spots, so no block is centred close to anyone's start.
    std::vector<Vec3> spots = {start, Vec3(-15, 0, 15), Vec3(0, 0, 18), Vec3(15, 0, 15), Vec3(-18, 0, 0),
                               Vec3(18, 0, 0), Vec3(-8, 0, 8), Vec3(8, 0, 8), Vec3(0, 0, 4)};
    ASSERT_TRUE(build(6, 14, 2024, spots));
    // Immortal, so the fight goes on for the full 120 s.
    ArenaPlayer* p = player(start, true);
    p->lineCheck = [this] { return someoneHasALine(); };
    const char* kinds[] = {"Assault", "Pistol", "Shotgun", "Assault", "Rifle", "Boss", "Pistol", "Assault"};
    const int modes[] = {AiBrain::Search, AiBrain::Patrol, AiBrain::Wander, AiBrain::Patrol,
                         AiBrain::Wander, AiBrain::Search, AiBrain::Search, AiBrain::Wander};
    std::vector<AiBrain*> soldiers;
    for (int i = 0; i < 8; ++i) {
        AiBrain* b = soldier(kinds[i], spots[size_t(i) + 1], modes[i], Vec3(0, 0, -1));
        ASSERT_NE(b, nullptr) << kinds[i];
        soldiers.push_back(b);
    }
    // The player walks a beat along the south wall and back, in the open.
    const float beat = 12.0f;
    // Per-soldier bookkeeping for two separate measures: consecutive 5 s movement windows, and the
    // current stay in cover, where a negative coverSince means not in cover.
    struct Track {
        Vec3 windowFrom;
        double windowStart = 0;
        bool movingWholeWindow = true;
        double coverSince = -1;
        bool coverCounted = false;
    };
    std::vector<Track> tracks(soldiers.size());
    int stuck = 0, inside = 0, coverRuns = 0, coverHidden = 0, reactionViolations = 0;
    AiService* ai = world().service<AiService>();
    ASSERT_NE(ai, nullptr);
    const double end = world().time().time + 120.0;
    int frame = 0;
    for (auto& t : tracks) t.windowStart = world().time().time;
    for (size_t i = 0; i < soldiers.size(); ++i) tracks[i].windowFrom = soldiers[i]->gameObject().position();
    while (world().time().time < end) {
        double tNow = world().time().time;
        // One round trip takes 2π / 0.15, about 42 s, with a top speed of 12 × 0.15 = 1.8 m/s, so
        // the two minutes hold nearly three.
        float x = beat * std::sin(float(tNow) * 0.15f);
        playerObject->setPosition(Vec3(x, 0, -18));
        step();
        ++frame;
        // Read again because the step moved the clock on; the checks below need the time that
        // matches the new positions.
        tNow = world().time().time;
        for (size_t i = 0; i < soldiers.size(); ++i) {
            AiBrain* b = soldiers[i];
            Track& t = tracks[i];
            if (b->state() == AiBrain::Dead) continue;
            NavAgent* a = b->agent();
            // Standing still is legitimate without a finished path or within 0.6 m of its end, so
            // such frames do not count as walking.
            const bool walking = b->wantsToMove() && a && a->hasPath() && !a->pathPending() && a->remainingDistance() > 0.6f;
            // One frame without walking clears the flag until the window ends, which keeps pauses
            // from being reported as sticking.
            t.movingWholeWindow = t.movingWholeWindow && walking;
            if (tNow - t.windowStart >= 5.0) {
                Vec3 d = b->gameObject().position() - t.windowFrom;
                // Net ground distance over the window: going from (3, 4) to (3.1, 4.1) is 0.14 m
                // and counts as stuck if the soldier was walking throughout.
                if (t.movingWholeWindow && std::sqrt(d.x * d.x + d.z * d.z) < 0.3f) {
                    ++stuck;
                    std::printf("stuck: soldier %zu at (%.1f, %.1f) state %d\n", i, b->gameObject().position().x,
                                b->gameObject().position().z, b->state());
                }
                // The window restarts whether or not it was stuck, so windows never overlap and
                // one long jam is counted about once every 5 s.
                t.windowFrom = b->gameObject().position();
                t.windowStart = tNow;
                t.movingWholeWindow = true;
            }
            if (frame % 30 == 0) {
                // A small sphere in the middle of the body finds a soldier inside a block, not one
                // brushing against it. At 0.9 m it is still below the top of the lowest crate, 1
                // m.
                Vec3 c = b->gameObject().position() + Vec3(0, 0.9f, 0);
                for (Collider* hit : world().service<PhysicsWorld>()->overlapSphere(c, 0.15f, kLevel))
                    if (hit->gameObject().name() != "Floor") ++inside;
            }
            // Opening the run comes before the hidden check, so a soldier already out of sight on
            // entering cover is counted in that same frame.
            if (b->state() == AiBrain::Cover && t.coverSince < 0) {
                t.coverSince = tNow;
                t.coverCounted = false;
                ++coverRuns;
            }
            // Being hidden for one sampled frame within 3 s is enough, and coverCounted keeps a
            // run from being counted twice.
            if (b->state() == AiBrain::Cover && !t.coverCounted && tNow - t.coverSince <= 3.0 &&
                hiddenFromPlayer(b->gameObject().position() + Vec3(0, 1.2f, 0))) {
                t.coverCounted = true;
                ++coverHidden;
            }
            // Leaving cover ends the run; coming back starts a new one with its own 3 s.
            if (b->state() != AiBrain::Cover) t.coverSince = -1;
        }
    }
    int fired = 0;
    for (AiBrain* b : soldiers) {
        if (b->firstShotTime() >= 0.0) {
            ++fired;
            // A negative first shot time means never fired, hence the test above. The small
            // tolerance absorbs rounding in the difference of two clock readings.
            if (b->firstShotTime() - b->firstSightTime() < b->reactionTime - 1e-6) ++reactionViolations;
        }
    }
    std::printf("arena: %d stuck windows, %d inside a collider, %d of %d cover runs hidden within 3 s, %d soldiers fired, "
                "%zu hits on the player, %d through walls, %ld warps, %ld repaths\n",
                stuck, inside, coverHidden, coverRuns, fired, p->hitTimes.size(), p->hitsThroughWalls, ai->warps(), ai->repaths());
    EXPECT_EQ(stuck, 0);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(p->hitsThroughWalls, 0);
    EXPECT_EQ(reactionViolations, 0);
    EXPECT_GE(fired, 4) << "most of them found the player";
    ASSERT_GT(coverRuns, 0) << "someone was under fire";
    // More than half, without a division: 6 hidden of 10 passes (12 > 10), 5 of 10 does not.
    EXPECT_GT(coverHidden * 2, coverRuns) << "most reached a hidden point within 3 s";
}

TEST_F(Arena, AnAssaultSoldierHitsAPlayerAtTwentyMetresBetweenAFifthAndThreeFifthsOfItsShots) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(build(0, 0, 1, {}));
    ArenaPlayer* p = player(Vec3(0, 0, 10), true);
    AiBrain* b = soldier("Assault", Vec3(0, 0, -10), AiBrain::Search, Vec3(0, 0, 1));
    ASSERT_NE(b, nullptr);
    b->coverHits = 1000;  // stands and fires: no cover in the open anyway
    // With both speeds at zero the distance stays at the 20 m between z = -10 and z = 10 for the
    // whole measurement.
    b->walkSpeed = b->runSpeed = 0.0f;
    step(int(30.0 / kDt));
    // Fatal, because the rate below divides by this count and a handful of shots would say little
    // about it.
    ASSERT_GT(b->shotsFired(), 50);
    const double rate = double(p->hitTimes.size()) / double(b->shotsFired());
    std::printf("assault at 20 m: %zu hits of %d shots (%.0f %%)\n", p->hitTimes.size(), b->shotsFired(), rate * 100.0);
    EXPECT_GE(rate, 0.2);
    EXPECT_LE(rate, 0.6);
}

TEST_F(Arena, GunfirePlaysOnTheSoldiersOwnChannelAtTheSavedSoundVolume) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(build(0, 0, 1, {}));
    world().store().setFloat("sound", 0.5f);
    player(Vec3(0, 0, 10), true);
    AiBrain* b = soldier("Rifle", Vec3(0, 0, -10), AiBrain::Search, Vec3(0, 0, 1));
    ASSERT_NE(b, nullptr);
    AudioService* audio = world().service<AudioService>();
    ASSERT_NE(audio, nullptr);
    // Only entries after this mark are examined, so sounds from loading and setup stay out of the
    // count.
    const size_t mark = audio->journalMark();
    step(int(6.0 / kDt));
    ASSERT_GT(b->shotsFired(), 0);
    int shots = 0;
    for (const AudioJournalEntry& e : audio->entriesSince(mark)) {
        if (e.clip != "sfx_fire_sniper") continue;
        ++shots;
        EXPECT_EQ(e.channel, b->gameObject().path());
        EXPECT_EQ(e.kind, PlayKind::OneShot);
        EXPECT_NEAR(e.volume, 0.9f * 0.5f, 1e-4f) << "the channel's volume times the saved sound volume";
    }
    // Since at least one shot is certain by now, this also proves the checks in the loop ran; a
    // missing or doubled sound breaks the equality.
    EXPECT_EQ(shots, b->shotsFired());
}

struct HeldCase {
    double scale;
};

class ArenaHeld : public Arena, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(ArenaHeld, HeldSoldiersNeitherFireNorMove) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(build(0, 0, 1, {}));
    ArenaPlayer* p = player(Vec3(0, 0, 10), true);
    std::vector<AiBrain*> soldiers;
    // The list's size before each insertion sets the place: x = -3, 0 and 3.
    for (const char* kind : {"Assault", "Shotgun", "Pistol"})
        soldiers.push_back(soldier(kind, Vec3(float(soldiers.size()) * 3.0f - 3.0f, 0, -8), AiBrain::Search, Vec3(0, 0, 1)));
    step(20);  // in sight (five looks a second), not yet fired
    world().time().timeScale = float(GetParam().scale);
    std::vector<Vec3> at;
    for (AiBrain* b : soldiers) at.push_back(b->gameObject().position());
    const size_t hits = p->hitTimes.size();
    // Counts frames instead of waiting for game time, which barely moves at these scales and
    // stands still at 0, so a wait on it might never end.
    for (int i = 0; i < int(10.0 / kDt); ++i) step();
    EXPECT_EQ(p->hitTimes.size(), hits);
    for (size_t i = 0; i < soldiers.size(); ++i) {
        // The total since creation, so it also confirms that nobody fired in the 20 frames before
        // time was slowed.
        EXPECT_EQ(soldiers[i]->shotsFired(), 0);
        EXPECT_LT(glm::length(soldiers[i]->gameObject().position() - at[i]), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ArenaHeld, ::testing::Values(HeldCase{0.00001}, HeldCase{0.0001}, HeldCase{0.0}));

struct KillCase {
    int soldiers;
    double fastest, slowest;  ///< seconds from first sight
};

class ArenaKill : public Arena, public ::testing::WithParamInterface<KillCase> {};

TEST_P(ArenaKill, AssaultSoldiersKillAnExposedStandingPlayerInTime) {
    ASSERT_TRUE(started);
    // The median of three fights (the random stream differs): one fight is a race against the
    // regeneration and can fall either side by luck.
    std::vector<double> times;
    for (std::uint64_t seed : {3u, 4u, 5u}) {
        ASSERT_TRUE(build(0, 0, 1, {}));
        // Reseeded before the player and soldiers exist, so that everything they draw comes from
        // this round's stream. The arena itself is the same in each round.
        world().random().reseed(seed);
        ArenaPlayer* p = player(Vec3(0, 0, 8), false);
        // Taken before the soldiers are created, so the measured time includes how long they need
        // to notice the player.
        const double start = world().time().time;
        for (int i = 0; i < GetParam().soldiers; ++i)
            ASSERT_NE(soldier("Assault", Vec3(-4.0f + 4.0f * float(i), 0, -10), AiBrain::Search, Vec3(0, 0, 1)), nullptr);
        while (p->diedAt < 0.0 && world().time().time - start < 40.0) step();
        ASSERT_GE(p->diedAt, 0.0) << "still standing after 40 s";
        times.push_back(p->diedAt - start);
    }
    // Sorting puts the median at index 1: 14, 9 and 10 s become 9, 10, 14, and 10 is compared with
    // the limits.
    std::sort(times.begin(), times.end());
    std::printf("%d assault soldier(s) killed the player in %.1f, %.1f and %.1f s\n", GetParam().soldiers, times[0], times[1], times[2]);
    EXPECT_GE(times[1], GetParam().fastest);
    EXPECT_LE(times[1], GetParam().slowest);
}

INSTANTIATE_TEST_SUITE_P(Squads, ArenaKill, ::testing::Values(KillCase{1, 8.0, 15.0}, KillCase{3, 3.0, 6.0}));

}  // namespace
}  // namespace fps::test
