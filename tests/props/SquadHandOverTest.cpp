#include <gtest/gtest.h>

#include <vector>

#include "platform/Reflection.h"
#include "props/PropsFixture.h"
#include "props/SquadMemberSetter.h"

namespace fps::test {
namespace {

/// Stands in for the AI kit's captain: the list it leads, and what it saw on its first frame.
class CaptainProbe : public Component {
    FPS_COMPONENT(CaptainProbe)
public:
    std::vector<Ref<Component>> squadMembers;
    int membersAtFirstFrame = -1;
    void onFirstFrame() override { membersAtFirstFrame = int(squadMembers.size()); }
};

/// A follower of the squad.
class FollowerProbe : public Component {
    FPS_COMPONENT(FollowerProbe)
};

/// A captain of some other kit, without the members' list.
class Listless : public Component {
    FPS_COMPONENT(Listless)
};

FPS_DEFINE_COMPONENT(CaptainProbe)
FPS_DEFINE_COMPONENT(FollowerProbe)
FPS_DEFINE_COMPONENT(Listless)
void CaptainProbe::reflect(ClassBuilder<CaptainProbe>& c) { c.field("squadMembers", &CaptainProbe::squadMembers); }
void FollowerProbe::reflect(ClassBuilder<FollowerProbe>&) {}
void Listless::reflect(ClassBuilder<Listless>&) {}

class SquadHandOver : public PropsFixture {
protected:
    SquadHandOver() {
        CaptainProbe::staticClass();
        FollowerProbe::staticClass();
        Listless::staticClass();
    }
};

TEST_F(SquadHandOver, TheCaptainLeadsTheMembersFromItsFirstFrameInTheSceneOrderEitherWay) {
    // The captain's object comes first in the file: its creation runs before the setter's, its
    // first frame after.
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Captain", "components": [{"class": "CaptainProbe"}]},
        {"name": "F1", "components": [{"class": "FollowerProbe"}]},
        {"name": "F2", "components": [{"class": "FollowerProbe"}]},
        {"name": "Setter", "components": [{"class": "SquadMemberSetter", "captain": "/Captain:CaptainProbe",
                                          "squadMembers": ["/F2:FollowerProbe", "/F1:FollowerProbe"]}]}]})"));
    auto* captain = world.findObject("/Captain")->getComponent<CaptainProbe>();
    ASSERT_EQ(captain->squadMembers.size(), 2u) << "handed over on creation, before any frame";
    step();
    EXPECT_EQ(captain->membersAtFirstFrame, 2);
    EXPECT_EQ(captain->squadMembers[0].get(), world.findObject("/F2")->getComponent<FollowerProbe>());
    EXPECT_EQ(captain->squadMembers[1].get(), world.findObject("/F1")->getComponent<FollowerProbe>());
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(SquadHandOver, AMissingCaptainSkipsTheStepAndACaptainWithoutAListIsNamed) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Odd", "components": [{"class": "Listless"}]},
        {"name": "Lone", "components": [{"class": "SquadMemberSetter"}]},
        {"name": "Wrong", "components": [{"class": "SquadMemberSetter", "captain": "/Odd:Listless"}]}]})"));
    EXPECT_TRUE(loggedContaining("/Lone:SquadMemberSetter: no captain"));
    EXPECT_TRUE(loggedContaining("/Wrong:SquadMemberSetter: captain /Odd:Listless takes no list"));
}

}  // namespace
}  // namespace fps::test
