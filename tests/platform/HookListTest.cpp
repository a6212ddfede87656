/*
 * Checks what a subscriber list does when it is called, and when subscribers or connections change
 * while a call is still running. The table-driven part builds a fresh Rig for each case and calls
 * its list twice: the first string shows the effect inside the running call, the second what is
 * left afterwards. The remaining tests take the connection's side: moving it, assigning over it,
 * disconnecting it and letting it outlive the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/HookList.h"

namespace fps::test {
namespace {

TEST(HookList, SubscribersRunInOrderAndEachSeesTheEarliersChange) {
    HookList<std::string&> list;
    HookConnection a = list.subscribe([](std::string& s) { s += "a"; });
    HookConnection b = list.subscribe([](std::string& s) { s += s.empty() ? "?" : "b"; });
    // Sees "ab" and appends its length, 2. Had the first change not reached the second subscriber,
    // that one would have written "?" instead.
    HookConnection c = list.subscribe([](std::string& s) { s += std::to_string(s.size()); });
    std::string s;
    list(s);
    EXPECT_EQ(s, "ab2");
    EXPECT_EQ(list.size(), 3u);
}

/// Three subscribers A, B, C that write their letter; A also runs `during` on its first call.
struct Rig {
    HookList<std::string&> list;
    // Kept as long as the Rig, since a connection that goes away takes its subscriber with it. `d`
    // stays empty unless a case subscribes a fourth.
    HookConnection a, b, c, d;
    std::function<void(Rig&, std::string&)> during;
    bool ran = false;
    explicit Rig(std::function<void(Rig&, std::string&)> f) : during(std::move(f)) {
        // A's own state, read after `during` has run: it must still be there if A dropped itself.
        auto letter = std::make_shared<std::string>("A");
        // Captures the Rig's address, so a Rig must stay where it was built.
        a = list.subscribe([this, letter](std::string& log) {
            if (!ran) {
                // Set before `during` runs: a nested call enters this subscriber again and would
                // otherwise recurse without end.
                ran = true;
                during(*this, log);
            }
            log += *letter;
        });
        b = list.subscribe([](std::string& log) { log += "B"; });
        c = list.subscribe([](std::string& log) { log += "C"; });
    }
};

struct DuringCase {
    const char* name;
    std::function<void(Rig&, std::string&)> during;
    const char* firstCall;
    const char* secondCall;
};

void PrintTo(const DuringCase& c, std::ostream* os) { *os << c.name; }

class ChangesDuringACall : public ::testing::TestWithParam<DuringCase> {};

TEST_P(ChangesDuringACall, TakeEffectAsTheyHappen) {
    Rig rig(GetParam().during);
    std::string first, second;
    rig.list(first);
    rig.list(second);
    EXPECT_EQ(first, GetParam().firstCall);
    EXPECT_EQ(second, GetParam().secondCall);
}

INSTANTIATE_TEST_SUITE_P(Table, ChangesDuringACall, ::testing::Values(
    DuringCase{"NothingChanges", [](Rig&, std::string&) {}, "ABC", "ABC"},
    DuringCase{"ALaterOneIsDropped", [](Rig& r, std::string&) { r.c.disconnect(); }, "AB", "AB"},
    DuringCase{"TheRunningOneDropsItself", [](Rig& r, std::string&) { r.a = HookConnection(); }, "ABC", "BC"},
    DuringCase{"ANewOneWaitsForTheNextCall",
               [](Rig& r, std::string&) { r.d = r.list.subscribe([](std::string& log) { log += "D"; }); }, "ABC",
               "ABCD"},
    // The inner call runs everyone; B dropped after it is skipped by the outer call that goes on.
    DuringCase{"ANestedCallThenADrop",
               [](Rig& r, std::string& log) {
                   // Writes ABC, as `ran` is already set; the outer call then adds A and C.
                   r.list(log);
                   r.b.disconnect();
               },
               "ABCAC", "AC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HookList, AConnectionKeepsItsSubscriberUntilItGoesAndMovesWithoutDroppingIt) {
    HookList<int&> list;
    int calls = 0;
    HookConnection moved;
    {
        HookConnection first = list.subscribe([](int& n) { ++n; });
        moved = std::move(first);
    }
    list(calls);
    EXPECT_EQ(calls, 1) << "the moved-from connection dropped the subscriber";
    // The old subscriber goes when the new connection is assigned: 1 + 10 = 11, where both
    // together would give 12.
    moved = list.subscribe([](int& n) { n += 10; });
    list(calls);
    EXPECT_EQ(calls, 11) << "assigning over a connection drops the subscriber it held";
    moved.disconnect();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(moved.connected());
}

TEST(HookList, AConnectionThatOutlivesItsListDoesNothing) {
    HookConnection kept;
    {
        HookList<> list;
        kept = list.subscribe([] {});
        EXPECT_TRUE(kept.connected());
    }
    EXPECT_FALSE(kept.connected());
    kept.disconnect();
}

}  // namespace
}  // namespace fps::test
