// A coin label that follows the saved balance, and the leases counts hold on the labels they drive.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "foundation/CoinBalanceLabel.h"
#include "foundation/CoinCountLease.h"
#include "foundation/MMStats.h"
#include "platform/ProgressStore.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// Puts a label and its follower on one object and the stats that run the counts on another, so a
// test can destroy the stats while the label lives on.
class CoinBalance : public WorldFixture {
protected:
    // The label starts at "0" with 700 saved, so the first step has a visible difference to
    // correct.
    CoinBalance() {
        world.store().setInt("haveCoins", 700);
        stats = world.createObject("Stats")->addComponent<MMStats>();
        SceneObject* o = world.createObject("Coins");
        label = o->addComponent<Label>();
        label->text = "0";
        follower = o->addComponent<CoinBalanceLabel>();
    }
    // Instance is static and would outlast this test's world, so it is emptied before the next
    // test builds its own.
    ~CoinBalance() override { MMStats::Instance = Ref<MMStats>(); }

    MMStats* stats = nullptr;
    Label* label = nullptr;
    CoinBalanceLabel* follower = nullptr;
};

TEST_F(CoinBalance, ShowsTheBalanceAndFollowsItWhenItMoves) {
    step();
    EXPECT_EQ(label->text, "700");
    world.store().setInt("haveCoins", 1250);
    step();
    EXPECT_EQ(label->text, "1250");
    label->text = "stale";
    step();
    EXPECT_EQ(label->text, "1250") << "a text written by something else is put right";
    EXPECT_FALSE(follower->refresh()) << "nothing to write when the label already shows the balance";
}

// Leases on one label add up: the follower stays away until the last has ended, even with the
// balance at 100 and the label at "650".
TEST_F(CoinBalance, StandsAsideWhileALeaseIsHeldAndTakesOverWhenItEnds) {
    step();
    {
        CoinCountLease lease{Ref<Label>(label)};
        CoinCountLease second{Ref<Label>(label)};
        world.store().setInt("haveCoins", 100);
        label->text = "650";
        step(3);
        EXPECT_EQ(label->text, "650");
        // Moving hands the lease on without ending it or adding another. After two moves it ends
        // with the inner block, leaving just the first lease.
        CoinCountLease moved = std::move(second);
        { CoinCountLease drop = std::move(moved); }
        step();
        EXPECT_EQ(label->text, "650") << "one of two counts ended: the other still drives the label";
    }
    EXPECT_FALSE(CoinCountLease::counting(label));
    step();
    EXPECT_EQ(label->text, "100");
}

// The balance is already 200 when the count begins, so the follower would jump straight there if
// the lease did not hold it off.
TEST_F(CoinBalance, ACountDownDrivesTheLabelTickByTickAndEndsOnTheBalance) {
    step();
    world.store().setInt("haveCoins", 200);  // debited by the caller, as a fee is
    stats->ReductAmountM(500, Ref<Label>(label));
    EXPECT_TRUE(CoinCountLease::counting(label));
    // The label is read before any step, so the list opens with 700. Ten ticks of 50 then cover
    // the 500, which makes eleven entries.
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < 60; ++i) {
        step();
        // Only changes are recorded, so the test does not depend on how many steps a tick takes,
        // as long as 60 are enough.
        if (seen.back() != label->text) seen.push_back(label->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"700", "650", "600", "550", "500", "450", "400", "350", "300", "250", "200"}));
    EXPECT_FALSE(CoinCountLease::counting(label));
}

TEST_F(CoinBalance, ACountStoppedWithItsOwnerLetsTheLabelGo) {
    step();
    stats->AddTotalCoins(1000, Ref<Label>(label));  // never started: the routine is dropped at once
    EXPECT_FALSE(CoinCountLease::counting(label));
    stats->ReductAmountM(300, Ref<Label>(label));
    ASSERT_TRUE(CoinCountLease::counting(label));
    // The owner goes in the middle of its count. The lease must end with it, or the follower would
    // never write the balance again.
    world.destroy(&stats->gameObject());
    step(2);
    EXPECT_FALSE(CoinCountLease::counting(label));
    EXPECT_EQ(label->text, std::to_string(world.store().getInt("haveCoins")));
}

}  // namespace
}  // namespace fps::test
