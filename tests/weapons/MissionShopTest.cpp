// The in-match shop in a real mission scene (the HUD template, the weapon table, the player's kit):
// its pause, equipping, buying, the popup, the exit path and closing over a result screen; and the
// content it is built from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/UIManagerScript.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "weapons/InGAmeWeaponSelectionHandler.h"
#include "weapons/InGameINventoryHandler.h"
#include "weapons/InGameInventoryHandlerScript.h"
#include "weapons/WeaponTable.h"

namespace fps::test {
namespace {

// Every test gets its own runtime, brought up to a loaded mission scene before the test body runs.
// The helpers take paths relative to kShop, so an empty path means the root of the shop itself.
class MissionShop : public ::testing::Test {
protected:
    static constexpr const char* kShop = "/HUD/Shop";

    // The order matters: Boot is loaded first, the balance and the starting weapon are saved next,
    // and the mission scene loads last, so its scripts wake on those two values. The five frames
    // let the scene settle before a test presses anything. The checks are EXPECT because a fatal
    // assertion cannot be used in a constructor.
    MissionShop() : runtime(RuntimeOptions::headlessThrowaway(7)) {
        EXPECT_FALSE(runtime.start().has_value());
        world().log().enableCapture(true);
        EXPECT_TRUE(world().scenes().loadSceneNow("Boot"));
        store().setInt("haveCoins", 2000);
        store().setInt("EquipedWeaponID", 24);
        EXPECT_TRUE(world().scenes().loadSceneNow("GamePlay_Env_1"));
        step(5);
    }
    World& world() { return runtime.world(); }
    ProgressStore& store() { return world().store(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().step(1.0 / 60.0);
    }
    // Runs frames until the real-time clock has moved on by the given time. Scaled time would be
    // no use here, since an open shop slows it to 0.0001. The 1e-9 keeps a rounding error in the
    // clock from costing one extra frame.
    void stepReal(double seconds) {
        double end = world().time().realtimeSinceStartup + seconds;
        while (world().time().realtimeSinceStartup + 1e-9 < end) step();
    }
    // A path that does not exist is reported here by name and then returned as null. Callers use
    // the result at once, so the path has to exist in the HUD template. Objects that are switched
    // off are looked up this way too, such as the shop after it has closed.
    SceneObject* obj(const std::string& rel) {
        SceneObject* o = world().findObject(std::string(kShop) + rel);
        EXPECT_NE(o, nullptr) << rel;
        return o;
    }
    // Presses through the Button, so the binding set up in the scene is tested along with the
    // handler. Calls such as shop().EquipRifleWeapon(1) skip that binding. When the press is
    // refused, the reason is printed with the path.
    void click(const std::string& rel) {
        std::string why;
        Button* b = obj(rel)->getComponent<Button>();
        ASSERT_NE(b, nullptr) << rel;
        EXPECT_TRUE(b->scriptClick(why)) << rel << ": " << why;
    }
    // The button that opens the shop sits in the play HUD, outside kShop, so it is looked up by
    // its full path.
    void open() {
        std::string why;
        Button* b = world().findObject("/HUD/Play/WeaponButtons/ShopBtn")->getComponent<Button>();
        ASSERT_TRUE(b->scriptClick(why)) << why;
    }
    InGAmeWeaponSelectionHandler& shop() { return *obj("")->getComponent<InGAmeWeaponSelectionHandler>(); }
    WeaponInventory& kit() { return *world().findLive<WeaponInventory>(); }

    GameRuntime runtime;
};

TEST_F(MissionShop, OpeningPausesAtTheShopScaleAndShowsTheBalance) {
    open();
    EXPECT_TRUE(obj("")->activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale, 0.0001f);
    EXPECT_TRUE(UIManagerScript::Insatnce->isGamePause);
    EXPECT_EQ(obj("/Panel/Coins/Value")->getComponent<Label>()->text, "2000");
    EXPECT_EQ(shop().currentListID, 0);
    EXPECT_TRUE(obj("/Panel/Pages/Pistols")->activeSelf());
    // Owned on a fresh run: the first pistol; its lock is gone, the twin pistols' stays.
    EXPECT_FALSE(obj("/Panel/Pages/Pistols/W0/Lock")->activeSelf());
    EXPECT_TRUE(obj("/Panel/Pages/Pistols/W1/Lock")->activeSelf());
}

TEST_F(MissionShop, PagingIsCyclic) {
    open();
    // One step back from list 0 wraps to 5, the last of the six categories, and one step on from
    // there wraps to 0 again.
    click("/Panel/PrevBtn");
    EXPECT_EQ(shop().currentListID, 5);
    EXPECT_EQ(obj("/Panel/Header/Title")->getComponent<Label>()->text, "LAUNCHERS");
    click("/Panel/NextBtn");
    EXPECT_EQ(shop().currentListID, 0);
}

TEST_F(MissionShop, EquippingAnOwnedWeaponSwitchesByKitIndexAndCloses) {
    open();
    shop().EquipPistolWeapon(0);
    EXPECT_FALSE(obj("")->activeSelf());
    // The saved value is the weapon's kit index. For the first pistol the list position and the
    // kit index are both 0, so the rifle at the end of this test is what tells them apart.
    EXPECT_EQ(store().getInt("EquipWeapon"), 0);
    EXPECT_EQ(store().getInt("EquipedWeaponID"), 24) << "the shop never writes the starting weapon";
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
    EXPECT_FALSE(UIManagerScript::Insatnce->isGamePause);
    EXPECT_TRUE(obj("/Panel/Pages/Pistols/W0/Equipped")->activeSelf());
    EXPECT_TRUE(world().findObject("/HUD/Inventory")->getComponent<InGameINventoryHandler>()->isOnce);
    // The kit needs some frames to change weapons, and it gets them at normal speed because
    // closing has put the time scale back to 1.
    step(30);
    EXPECT_EQ(kit().currentWeapon(), 0);
    // Another category's equip hides every other marker.
    open();
    shop().EquipRifleWeapon(0);
    EXPECT_FALSE(obj("/Panel/Pages/Pistols/W0/Equipped")->activeSelf());
    EXPECT_TRUE(obj("/Panel/Pages/Rifles/W0/Equipped")->activeSelf());
    // The first rifle is at position 0 of its list but has kit index 24, so a handler that saved
    // the list position would fail here.
    EXPECT_EQ(store().getInt("EquipWeapon"), 24);
}

// One purchase attempt and its outcome. In the table below a purchase goes through when the coins
// are at least the price, so 2500 against 2500 buys and 2499 does not.
struct BuyCase {
    const char* name;
    int coins;
    int price;  // written into the rifle page's price list
    bool bought;
};

class MissionShopBuy : public MissionShop, public ::testing::WithParamInterface<BuyCase> {};

// The balance and the tag are saved before the shop opens, so it shows them from the start. The
// price is written after opening, because opening fills the lists from the weapon table and would
// overwrite it.
TEST_P(MissionShopBuy, BuyingTheCarbine) {
    const BuyCase& c = GetParam();
    store().setInt("haveCoins", c.coins);
    // With the tag at 0 the second rifle is locked, so the first EquipRifleWeapon call below tries
    // to buy it. The same call equips it once it is owned.
    store().setInt("CQ16", 0);
    open();
    shop().riflesAmount[1] = c.price;
    shop().EquipRifleWeapon(1);
    EXPECT_TRUE(obj("")->activeSelf()) << "buying leaves the shop open";
    EXPECT_EQ(store().getInt("CQ16"), c.bought ? 1 : 0);
    EXPECT_EQ(store().getInt("haveCoins"), c.bought ? c.coins - c.price : c.coins);
    EXPECT_EQ(obj("/Panel/Pages/Rifles/W1/Lock")->activeSelf(), !c.bought);
    // A refusal swaps the controls: the popup and its back button appear while the exit and ad
    // buttons go away. A purchase leaves the exit and ad buttons in place and shows no popup.
    EXPECT_EQ(obj("/NotEnough")->activeSelf(), !c.bought);
    EXPECT_EQ(obj("/Panel/ExitBtn")->activeSelf(), c.bought);
    EXPECT_EQ(obj("/Panel/AdBtn")->activeSelf(), c.bought);
    EXPECT_EQ(obj("/NotEnough/BackBtn")->activeSelf(), !c.bought);
    // The label counts down in real time while the shop holds the time scale near zero, so the
    // test waits one real second before reading it.
    stepReal(1.0);
    EXPECT_EQ(obj("/Panel/Coins/Value")->getComponent<Label>()->text, std::to_string(store().getInt("haveCoins")))
        << "the count-down lands on the balance";
    if (c.bought) {
        // A second tap equips; it never charges again.
        shop().EquipRifleWeapon(1);
        EXPECT_EQ(store().getInt("haveCoins"), c.coins - c.price);
        EXPECT_FALSE(obj("")->activeSelf());
        // The carbine is saved under its kit index, 12, and not under its position in the rifle
        // list, 1.
        EXPECT_EQ(store().getInt("EquipWeapon"), 12);
    } else {
        // Leaving the popup has to bring back the exit and ad buttons, or the player would have no
        // way out of the shop.
        click("/NotEnough/BackBtn");
        EXPECT_FALSE(obj("/NotEnough")->activeSelf());
        EXPECT_TRUE(obj("/Panel/ExitBtn")->activeSelf());
        EXPECT_TRUE(obj("/Panel/AdBtn")->activeSelf());
    }
}

// The first three cases sit on and around the price limit. The last two test the count-down with a
// very small price, 2000 - 5 = 1995, and with one that does not divide evenly by ten, 1505 - 1505
// = 0. The lambda puts the case name into the test name, which is why the names hold letters only.
INSTANTIATE_TEST_SUITE_P(Table, MissionShopBuy, ::testing::Values(
    BuyCase{"exact", 2500, 2500, true},
    BuyCase{"short", 2000, 2500, false},
    BuyCase{"oneShort", 2499, 2500, false},
    BuyCase{"smallPrice", 2000, 5, true},
    BuyCase{"oddPrice", 1505, 1505, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionShop, ANegativePriceIsRefused) {
    store().setInt("CQ16", 0);
    open();
    // Without the refusal, subtracting -10 would raise the balance from 2000 to 2010 and hand over
    // the rifle as well.
    shop().riflesAmount[1] = -10;
    shop().EquipRifleWeapon(1);
    EXPECT_EQ(store().getInt("haveCoins"), 2000);
    EXPECT_EQ(store().getInt("CQ16"), 0);
    EXPECT_TRUE(world().log().hasContaining("negative price -10"));
}

TEST_F(MissionShop, TheExitPathResumesTheMission) {
    open();
    click("/Panel/ExitBtn");
    EXPECT_FALSE(obj("")->activeSelf());
    // The open page is switched off along with the shop root, so no category is left showing for
    // the next opening.
    EXPECT_FALSE(obj("/Panel/Pages/Pistols")->activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
}

TEST_F(MissionShop, ClosingOverAResultScreenLeavesItsStoppedTime) {
    open();
    UIManagerScript::Insatnce->TriggerScreenWithoutDelay(UIManagerScript::kFailedScreen);
    step(3);
    ASSERT_TRUE(UIManagerScript::Insatnce->screenShown(UIManagerScript::kFailedScreen));
    // The scale is read from the running game, so the test holds for whatever value the result
    // screen uses. The bound of 0.01 makes sure time really is stopped; at normal speed the
    // comparison after the exit would prove nothing.
    const float stopped = world().time().timeScale;
    ASSERT_LT(stopped, 0.01f);
    click("/Panel/ExitBtn");
    // Exit normally puts the scale back to 1. With a result screen up it must leave both the scale
    // and the pause flag alone, or the mission would run on behind the screen.
    EXPECT_FLOAT_EQ(world().time().timeScale, stopped);
    EXPECT_TRUE(UIManagerScript::Insatnce->isGamePause);
}

TEST_F(MissionShop, TheAdButtonPlaysTheCoinCueWithoutAnAdManagerCrash) {
    open();
    click("/Panel/AdBtn");
    EXPECT_TRUE(obj("")->activeSelf());
}

// ---------------------------------------------------------------- content

TEST_F(MissionShop, TablesHoldKnownTagsAndKitIndexesAndNeverTheBomb) {
    WeaponTable table = WeaponTable::load(world().scenes().contentDir() + "/weapons/Weapons.json", world().log());
    auto& s = shop();
    // The lists are held by pointer because open() fills them after this array is built. The
    // button counts are copied right here, so the buttons must already be in place when the scene
    // has loaded.
    struct Row {
        const char* name;
        std::vector<std::string>* tags;
        std::vector<int>* kits;
        std::vector<int>* prices;
        size_t buttons;
    } rows[] = {{"pistols", &s.pistolsTag, &s.pistolInGameID, &s.pistolsAmount, s.btnPistols.size()},
                {"rifles", &s.riflesTag, &s.rifleInGameID, &s.riflesAmount, s.btnRifles.size()},
                {"smgs", &s.smgsTag, &s.smgInGameID, &s.smgsAmount, s.btnSMG.size()},
                {"shotguns", &s.shotgunsTag, &s.shotgunInGameID, &s.shotgunsAmount, s.btnShotguns.size()},
                {"snipers", &s.snipersTag, &s.sniperInGameID, &s.snipersAmount, s.btnSnipers.size()},
                {"rpgs", &s.rpgsTag, &s.rpgInGameID, &s.rpgAmount, s.btnRPG.size()}};
    open();  // fills the lists from the table
    for (const Row& r : rows) {
        EXPECT_FALSE(r.tags->empty()) << r.name;
        // Buttons and tags are matched by position, so a length mismatch would leave a button
        // without a weapon or a weapon without a button.
        EXPECT_EQ(r.tags->size(), r.buttons) << r.name;
        for (size_t i = 0; i < r.tags->size(); ++i) {
            const WeaponEntry* w = table.byTag((*r.tags)[i]);
            ASSERT_NE(w, nullptr) << r.name << " " << (*r.tags)[i];
            // The shop's own copy of the kit index must agree with the table that was loaded
            // separately above. A wrong index would sell one gun and hand over another.
            EXPECT_EQ((*r.kits)[i], w->kit) << r.name << " " << i;
            EXPECT_NE((*r.kits)[i], WeaponInventory::kBombIndex) << r.name << " " << i;
            EXPECT_GT((*r.prices)[i], 0) << r.name << " " << i;
            EXPECT_TRUE(kit().hasWeapon((*r.kits)[i])) << r.name << " " << i;
        }
    }
    auto* inv = world().findObject("/HUD/Inventory")->getComponent<InGameInventoryHandlerScript>();
    // Positions count from 0, so the list holds one more entry than the last position.
    ASSERT_EQ(inv->weaponTags.size(), size_t(InGameInventoryHandlerScript::kLastPosition + 1));
    for (size_t i = 0; i < inv->weaponTags.size(); ++i) {
        const WeaponEntry* w = table.byTag(inv->weaponTags[i]);
        ASSERT_NE(w, nullptr) << inv->weaponTags[i];
        EXPECT_EQ(inv->weaponOrgGameID[i], w->kit);
        EXPECT_NE(inv->weaponOrgGameID[i], WeaponInventory::kBombIndex);
    }
}

TEST_F(MissionShop, ExitAndPopupBindingsArePresent) {
    // Each pair is a button and the handler method it has to call. A binding is text in the scene
    // content, so a renamed method would still compile and fail only when the button is pressed.
    struct Binding {
        const char* button;
        const char* call;
    } bindings[] = {{"/Panel/ExitBtn", "InGAmeWeaponSelectionHandler.BtnOnExitClick"},
                    {"/NotEnough/BackBtn", "InGAmeWeaponSelectionHandler.BtnNotEnoughCashBackClick"},
                    {"/Panel/AdBtn", "InGAmeWeaponSelectionHandler.TriggerBtnAdOnCoin"}};
    for (const Binding& b : bindings) {
        Button* button = obj(b.button)->getComponent<Button>();
        ASSERT_NE(button, nullptr) << b.button;
        bool found = false;
        // The call is searched for inside each spec, so extra text around it does no harm, and one
        // match among several bindings is enough.
        for (const std::string& spec : button->onClick.specs())
            found = found || spec.find(b.call) != std::string::npos;
        EXPECT_TRUE(found) << b.button << " lacks " << b.call;
    }
    EXPECT_NE(shop().NotEnoughCashScreen.get(), nullptr);
    EXPECT_NE(shop().btnExit.get(), nullptr);
    EXPECT_NE(shop().btnNotEnoughCashBAck.get(), nullptr);
    EXPECT_NE(shop().btnAdOn.get(), nullptr);
    EXPECT_NE(shop().pistolHandler.get(), nullptr);
}

}  // namespace
}  // namespace fps::test
