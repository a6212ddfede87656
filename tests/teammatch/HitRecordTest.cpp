/*
 * Checks what a soldier's AiHealth records when a "RecordhitByEnemyID" message climbs to it from a
 * limb. Each case builds one soldier whose side is decided by the team component it carries, sends
 * the hitter's id 4 from its arm and compares the recorded fields and the log with the case's row.
 * The hitter's id goes to hitBy, while the killer's team follows from the victim's own component,
 * not from the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "kits/ai/AiHealth.h"
#include "mission/HitRecordAccounting.h"
#include "mission/MissionFixture.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace fps::test {
namespace {

enum class Side { TeamA, TeamB, Neither };

// With Side::Neither the memberId is given to no component, so the third case's 5 must not turn up
// in killPerson, which keeps its preset 9.
struct RecordCase {
    const char* name;
    Side side;
    int memberId;
    int expectedKillPerson;
    int expectedKillerTeam;
    bool nonOf;
};

class HitRecord : public MissionFixture, public ::testing::WithParamInterface<RecordCase> {
protected:
    /// A soldier with a limb, of the given side; killPerson 9 and killByTeamID 1 before any hit.
    AiHealth* soldier(Side side, int memberId) {
        SceneObject* root = world.createObject("Soldier");
        // The soldier stays inactive until its health, preset fields and team component are in
        // place, so activation at the end meets a finished object.
        root->setActive(false);
        world.createObject("Arm", root);
        AiHealth* h = root->addComponent<AiHealth>();
        h->health = 100.0f;
        h->killPerson = 9;
        h->killByTeamID = 1;
        if (side == Side::TeamA) root->addComponent<PlayerCompanionHandlerScript>()->companionID = memberId;
        if (side == Side::TeamB) root->addComponent<TDM_EnemyController>()->companionID = memberId;
        root->setActive(true);
        return h;
    }
};

TEST_P(HitRecord, TheVictimNotesItsOwnIdAndTheKillersTeamFromItsTeamComponent) {
    const RecordCase& p = GetParam();
    AiHealth* victim = soldier(p.side, p.memberId);
    // A bullet meets a limb; the record goes upwards to the soldier's health.
    world.sendMessageUpwards(*victim->gameObject().find("Arm"), "RecordhitByEnemyID", Value(4));
    EXPECT_EQ(victim->hitBy, 4);
    EXPECT_EQ(victim->killPerson, p.expectedKillPerson);
    EXPECT_EQ(victim->killByTeamID, p.expectedKillerTeam);
    // The log line is expected just when neither team component is found, so it also tells that
    // case from a companion hit, whose killByTeamID of 1 equals the preset.
    EXPECT_EQ(logged("non Of"), p.nonOf);
    EXPECT_TRUE(logged("hit Recorded : 4"));
    EXPECT_EQ(errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(TeamMatch, HitRecord, ::testing::Values(
    RecordCase{"ACompanionHitCreditsTeamB", Side::TeamA, 2, 2, 1, false},
    RecordCase{"ATeamBSoldierHitCreditsTeamA", Side::TeamB, 3, 3, 0, false},
    RecordCase{"NeitherKeepsWhatItHad", Side::Neither, 5, 9, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
