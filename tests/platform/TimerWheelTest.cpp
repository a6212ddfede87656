// The timer wheel at clocks far beyond any game's length: a huge time scale or an infinite time.
#include "platform/TimerWheel.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace fps::test {
namespace {

std::vector<int> takeDue(TimerWheel<int>& wheel, double limit) {
    std::vector<TimerWheel<int>::Item> out;
    wheel.takeDue(limit, out);
    std::vector<int> values;
    for (const auto& i : out) values.push_back(i.value);
    return values;
}

class HugeClock : public ::testing::TestWithParam<double> {};

TEST_P(HugeClock, TakesWhatIsDueKeepsWhatIsLaterAndGoesOnCounting) {
    const double clock = GetParam();
    const double inf = std::numeric_limits<double>::infinity();
    TimerWheel<int> wheel;
    wheel.add(1.0, 1);
    wheel.add(20.0, 2);   // past the wheel's span: in the far heap
    wheel.add(inf, 3);    // never due before an infinite clock
    EXPECT_EQ(takeDue(wheel, clock), (std::vector<int>{1, 2}));
    EXPECT_EQ(wheel.size(), 1u);
    // Added after the jump: a due time already past comes out at the next take.
    wheel.add(0.5, 4);
    wheel.add(clock, 5);
    EXPECT_EQ(takeDue(wheel, clock), (std::vector<int>{4, 5}));
    EXPECT_EQ(takeDue(wheel, inf), (std::vector<int>{3}));
    EXPECT_EQ(wheel.size(), 0u);
}

// 4.8e36 is one frame of 1/60 s at a time scale of 3e38; 1e18 s is past the int64 ticks of 1/512 s.
INSTANTIATE_TEST_SUITE_P(Clocks, HugeClock, ::testing::Values(1e18, 4.8e36, 1e300),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TimerWheel, AnInfiniteOrUnknownClockTakesNothingItShouldNot) {
    TimerWheel<int> wheel;
    wheel.add(2.0, 1);
    EXPECT_TRUE(takeDue(wheel, std::numeric_limits<double>::quiet_NaN()).empty());
    EXPECT_TRUE(takeDue(wheel, 1.0).empty());
    EXPECT_EQ(takeDue(wheel, std::numeric_limits<double>::infinity()), (std::vector<int>{1}));
}

}  // namespace
}  // namespace fps::test
