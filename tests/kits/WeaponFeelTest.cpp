/*
 * Runs the player's kinds of gun through emptying, reloading, switching and an empty reserve, then
 * checks the tracers and wall marks that shots leave and which edge lights for a shooter's
 * position. One player carries two guns in an inventory, and the looping tests set up the first
 * gun anew for each kind, so whatever arm() does not reset carries over to the next pass. Reload
 * tests work the trigger through input and frames, the tracer and mark tests call Fire() directly,
 * and the edge test is plain geometry without a scene.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/view/TransientShapes.h"
#include "kits/combat/ShotTracers.h"
#include "kits/fpweapons/DamageDirection.h"
#include "kits/fpweapons/WeaponInventory.h"

namespace fps::test {

// The kinds of gun the player's kit holds, as the kit's generator writes them (magazine, reserve,
// reload, interval, automatic or not).
struct GunKind {
    const char* name;
    bool automatic;
    int magazine;
    int reserve;
    float reloadTime;
    float fireInterval;
};
const GunKind kGunKinds[] = {
    {"pistol", false, 12, 72, 1.3f, 0.28f}, {"smg", true, 32, 192, 1.6f, 0.07f},
    {"rifle", true, 30, 180, 1.8f, 0.11f},  {"shotgun", false, 8, 48, 2.2f, 0.8f},
    {"lmg", true, 100, 300, 3.5f, 0.09f},   {"sniper", false, 5, 30, 2.6f, 1.2f},
};

class WeaponFeel : public KitFixture {
protected:
    WeaponFeel() {
        floor();
        box("Wall", Vec3(0, 1, 12), Vec3(20, 2, 1));
        p = player();
        // Kept inactive while the inventory is filled, so that it starts up at setActive(true)
        // with the guns, the default and the saved weapon already in place.
        p.root->setActive(false);
        inv = p.root->addComponent<WeaponInventory>();
        inv->weapons.resize(WeaponInventory::kMinSlots);
        for (int k : {0, 1}) {
            guns[k] = gun(p, "Gun" + std::to_string(k));
            inv->weapons[size_t(k)] = &guns[k]->gameObject();
        }
        inv->defaultWeapon = 0;
        world.store().setInt("EquipedWeaponID", 0);
        p.root->setActive(true);
        stepSeconds(inv->raiseTime + 0.05);  // the first weapon is up
    }
    // Gives the gun the kind's numbers and a full magazine. It does not stop a reload that is
    // still running, so a test has to end that itself before arming the next kind.
    void arm(ShotCaster& g, const GunKind& kind) {
        g.isAutomatic = kind.automatic;
        g.magazineSize = g.ammoInMagazine = kind.magazine;
        g.reserveAmmo = kind.reserve;
        g.reloadTime = kind.reloadTime;
        g.fireInterval = kind.fireInterval;
        // Clears the wait from the previous kind's last shot, such as the shotgun's 0.8 s before
        // the lmg's turn.
        g.holdFireUntil(0.0);
    }
    /// Works the trigger as the weapon's kind wants it (held, or pressed each frame) for `seconds`.
    void trigger(const ShotCaster& g, double seconds) {
        double end = world.time().time + seconds;
        holdFire(g.isAutomatic);
        while (world.time().time + 1e-9 < end) {
            if (!g.isAutomatic) input->tap("Fire");
            step();
        }
        holdFire(false);
        step();
    }
    Player p;
    WeaponInventory* inv = nullptr;
    ShotCaster* guns[2] = {nullptr, nullptr};
};

TEST_F(WeaponFeel, AnEmptyMagazineReloadsByItselfWhileTheTriggerIsWorkedAndFiringGoesOn) {
    for (const GunKind& kind : kGunKinds) {
        ShotCaster& g = *guns[0];
        arm(g, kind);
        // Frames round each interval up: a generous bound, stopping as soon as the reload starts.
        holdFire(g.isAutomatic);
        // The lmg is the longest case: 100 rounds at 0.09 s take 9 s or a little more, well below
        // 10000 frames. The limit keeps a gun that fails to reload from looping forever.
        for (int frames = 0; !g.isReloading() && frames < 10000; ++frames) {
            if (!g.isAutomatic) input->tap("Fire");
            step();
        }
        holdFire(false);
        EXPECT_TRUE(g.isReloading()) << kind.name << ": the empty magazine starts a reload";
        EXPECT_EQ(g.ammoInMagazine, 0) << kind.name;
        int emptiedAfter = g.shotsFired();
        // Time for the reload and a few shots, but not for a second complete reload. The reserve
        // is therefore short by exactly one magazine, for the pistol 72 - 12 = 60.
        trigger(g, kind.reloadTime + kind.fireInterval * 4.0 + 0.1);
        EXPECT_EQ(g.reserveAmmo, kind.reserve - kind.magazine) << kind.name << ": one magazine taken from the reserve";
        EXPECT_GE(g.shotsFired(), emptiedAfter + 2) << kind.name << ": the trigger fires again after the reload";
        g.ammoInMagazine = g.magazineSize;  // next kind starts clean
        while (g.isReloading()) step();
    }
}

TEST_F(WeaponFeel, ASwitchCancelsTheReloadAndLoadsNothing) {
    for (const GunKind& kind : kGunKinds) {
        ShotCaster& g = *guns[0];
        arm(g, kind);
        // With one round left, the short pull below both fires it and starts the reload.
        g.ammoInMagazine = 1;
        trigger(g, 0.02);
        ASSERT_TRUE(g.isReloading()) << kind.name;
        inv->SwitchWeapon(1);
        // Waits longer than the whole reload, for the pistol about 1.3 * 60 + 10 = 88 frames, so a
        // reload that kept running behind the other gun would have loaded by now.
        step(int(kind.reloadTime * 60.0f) + 10);
        inv->SwitchWeapon(0);
        stepSeconds(inv->raiseTime + 0.05);
        EXPECT_FALSE(g.isReloading()) << kind.name;
        EXPECT_EQ(g.ammoInMagazine, 0) << kind.name;
        EXPECT_EQ(g.reserveAmmo, kind.reserve) << kind.name;
        EXPECT_EQ(glm::length(eulerFromQuat(g.gameObject().localRotation())), 0.0f)
            << kind.name << ": the gun is back at rest, not caught mid-dip";
        g.ammoInMagazine = g.magazineSize;
    }
}

TEST_F(WeaponFeel, AnEmptyReserveLeavesTheGunEmptyAndSilent) {
    for (const GunKind& kind : kGunKinds) {
        ShotCaster& g = *guns[0];
        arm(g, kind);
        g.ammoInMagazine = 0;
        g.reserveAmmo = 0;
        int before = g.shotsFired();
        // The trigger and the reload key are tried separately, since either of them can start a
        // reload.
        trigger(g, 1.0);
        EXPECT_FALSE(g.isReloading()) << kind.name;
        EXPECT_EQ(g.shotsFired(), before) << kind.name;
        input->tap("Reload");
        step();
        EXPECT_FALSE(g.isReloading()) << kind.name << ": R with nothing in reserve";
    }
}

TEST_F(WeaponFeel, EveryFifthRoundDrawsATracerAndEveryWallHitAMark) {
    ShotCaster& g = *guns[0];
    g.fireInterval = 0.0f;
    int tracers = 0, marks = 0;
    // Starts from the latest serial and moves it on after each shot, so each report is counted
    // once. The tracer flag adds 0 or 1, which gives 2 for ten rounds.
    long seen = ShotTracers::of(world).lastSerial();
    for (int i = 0; i < 10; ++i) {
        g.holdFireUntil(0.0);
        step();
        g.Fire();
        ShotTracers::of(world).since(seen, [&](const ShotReport& r) {
            tracers += r.tracer;
            marks += r.struck && !r.targetIsFighter;
        });
        seen = ShotTracers::of(world).lastSerial();
    }
    EXPECT_EQ(tracers, 2);
    EXPECT_EQ(marks, 10);
    EXPECT_EQ(TransientShapes::of(world).live(TransientShapes::Marks, world.time().time), 10u);
}

TEST_F(WeaponFeel, MarksStopAtThePoolsCapAndFadeAway) {
    ShotCaster& g = *guns[0];
    g.fireInterval = 0.0f;
    g.reserveAmmo = -1;
    const size_t cap = TransientShapes::kCapacity[TransientShapes::Marks];
    for (size_t i = 0; i < cap + 20; ++i) {
        // Refilled before each shot, so that no reload interrupts the run of cap + 20 marks.
        g.ammoInMagazine = g.magazineSize;
        g.holdFireUntil(0.0);
        g.Fire();
        step();
    }
    TransientShapes& fx = TransientShapes::of(world);
    EXPECT_EQ(fx.live(TransientShapes::Marks, world.time().time), cap);
    // The time is a parameter, so the test can ask about a later moment without stepping there.
    // The newest mark is then older than its life, and so are the others.
    EXPECT_EQ(fx.live(TransientShapes::Marks, world.time().time + ShotTracers::kMarkLife + 0.1), 0u);
}

struct EdgeCase {
    Vec3 shooter;
    DamageDirection::Edge edge;
};

// The larger of the sideways and forward parts decides: (10, 0, 1) is mostly to the right, while
// (3, 5, 10) is mostly ahead and its height of 5 is ignored.
TEST(DamageDirectionEdges, TheEdgeOnTheShootersSideLights) {
    // Someone at the origin facing +Z; +X is on the right hand.
    const EdgeCase cases[] = {
        {{0, 0, 10}, DamageDirection::Front}, {{0, 0, -10}, DamageDirection::Back},
        {{10, 0, 1}, DamageDirection::Right}, {{-10, 0, 1}, DamageDirection::Left},
        {{3, 5, 10}, DamageDirection::Front},  // height does not matter
    };
    for (const EdgeCase& c : cases)
        EXPECT_EQ(DamageDirection::edgeFor(Vec3(0), Vec3(0, 0, 1), c.shooter), c.edge)
            << c.shooter.x << "," << c.shooter.z;
    EXPECT_EQ(DamageDirection::edgeFor(Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 10)), DamageDirection::Left)
        << "turned to face +X, a shooter at +Z is on the left";
}

}  // namespace fps::test
