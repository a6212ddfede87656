/*
 * Sends hit records to soldiers and checks what their AiHealth notes and which team gets the kill.
 * Two marker components, registered under the class names that HitRecordAccounting uses, put a
 * soldier on team A or B. A record climbs from the struck object to the health, where the marker
 * decides killPerson and killByTeamID; damage sent afterwards uses those notes to credit the kill.
 * The tests skip when the markers or the team manager stub are not available.
 */
#include <gtest/gtest.h>

#include <string>

#include "kits/ai/AiHealth.h"
#include "mission/HitRecordAccounting.h"
#include "mission/LaterSubsystemStubs.h"
#include "mission/MissionFixture.h"

namespace fps::test {
namespace {

/// The team match's companion marker (team A), by its class name.
class CompanionStub : public Component {
    FPS_COMPONENT(CompanionStub)
public:
    // False when this stub can't hold the class name, in which case the tests that need it skip.
    static bool available() { return stubAvailable<CompanionStub>(HitRecordAccounting::kTeamAClass); }
    int companionID = 0;
};
/// The team match's enemy marker (team B), by its class name.
class EnemyControllerStub : public Component {
    FPS_COMPONENT(EnemyControllerStub)
public:
    static bool available() { return stubAvailable<EnemyControllerStub>(HitRecordAccounting::kTeamBClass); }
    int companionID = 0;
};

const ClassInfo& CompanionStub::staticClass() {
    // Registered under the team match's class name, not the stub's own, so a lookup by that name
    // finds this type. The local static limits it to one registration, on the first call.
    static const ClassInfo& info = ClassRegistry::instance().add<CompanionStub>(HitRecordAccounting::kTeamAClass);
    return info;
}
void CompanionStub::reflect(ClassBuilder<CompanionStub>& c) { c.field("companionID", &CompanionStub::companionID); }
const ClassInfo& EnemyControllerStub::staticClass() {
    static const ClassInfo& info = ClassRegistry::instance().add<EnemyControllerStub>(HitRecordAccounting::kTeamBClass);
    return info;
}
void EnemyControllerStub::reflect(ClassBuilder<EnemyControllerStub>& c) {
    c.field("companionID", &EnemyControllerStub::companionID);
}

enum class Side { TeamA, TeamB, Neither };

// For a soldier with a marker, killPerson becomes the victim's own memberId and the killer's team
// the opposite side: 1 for team B, 0 for team A. Without a marker both keep the values that
// soldier() set, 9 and 1.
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
    bool stubsAvailable() { return CompanionStub::available() && EnemyControllerStub::available(); }

    /// A soldier with a limb, of the given side; killPerson 9 and killByTeamID 1 before any hit.
    AiHealth* soldier(Side side, int memberId) {
        SceneObject* root = world.createObject("Soldier");
        // The soldier stays inactive while it is put together, so it comes to life with its
        // health, notes and team marker already in place.
        root->setActive(false);
        world.createObject("Arm", root);
        AiHealth* h = root->addComponent<AiHealth>();
        h->health = 100.0f;
        h->killPerson = 9;
        h->killByTeamID = 1;
        if (side == Side::TeamA) root->addComponent<CompanionStub>()->companionID = memberId;
        if (side == Side::TeamB) root->addComponent<EnemyControllerStub>()->companionID = memberId;
        root->setActive(true);
        return h;
    }
};

TEST_P(HitRecord, TheVictimNotesItsOwnIdAndTheKillersTeamFromItsTeamComponent) {
    if (!stubsAvailable()) GTEST_SKIP() << "the team match's own components are in this build";
    const RecordCase& p = GetParam();
    AiHealth* victim = soldier(p.side, p.memberId);
    // A bullet meets a limb; the record goes upwards to the soldier's health.
    world.sendMessageUpwards(*victim->gameObject().find("Arm"), "RecordhitByEnemyID", Value(4));
    // The shooter's id 4 goes to hitBy alone; killPerson takes the victim's id, not the shooter's.
    EXPECT_EQ(victim->hitBy, 4);
    EXPECT_EQ(victim->killPerson, p.expectedKillPerson);
    EXPECT_EQ(victim->killByTeamID, p.expectedKillerTeam);
    EXPECT_EQ(logged("non Of"), p.nonOf);
    EXPECT_TRUE(logged("hit Recorded : 4"));
    EXPECT_EQ(errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Mission, HitRecord, ::testing::Values(
    RecordCase{"ACompanionHitCreditsTeamB", Side::TeamA, 2, 2, 1, false},
    RecordCase{"ATeamBSoldierHitCreditsTeamA", Side::TeamB, 3, 3, 0, false},
    RecordCase{"NeitherKeepsWhatItHad", Side::Neither, 5, 9, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// This runs once, outside the table, so it must not call GetParam().
TEST_F(HitRecord, TheRecordBeforeTheDamageSendsTheKillToTheShootersTeam) {
    if (!stubsAvailable() || !TeamManagerStub::available()) GTEST_SKIP() << "the team match is in this build";
    addSoldierTemplates();
    select(1, 0, 0);
    nlohmann::json scene = missionScene(1, {0});
    director(scene)["Enemies"] = enemiesList();
    ASSERT_TRUE(load(scene));
    step(1);
    auto* manager = world.createObject("TDMManager")->addComponent<TeamManagerStub>();
    AiHealth* companion = soldier(Side::TeamA, 2);
    AiHealth* enemy = soldier(Side::TeamB, 3);
    // Team B's member 1 shoots the companion, team A's member 0 the enemy: record, then damage.
    for (auto [victim, shooter] : {std::pair{companion, 1}, std::pair{enemy, 0}}) {
        // The record has to come first: 500 damage kills a soldier with 100 health at once, and
        // the kill is credited from the notes held at that moment. The enemy would otherwise still
        // carry team 1 from soldier().
        world.sendMessageUpwards(victim->gameObject(), "RecordhitByEnemyID", Value(shooter));
        world.sendMessageUpwards(victim->gameObject(), "Damage", Value(500.0f));
    }
    // An entry is the credited team followed by the shooter's id, in the order of the kills:
    // member 1 of team B, then member 0 of team A.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"B1", "A0"}));
}

}  // namespace
}  // namespace fps::test
