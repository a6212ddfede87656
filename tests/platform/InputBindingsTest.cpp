#include <gtest/gtest.h>

#include "platform/InputBindings.h"
#include "platform/Log.h"
#include "platform/MemoryProgressStore.h"
#include "platform/Time.h"
#include "platform/TouchInput.h"

namespace fps::test {
namespace {

struct Bindings : ::testing::Test {
    MemoryProgressStore store;
    Log log;
};

TEST_F(Bindings, SetConflictResetAndPersist) {
    InputBindings b(store, log);
    EXPECT_EQ(b.key("Fire"), "Mouse1");
    EXPECT_TRUE(b.conflicts("Jump").empty());
    std::string why;
    ASSERT_TRUE(b.set("Jump", "R", why));
    EXPECT_EQ(store.getString("Bind.Jump"), "R");
    // Both actions stay on R, each naming the other.
    EXPECT_EQ(b.conflicts("Jump"), std::vector<std::string>{"Reload"});
    EXPECT_EQ(b.conflicts("Reload"), std::vector<std::string>{"Jump"});
    EXPECT_EQ(b.actionsOn("R"), (std::vector<std::string>{"Reload", "Jump"}));
    // A fixed second key counts as taken too.
    ASSERT_TRUE(b.set("Crouch", "Up", why));
    EXPECT_EQ(b.conflicts("Crouch"), std::vector<std::string>{"MoveForward"});

    InputBindings reloaded(store, log);
    EXPECT_EQ(reloaded.key("Jump"), "R");
    reloaded.resetAll();
    EXPECT_EQ(reloaded.key("Jump"), "Space");
    EXPECT_FALSE(store.hasKey("Bind.Jump"));
    EXPECT_FALSE(store.hasKey("Bind.Crouch"));
}

TEST_F(Bindings, RefusesWhatCannotBeBound) {
    InputBindings b(store, log);
    std::string why;
    EXPECT_FALSE(b.set("Dance", "F", why));
    EXPECT_NE(why.find("Dance"), std::string::npos);
    EXPECT_FALSE(b.set("Fire", "", why));
    EXPECT_FALSE(store.hasKey("Bind.Fire"));
    // An unreadable saved key is replaced for the run only: the saved text stays.
    store.setString("Bind.Fire", "Nonsense");
    InputBindings c(store, log);
    c.useDefaultFor("Fire", "not a key");
    EXPECT_EQ(c.key("Fire"), "Mouse1");
    EXPECT_EQ(store.getString("Bind.Fire"), "Nonsense");
}

// A press and release between two frames: the next frame still sees the button held and pressed.
struct TapCase {
    const char* name;
    bool releaseBeforeFrame;
    bool heldNext, downNext;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class QuickTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(QuickTaps, AreSeenForOneFrame) {
    Time time;
    TouchInput in(time);
    in.press("Fire");
    in.setPointer(true);
    if (GetParam().releaseBeforeFrame) {
        in.release("Fire");
        in.setPointer(false);
    }
    ++time.frameCount;  // the frame that reads the input
    EXPECT_EQ(in.getButton("Fire"), GetParam().heldNext);
    EXPECT_EQ(in.getButtonDown("Fire"), GetParam().downNext);
    EXPECT_EQ(in.pointerDown(), GetParam().heldNext);
}

INSTANTIATE_TEST_SUITE_P(Taps, QuickTaps,
                         ::testing::Values(TapCase{"PressOnly", false, true, true},
                                           TapCase{"PressAndReleaseInOneGap", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
