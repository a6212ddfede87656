#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/Reflection.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// Three operations whose bodies a test supplies; every call is written to the journal.
class Caller : public Component {
    FPS_COMPONENT(Caller)
public:
    std::vector<std::string>* journal = nullptr;
    std::function<void(Caller&)> onFirst, onSecond, onTick;

    void First() { run("First", onFirst); }
    void Second() { run("Second", onSecond); }
    void Tick() { run("Tick", onTick); }

private:
    void run(const char* what, const std::function<void(Caller&)>& body) {
        journal->push_back(fmt::format("{}@{}", what, time().frameCount));
        if (body) body(*this);
    }
};
FPS_DEFINE_COMPONENT(Caller)
void Caller::reflect(ClassBuilder<Caller>& c) {
    c.op("First", &Caller::First).op("Second", &Caller::Second).op("Tick", &Caller::Tick);
}

class DelayedCalls : public WorldFixture {
protected:
    Caller* make(const char* name = "C") {
        auto* c = world.createObject(name)->addComponent<Caller>();
        c->journal = &journal;
        return c;
    }
    /// The frame in which a call made now with this delay is due (30 frames for 0.5 s).
    long frameAfter(double seconds) { return world.time().frameCount + long(seconds * 60.0 + 0.5); }
    std::vector<std::string> journal;
};

struct CancelCase {
    const char* name;
    bool secondOnOtherComponent;
    std::function<void(Caller& self, Caller& other)> cancel;
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class CancelledByAnEarlierCall : public DelayedCalls, public ::testing::WithParamInterface<CancelCase> {};

// Both calls fall due in the same frame; the first one's cancel must reach the second.
TEST_P(CancelledByAnEarlierCall, NeverRuns) {
    Caller* c = make("C");
    Caller* other = make("Other");
    Caller* target = GetParam().secondOnOtherComponent ? other : c;
    bool invokingInside = true;
    c->onFirst = [&](Caller& self) {
        GetParam().cancel(self, *other);
        invokingInside = target->isInvoking("Second");
    };
    c->invoke("First", 0.5);
    target->invoke("Second", 0.5);
    const long due = frameAfter(0.5);
    stepSeconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{fmt::format("First@{}", due)}));
    EXPECT_FALSE(invokingInside);
    EXPECT_FALSE(target->isInvoking("Second"));
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, CancelledByAnEarlierCall,
    ::testing::Values(CancelCase{"ByName", false, [](Caller& self, Caller&) { self.cancelInvoke("Second"); }},
                      CancelCase{"All", false, [](Caller& self, Caller&) { self.cancelInvoke(); }},
                      CancelCase{"OtherComponentsByName", true, [](Caller&, Caller& o) { o.cancelInvoke("Second"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCalls, RestartedRepeatDropsTheOldOneDueThisFrame) {
    Caller* c = make();
    c->onFirst = [](Caller& self) {
        self.cancelInvoke("Tick");
        self.invokeRepeating("Tick", 1.0, 1.0);
    };
    c->invoke("First", 0.5);
    c->invokeRepeating("Tick", 0.5, 0.5);
    const long due = frameAfter(0.5);
    stepSeconds(2.6);
    // The restarted repeat fires 1 s and 2 s after First, never in First's frame.
    EXPECT_EQ(journal, (std::vector<std::string>{fmt::format("First@{}", due), fmt::format("Tick@{}", due + 60),
                                                 fmt::format("Tick@{}", due + 120)}));
}

TEST_F(DelayedCalls, RepeatCancellingItselfStopsAtOnce) {
    Caller* c = make();
    int ticks = 0;
    c->onTick = [&](Caller& self) {
        if (++ticks == 3) self.cancelInvoke("Tick");
    };
    c->invokeRepeating("Tick", 0.1, 0.1);
    stepSeconds(1.0);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(c->isInvoking("Tick"));
}

TEST_F(DelayedCalls, OneShotIsOffTheQueueWhileItRunsAndMayScheduleItselfAgain) {
    Caller* c = make();
    bool invokingInside = true;
    int runs = 0;
    c->onFirst = [&](Caller& self) {
        invokingInside = self.isInvoking("First");
        if (++runs < 3) self.invoke("First", 0.0);
    };
    c->invoke("First", 0.0);
    const long start = world.time().frameCount;
    step(5);
    EXPECT_FALSE(invokingInside);
    // A zero delay scheduled by a running call fires in the next frame, not this one.
    EXPECT_EQ(journal, (std::vector<std::string>{fmt::format("First@{}", start + 1), fmt::format("First@{}", start + 2),
                                                 fmt::format("First@{}", start + 3)}));
}

TEST_F(DelayedCalls, DueCallsRunInDueOrderThenInTheOrderTheyWereMade) {
    Caller* c = make();
    c->invoke("Second", 0.3);
    c->invoke("First", 0.1);
    c->invoke("Tick", 0.3);
    world.step(0.5);  // one long frame: all three are due
    EXPECT_EQ(journal, (std::vector<std::string>{"First@1", "Second@1", "Tick@1"}));
}

TEST_F(DelayedCalls, ScheduledInTheFrameAfterTheCallsRanStillFireNextFrame) {
    // After frame step 5 (an after-frame hook, a destroy hook, a test between frames).
    Caller* c = make();
    step(1);
    c->invoke("First", 0.0);
    c->invokeRepeating("Tick", 0.0, 0.0);
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"First@2", "Tick@2"}));
    step(1);
    EXPECT_EQ(journal.back(), "Tick@3") << "a zero interval repeats once per frame";
}

// A component with many calls: each one fired or cancelled is freed from its list out of order, and
// the freed places are taken by calls of another component at once.
TEST_F(DelayedCalls, BusyComponentsCallsComeOffWithoutTouchingAnotherComponents) {
    Caller* busy = make("Busy");
    Caller* other = make("Other");
    int firsts = 0;
    busy->onFirst = [&](Caller& self) {
        if (++firsts == 5) self.cancelInvoke("Second");  // mid-storm, from inside a call
    };
    for (int i = 0; i < 40; ++i) busy->invoke(i % 2 ? "Second" : "First", 0.05 * (i + 1));
    auto count = [&](const char* prefix) {
        return std::count_if(journal.begin(), journal.end(), [&](const std::string& j) { return j.rfind(prefix, 0) == 0; });
    };
    stepSeconds(1.0);  // twenty are due: ten First, and the four Second made due before the fifth First
    EXPECT_EQ(firsts, 10);
    EXPECT_EQ(count("Second@"), 4);
    for (int i = 0; i < 20; ++i) other->invoke("Tick", 1.0);
    EXPECT_FALSE(busy->isInvoking("Second"));
    EXPECT_TRUE(busy->isInvoking("First"));
    busy->cancelInvoke();
    EXPECT_FALSE(busy->isInvoking("First"));
    EXPECT_TRUE(other->isInvoking("Tick"));
    journal.clear();
    stepSeconds(2.0);
    EXPECT_EQ(journal.size(), 20u);
    EXPECT_EQ(count("Tick@"), 20);
}

}  // namespace
}  // namespace fps::test
