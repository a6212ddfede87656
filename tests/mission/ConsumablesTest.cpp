/*
 * Runs the grenade and health-kit buttons in a small hand-built world and checks the count, label,
 * fill and saved stock after each click. A test first calls makeGrenades or makeKits, which saves
 * a stock, builds the button tree and switches it on, so the handler starts from that stock.
 * Clicks then go through the button itself or the Grenade key, and stepped time runs the
 * cool-down. The widgets are kept in fixture fields, so they are null until the matching make
 * call.
 */
#include <gtest/gtest.h>

#include "app/GameRuntime.h"
#include "engine/ui/Button.h"
#include "foundation/MMStats.h"
#include "mission/GrenadeHandlerScript.h"
#include "mission/HealthKitHandlerScript.h"
#include "mission/UIManagerScript.h"
#include "platform/ProgressStore.h"
#include "platform/TouchInput.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// Counts captured lines equal to the whole text. A line that merely contains it adds nothing.
int countLogged(World& world, const std::string& text) {
    int n = 0;
    for (auto& l : world.log().captured()) n += l.text == text;
    return n;
}

class Consumables : public WorldFixture {
protected:
    Consumables() {
        // The rules go in before a test creates its first object, as the handlers and the key test
        // run under them.
        GameRuntime::installGameRules(world);
        input = &world.addService(std::make_unique<TouchInput>(world.time()));
    }

    GrenadeHandlerScript* makeGrenades(int saved) {
        world.store().setInt("haveGrenades", saved);
        SceneObject* root = world.createObject("Grenades");
        // The tree stays off while it is wired. Switching it on last means the handler first wakes
        // with its button, fill, label and blocker already set.
        root->setActive(false);
        grenadeButton = world.createObject("Btn", root)->addComponent<Button>();
        // The click target is a path written as text, so the root must be a top-level object named
        // "Grenades" that carries the handler. Renaming either one breaks the click.
        Button::staticClass().field("onClick")->set(*grenadeButton,
                                                    Value(ValueList{Value("/Grenades:GrenadeHandlerScript.OnGrenadeClick")}));
        grenadeFill = world.createObject("Fill", root)->addComponent<Image>();
        grenadeLabel = world.createObject("Count", root)->addComponent<Label>();
        blocker = world.createObject("Blocker", root);
        blocker->setActive(false);
        auto* g = root->addComponent<GrenadeHandlerScript>();
        g->btnGrenade = grenadeButton;
        g->filler = grenadeFill;
        g->grenadeCounterTM = grenadeLabel;
        g->grenadeBlocker = blocker;
        root->setActive(true);
        return g;
    }

    // Saves the stock and the mode before the handler wakes, then builds the kit tree switched
    // off, as makeGrenades does. The click path here depends on the root being named "Kits".
    HealthKitHandlerScript* makeKits(int saved, int mode, float hitpoints) {
        world.store().setInt("haveHealthKit", saved);
        world.createObject("Stats")->addComponent<MMStats>()->selectedMode = mode;
        // The player stays off: no regeneration adds to what the kit gives.
        SceneObject* playerObject = world.createObject("Player");
        playerObject->setActive(false);
        player = playerObject->addComponent<playercontroller>();
        player->hitpoints = hitpoints;
        SceneObject* root = world.createObject("Kits");
        root->setActive(false);
        kitButton = world.createObject("Btn", root)->addComponent<Button>();
        Button::staticClass().field("onClick")->set(*kitButton, Value(ValueList{Value("/Kits:HealthKitHandlerScript.OnHealthKitClick")}));
        kitFill = world.createObject("Fill", root)->addComponent<Image>();
        kitLabel = world.createObject("Count", root)->addComponent<Label>();
        fullMessage = world.createObject("Full", root);
        fullMessage->setActive(false);
        auto* k = root->addComponent<HealthKitHandlerScript>();
        k->btnHealthKit = kitButton;
        k->filler = kitFill;
        k->healthKitCounterTM = kitLabel;
        k->healthFullMessage = fullMessage;
        k->playerHandler = player;
        root->setActive(true);
        return k;
    }

    /// A player's click on the button; false when a player could not click it.
    static bool click(Button* b) {
        // The reason for a refused click is dropped, since the tests need only the yes or no.
        std::string why;
        return b->scriptClick(why);
    }

    TouchInput* input = nullptr;
    Button* grenadeButton = nullptr;
    Image* grenadeFill = nullptr;
    Label* grenadeLabel = nullptr;
    SceneObject* blocker = nullptr;
    Button* kitButton = nullptr;
    Image* kitFill = nullptr;
    Label* kitLabel = nullptr;
    SceneObject* fullMessage = nullptr;
    playercontroller* player = nullptr;
};

// One saved stock and what the handler must make of it. A saved -2 counts as 0 and logs a warning,
// while a plain 0 is an ordinary empty stock without one.
struct StockCase {
    int saved;
    int counter;
    bool usable;
    bool warned;
};

class GrenadeStock : public Consumables, public ::testing::WithParamInterface<StockCase> {};

TEST_P(GrenadeStock, TheSavedStockSetsTheButtonAtCreation) {
    const StockCase c = GetParam();
    GrenadeHandlerScript* g = makeGrenades(c.saved);
    EXPECT_EQ(g->grenadeCounter, c.counter);
    EXPECT_EQ(grenadeLabel->text, std::to_string(c.counter));
    EXPECT_EQ(grenadeButton->interactable, c.usable);
    EXPECT_EQ(blocker->activeSelf(), !c.usable);
    if (!c.usable) {
        EXPECT_EQ(grenadeFill->fillAmount(), 0.0f);
    }
    EXPECT_EQ(loggedContaining("saved \"haveGrenades\" is"), c.warned);
    // With -2 saved, the counter shows 0 but the store must still hold -2.
    EXPECT_EQ(world.store().getInt("haveGrenades"), c.saved) << "reading the stock writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Saved, GrenadeStock,
                         ::testing::Values(StockCase{3, 3, true, false}, StockCase{0, 0, false, false},
                                           StockCase{-2, 0, false, true}));

TEST_F(Consumables, ThreeThrowsEmptyTheButtonAndLeaveTheLastGrenadeInTheStore) {
    GrenadeHandlerScript* g = makeGrenades(3);
    for (int thrown = 1; thrown <= 3; ++thrown) {
        ASSERT_TRUE(click(grenadeButton)) << "throw " << thrown;
        // After throws one and two the cool-down refuses this click. After the third the stock is
        // empty as well.
        EXPECT_FALSE(click(grenadeButton)) << "cooling down after throw " << thrown;
        EXPECT_TRUE(blocker->activeSelf());
        EXPECT_EQ(grenadeFill->fillAmount(), 0.0f);
        // Longer than the cool-down, which is over by about 10.5 seconds, so the next throw finds
        // the button ready.
        stepSeconds(10.6);
    }
    EXPECT_EQ(g->grenadeCounter, 0);
    EXPECT_EQ(grenadeLabel->text, "0");
    EXPECT_FALSE(grenadeButton->interactable);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(grenadeFill->fillAmount(), 0.0f);
    // From 3, the first two throws save 2 and then 1. The third takes the counter to 0 without
    // saving it or logging "THROW", hence 1 in the store and two log lines.
    EXPECT_EQ(world.store().getInt("haveGrenades"), 1);
    EXPECT_EQ(countLogged(world, "THROW"), 2);
}

TEST_F(Consumables, TheCoolDownRunsInRealTimeWhilePaused) {
    makeGrenades(5);
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    ASSERT_TRUE(click(grenadeButton));
    // Cleared after the click, so the count below holds just the lines logged during the wait.
    world.log().clearCaptured();
    stepSeconds(9.5);
    EXPECT_FALSE(grenadeButton->interactable);
    EXPECT_GT(grenadeFill->fillAmount(), 0.9f);
    stepSeconds(1.0);
    EXPECT_TRUE(grenadeButton->interactable) << "ready by about 10.5 real seconds";
    EXPECT_TRUE(!blocker->activeSelf());
    EXPECT_EQ(grenadeFill->fillAmount(), 1.0f);
    const int fills = countLogged(world, "Filling");
    // One whole cool-down logs "Filling" 200 or 201 times, with one step of slack.
    EXPECT_GE(fills, 200);
    EXPECT_LE(fills, 201);
}

TEST_F(Consumables, TheGrenadeKeyClicksTheButtonOnlyWhenItIsReady) {
    GrenadeHandlerScript* g = makeGrenades(4);
    input->tap("Grenade");
    step(2);
    EXPECT_EQ(g->grenadeCounter, 3);
    input->tap("Grenade");
    step(2);
    EXPECT_EQ(g->grenadeCounter, 3) << "the key cannot throw while the button cools down";
}

// Health before and after one click, starting with three kits. In mode 0, 400 gains 500 but 950
// gains only 100, and 1000 is refused as full. Mode 1 turns 100 into 150. Mode 2 heals nothing,
// yet still uses a kit.
struct HealCase {
    const char* name;
    int mode;
    float before;
    float after;
    bool full;  // the full-health message, no kit used
};

class HealthKit : public Consumables, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealthKit, HealsByMode) {
    const HealCase c = GetParam();
    HealthKitHandlerScript* k = makeKits(3, c.mode, c.before);
    ASSERT_TRUE(click(kitButton));
    step(10);
    EXPECT_FLOAT_EQ(player->hitpoints, c.after);
    EXPECT_EQ(fullMessage->activeSelf(), c.full);
    EXPECT_EQ(k->healthKitCounter, c.full ? 3 : 2);
    // A used kit leaves the button cooling down, while a refused one leaves it ready at once.
    EXPECT_EQ(kitButton->interactable, c.full);
    EXPECT_EQ(world.store().getInt("haveHealthKit"), c.full ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, HealthKit,
                         ::testing::Values(HealCase{"solo400", 0, 400, 900, false}, HealCase{"solo950", 0, 950, 1050, false},
                                           HealCase{"soloFull", 0, 1000, 1000, true},
                                           HealCase{"squad100", 1, 100, 150, false},
                                           HealCase{"otherMode", 2, 300, 300, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Consumables, TheLastKitIsNotTakenFromTheStoreAndAnEmptyStockStartsOff) {
    HealthKitHandlerScript* k = makeKits(1, 0, 200);
    ASSERT_TRUE(click(kitButton));
    step(10);
    EXPECT_EQ(k->healthKitCounter, 0);
    // Using the last kit empties the counter, but the store keeps 1 and "Used HealthKit" is not
    // logged.
    EXPECT_EQ(world.store().getInt("haveHealthKit"), 1);
    EXPECT_FALSE(logged("Used HealthKit"));
    // Waits past a cool-down's length, to show that an empty stock keeps the button off.
    stepSeconds(11);
    EXPECT_FALSE(kitButton->interactable) << "no cool-down brings an empty button back";
    EXPECT_EQ(kitFill->fillAmount(), 0.0f);
}

TEST_F(Consumables, NoSavedKitsMeansTheButtonIsOffFromTheStart) {
    makeKits(0, 0, 200);
    EXPECT_FALSE(kitButton->interactable);
    EXPECT_EQ(kitFill->fillAmount(), 0.0f);
    EXPECT_EQ(kitLabel->text, "0");
}

}  // namespace
}  // namespace fps::test
