// The next-weapon button, the inventory's choice, the player's wrapper around the bomb, the
// dropped-gun pickup and bad saved starting weapons, on a player with a kit of 32 slots.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/fpweapons/WeaponInventory.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "support/WorldFixture.h"
#include "weapons/InGameInventoryHandlerScript.h"
#include "weapons/InGameWeaponPickupScript.h"
#include "weapons/PlayerControllerWrapperScript.h"
#include "weapons/WeaponAnimHandler.h"

namespace fps::test {
namespace {

class PlayerKit : public WorldFixture {
protected:
    /// A player whose kit has a weapon in every slot; `saved` is the starting weapon, if any.
    void makePlayer(std::optional<int> saved = std::nullopt) {
        // Stored before the player is switched on, so the value is there when the kit picks its
        // starting weapon. Without an argument the key is left untouched.
        if (saved) world.store().setInt("EquipedWeaponID", *saved);
        player = world.createObject("Player");
        // Kept off while the kit is filled, so that the components wake to a complete weapon list
        // and not an empty one.
        player->setActive(false);
        player->setTag("Player");
        kit = player->addComponent<WeaponInventory>();
        for (int k = 0; k < WeaponInventory::kMinSlots; ++k)
            kit->weapons.push_back(world.createObject("Gun" + std::to_string(k), player));
        wrapper = player->addComponent<PlayerControllerWrapperScript>();
        player->setActive(true);
        step();
    }
    /// The inventory panel with `tags` (kit index of position i: 100 + i, clipped into the kit).
    InGameInventoryHandlerScript* makeInventory(const std::vector<std::string>& tags, const std::vector<int>& kits) {
        // Position i is owned under the store key tags[i] and equips kit index kits[i], both taken
        // as given. The panel is left off, so most tests press the button with the inventory
        // closed.
        SceneObject* panel = world.createObject("Inventory");
        panel->setActive(false);
        auto* inv = panel->addComponent<InGameInventoryHandlerScript>();
        inv->weaponTags = tags;
        inv->weaponOrgGameID = kits;
        return inv;
    }
    // A value of 1 means owned; another value lets a test store something the inventory should not
    // accept.
    void own(const std::vector<std::string>& tags, int value = 1) {
        for (const std::string& t : tags) world.store().setInt(t, value);
    }
    void stepScaled(double seconds) {
        // Counts on the world's scaled clock, with 1e-9 of slack so that rounding does not cost an
        // extra step. Under a pause scale of 0.00001, half a second would take 50,000 real
        // seconds, so paused cases use stepSeconds instead.
        double end = world.time().time + seconds;
        while (world.time().time + 1e-9 < end) step();
    }

    SceneObject* player = nullptr;
    WeaponInventory* kit = nullptr;
    PlayerControllerWrapperScript* wrapper = nullptr;
};

std::vector<std::string> tags(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("T" + std::to_string(i));
    return out;
}
std::vector<int> kits(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(i + 1);  // position i equips kit index i + 1
    return out;
}

// The default held gun, kit index 24, is at no position of these lists, which reach kit index 11
// at most. The search then starts from weaponnum; a held gun that is in the list sets the start
// instead.
struct CycleCase {
    const char* name;
    int listLength;
    std::vector<std::string> owned;
    int startAt;                  // weaponnum before the presses
    std::vector<int> positions;   // the position each accepted press lands on; -1: the press is ignored
    int held = 24;                // the starting gun's kit index (position i holds kit i + 1)
};

class NextWeaponCycling : public PlayerKit, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(NextWeaponCycling, LandsOnOwnedPositionsInOrder) {
    const CycleCase& c = GetParam();
    makePlayer(c.held);
    ASSERT_EQ(kit->currentWeapon(), c.held);
    own(c.owned);
    auto* inv = makeInventory(tags(c.listLength), kits(c.listLength));
    // Set after the panel is built, to stand for earlier presses; -1 means none yet.
    inv->weaponnum = c.startAt;
    for (size_t i = 0; i < c.positions.size(); ++i) {
        // Position and saved weapon are noted before the press, because an ignored press must
        // leave both as they were.
        const int before = inv->weaponnum;
        const int savedBefore = world.store().getInt("EquipedWeaponID");
        inv->NextWeapon();
        if (c.positions[i] < 0) {
            EXPECT_EQ(inv->weaponnum, before) << "press " << i;
            EXPECT_EQ(world.store().getInt("EquipedWeaponID"), savedBefore) << "press " << i;
            EXPECT_TRUE(inv->changeweapondelay) << "an ignored press keeps the gate open";
        } else {
            EXPECT_EQ(inv->weaponnum, c.positions[i]) << "press " << i;
            EXPECT_EQ(world.store().getInt("EquipedWeaponID"), c.positions[i] + 1) << "press " << i;
            // The position and the saved value change within the press itself, but the kit's
            // current weapon is checked only after a step.
            step();
            EXPECT_EQ(kit->currentWeapon(), c.positions[i] + 1) << "press " << i;
        }
        // Longer than the half-second gate between presses, so the next press is judged by the
        // search alone.
        stepScaled(0.55);
    }
}

// In fromTheHeldMiddleGun the held kit index 3 is position 2, so the search begins at 3, lands on
// 4, then wraps to 0 and 2. In onlyTen the second press goes full circle and lands on the same
// gun, which still counts as accepted.
INSTANTIATE_TEST_SUITE_P(Table, NextWeaponCycling, ::testing::Values(
    CycleCase{"owned0and4", 11, {"T0", "T4"}, -1, {0, 4, 0, 4}},
    CycleCase{"onlyTen", 11, {"T10"}, -1, {10, 10}},
    CycleCase{"tenWrapsBeforeSearching", 11, {"T3", "T10"}, 10, {3, 10, 3}},
    CycleCase{"noneOwned", 11, {}, -1, {-1, -1}},
    CycleCase{"eightTags", 8, {"T2", "T7"}, -1, {2, 7, 2}},
    CycleCase{"eightTagsNoneOwned", 8, {}, 5, {-1}},
    CycleCase{"emptyList", 0, {}, -1, {-1}},
    CycleCase{"fromTheHeldFirstGun", 3, {"T0", "T1", "T2"}, -1, {1, 2, 0}, 1},
    CycleCase{"fromTheHeldMiddleGun", 11, {"T0", "T2", "T4"}, -1, {4, 0, 2}, 3},
    CycleCase{"heldGunNotOwnedStillCountsAsStart", 11, {"T0", "T6"}, 0, {6, 0}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// From -1 the search tries T0, which is unset, then T1, whose 2 is logged and passed over, and
// stops at T5.
TEST_F(PlayerKit, ASavedValueOfTwoIsNotCycledTo) {
    makePlayer(24);
    own({"T1"}, 2);
    own({"T5"});
    auto* inv = makeInventory(tags(11), kits(11));
    inv->NextWeapon();
    EXPECT_EQ(inv->weaponnum, 5);
    EXPECT_TRUE(loggedContaining("saved \"T1\" is 2"));
}

// When paused is set, gap is not used.
struct GateCase {
    const char* name;
    double gap;        // scaled seconds between the two presses
    bool paused;       // the HUD's pause scale between them
    bool closePanel;   // the panel is shown, then closed during the gate
    bool secondTaken;
};

class NextWeaponGate : public PlayerKit, public ::testing::WithParamInterface<GateCase> {};

TEST_P(NextWeaponGate, SecondPress) {
    const GateCase& c = GetParam();
    makePlayer(24);
    // Two owned positions make the outcome readable: a second press that is taken moves from 0 to
    // 4, and a refused one stays at 0.
    own({"T0", "T4"});
    auto* inv = makeInventory(tags(11), kits(11));
    if (c.closePanel) inv->gameObject().setActive(true);
    inv->NextWeapon();
    ASSERT_EQ(inv->weaponnum, 0);
    // The gate has to reopen even though the object that holds it has been switched off.
    if (c.closePanel) inv->gameObject().setActive(false);
    if (c.paused) {
        // At this scale two real seconds add only 0.00002 scaled seconds, far short of the gate.
        world.time().timeScale = 0.00001f;
        stepSeconds(2.0);  // two real seconds are nothing in scaled time
    } else {
        stepScaled(c.gap);
    }
    inv->NextWeapon();
    EXPECT_EQ(inv->weaponnum, c.secondTaken ? 4 : 0);
}

// A gap of exactly 0.5 is already enough, so the gate's end is inclusive.
INSTANTIATE_TEST_SUITE_P(Table, NextWeaponGate, ::testing::Values(
    GateCase{"within0_2s", 0.2, false, false, false},
    GateCase{"after0_5s", 0.5, false, false, true},
    GateCase{"pausedTwoRealSeconds", 0, true, false, false},
    GateCase{"panelClosedDuringGate", 0.6, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerKit, InventoryClickEquipsAnOwnedWeaponSavesItAndCloses) {
    makePlayer(24);
    own({"T2"});
    auto* inv = makeInventory(tags(11), kits(11));
    inv->gameObject().setActive(true);
    inv->OnWeaponClick(3);  // locked: nothing
    EXPECT_TRUE(inv->gameObject().activeSelf());
    EXPECT_EQ(world.store().getInt("EquipedWeaponID"), 24);
    // Position 2 holds kit index 3, and it is the kit index that gets saved, not the position.
    inv->OnWeaponClick(2);
    EXPECT_FALSE(inv->gameObject().activeSelf());
    EXPECT_EQ(world.store().getInt("EquipedWeaponID"), 3);
    EXPECT_EQ(inv->weaponnum, -1) << "the cycling position is the button's own";
    // The list has positions 0 to 10, so 99 must be reported instead of used as an index.
    inv->OnWeaponClick(99);
    EXPECT_TRUE(loggedContaining("OnWeaponClick(99)"));
}

// Kit index 31 is the last of the 32 slots and holds the bomb. T0 is owned, so the kit index alone
// is what stops both the button and the click.
TEST_F(PlayerKit, TheBombIsNeverAStartingWeaponFromTheInventory) {
    makePlayer(24);
    own({"T0"});
    auto* inv = makeInventory({"T0"}, {31});
    inv->NextWeapon();
    inv->OnWeaponClick(0);
    EXPECT_EQ(world.store().getInt("EquipedWeaponID"), 24);
    EXPECT_TRUE(loggedContaining("weaponOrgGameID[0] is 31"));
}

TEST_F(PlayerKit, TheBombReturnsToThePreviousWeaponAndNothingIsSaved) {
    makePlayer(8);
    EXPECT_EQ(wrapper->weaponToEquipID, 8);
    // weaponToEquipID is the weapon to come back to: equipping 13 updates it, while equipping the
    // bomb leaves it at 13.
    wrapper->EquipWeapon(13);
    EXPECT_TRUE(logged("Equip Remoter"));
    // Cleared so that the checks below see only what is logged from the bomb onwards.
    world.log().clearCaptured();
    wrapper->EquipWeapon(31);
    step();
    EXPECT_EQ(kit->currentWeapon(), 31);
    EXPECT_EQ(wrapper->weaponToEquipID, 13);
    EXPECT_FALSE(logged("Equip Remoter"));
    // What the bomb weapon does when its use is over.
    wrapper->EquipWeapon(wrapper->weaponToEquipID);
    step();
    EXPECT_EQ(kit->currentWeapon(), 13);
    EXPECT_TRUE(logged("Equip Remoter"));
    // The second round returns through EquipWeaponLastWeapon, with no step between equipping the
    // bomb and going back.
    wrapper->EquipWeapon(31);
    wrapper->EquipWeaponLastWeapon();
    step();
    EXPECT_EQ(kit->currentWeapon(), 13);
    // Still the starting weapon: neither 13 nor the bomb went into the store through the wrapper.
    EXPECT_EQ(world.store().getInt("EquipedWeaponID"), 8);
}

TEST_F(PlayerKit, AnUnknownKitIndexIsNotRememberedForTheBomb) {
    makePlayer(8);
    // 77 lies beyond the 32 slots, so the weapon to return to must stay at 8.
    wrapper->EquipWeapon(77);
    EXPECT_EQ(wrapper->weaponToEquipID, 8);
    EXPECT_TRUE(loggedContaining("EquipWeapon(77)"));
}

class BadStartingWeapon : public PlayerKit, public ::testing::WithParamInterface<int> {};

TEST_P(BadStartingWeapon, FallsBackToTheKitDefaultLogged) {
    makePlayer(GetParam());
    EXPECT_EQ(kit->currentWeapon(), 24);
    EXPECT_EQ(wrapper->weaponToEquipID, 24);
    EXPECT_TRUE(loggedContaining("saved \"EquipedWeaponID\" is " + std::to_string(GetParam())));
    auto* inv = makeInventory(tags(11), kits(11));
    // The fallback to 24 applies to the running kit only; the bad value stays in the store.
    inv->NextWeapon();  // nothing owned: no hang, nothing saved
    EXPECT_EQ(world.store().getInt("EquipedWeaponID"), GetParam()) << "the saved value is not lost";
}

// One value below the range, the bomb's own slot, and one beyond the last slot.
INSTANTIATE_TEST_SUITE_P(Saved, BadStartingWeapon, ::testing::Values(-1, 31, 999));

TEST_F(PlayerKit, APickupShowsOneVariantAndGivesItsKitIndexUnsaved) {
    makePlayer(24);
    SceneObject* pick = world.createObject("PickUp");
    pick->setActive(false);
    auto* p = pick->addComponent<InGameWeaponPickupScript>();
    // Variant v gives weaponOrgGameID[equipedWeaponID[v]]: variant 0 looks up entry 2 and gets 4,
    // variant 1 gets 7 and variant 2 gets 13, which is the kitOf table below.
    p->weaponOrgGameID = {7, 13, 4};
    p->equipedWeaponID = {2, 0, 1};
    for (int i = 0; i < 3; ++i) p->weaponModels.push_back(world.createObject("Model" + std::to_string(i), pick));
    p->pickupObject = pick;
    const int kitOf[] = {4, 7, 13};
    // The checks look up weaponID afresh in each round, so they hold whichever variant is shown.
    for (int round = 0; round < 6; ++round) {
        pick->setActive(true);
        int shown = 0;
        for (auto& m : p->weaponModels) shown += m->activeSelf();
        EXPECT_EQ(shown, 1);
        ASSERT_TRUE(p->weaponModels[size_t(p->weaponID)]->activeSelf());
        SceneObject* stranger = world.createObject("Soldier");
        p->onZoneEnter(*stranger);
        EXPECT_TRUE(pick->activeSelf()) << "only the player takes it";
        p->onZoneEnter(*player);
        step();
        EXPECT_FALSE(pick->activeSelf());
        EXPECT_EQ(kit->currentWeapon(), kitOf[p->weaponID]);
        // Back to 24, so that the next round's weapon can only have come from the pickup.
        kit->SwitchWeapon(24);
        step();
    }
    EXPECT_EQ(world.store().getInt("EquipedWeaponID"), 24);
}

TEST_F(PlayerKit, AHiddenWeaponIsParkedAtItsDisabledPos) {
    SceneObject* gun = world.createObject("Gun");
    SceneObject* park = world.createObject("Park");
    park->setPosition(Vec3(0, -2, 0));
    auto* h = gun->addComponent<WeaponAnimHandler>();
    h->DisabledPos = park;
    // Moved away from the parking spot first, so the later position check proves that
    // DisabledWeapon moved the gun as well as hiding it.
    gun->setPosition(Vec3(1, 1, 1));
    h->DisabledWeapon();
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(gun->position(), Vec3(0, -2, 0));
    h->EnabledWeapon();
    EXPECT_TRUE(gun->activeSelf());
}

}  // namespace
}  // namespace fps::test
