// Every visible coin label of the hub lands on the saved balance once the counts end, and a label a
// count drives shows only that count's ticks (nothing else writes it meanwhile).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "ads/RewardedCashScreenScript.h"
#include "foundation/CoinBalanceLabel.h"
#include "foundation/CoinCountLease.h"
#include "menu/EnvSelectionScript.h"
#include "menu/IntegrationDailyRewards.h"
#include "menu/MenuFixture.h"

namespace fps::test {
namespace {

using Hub = MMHandler;
const char* const kTopBarCoins = "/Menu/TopBar/CoinPill/Coins";

// Declared ahead because the event's function takes the fixture, while the fixture takes the event
// as its parameter.
class CoinBalanceEverywhere;

// One way for coins to move. The moved amount is signed, negative for spending, and the test takes
// the direction of the count from that sign.
struct CoinEvent {
    const char* name;
    int balance;                                    ///< saved before the menu opens
    std::function<void(CoinBalanceEverywhere&)> act;  ///< shows its screen and makes the coins move
    int moved;                                      ///< what the event does to the balance
};

// The using lines make protected members of the base public, because the events are free functions
// and lambdas that work the menu from outside the class.
class CoinBalanceEverywhere : public MenuFixture, public ::testing::WithParamInterface<CoinEvent> {
public:
    using MenuFixture::click;
    using MenuFixture::comp;
    using MenuFixture::screenPath;
    using MenuFixture::world;
    // Leaves exactly one hub screen active by switching the objects directly, then steps once so
    // that the screen's scripts get a frame.
    void show(int screen) {
        for (int i = 0; i < Hub::kScreenCount; ++i) hub().screen[size_t(i)]->setActive(i == screen);
        step();
    }

protected:
    /// The labels that keep the balance and are on screen now.
    std::vector<Label*> visibleCoinLabels() {
        // Collected afresh on each call, since events switch screens. Labels under an inactive
        // parent are left out, as are objects that carry the balance script but no Label.
        std::vector<CoinBalanceLabel*> all;
        for (SceneObject* root : world().roots()) root->getComponentsInChildren(all);
        std::vector<Label*> out;
        for (CoinBalanceLabel* c : all)
            if (c->gameObject().activeInHierarchy())
                if (Label* l = c->gameObject().getComponent<Label>()) out.push_back(l);
        return out;
    }
};

TEST_P(CoinBalanceEverywhere, EveryVisibleLabelEndsOnTheBalanceAndCountsAreLeftAlone) {
    const CoinEvent& e = GetParam();
    openMenuWith([&](ProgressStore& s) { s.setInt("haveCoins", e.balance); });
    Label* topBar = comp<Label>(kTopBarCoins);
    ASSERT_NE(topBar, nullptr);
    e.act(*this);
    // The store holds the new balance as soon as the event has acted. Only the labels lag behind
    // while they count.
    ASSERT_EQ(store().getInt("haveCoins"), e.balance + e.moved) << e.name;

    // While a count drives a label, its text moves only in the count's direction, by at most one
    // count step a change: a write of the balance in between would jump or turn back.
    std::map<Label*, std::string> last;
    std::map<Label*, bool> wasCounted;
    // For a move of 1500 a count goes by 150 a change. The local name hides the fixture's step(),
    // which is why the loop calls this->step().
    const long step = MMStats::countStep(std::abs(e.moved));
    for (int frame = 0; frame < 120; ++frame) {
        for (Label* l : visibleCoinLabels()) {
            const bool counted = CoinCountLease::counting(l);
            // Compares only when the label was counted in the previous frame too. The first frame
            // of a count has no earlier tick to compare with, and a label not seen before starts
            // as false in the map.
            if (counted && wasCounted[l] && l->text != last[l]) {
                const long delta = long(MMStats::labelCoins(l->text) - MMStats::labelCoins(last[l]));
                EXPECT_TRUE(e.moved < 0 ? (delta < 0 && -delta <= step) : (delta > 0 && delta <= step))
                    << e.name << ": " << l->gameObject().path() << " went " << last[l] << " -> " << l->text
                    << " during a count";
            }
            wasCounted[l] = counted;
            last[l] = l->text;
        }
        this->step();
    }

    const std::vector<Label*> labels = visibleCoinLabels();
    // Without this check an empty list would let the loop below pass with nothing tested.
    EXPECT_NE(std::find(labels.begin(), labels.end(), topBar), labels.end()) << "the top bar shows the balance";
    for (Label* l : labels) {
        EXPECT_FALSE(CoinCountLease::counting(l)) << e.name << ": " << l->gameObject().path() << " still counted";
        EXPECT_EQ(l->text, std::to_string(e.balance + e.moved)) << e.name << ": " << l->gameObject().path();
    }
}

void buyTwinPistolsOnTheWeaponScreen(CoinBalanceEverywhere& t) {
    t.show(Hub::Weapons);
    t.click("/Menu/Screens/Weapons/Store/Display/NextWeaponBtn");
    t.click("/Menu/Screens/Weapons/Store/Details/BuyBtn");
}

void payTheSquadFee(CoinBalanceEverywhere& t) {
    t.show(Hub::TeamEnvironment);
    // Switched on here so that pressing Play takes the fee. It is 1500, which leaves 2500 of the
    // 4000.
    t.comp<EnvSelectionScript>(CoinBalanceEverywhere::screenPath(Hub::TeamEnvironment))->chargesFee = true;
    t.click(CoinBalanceEverywhere::screenPath(Hub::TeamEnvironment) + "/Cards/Env_3");
    t.click(CoinBalanceEverywhere::screenPath(Hub::TeamEnvironment) + "/PlayBtn");
}

INSTANTIATE_TEST_SUITE_P(
    Events, CoinBalanceEverywhere,
    ::testing::Values(
        CoinEvent{"dailyGrant", 3000,
                  [](CoinBalanceEverywhere& t) { t.world().findLive<IntegrationDailyRewards>()->OnClaimPrizeDailyRewards(1); },
                  500},
        CoinEvent{"storePurchaseOnTheWeaponScreen", 4000, buyTwinPistolsOnTheWeaponScreen, -1500},
        CoinEvent{"rewardedVideo", 3000,
                  [](CoinBalanceEverywhere& t) {
                      t.show(Hub::FreeCoinsScreen);
                      t.comp<RewardedCashScreenScript>(CoinBalanceEverywhere::screenPath(Hub::FreeCoinsScreen))
                          ->onRewardedVideoCompleted();
                  },
                  2000},
        CoinEvent{"squadFee", 4000, payTheSquadFee, -1500}),
    [](const auto& info) { return std::string(info.param.name); });

// A TEST_F on the parameterised fixture runs once and has no parameter, so GetParam() must not be
// called in it.
TEST_F(CoinBalanceEverywhere, TheWeaponScreenShowsOneCounterAndCountsThePurchaseDownOnIt) {
    openMenuWith([](ProgressStore& s) { s.setInt("haveCoins", 4000); });
    show(Hub::Weapons);
    EXPECT_FALSE(shown("/Menu/Screens/Weapons/Store/Coins")) << "the store's own counter is hidden on the hub";
    EXPECT_TRUE(shown(kTopBarCoins));
    buyTwinPistolsOnTheWeaponScreen(*this);
    EXPECT_TRUE(CoinCountLease::counting(comp<Label>(kTopBarCoins))) << "the purchase counts down on the top bar";
    std::vector<std::string> seen{text(kTopBarCoins)};
    // Only changes of the text are noted, so the list holds each tick once: 4000, 3850, 3700 and
    // so on to 2500. Comparing the whole list catches a skipped tick, a jump or a step back.
    for (int i = 0; i < 90; ++i) {
        step();
        if (seen.back() != text(kTopBarCoins)) seen.push_back(text(kTopBarCoins));
    }
    std::vector<std::string> want{"4000"};
    for (int k = 1; k <= 10; ++k) want.push_back(std::to_string(4000 - 150 * k));
    EXPECT_EQ(seen, want);
}

TEST_F(CoinBalanceEverywhere, OpeningTheWeaponScreenDuringAFeeCountLeavesTheCountAlone) {
    openMenuWith([](ProgressStore& s) { s.setInt("haveCoins", 4000); });
    payTheSquadFee(*this);
    // Four frames should land inside the count. The two asserts below make sure of it, as the test
    // would prove nothing with the count not yet begun or already over.
    step(4);
    const std::string midCount = text(kTopBarCoins);
    ASSERT_NE(midCount, "4000");
    ASSERT_NE(midCount, "2500");
    show(Hub::Weapons);
    EXPECT_NE(text(kTopBarCoins), "2500") << "the store wrote the balance into a label a count drives";
    stepSeconds(1.0);
    EXPECT_EQ(text(kTopBarCoins), "2500");
}

}  // namespace
}  // namespace fps::test
