/*
 * Checks that a grant of coins changes the saved "haveCoins" balance at once, while a label and a
 * coin sound follow it in ticks of real time. A count-up runs as a routine of the screen that asks
 * for it; a count-down is started on MMStats itself and leaves the balance to its caller. The
 * fixture builds the sound board before the stats object and starts with 1000 coins, and watch()
 * steps the world and records each new label text. Separate tests cover the clamped sum, the
 * reading of numbers from labels and the removal of a second MMStats.
 */
#include <gtest/gtest.h>

#include <climits>

#include "audio/SoundHandlerScript.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "platform/ProgressStore.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// Runs a count-up as its own routine, as the rewarded-coins screen does.
class CoinScreen : public Component {
    FPS_COMPONENT(CoinScreen)
public:
    // MMStats::Instance must already be set. The balance is credited by the time this returns; the
    // routine then only moves the label and plays the sound.
    void grant(int amount, Ref<Label> label) { startRoutine(MMStats::Instance->AddTotalCoins(amount, label)); }
};
FPS_DEFINE_COMPONENT(CoinScreen)
void CoinScreen::reflect(ClassBuilder<CoinScreen>&) {}

class Coins : public WorldFixture {
protected:
    Coins() {
        audio = &world.addService(std::make_unique<AudioService>(world));
        SceneObject* boardObj = world.createObject("Board");
        // The board stays inactive until its channel and clip are assigned, so the script finds
        // both in place when it is activated.
        boardObj->setActive(false);
        auto* sfx = world.createObject("Sfx", boardObj)->addComponent<SoundChannel>();
        auto* board = boardObj->addComponent<SoundHandlerScript>();
        board->otherSource = sfx;
        auto clip = std::make_shared<AudioClip>();
        clip->name = "coin";
        clip->samples.assign(100, 0.1f);
        board->coinSFX = clip;
        boardObj->setActive(true);
        stats = world.createObject("Stats")->addComponent<MMStats>();
        screen = world.createObject("Screen")->addComponent<CoinScreen>();
        label = world.createObject("Coins", &screen->gameObject())->addComponent<Label>();
        world.store().setInt("haveCoins", 1000);
    }

    /// Label values seen at each tick, stepping until `seconds` of real time have passed.
    std::vector<std::string> watch(double seconds) {
        // Starts from the current text, so the initial value is not recorded. Only changes are,
        // which makes the list one entry per visible tick.
        std::vector<std::string> seen;
        std::string last = label->text;
        double end = world.time().realtimeSinceStartup + seconds;
        while (world.time().realtimeSinceStartup < end) {
            step(1);
            if (label->text != last) seen.push_back(last = label->text);
        }
        return seen;
    }

    AudioService* audio = nullptr;
    MMStats* stats = nullptr;
    CoinScreen* screen = nullptr;
    Label* label = nullptr;
};

TEST_F(Coins, CountUpCreditsAtOnceAndMovesTheLabelInTenTicks) {
    world.time().timeScale = 0.00001f;  // a paused game: the count runs in real time
    label->text = "500";
    // Only sounds played after this mark are counted.
    size_t mark = audio->journalMark();
    screen->grant(2000, label);
    EXPECT_EQ(world.store().getInt("haveCoins"), 3000);
    EXPECT_TRUE(logged("T_TC "));
    std::vector<std::string> ticks = watch(1.0);
    // The step is 2000 / 10 = 200, added to what the label showed. It starts from 500 although the
    // balance was 1000, so the label moves from its own text.
    EXPECT_EQ(ticks, (std::vector<std::string>{"700", "900", "1100", "1300", "1500", "1700", "1900", "2100", "2300", "2500"}));
    EXPECT_EQ(audio->count("coin", mark), 10);
}

// The last tick is cut to what is left, so the label lands where the balance moved.
TEST_F(Coins, OddAmountsEndExactlyOnTheAmount) {
    struct Case {
        int amount;
        std::vector<std::string> ticks;
    };
    // Integer division makes the step: 25 / 10 = 2, so twelve ticks reach 24 and a thirteenth adds
    // 1. For 1505 the step is 150, ten ticks reach 1500 and an eleventh adds 5.
    for (const Case& c : {Case{25, {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20", "22", "24", "25"}},
                          Case{1505, {"150", "300", "450", "600", "750", "900", "1050", "1200", "1350", "1500", "1505"}}}) {
        label->text = "0";
        world.store().setInt("haveCoins", 1000);
        screen->grant(c.amount, label);
        EXPECT_EQ(watch(1.5), c.ticks) << c.amount;
        EXPECT_EQ(world.store().getInt("haveCoins"), 1000 + c.amount) << c.amount;
    }
}

TEST_F(Coins, CountDownOfAnOddAmountLandsOnTheBalance) {
    world.store().setInt("haveCoins", 0);  // the caller has debited 1505 of 1505
    label->text = "1505";
    stats->ReductAmountM(1505, label);
    stepSeconds(1.5);
    EXPECT_EQ(label->text, "0");
}

// 3 / 10 is 0 in integers, and a step of 0 would never finish, so the step is at least 1.
TEST_F(Coins, SmallAmountsCountInStepsOfOneAndEnd) {
    label->text = "10";
    screen->grant(3, label);
    EXPECT_EQ(watch(1.0), (std::vector<std::string>{"11", "12", "13"}));
    EXPECT_EQ(world.store().getInt("haveCoins"), 1003);
}

TEST_F(Coins, ZeroShowsNothingAndPlaysNothing) {
    label->text = "40";
    size_t mark = audio->journalMark();
    screen->grant(0, label);
    EXPECT_TRUE(watch(0.5).empty());
    EXPECT_EQ(audio->count("coin", mark), 0);
}

TEST_F(Coins, CountDownSurvivesTheCallersDeactivationAndLeavesTheBalance) {
    label->text = "5000";
    stats->ReductAmountM(1000, label);
    // The label is a child of this screen and still reaches 4000, because the count-down runs on
    // the stats object and not on the one switched off here.
    screen->gameObject().setActive(false);  // the screen that asked is closed
    stepSeconds(1.0);
    EXPECT_EQ(label->text, "4000");
    EXPECT_EQ(world.store().getInt("haveCoins"), 1000);
}

// An empty label reference is allowed: the ten ticks still run and still sound.
TEST_F(Coins, NoLabelStillTicks) {
    size_t mark = audio->journalMark();
    stats->ReductAmountM(100, Ref<Label>());
    stepSeconds(1.0);
    EXPECT_EQ(audio->count("coin", mark), 10);
}

TEST_F(Coins, ABalanceNearTheTopStopsThereAndSoDoesItsLabel) {
    world.store().setInt("haveCoins", INT_MAX - 50);
    label->text = std::to_string(INT_MAX - 100);
    screen->grant(2000, label);
    EXPECT_EQ(world.store().getInt("haveCoins"), INT_MAX);
    stepSeconds(1.0);
    // The label began 100 below the limit while the balance gained only 50, so it is held at
    // INT_MAX by its own limit and not by the amount credited.
    EXPECT_EQ(label->text, std::to_string(INT_MAX));
}

TEST_F(Coins, ALabelThatHoldsNoNumberCountsFromZero) {
    label->text = "lots";
    screen->grant(100, label);
    stepSeconds(1.0);
    EXPECT_EQ(label->text, "100");
}

TEST(CoinSums, AreTakenIn64BitsAndHeldToAnInt) {
    struct Case {
        long long a, b;
        int sum;
    };
    // The operands are long long, so INT_MAX + 1 and INT_MIN - 1 are exact before they are held to
    // the int range. Sums within range pass unchanged: -100 + 40 gives -60.
    for (const Case& c : {Case{1, 2, 3}, Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 5, 5, INT_MAX},
                          Case{INT_MIN, -1, INT_MIN}, Case{10LL * INT_MAX, 0, INT_MAX}, Case{-100, 40, -60}})
        EXPECT_EQ(MMStats::coinSum(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(CoinLabels, ReadTheirNumberOrZero) {
    struct Case {
        const char* text;
        long long value;
    };
    // Leading space and a sign are accepted and text after the digits is ignored. Numbers too long
    // to hold stop at the int limits.
    for (const Case& c : {Case{"2500", 2500}, Case{" 42", 42}, Case{"+7", 7}, Case{"-30", -30}, Case{"12 coins", 12},
                          Case{"", 0}, Case{"coins", 0}, Case{"99999999999999999999999", INT_MAX},
                          Case{"-99999999999999999999999", INT_MIN}})
        EXPECT_EQ(MMStats::labelCoins(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(Coins, ASecondCopyRemovesItselfAndKeepsTheSelection) {
    stats->selectedEnvID = 4;
    stats->selectedLevelID = 7;
    // Held as a Ref because the component destroys itself: after the step the Ref tests false,
    // where a raw pointer would dangle.
    Ref<MMStats> copy(world.createObject("Stats2")->addComponent<MMStats>());
    step(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(MMStats::Instance.get(), stats);
    EXPECT_EQ(MMStats::Instance->selectedEnvID, 4);
    EXPECT_EQ(MMStats::Instance->selectedLevelID, 7);
    EXPECT_EQ(stats->shs.get(), SoundHandlerScript::Insatnce.get());
}

}  // namespace
}  // namespace fps::test
