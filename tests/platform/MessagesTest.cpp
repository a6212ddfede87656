/*
 * Checks how named messages reach the receivers on one object and, going upwards, those on its
 * ancestors. HookProbe components record what arrived, and the tests compare that with the count
 * the send returns. A relay component sends a second message from inside a delivery, and further
 * tests cover wrong arguments, unknown operations and inactive objects. The last tests need no
 * world: they check number formatting and random ranges.
 */
#include <gtest/gtest.h>

#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

class Messages : public WorldFixture {
protected:
    // The journal belongs to the class, not to one probe, so entries from an earlier test would
    // otherwise still be in it.
    Messages() { HookProbe::journal().clear(); }
};

TEST_F(Messages, UpwardsReachesEveryAncestorWithAReceiver) {
    SceneObject* root = world.createObject("Root");
    auto* top = root->addComponent<HookProbe>();
    SceneObject* mid = world.createObject("Mid", root);  // no receiver here
    SceneObject* leaf = world.createObject("Leaf", mid);
    auto* low = leaf->addComponent<HookProbe>();
    // Leaf and Root count one each. Mid has no receiver and adds nothing, but it does not stop the
    // climb either.
    EXPECT_EQ(world.sendMessageUpwards(*leaf, "Damage", Value(30.0f)), 2);
    EXPECT_FLOAT_EQ(top->lastFloat, 30.0f);
    EXPECT_FLOAT_EQ(low->lastFloat, 30.0f);
    EXPECT_EQ(world.sendMessage(*mid, "Damage", Value(5.0f)), 0) << "no receiver is fine";
    EXPECT_EQ(errorCount(), 0);
}

/// On "Damage" it sends a message of its own up another chain before the first message goes on.
class NestedMessageRelay : public Component {
    FPS_COMPONENT(NestedMessageRelay)
public:
    Ref<SceneObject> other;
    int heard = 0;
    void Damage(float) {
        ++heard;
        // Runs in the middle of the outer delivery, so two messages are under way at once. Without
        // a target the relay only counts.
        if (SceneObject* o = other.get()) world().sendMessageUpwards(*o, "Damage", Value(7.0f));
    }
};
FPS_DEFINE_COMPONENT(NestedMessageRelay)
void NestedMessageRelay::reflect(ClassBuilder<NestedMessageRelay>& c) { c.op("Damage", &NestedMessageRelay::Damage); }

TEST_F(Messages, AMessageSentByAReceiverLeavesTheFirstOneItsReceivers) {
    // The lists a message goes through are reused between messages: a nested one must not clear
    // or move the ones still in use.
    SceneObject* otherRoot = world.createObject("OtherRoot");
    auto* otherTop = otherRoot->addComponent<HookProbe>();
    SceneObject* otherLeaf = world.createObject("OtherLeaf", otherRoot);
    otherLeaf->addComponent<HookProbe>();
    SceneObject* root = world.createObject("Root");
    auto* top = root->addComponent<HookProbe>();
    SceneObject* leaf = world.createObject("Leaf", root);
    auto* relay = leaf->addComponent<NestedMessageRelay>();
    relay->other = otherLeaf;
    // Added after the relay, so it hears the outer message only if that one carries on properly
    // once the nested one has ended.
    auto* after = leaf->addComponent<HookProbe>();
    // Several rounds, because reused lists are put to the test only once an earlier message has
    // left them behind.
    for (int round = 0; round < 3; ++round) {
        top->lastFloat = after->lastFloat = otherTop->lastFloat = 0.0f;
        // The three are the relay, the probe after it and the root's probe. The two receivers of
        // the nested message are not part of this count.
        EXPECT_EQ(world.sendMessageUpwards(*leaf, "Damage", Value(30.0f)), 3) << "round " << round;
        EXPECT_FLOAT_EQ(after->lastFloat, 30.0f) << "the receiver after the relay on its object";
        EXPECT_FLOAT_EQ(top->lastFloat, 30.0f) << "the ancestor after the nested message";
        EXPECT_FLOAT_EQ(otherTop->lastFloat, 7.0f) << "the nested message itself";
    }
    EXPECT_EQ(relay->heard, 3);
}

TEST_F(Messages, WrongArgumentTypeIsALoggedErrorNotACrash) {
    SceneObject* o = world.createObject("O");
    auto* p = o->addComponent<HookProbe>();
    // Damage takes a float, so the text is not delivered: the count is 0 and the probe keeps its
    // initial value.
    EXPECT_EQ(world.sendMessage(*o, "Damage", Value("thirty")), 0);
    EXPECT_FLOAT_EQ(p->lastFloat, 0.0f);
    EXPECT_TRUE(loggedContaining("Damage"));
    EXPECT_EQ(errorCount(), 1);
}

TEST_F(Messages, UnknownOperationByNameIsALoggedError) {
    auto* p = world.createObject("O")->addComponent<HookProbe>();
    EXPECT_FALSE(world.callOperation(*p, "Nope"));
    EXPECT_TRUE(loggedContaining("has no operation 'Nope'"));
}

struct ReceiverCase {
    const char* name;
    bool objectActive;
    bool parentActive;
    bool componentEnabled;
    // Holds for both ways of sending, since the parent has no receiver that could add to the
    // upward count.
    int received;
    friend void PrintTo(const ReceiverCase& c, std::ostream* os) { *os << c.name; }
};

class MessageReceivers : public Messages, public ::testing::WithParamInterface<ReceiverCase> {};

TEST_P(MessageReceivers, ActiveObjectsHearEnabledOrNot) {
    const ReceiverCase& c = GetParam();
    SceneObject* parent = world.createObject("Parent");
    SceneObject* o = world.createObject("O", parent);
    auto* p = o->addComponent<HookProbe>();
    p->setEnabled(c.componentEnabled);
    o->setActive(c.objectActive);
    // In the InactiveParent case the object's own flag stays true, yet nothing is received: an
    // inactive ancestor is enough to silence it.
    parent->setActive(c.parentActive);
    EXPECT_EQ(world.sendMessage(*o, "Hit"), c.received);
    // Read before the upward send, which reaches the same probe and would change the number.
    EXPECT_EQ(p->hits, c.received);
    EXPECT_EQ(world.sendMessageUpwards(*o, "Hit"), c.received);
    EXPECT_EQ(errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Receivers, MessageReceivers,
                         ::testing::Values(ReceiverCase{"ActiveEnabled", true, true, true, 1},
                                           ReceiverCase{"ActiveDisabled", true, true, false, 1},
                                           ReceiverCase{"InactiveObject", false, true, true, 0},
                                           ReceiverCase{"InactiveParent", true, false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumberFormat, ShortestTextThatReadsBack) {
    struct Case { float value; const char* text; };
    // The text has to be the shortest that gives the same float again: 0.6f is really about
    // 0.60000002, but "0.6" already reads back to it.
    for (auto c : {Case{0.6f, "0.6"}, Case{0.25f, "0.25"}, Case{3.0f, "3"}, Case{1e-05f, "1e-05"},
                   Case{10000.0f, "10000"}, Case{-2.5f, "-2.5"}})
        EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(formatNumber(42), "42");
}

TEST(RandomRanges, IntegersExcludeTheUpperBoundRealsIncludeBoth) {
    Random r(99);
    bool sawLow = false;
    // The integers can only be 3, 4 or 5, so 5000 draws are ample to meet the lower bound. With a
    // fixed seed the outcome is the same on each run.
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        float f = r.range(0.3f, 1.0f);
        ASSERT_GE(f, 0.3f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.range(5, 5), 5) << "an empty range returns its lower bound";
}

TEST(RandomRanges, SameSeedSameSequence) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

}  // namespace
}  // namespace fps::test
