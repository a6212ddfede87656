/*
 * Runs the weapon store in its real scene and checks what is saved, shown, logged and played. A
 * test opens the store with the saved values it needs, may then overwrite the handler's lists of
 * prices or stats, and acts by pressing buttons or by calling the handler. Overwriting has to come
 * after opening, since loading the scene builds a new handler. Purchases and damaged saves run
 * from tables of cases, and the last test compares the store's lists with a weapon table loaded
 * separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/ClipAnimation.h"
#include "engine/navigation/NavAgent.h"
#include "weapons/StoreFixture.h"
#include "weapons/WeaponTable.h"

namespace fps::test {
namespace {

constexpr int kTwinPistols = 1;  // store index of "DoublePistol", locked on a fresh store

// Adds nothing to the fixture; it only gives the tests without parameters a suite name of their
// own.
class Store : public StoreFixture {};

// ---- buying ---------------------------------------------------------------------------------

struct Buy {
    int balance;
    int price;
    bool owned;
    int coins;       // saved balance afterwards
    int tag;         // saved "DoublePistol" afterwards
    const char* label;
    // Coin sounds expected while the label counts down. The values fit steps of a tenth of the
    // price, rounded down but at least 1: 1500 takes ten steps of 150, 1505 takes ten of 150 and
    // one of 5, and 5 takes five steps of 1.
    int ticks;
};

class Buying : public StoreFixture, public ::testing::WithParamInterface<Buy> {};

TEST_P(Buying, ChargesOnceFromTheListsPriceAndCountsTheLabelDownExactly) {
    const Buy c = GetParam();
    openStore([&](ProgressStore& s) {
        s.setInt("haveCoins", c.balance);
        s.setInt("DoublePistol", c.owned ? 1 : 0);
    });
    // The store opens on weapon 0, so one press brings up the twin pistols at index 1.
    click("/Display/NextWeaponBtn");
    shop().weaponsAmountInGame[kTwinPistols] = c.price;
    world().time().timeScale = 0.0f;  // the count runs in real time
    step();
    // Sounds are counted from this mark on, which leaves out whatever the Next press played.
    size_t mark = audio().journalMark();
    int writesBefore = counting->writes;
    shop().BtnOnBuyClick();
    // Taken before another frame runs, so it holds just the writes of the press. The total is
    // compared again after the count-down to show that the ticks saved nothing.
    const int writesOfPress = counting->writes - writesBefore;
    stepSeconds(1.5);
    EXPECT_EQ(store().getInt("haveCoins"), c.coins);
    EXPECT_EQ(store().getInt("DoublePistol"), c.tag);
    EXPECT_EQ(coinsText(), c.label);
    EXPECT_EQ(audio().count("sfx_coin", mark), c.ticks);
    // The tag ends at 1 both for a fresh purchase and for a weapon owned beforehand, but only the
    // purchase may write.
    const bool bought = !c.owned && c.tag == 1;
    EXPECT_EQ(writesOfPress, bought ? 2 : 0) << "the balance and the tag, nothing else";
    EXPECT_EQ(counting->writes - writesBefore, writesOfPress) << "the ticks write nothing";
    EXPECT_FALSE(shop().btnBuyInGame->activeSelf() && c.tag == 1) << "an owned weapon offers no BUY";
    // The message belongs to a refusal, so it shows when the weapon was not owned and still is
    // not.
    EXPECT_EQ(shop().dialogueBox->activeSelf(), !c.owned && c.tag == 0);
}

// The cases cover a balance above, equal to and one coin below the price, two prices that do not
// split into ten equal whole steps, and a weapon already owned. In the last one the balance would
// be enough, so its unchanged 2000 shows that ownership is what stops the charge.
INSTANTIATE_TEST_SUITE_P(Store, Buying,
                         ::testing::Values(Buy{2000, 1500, false, 500, 1, "500", 10},
                                           Buy{1500, 1500, false, 0, 1, "0", 10},
                                           Buy{1499, 1500, false, 1499, 0, "1499", 0},
                                           Buy{100, 5, false, 95, 1, "95", 5},
                                           Buy{1505, 1505, false, 0, 1, "0", 11},
                                           Buy{2000, 1500, true, 2000, 1, "2000", 0}));

TEST_F(Store, NotEnoughCoinsNamesTheWeaponAndBrowsingHidesTheMessage) {
    openStore([](ProgressStore& s) { s.setInt("haveCoins", 500); });
    click("/Display/NextWeaponBtn");
    click("/Details/BuyBtn");
    EXPECT_EQ(shop().dialogueNotEnoughCash->text, "You Don't Have Enough Coins To Buy TWIN VIPERS !");
    // This checks the whole chain of parents, so the message is really on show and not just
    // switched on inside a hidden box.
    EXPECT_TRUE(obj("/DialogueBox/Message")->activeInHierarchy());
    click("/Display/NextWeaponBtn");
    EXPECT_FALSE(shop().dialogueBox->activeSelf());
}

TEST_F(Store, APurchaseSwitchesTheDecorationsAndASecondPressChargesNothing) {
    openStore([](ProgressStore& s) { s.setInt("haveCoins", 5000); });
    SceneObject* lock = world().createObject("Lock");
    SceneObject* badge = world().createObject("Badge");
    badge->setActive(false);
    // Two bare objects take the place of the scene's decorations, so the switch can be watched on
    // both lists: what marks a locked weapon goes off and what marks an owned one comes on.
    shop().lockedData = {lock};
    shop().unlockData = {badge};
    click("/Display/NextWeaponBtn");
    click("/Details/BuyBtn");
    EXPECT_TRUE(logged("is Unlocked "));
    EXPECT_EQ(linesAt(LogLevel::Error, "DoublePistol"), 1) << "the tag, at error level";
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(shop().btnBuyInGame->activeSelf());
    // Calls the handler directly because the BUY button is already switched off. The second press
    // must leave 5000 - 1500 = 3500; a second charge would leave 2000.
    shop().BtnOnBuyClick();
    stepSeconds(1.0);
    EXPECT_EQ(store().getInt("haveCoins"), 3500);
}

TEST_F(Store, ANegativePriceIsRefusedWithAnError) {
    openStore([](ProgressStore& s) { s.setInt("haveCoins", 5000); });
    click("/Display/NextWeaponBtn");
    // Subtracting -300 would turn the purchase into a gift and leave 5300 coins.
    shop().weaponsAmountInGame[kTwinPistols] = -300;
    int writes = counting->writes;
    shop().BtnOnBuyClick();
    EXPECT_TRUE(loggedContaining("(DoublePistol) has a negative price -300"));
    EXPECT_EQ(counting->writes, writes);
    EXPECT_EQ(store().getInt("haveCoins"), 5000);
}

TEST_F(Store, ThePriceComesFromTheListNotFromTheLabel) {
    openStore([](ProgressStore& s) { s.setInt("haveCoins", 5000); });
    click("/Display/NextWeaponBtn");
    // If the price were read back from the label, the balance would end at 4999 and not at 3500.
    shop().weaponInGameAmountTM->text = "1";
    shop().BtnOnBuyClick();
    EXPECT_EQ(store().getInt("haveCoins"), 3500);
}

// ---- bad saved values -----------------------------------------------------------------------

class BadTag : public StoreFixture, public ::testing::WithParamInterface<int> {};

// A saved tag should be 0 or 1. Another value counts as owned, so a player with a damaged save is
// not charged again, and the value itself is kept as it was found.
TEST_P(BadTag, ReadsAsOwnedIsLoggedAndChargesNothing) {
    openStore([](ProgressStore& s) {
        s.setInt("haveCoins", 5000);
        s.setInt("DoublePistol", GetParam());
    });
    click("/Display/NextWeaponBtn");
    EXPECT_FALSE(shop().btnBuyInGame->activeSelf());
    EXPECT_TRUE(loggedContaining("saved \"DoublePistol\" is " + std::to_string(GetParam())));
    shop().BtnOnBuyClick();
    stepSeconds(1.0);
    EXPECT_EQ(store().getInt("haveCoins"), 5000);
    EXPECT_EQ(store().getInt("DoublePistol"), GetParam()) << "what was saved stays";
}

INSTANTIATE_TEST_SUITE_P(Store, BadTag, ::testing::Values(-1, 2, std::numeric_limits<int>::max()));

TEST_F(Store, ANegativeBalanceIsShownLoggedAndBuysNothing) {
    openStore([](ProgressStore& s) { s.setInt("haveCoins", -50); });
    // The balance is shown as saved and is not raised to 0, and the refused purchase below leaves
    // it at -50.
    EXPECT_EQ(coinsText(), "-50");
    EXPECT_TRUE(loggedContaining("saved \"haveCoins\" is -50"));
    click("/Display/NextWeaponBtn");
    click("/Details/BuyBtn");
    stepSeconds(1.0);
    EXPECT_EQ(store().getInt("haveCoins"), -50);
    EXPECT_EQ(store().getInt("DoublePistol"), 0);
    EXPECT_TRUE(shop().dialogueBox->activeSelf());
}

// ---- browsing -------------------------------------------------------------------------------

TEST_F(Store, BrowsingFollowsItsButtonRulesAndLogs) {
    openStore();
    Button& next = *shop().btnNext;
    Button& back = *shop().btnBack;
    EXPECT_FALSE(back.interactable) << "configured: the first weapon has nothing before it";
    // Ten weapons have indexes 0 to 9. Next stays usable up to index 8 and goes dead on the last
    // one, while Back is usable from index 1 on.
    for (int i = 1; i <= 9; ++i) {
        click("/Display/NextWeaponBtn");
        EXPECT_TRUE(logged("selectedWeaponID" + std::to_string(i)));
        EXPECT_TRUE(logged("weapon tag" + shop().weaponsTag[size_t(i)]));
        EXPECT_TRUE(shop().weaponModels[size_t(i)]->activeSelf());
        EXPECT_EQ(shop().weaponName->text, shop().weaponsName[size_t(i)]);
        EXPECT_EQ(shop().weaponInGameAmountTM->text, std::to_string(shop().weaponsAmountInGame[size_t(i)]));
        EXPECT_TRUE(back.interactable) << i;
        EXPECT_EQ(next.interactable, i < 9) << i;
    }
    int shownModels = 0;
    for (auto& m : shop().weaponModels) shownModels += m->activeSelf();
    EXPECT_EQ(shownModels, 1);
    click("/Display/PrevWeaponBtn");
    EXPECT_TRUE(next.interactable) << "one step back re-opens Next";
    // The press above went from 9 to 8, so these eight presses end on weapon 0.
    for (int i = 7; i >= 0; --i) click("/Display/PrevWeaponBtn");
    EXPECT_TRUE(logged("selectedWeaponID0"));
    EXPECT_FALSE(back.interactable);
    EXPECT_TRUE(next.interactable);
}

TEST_F(Store, ThePressesPastTheEndsChangeNothing) {
    openStore();
    // The handler is called directly, past the disabled button, so this tests the handler's own
    // limits. Twelve steps forward from 0 must stop at 9.
    shop().OnBtnBackClick();
    EXPECT_EQ(shop().selectedWeaponID, 0);
    for (int i = 0; i < 12; ++i) shop().OnBtnNextClick();
    EXPECT_EQ(shop().selectedWeaponID, 9);
    EXPECT_FALSE(loggedContaining("no weapon"));
}

TEST_F(Store, ShortListsBoundTheStoreAndAreLoggedOnce) {
    openStore();
    // One list cut to four entries limits the whole store, because a weapon needs an entry in
    // every list. Six steps forward then stop at index 3, and the warning must appear once, not on
    // each step.
    shop().weaponsInfo.resize(4);
    for (int i = 0; i < 6; ++i) shop().OnBtnNextClick();
    EXPECT_EQ(shop().selectedWeaponID, 3);
    EXPECT_FALSE(shop().btnNext->interactable);
    EXPECT_EQ(linesAt(LogLevel::Warning, "the weapon lists differ in length"), 1);
    EXPECT_TRUE(loggedContaining("weaponsInfo 4): the store shows the first 4"));
}

// ---- stat bars ------------------------------------------------------------------------------

TEST(StatBar, StepsAndEnds) {
    struct Case {
        float amount;
        int steps;
        float target;
    };
    // A full bar takes 50 steps, so one step is 0.02 and 0.5 gives 25. Values outside 0 to 1 are
    // clamped first: 1.7 counts as 1 and -0.4 as 0. NaN also gives an empty bar, which needs care
    // because every ordered comparison with NaN is false.
    for (const Case& c : {Case{0.0f, 0, 0.0f}, Case{0.5f, 25, 0.5f}, Case{1.0f, 50, 1.0f}, Case{0.3f, 15, 0.3f},
                          Case{1.7f, 50, 1.0f}, Case{-0.4f, 0, 0.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0, 0.0f}}) {
        EXPECT_EQ(WeaponSelectionHandler::barSteps(c.amount), c.steps) << c.amount;
        EXPECT_FLOAT_EQ(WeaponSelectionHandler::barTarget(c.amount), c.target) << c.amount;
    }
}

// Frames until the bar stops moving, and where it stopped.
std::pair<int, float> settle(StoreFixture& f, Image& bar, std::function<void(int)> step) {
    // The bar counts as stopped after five frames in a row without change. Those frames are taken
    // off at the end, so 25 moving frames and 5 still ones return 25. The limit of 400 ends the
    // loop if the bar never settles.
    int frames = 0, still = 0;
    float last = bar.fillAmount();
    while (still < 5 && frames < 400) {
        step(1);
        ++frames;
        if (bar.fillAmount() == last) ++still;
        else still = 0, last = bar.fillAmount();
    }
    (void)f;
    return {frames - still, last};
}

TEST_F(Store, BarsFillOneStepAFrameAndEndOnTheirClamp) {
    struct Case {
        float damage;
        int frames;
        float fill;
    };
    openStore();
    for (const Case& c : {Case{0.0f, 0, 0.0f}, Case{0.5f, 25, 0.5f}, Case{1.0f, 50, 1.0f}, Case{1.7f, 50, 1.0f}}) {
        shop().weaponDamage[0] = c.damage;
        // Selecting the weapon again restarts its bars from 0 with the changed damage. The check
        // on the next line relies on that, since the case before has left the bar filled.
        shop().EnableWeaponByID(0);
        EXPECT_EQ(shop().damageBar->fillAmount(), 0.0f);
        auto [frames, fill] = settle(*this, *shop().damageBar, [this](int n) { step(n); });
        EXPECT_EQ(frames, c.frames) << c.damage;
        EXPECT_FLOAT_EQ(fill, c.fill) << c.damage;
    }
    EXPECT_EQ(linesAt(LogLevel::Warning, "has damage 1.7"), 1);
}

TEST_F(Store, NextThenBackWithinThreeFramesSettlesOnTheWeaponShown) {
    openStore();
    stepSeconds(1.0);
    click("/Display/NextWeaponBtn");
    // Two frames are too few for the second weapon's bars to finish, so their fill is still
    // running when Back is pressed. It must not go on and pull the bars away from the first
    // weapon's values.
    step(2);
    click("/Display/PrevWeaponBtn");
    stepSeconds(1.5);
    // The tolerance is one step of the bar, 0.02.
    EXPECT_NEAR(shop().damageBar->fillAmount(), shop().weaponDamage[0], 0.02f);
    EXPECT_NEAR(shop().powerBar->fillAmount(), shop().weaponPower[0], 0.02f);
    EXPECT_NEAR(shop().rangeBar->fillAmount(), shop().weaponRange[0], 0.02f);
    EXPECT_NEAR(shop().gripBar->fillAmount(), shop().weaponGrip[0], 0.02f);
}

// ---- test fire, sounds, leaving -------------------------------------------------------------

TEST_F(Store, TestFireVibratesAndSoundsOnceWhileTheClipPlays) {
    openStore();
    size_t mark = audio().journalMark();
    click("/Display/TestFireBtn");
    ClipAnimation* clip = shop().weaponModels[0]->getComponent<ClipAnimation>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaying());
    // After three frames the clip is still playing, so the second press must neither vibrate nor
    // sound. Once the clip has ended, a press fires again and the count reaches 2.
    step(3);
    click("/Display/TestFireBtn");
    int vibrations = 0;
    for (auto& l : world().log().captured()) vibrations += l.text == "Vibrate";
    EXPECT_EQ(vibrations, 1);
    EXPECT_EQ(audio().count("sfx_fire_pistol", mark), 1);
    stepSeconds(1.0);
    EXPECT_FALSE(clip->isPlaying());
    click("/Display/TestFireBtn");
    EXPECT_EQ(audio().count("sfx_fire_pistol", mark), 2);
}

TEST_F(Store, ButtonSoundsAndEquip) {
    openStore();
    size_t mark = audio().journalMark();
    shop().TriggerBtnBackSFX();
    shop().TriggerBtnEquipedSFX();
    shop().TriggerBtnAdOnCoin();  // no ad manager live: only the sound
    // Three calls must add at least three journal entries, so a silent one would show up here.
    EXPECT_GT(audio().journalMark(), mark + 2);
    shop().selectedWeaponInGameID = 12;
    shop().BtnOnEquipClick();
    EXPECT_EQ(store().getInt("EquipWeapon"), 12);
}

TEST_F(Store, ClosingSwitchesOffItsObjectsAndSetsTheWalkerGoing) {
    openStore();
    SceneObject* extra = world().createObject("Extra");
    SceneObject* walker = world().createObject("Walker");
    NavAgent* agent = walker->addComponent<NavAgent>();
    // Starting from 0 makes sure that the 7 checked at the end was set by the closing store.
    agent->speed = 0.0f;
    shop().objToDisable = {extra};
    shop().mmPlayer = agent;
    obj("")->setActive(false);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_FLOAT_EQ(agent->speed, 7.0f);
}

TEST_F(Store, BackLoadsTheMenuBehindTheLoadingScreen) {
    openStore();
    click("/StoreBackBtn");
    EXPECT_TRUE(world().findObject("/Canvas/LoadingScreen")->activeSelf());
    shop().MMSceneTrigger();  // a second tap starts no second load
    // The load finishes some frames after the press, so this waits for the menu but gives up after
    // 30 frames.
    for (int i = 0; i < 30 && world().scenes().activeSceneName() != "MM"; ++i) step();
    EXPECT_EQ(world().scenes().activeSceneName(), "MM");
}

TEST_F(Store, OpeningFromAPausedGameRestoresTime) {
    openStore();
    world().time().timeScale = 0.0001f;
    // Switching the root off and on opens the store again without a scene load, while time is
    // still slowed as in a paused game.
    obj("")->setActive(false);
    obj("")->setActive(true);
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
}

}  // namespace
}  // namespace fps::test

namespace fps::test {
namespace {

// The store's models follow the table's store order, so each price sits under its own gun.
TEST_F(Store, ModelsFollowTheTablesStoreOrder) {
    openStore();
    WeaponTable table = WeaponTable::load(world().scenes().contentDir() + "/weapons/Weapons.json", world().log());
    auto sold = table.storeOrder();
    // The loop below indexes the store's lists by the table's order, so the test stops here when
    // the counts differ.
    ASSERT_EQ(shop().weaponCount(), int(sold.size()));
    for (size_t i = 0; i < sold.size(); ++i) {
        EXPECT_EQ(shop().weaponModels[i]->name(), sold[i]->model) << i;
        EXPECT_EQ(shop().weaponsTag[i], sold[i]->tag) << i;
    }
}

}  // namespace
}  // namespace fps::test
