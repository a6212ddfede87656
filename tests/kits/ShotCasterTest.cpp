/*
 * Fires a ray-casting gun at a scene built anew for each test and checks which hook the hit
 * raises, what damage, push and noise come of it, and how magazine, reload and interval hold shots
 * back. Tests aim the camera at a collider, shoot, then read what a probe component, a hook
 * subscriber or the gun's counters recorded. Hooks run between the ray's hit and the damage, so a
 * subscriber sees the old health and may still change the hit. Waits are made by stepping the
 * world, and the gun's timers follow scaled game time. The later tests work the trigger through
 * input instead of calling Fire().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "KitFixture.h"
#include "kits/combat/NoiseService.h"
#include "kits/fpweapons/CameraRotator.h"

namespace fps::test {

// A player at the origin with one gun, a soldier 10 m ahead.
class Shots : public KitFixture {
protected:
    Shots() {
        floor();
        p = player();
        caster = gun(p);
        // With 5000 health the soldier outlives several headshots of 1000, so later shots of the
        // same test still find a live target.
        s = soldier(Vec3(0, 0, 10), 5000.0f);
        caster->damage = 20.0f;
        caster->fireInterval = 0.0f;  // shoot() fires at once; the interval tests set their own
        step();
    }
    void aimAt(SceneObject& part) {
        p.camera->lookAt(part.position());
        // Hands the scene's positions to the physics side at once, so a ray cast before the next
        // physics step meets the colliders where the camera was aimed.
        physics->syncTransforms();
    }
    /// Fires one shot now, whatever the interval.
    void shoot() {
        // Drops any wait left by an earlier shot or by a test that set its own interval.
        caster->holdFireUntil(0.0);
        step(1);  // lets the fire interval pass between calls
        double t = world.time().time;
        caster->Fire();
        ASSERT_GE(world.time().time, t);
    }
    // What the hooks saw. The order grows with each call, while the three numbers keep only the
    // latest call's values, so read them after the shot they belong to.
    struct Calls {
        std::vector<std::string> order;
        float healthSeen = 0;
        float damageSeen = 0, forceSeen = 0;
    };
    // Subscribes one recorder to each of the four hit hooks. The recorders hold calls by
    // reference, so it has to live until the test's last shot. The health noted is the soldier's,
    // even when the ray hit something else.
    void recordHooks(Calls& calls) {
        auto note = [&calls, this](const char* name) {
            return [&calls, name, this](ShotCaster&, ShotHit& hit) {
                calls.order.push_back(name);
                calls.healthSeen = s.health->health;
                calls.damageSeen = hit.damage;
                calls.forceSeen = hit.force;
            };
        };
        subscribe(ShotCaster::hooks(world).onHeadshot, note("headshot"));
        subscribe(ShotCaster::hooks(world).onBodyHit, note("body"));
        subscribe(ShotCaster::hooks(world).onBarrelHit, note("barrel"));
        subscribe(ShotCaster::hooks(world).onDemoEnemyHit, note("demo"));
    }

    Player p;
    ShotCaster* caster = nullptr;
    Soldier s;
};

namespace {

// The headshot's 1000 damage and 2000 force travel in the ShotHit and are not written to the
// weapon, which keeps its 20 and 50. The soldier goes from 5000 to 4000.
TEST_F(Shots, AHeadshotDealsTheHeadshotValuesForThatShotOnly) {
    Calls calls;
    recordHooks(calls);
    aimAt(*s.head);
    shoot();
    ASSERT_EQ(calls.order, std::vector<std::string>{"headshot"});
    EXPECT_FLOAT_EQ(calls.healthSeen, 5000.0f) << "the hook runs before the damage";
    EXPECT_FLOAT_EQ(calls.damageSeen, 1000.0f);
    EXPECT_FLOAT_EQ(calls.forceSeen, 2000.0f);
    EXPECT_EQ(s.probe->damages, std::vector<float>{1000.0f}) << "\"Damage\" goes upwards with the float";
    EXPECT_FLOAT_EQ(s.health->health, 4000.0f);
    EXPECT_TRUE(caster->isOneHS);
    EXPECT_FLOAT_EQ(caster->damage, 20.0f) << "the weapon keeps its own values";
    EXPECT_FLOAT_EQ(caster->force, 50.0f);

    // The headshot flag is still set for this shot, so it also shows that a set flag does not
    // carry the 1000 over to a body hit.
    aimAt(*s.body);
    shoot();
    EXPECT_EQ(s.probe->damages.back(), 20.0f) << "the next body shot deals the weapon's damage";
}

// Subscribers get the same hit by reference, in the order they subscribed. Damage goes 1000, then
// 300 from the first, then 300 * 0.5 = 150 from the second, and 150 is what reaches the probe. The
// force of 0 seen by the second shows that both fields are passed on.
TEST_F(Shots, HeadshotSubscribersRunInOrderAndEachSeesTheEarliersChangeToTheRay) {
    std::vector<std::string> seen;
    ShotHooks& hooks = ShotCaster::hooks(world);
    subscribe(hooks.onHeadshot, [&](ShotCaster&, ShotHit& hit) {
        seen.push_back("first " + std::to_string(int(hit.damage)));
        hit.damage = 300.0f;
        hit.force = 0.0f;
    });
    subscribe(hooks.onHeadshot, [&](ShotCaster&, ShotHit& hit) {
        seen.push_back("second " + std::to_string(int(hit.damage)) + "/" + std::to_string(int(hit.force)));
        hit.damage *= 0.5f;
    });
    aimAt(*s.head);
    shoot();
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1000", "second 300/0"}));
    EXPECT_EQ(s.probe->damages, std::vector<float>{150.0f}) << "the ray deals what the last subscriber left";
    EXPECT_FLOAT_EQ(caster->damage, 20.0f) << "the weapon keeps its own values";
}

// One shot at the head: at is in seconds after the first one, and counts tells whether it should
// raise the hook and deal 1000 instead of the plain 20.
struct TimelineCase {
    double at;
    bool counts;
};

// The flag set at 0 s clears at 1.5 s. The shot at 1 s therefore counts as a plain hit of 20, and
// it must not start the time again: a flag renewed at 1 s would last until 2.5 s and spoil the
// shot at 2 s.
TEST_F(Shots, TheHeadshotFlagHoldsForOneAndAHalfSecondsOfGameTime) {
    Calls calls;
    recordHooks(calls);
    aimAt(*s.head);
    // Headshots at 0, 1 and 2 s: the second comes while the flag is still set.
    const TimelineCase timeline[] = {{0.0, true}, {1.0, false}, {2.0, true}};
    double start = world.time().time;
    // The 1e-9 in the wait absorbs rounding in the summed frame times, which could otherwise cost
    // one frame too many.
    for (const TimelineCase& c : timeline) {
        while (world.time().time + 1e-9 < start + c.at) step();
        size_t before = calls.order.size();
        // Calls Fire() directly because shoot() steps a frame first, which would move the shot off
        // its place on the timeline.
        caster->holdFireUntil(0.0);
        caster->Fire();
        EXPECT_EQ(calls.order.size() - before, c.counts ? 1u : 0u) << "headshot at " << c.at << " s";
        EXPECT_EQ(s.probe->damages.back(), c.counts ? 1000.0f : 20.0f) << "at " << c.at << " s";
    }
}

TEST_F(Shots, TheHeadshotFlagWaitsWhileTheGameIsPaused) {
    aimAt(*s.head);
    shoot();
    // At this scale the 3 s of frames add only 0.00003 s of game time, far short of the 1.5 s the
    // flag holds. Back at scale 1, 1.6 s is enough to clear it.
    world.time().timeScale = 0.00001f;
    stepSeconds(3.0);
    EXPECT_TRUE(caster->isOneHS) << "the delayed call runs in scaled time";
    world.time().timeScale = 1.0f;
    stepSeconds(1.6);
    EXPECT_FALSE(caster->isOneHS);
}

// The call that clears the flag must outlive the gun's deactivation, unlike a reload, which is
// cancelled by it. If it were dropped, the gun would come back with the flag stuck and its
// headshots would stay at plain damage.
TEST_F(Shots, TheHeadshotFlagClearsEvenWhenTheWeaponIsPutAway) {
    aimAt(*s.head);
    shoot();
    caster->gameObject().setActive(false);
    stepSeconds(1.6);
    EXPECT_FALSE(caster->isOneHS);
}

// Old noises leave the list, but the serial stays at 1. Listeners ask for noises since a serial
// they remember, so numbers that started over would make them miss new ones.
TEST_F(Shots, NoisesAreForgottenAfterTwoSeconds) {
    aimAt(*s.body);
    shoot();
    EXPECT_EQ(NoiseService::of(world).kept().size(), 1u);
    stepSeconds(NoiseService::kKeepSeconds + 0.1);
    EXPECT_TRUE(NoiseService::of(world).kept().empty());
    EXPECT_EQ(NoiseService::of(world).lastSerial(), 1) << "serials keep counting";
}

struct TagCase {
    const char* tag;
    const char* hook;  ///< "" for none
};
// GoogleTest finds this overload through the namespace of the type and prints the tag for a
// parameter instead of its raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag; }

class Tags : public Shots, public ::testing::WithParamInterface<TagCase> {};

// The tag picks the hook and nothing else: Untagged and Player raise none, yet the probe still
// gets the weapon's 20. The box stands at x = 3, so the line from the player to it does not cross
// the soldier at x = 0.
TEST_P(Tags, SortHitsBeforeTheDamageIsDealt) {
    Calls calls;
    recordHooks(calls);
    SceneObject* target = box("Target", Vec3(3, 1.75f, 6), Vec3(1, 1, 0.2f));
    target->setTag(GetParam().tag);
    auto* probe = target->addComponent<KitProbe>();
    aimAt(*target);
    shoot();
    std::vector<std::string> expected;
    if (*GetParam().hook) expected.push_back(GetParam().hook);
    EXPECT_EQ(calls.order, expected);
    EXPECT_EQ(probe->damages, std::vector<float>{20.0f}) << "every tag still takes the damage";
}

// The tag also becomes part of the test's name, so tags here must differ from each other and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Tags,
                         ::testing::Values(TagCase{"HitBox", "body"}, TagCase{"Barrel", "barrel"},
                                           TagCase{"DemoEnemy", "demo"}, TagCase{"Untagged", ""},
                                           TagCase{"Player", ""}),
                         [](const auto& info) { return std::string(info.param.tag); });

// The hook still reads 5000, and only afterwards do the weapon's 20 points bring the health to
// 4980.
TEST_F(Shots, ABodyHitRunsItsHookWithHealthNotYetLowered) {
    Calls calls;
    recordHooks(calls);
    aimAt(*s.body);
    shoot();
    EXPECT_EQ(calls.order, std::vector<std::string>{"body"});
    EXPECT_FLOAT_EQ(calls.healthSeen, 5000.0f);
    EXPECT_FLOAT_EQ(s.health->health, 4980.0f);
}

TEST_F(Shots, ADeadSoldiersPartsCountNoHeadshotsHitsOrDamage) {
    Calls calls;
    recordHooks(calls);
    // Die() leaves the health number at 5000, so any damage dealt to the corpse afterwards would
    // show in it.
    s.health->Die();
    for (SceneObject* part : {s.head, s.body}) {
        aimAt(*part);
        shoot();
    }
    EXPECT_TRUE(calls.order.empty());
    // A flag set by a corpse would turn the next real headshot within 1.5 s into a plain hit.
    EXPECT_FALSE(caster->isOneHS) << "a corpse's head does not use up the headshot";
    EXPECT_FLOAT_EQ(s.health->health, 5000.0f);
}

TEST_F(Shots, ABodyIsPushedAtTheHitPointAlongTheRay) {
    SceneObject* crate = box("Crate", Vec3(0, 1.75f, 5), Vec3(1, 1, 1));
    auto* body = crate->addComponent<RigidBody>();
    // Without gravity the shot is the only thing that moves the crate, so its velocity can be read
    // as the effect of the impulse.
    body->setUseGravity(false);
    step();
    aimAt(*crate);
    shoot();
    step();
    // An impulse of 50 on mass 1 gives about 50 m/s along +Z. The bound of 10 is loose on purpose
    // of the check: it tells a real push from a nudge, while x near 0 shows that the push follows
    // the ray.
    EXPECT_GT(body->velocity().z, 10.0f) << "50 of impulse on a body of mass 1";
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.5f);
}

TEST_F(Shots, TheShootersOwnCapsuleDoesNotStopTheRay) {
    aimAt(*s.body);
    shoot();
    // The ray starts at the shooter, so if it stopped at the shooter's own collider the probe
    // would have no entry at all.
    EXPECT_EQ(s.probe->damages.size(), 1u);
}

TEST_F(Shots, EveryShotIsPostedAsANoiseWithTheShootersId) {
    caster->playerID = 4;
    caster->noiseRadius = 35.0f;
    aimAt(*s.body);
    // Taking the serial before the shot limits the query below to noises posted after it, so
    // exactly one is expected. Its source is the player's root object, not the gun's.
    long before = NoiseService::of(world).lastSerial();
    shoot();
    auto heard = NoiseService::of(world).since(before);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->sourceId, 4);
    EXPECT_FLOAT_EQ(heard[0]->radius, 35.0f);
    EXPECT_EQ(heard[0]->source.get(), p.root);
}

// Each pellet is a ray of its own with its own hit and its own damage, but the shot uses up a
// single round, 30 down to 29.
TEST_F(Shots, PelletsCastOneRayEachAndSpreadWithinTheCone) {
    SceneObject* wall = box("Wall", Vec3(0, 1.75f, 8), Vec3(20, 20, 0.2f));
    auto* probe = wall->addComponent<KitProbe>();
    s.root->setActive(false);
    step();
    std::vector<Vec3> points;
    subscribe(ShotCaster::hooks(world).onBarrelHit, [&](ShotCaster&, ShotHit& hit) { points.push_back(hit.point); });
    // The Barrel tag is there only to make the wall raise a hook, which hands over the hit point
    // of each pellet.
    wall->setTag("Barrel");
    caster->pellets = 8;
    caster->spread = 6.0f;
    shoot();
    EXPECT_EQ(probe->damages.size(), 8u);
    ASSERT_EQ(points.size(), 8u);
    // A cone of 6 degrees at 8 m reaches 8 * tan(6°), about 0.84 m from the centre line. The
    // wall's near face is at 7.9 m, so the bound is slightly generous, and 0.05 m is added for
    // rounding.
    float reach = 8.0f * std::tan(6.0f * 3.14159265f / 180.0f);
    float farthest = 0;
    for (const Vec3& pt : points) farthest = std::max(farthest, glm::length(Vec2(pt.x, pt.y - 1.75f)));
    EXPECT_LE(farthest, reach + 0.05f);
    EXPECT_GT(farthest, 0.05f) << "the pellets spread";
    EXPECT_EQ(caster->ammoInMagazine, 29) << "one round for all eight pellets";
}

// The report comes from the gun's own frame update, so a step is needed after each change of aim
// and no shot is fired. Only the latest report is compared.
TEST_F(Shots, TheAimHookSaysWhenAnEnemyIsUnderTheCrosshair) {
    std::vector<bool> seen;
    subscribe(ShotCaster::hooks(world).onAimOverEnemy, [&](ShotCaster&, bool onEnemy) { seen.push_back(onEnemy); });
    aimAt(*s.body);
    step();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(seen.back());
    p.camera->lookAt(Vec3(10, 1.75f, 0));
    physics->syncTransforms();
    step();
    EXPECT_FALSE(seen.back());
}

TEST_F(Shots, EachShotKicksTheRecoilCamera) {
    auto* rotator = p.camera->addComponent<CameraRotator>();
    caster->recoilCamera = rotator;
    caster->recoil = 2.0f;
    aimAt(*s.body);
    shoot();
    // Read straight after Fire() with no step in between, so the camera still holds the full kick
    // of the one shot.
    EXPECT_FLOAT_EQ(rotator->kick(), 2.0f);
}

// ---- magazine, reload and fire interval ----

class Firing : public Shots {
protected:
    // The base constructor has already built the soldier and the gun, so the tests below start
    // with an enemy under the crosshair.
    Firing() { aimAt(*s.body); }
    /// Holds or taps "Fire" for `seconds`, returns the shots fired.
    int fireFor(double seconds, bool tapEveryFrame = false) {
        int before = caster->shotsFired();
        double end = world.time().time + seconds;
        // When tapping, the button is explicitly not held, so that each press comes from the tap
        // made just before its step.
        holdFire(!tapEveryFrame);
        while (world.time().time + 1e-9 < end) {
            if (tapEveryFrame) input->tap("Fire");
            step();
        }
        // The step after the release lets the gun see the trigger up, so the next call begins with
        // a fresh press.
        holdFire(false);
        step();
        return caster->shotsFired() - before;
    }
};

TEST_F(Firing, AnEmptyMagazineReloadsFromTheReserveInGameTime) {
    caster->magazineSize = 3;
    caster->ammoInMagazine = 3;
    caster->reserveAmmo = 4;
    caster->reloadTime = 1.0f;
    caster->fireInterval = 0.1f;
    EXPECT_EQ(fireFor(0.5), 3) << "three rounds, then the reload starts";
    EXPECT_TRUE(caster->isReloading());
    EXPECT_EQ(fireFor(0.3), 0) << "nothing fires during the reload";
    EXPECT_TRUE(caster->isReloading()) << "the third shot was at 0.2 s, the reload ends at 1.2 s";
    stepSeconds(0.45);
    EXPECT_FALSE(caster->isReloading());
    EXPECT_EQ(caster->ammoInMagazine, 3);
    EXPECT_EQ(caster->reserveAmmo, 1);
    EXPECT_EQ(fireFor(0.35), 3);
    stepSeconds(1.1);
    EXPECT_EQ(caster->ammoInMagazine, 1) << "the last round of the reserve";
    EXPECT_EQ(caster->reserveAmmo, 0);
    EXPECT_EQ(fireFor(0.5), 1);
    EXPECT_FALSE(caster->isReloading()) << "nothing left to load";
    EXPECT_EQ(fireFor(0.5), 0);
}

// Stepped seconds are unscaled: 1.5 s at half speed is 0.75 s of game time, and 0.6 s more makes
// 1.05 s, just past the reload time. The reload adds only the missing 20 rounds, so the reserve
// goes from 120 to 100.
TEST_F(Firing, ReloadTakesLongerInSlowMotion) {
    caster->ammoInMagazine = 10;
    caster->reloadTime = 1.0f;
    world.time().timeScale = 0.5f;
    input->tap("Reload");
    step();
    ASSERT_TRUE(caster->isReloading());
    stepSeconds(1.5);
    EXPECT_TRUE(caster->isReloading()) << "0.75 s of game time so far";
    stepSeconds(0.6);
    EXPECT_FALSE(caster->isReloading());
    EXPECT_EQ(caster->ammoInMagazine, 30);
    EXPECT_EQ(caster->reserveAmmo, 100);
}

// A reserve of -1 stands for endless ammunition, so loading two rounds must leave it at -1 and not
// count down to -3. After the first reload the magazine is full, and the remaining calls must
// change nothing either.
TEST_F(Firing, ANegativeReserveNeverRunsOut) {
    caster->magazineSize = 2;
    caster->ammoInMagazine = 0;
    caster->reserveAmmo = -1;
    caster->reloadTime = 0.1f;
    for (int i = 0; i < 5; ++i) {
        caster->Reload();
        stepSeconds(0.2);
    }
    EXPECT_EQ(caster->ammoInMagazine, 2);
    EXPECT_EQ(caster->reserveAmmo, -1);
}

// Rounds move from reserve to magazine only when a reload ends. Putting the gun away cancels it
// for good, so on return it neither finishes nor resumes, and both counts are as before.
TEST_F(Firing, AWeaponPutAwayMidReloadLoadsNothing) {
    caster->ammoInMagazine = 5;
    caster->Reload();
    caster->gameObject().setActive(false);
    stepSeconds(2.0);
    caster->gameObject().setActive(true);
    step();
    EXPECT_FALSE(caster->isReloading());
    EXPECT_EQ(caster->ammoInMagazine, 5);
    EXPECT_EQ(caster->reserveAmmo, 120);
}

TEST_F(Firing, AFullMagazineDoesNotReload) {
    input->tap("Reload");
    step();
    EXPECT_FALSE(caster->isReloading());
}

struct IntervalCase {
    const char* name;
    bool automatic;
    bool tap;
    bool autoFireOnEnemy;
    int shots;  ///< in one second at a 0.25 s interval
};
void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }

class Intervals : public Firing, public ::testing::WithParamInterface<IntervalCase> {};

// One second at 0.25 s gives shots at about 0, 0.25, 0.5 and 0.75 s, hence 4. Tapping in each
// frame cannot beat the interval, and a single-shot gun held down fires once because it wants a
// new press.
TEST_P(Intervals, FireAtMostOncePerInterval) {
    const IntervalCase& c = GetParam();
    caster->fireInterval = 0.25f;
    caster->isAutomatic = c.automatic;
    caster->isAutoFire = c.autoFireOnEnemy;
    int shots = 0;
    // Auto fire needs only the enemy under the crosshair, so this branch leaves the trigger alone.
    // Using fireFor() would hold the button and hide whether the gun fired by itself.
    if (c.autoFireOnEnemy) {
        int before = caster->shotsFired();
        stepSeconds(1.0);
        shots = caster->shotsFired() - before;
    } else {
        shots = fireFor(1.0, c.tap);
    }
    EXPECT_EQ(shots, c.shots);
}

INSTANTIATE_TEST_SUITE_P(Cases, Intervals,
                         ::testing::Values(IntervalCase{"automatic_held", true, false, false, 4},
                                           IntervalCase{"single_held", false, false, false, 1},
                                           IntervalCase{"single_tapped_every_frame", false, true, false, 4},
                                           IntervalCase{"auto_fire_on_an_enemy", false, false, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
