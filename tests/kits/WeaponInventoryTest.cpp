/*
 * Checks which weapon object is active as the inventory starts, switches and hides weapons.
 * build() stores a saved index, fills four slots and then activates the player, so each test picks
 * its own starting state. shown() lists the active weapons and is compared with currentWeapon(),
 * because the two may differ while weapons are hidden. Bad indexes are judged by the errors they
 * log.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/ProgressStore.h"

namespace fps::test {
namespace {

// A player whose inventory holds weapons at kit indexes 0, 3, 24 and 31 (the bomb).
class Inventory : public KitFixture {
protected:
    // The index is stored first and the root stays inactive while the slots are filled, so the
    // inventory comes to life with both in place. Activating it earlier would let it start on an
    // empty list.
    WeaponInventory* build(int savedIndex) {
        world.store().setInt("EquipedWeaponID", savedIndex);
        p = player();
        p.root->setActive(false);
        inv = p.root->addComponent<WeaponInventory>();
        for (int k : {0, 3, 24, 31}) {
            ShotCaster* caster = gun(p, "Weapon" + std::to_string(k));
            caster->gameObject().setLocalPosition(Vec3(0.3f, -0.2f, 0.5f));
            // Grows the list only when slot k is beyond its end; the indexes skipped stay empty
            // and serve as the empty-slot cases.
            if (int(inv->weapons.size()) <= k) inv->weapons.resize(size_t(k) + 1);
            inv->weapons[size_t(k)] = &caster->gameObject();
        }
        p.root->setActive(true);
        return inv;
    }
    SceneObject* weapon(int k) const { return inv->weapons[size_t(k)].get(); }
    // Looks at each weapon's own switch, and only at the four slots that build() fills.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (int k : {0, 3, 24, 31})
            if (weapon(k)->activeSelf()) out.push_back(k);
        return out;
    }

    Player p;
    WeaponInventory* inv = nullptr;
};

TEST_F(Inventory, HasAtLeastThirtyTwoSlotsAndShowsOnlyTheStartingWeapon) {
    build(3);
    EXPECT_GE(inv->weapons.size(), size_t(WeaponInventory::kMinSlots));
    EXPECT_EQ(inv->currentWeapon(), 3);
    EXPECT_EQ(shown(), std::vector<int>{3});
    EXPECT_EQ(errorCount(), 0);
}

struct SavedCase {
    const char* name;
    int saved;
    int starts;
    bool error;
};
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class SavedWeapon : public Inventory, public ::testing::WithParamInterface<SavedCase> {};

// The bomb at 31 does exist but is refused as a starting weapon, just like an empty slot or an
// index outside the list. Each refusal falls back to 24 and logs one error that names the saved
// value.
TEST_P(SavedWeapon, StartsOnTheSavedIndexOrOnTwentyFourWithAnError) {
    const SavedCase& c = GetParam();
    build(c.saved);
    EXPECT_EQ(inv->currentWeapon(), c.starts);
    EXPECT_EQ(shown(), std::vector<int>{c.starts});
    EXPECT_EQ(errorCount(), c.error ? 1 : 0);
    if (c.error) {
        EXPECT_TRUE(loggedContaining("\"EquipedWeaponID\" " + std::to_string(c.saved)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedWeapon,
                         ::testing::Values(SavedCase{"owned", 0, 0, false}, SavedCase{"carbine", 24, 24, false},
                                           SavedCase{"bomb", 31, 24, true}, SavedCase{"past_the_end", 32, 24, true},
                                           SavedCase{"negative", -1, 24, true}, SavedCase{"empty_slot", 7, 24, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The weapon rests at y = -0.2 and must start below -0.45. Fire() is ignored until the raise is
// over, then the same call counts one shot.
TEST_F(Inventory, SwitchingHidesTheOldWeaponAndBringsTheNewOneUpBeforeItFires) {
    build(24);
    step(30);  // the first weapon is up
    inv->SwitchWeapon(3);
    EXPECT_EQ(inv->currentWeapon(), 3);
    EXPECT_EQ(shown(), std::vector<int>{3});
    EXPECT_LT(weapon(3)->localPosition().y, -0.2f - 0.25f) << "starts below its resting place";
    auto* caster = weapon(3)->getComponent<ShotCaster>();
    caster->Fire();
    EXPECT_EQ(caster->shotsFired(), 0) << "no shot while it comes up";
    stepSeconds(inv->raiseTime + 0.05);
    EXPECT_NEAR(weapon(3)->localPosition().y, -0.2f, 1e-5f);
    caster->Fire();
    EXPECT_EQ(caster->shotsFired(), 1);
}

TEST_F(Inventory, SwitchingToTheCurrentWeaponChangesNothing) {
    build(24);
    step(30);
    Vec3 rest = weapon(24)->localPosition();
    inv->SwitchWeapon(24);
    EXPECT_EQ(inv->currentWeapon(), 24);
    EXPECT_EQ(weapon(24)->localPosition(), rest) << "no second raise";
    EXPECT_TRUE(weapon(24)->activeSelf());
    EXPECT_EQ(errorCount(), 0);
}

class BadIndex : public Inventory, public ::testing::WithParamInterface<int> {};

// Slot 5 lies inside the list but is empty, 32 is the first index past the end. Clearing the log
// first leaves only what the switch writes.
TEST_P(BadIndex, IsLoggedAndIgnored) {
    build(24);
    world.log().clearCaptured();
    inv->SwitchWeapon(GetParam());
    EXPECT_EQ(inv->currentWeapon(), 24);
    EXPECT_EQ(shown(), std::vector<int>{24});
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(loggedContaining("kit index " + std::to_string(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Indexes, BadIndex, ::testing::Values(-1, 5, 32, 1000));

// currentWeapon() moves to 0 while nothing is shown, so unhiding brings up weapon 0 and not the
// earlier 24.
TEST_F(Inventory, HidingWhileClimbingPutsTheWeaponAwayAndClearingBringsItBack) {
    build(24);
    inv->setHideWeapons(true);
    EXPECT_TRUE(shown().empty());
    inv->SwitchWeapon(0);  // a switch while hidden is remembered, not shown
    EXPECT_TRUE(shown().empty());
    inv->setHideWeapons(false);
    EXPECT_EQ(shown(), std::vector<int>{0});
    EXPECT_EQ(inv->currentWeapon(), 0);
}

// The bomb is refused only as a saved start; SwitchWeapon() accepts it.
TEST_F(Inventory, TheBombSlotCanBeEquippedByHand) {
    build(24);
    inv->SwitchWeapon(WeaponInventory::kBombIndex);
    EXPECT_EQ(shown(), std::vector<int>{31});
}

}  // namespace
}  // namespace fps::test
