/*
 * Drives whole team matches through the match manager in a stepped world and checks what comes
 * out: member records, team totals, labels, voice cues, log lines and the soldiers present. A test
 * usually fills the rosters first and then starts the match, because the records are built from
 * the rosters at the start. After that it causes kills or deaths, or calls the manager directly,
 * and steps time to just before and just after a delay is due. A member's id is also its index
 * into the names, flags and records, and id 1 of team A is the player. The last group leaves the
 * manager aside and tests the respawn countdown on the dead body alone.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"
#include "teammatch/TeamMatchFixture.h"

namespace fps::test {
namespace {

class MatchManager : public TeamMatchFixture {
protected:
    // Counts a clip's starts from the journal position `mark` onwards; a mark of 0 takes in the
    // whole journal.
    int cues(const char* clip, size_t mark) const { return audio->count(clip, mark); }
    /// Root soldiers of a team now in the world.
    template <class Marker>
    std::vector<Marker*> members() {
        std::vector<Marker*> out;
        // Only root objects carrying the marker themselves are found, and those already destroyed
        // are skipped. The list is a snapshot of raw pointers, so the tests collect it again after
        // stepping time.
        for (SceneObject* r : world.roots())
            if (!r->destroyed())
                if (auto* m = r->getComponent<Marker>()) out.push_back(m);
        return out;
    }
    static bool onSpawn(const SceneObject& o, float x0, float z) {
        const Vec3 p = o.position();
        return p.z == z && p.x <= x0 && p.x >= x0 - 3.0f;
    }
    // Accepts x from -23 to -20 on the line z = 0. The z value is compared exactly, so a soldier
    // who has walked off the line no longer counts as standing on a spawn point.
    static bool onTeamASpawn(const SceneObject& o) {
        const Vec3 p = o.position();
        return p.z == 0.0f && p.x <= -20.0f && p.x >= -23.0f;
    }
    static bool onTeamBSpawn(const SceneObject& o) {
        const Vec3 p = o.position();
        return p.z == 30.0f && p.x >= 20.0f && p.x <= 23.0f;
    }
};

// Team A gets three names while team B keeps four, which shows that the record count follows each
// roster by itself.
TEST_F(MatchManager, TheStartBuildsARecordPerMemberAndSetsUpThePlayer) {
    roster(3);
    startMatch();
    ASSERT_EQ(manager().teamAplayersData.size(), 3u);
    ASSERT_EQ(manager().teamBplayersData.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        // The id must equal the record's index, because later kills, deaths and respawns name a
        // member by that number.
        EXPECT_EQ(recordA(i).playerID, int(i));
        EXPECT_EQ(recordA(i).playerName, kTeamANames[i]);
        EXPECT_EQ(recordA(i).playerFlagSprite, stats->TeamAFlagSprites[i]);
    }
    EXPECT_EQ(recordB(3).playerName, "Hawk");
    EXPECT_EQ(world.store().getInt("isTDMT"), 1);
    EXPECT_EQ(manager().teamAPos.size(), 4u);
    EXPECT_EQ(manager().teamBPos.size(), 4u);
    EXPECT_FALSE(obj("/TDM/Hidden")->activeSelf());
    EXPECT_TRUE(obj("/TDM/Shown")->activeSelf());
    EXPECT_FLOAT_EQ(player().hitpoints, 100.0f);
    EXPECT_FLOAT_EQ(player().maxhitpoints, 100.0f);
    EXPECT_FLOAT_EQ(player().playerHealthDiveder, 10.0f);
    EXPECT_TRUE(obj("/Player/Controller")->activeSelf());
    EXPECT_TRUE(onTeamASpawn(*obj("/Player")));
    EXPECT_EQ(cues("vo_at_start", 0), 1);
}

// One of the team A names belongs to the player, so the expected companions are one fewer than the
// names.
struct PlacementCase {
    int teamANames;
    int companions;
};

class Placement : public MatchManager, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, CompanionsAndTeamBComeAfterAThirdOfASecondNamedByTheirOwnId) {
    roster(GetParam().teamANames);
    startMatch(true);
    // Nobody may stand in the world straight after the start. The 0.35 s step then just passes the
    // third of a second after which both teams are placed.
    EXPECT_TRUE(members<PlayerCompanionHandlerScript>().empty());
    EXPECT_TRUE(members<TDM_EnemyController>().empty());
    stepSeconds(0.35);
    auto companions = members<PlayerCompanionHandlerScript>();
    ASSERT_EQ(int(companions.size()), GetParam().companions);
    for (auto* c : companions) {
        EXPECT_NE(c->companionID, 1) << "the player's place";
        // The companion's id, not its place in the list found, picks the expected name and flag,
        // so the order of the roots does not matter.
        EXPECT_EQ(c->companionName->text, kTeamANames[c->companionID]);
        EXPECT_EQ(c->companionFlag->overrideSprite, stats->TeamAFlagSprites[size_t(c->companionID)]);
        EXPECT_TRUE(onTeamASpawn(c->gameObject()));
    }
    auto enemies = members<TDM_EnemyController>();
    // Team B is complete in both cases, however many names team A has.
    ASSERT_EQ(enemies.size(), 4u);
    for (auto* e : enemies) EXPECT_TRUE(onTeamBSpawn(e->gameObject()));
}

// Two names: Ace and the player, so one companion (playerCompanion[0]); four names: three.
INSTANTIATE_TEST_SUITE_P(TeamMatch, Placement, ::testing::Values(PlacementCase{2, 1}, PlacementCase{4, 3}),
                         [](const auto& info) { return std::to_string(info.param.teamANames) + "Names"; });

TEST_F(MatchManager, NoCompanionIsPlacedOnThePlayersSpawnPoint) {
    // Over seeds, three companions drawn from four points: each lands on one of the other three.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // Reseeding before the match starts makes the drawn spawn points repeatable, and the trace
        // above names the seed when a check fails.
        world.random().reseed(seed);
        roster(4);
        startMatch(true);
        stepSeconds(0.35);
        const Vec3 at = player().gameObject().position();
        for (auto* c : members<PlayerCompanionHandlerScript>())
            EXPECT_GT(glm::length(flat(c->gameObject().position() - at)), 0.5f) << c->companionID << " stands inside the player";
    }
}

// roster() is left out on purpose: the name lists are empty, so there are no records and nobody to
// place.
TEST_F(MatchManager, ADirectLoadWithEmptyRostersPlacesNobodyAndCountsForNoRecord) {
    startMatch(true);
    stepSeconds(0.5);
    EXPECT_TRUE(members<PlayerCompanionHandlerScript>().empty());
    EXPECT_TRUE(members<TDM_EnemyController>().empty());
    EXPECT_TRUE(manager().teamAplayersData.empty());
    // Crediting member 0 finds no record and must pass without an error. The total below ends at
    // 1, not 2, so this call leaves the team total alone and only the next one raises it.
    manager().IncreamntInTeamAKillsCounter(0);
    manager().DoIncrementInTeamAKills();
    EXPECT_EQ(manager().TeamAKills, 1);
    EXPECT_EQ(errorCount(), 0) << errors();
}

struct LeadCase {
    const char* name;
    int teamA, teamB;  ///< totals before the kill
    int killer;        ///< 0 team A, 1 team B
    // How often each voice line is expected, 0 or 1.
    int taking, losing;
};

class LeadCues : public MatchManager, public ::testing::WithParamInterface<LeadCase> {};

// The lead is judged on the totals before the kill. From 3:3 a team A kill cues "taking" and a
// team B kill "losing"; from 4:3 neither side's kill cues anything, even when team B draws level.
TEST_P(LeadCues, OnlyAKillFromLevelTotalsCuesTheLead) {
    const LeadCase& c = GetParam();
    roster();
    startMatch();
    manager().TeamAKills = c.teamA;
    manager().TeamBKills = c.teamB;
    // The mark is taken after the start and after the totals are set, so cues from the start of
    // the match are not counted.
    size_t mark = audio->journalMark();
    if (c.killer == 0) manager().DoIncrementInTeamAKills();
    else manager().DoIncrementInTeamBKills();
    EXPECT_EQ(cues("vo_taking_lead", mark), c.taking);
    EXPECT_EQ(cues("vo_losing_lead", mark), c.losing);
    EXPECT_EQ(label(c.killer == 0 ? "/HUD/TeamA" : "/HUD/TeamB").text,
              std::to_string((c.killer == 0 ? c.teamA : c.teamB) + 1));
}

INSTANTIATE_TEST_SUITE_P(TeamMatch, LeadCues, ::testing::Values(
    LeadCase{"LevelThenTeamA", 3, 3, 0, 1, 0},
    LeadCase{"LevelThenTeamB", 3, 3, 1, 0, 1},
    LeadCase{"TeamAAheadScoresAgain", 4, 3, 0, 0, 0},
    LeadCase{"TeamBCatchesUp", 4, 3, 1, 0, 0},
    LeadCase{"FirstKillOfTheMatch", 0, 0, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchManager, TheFortyFifthKillOpensTheResultTwoSecondsLaterAndLaterKillsStillCount) {
    roster();
    startMatch();
    // The totals are set just below the limit, so a single real kill reaches 45.
    manager().TeamAKills = 44;
    manager().TeamBKills = 40;
    botHit(soldier(1, 0), 2, 500.0f);
    EXPECT_EQ(manager().TeamAKills, 45);
    // This is the line logged for team A's 45th kill, although its text names team B; the next
    // test checks that team B's own line differs.
    EXPECT_TRUE(logged("Team B Kills"));
    stepSeconds(1.0);
    // The match goes on scoring during the delay. Member 2 of team A takes a second kill, making
    // 46 and two on his record, and member 0 of team B brings his side to 41.
    botHit(soldier(1, 1, Vec3(3, 0, 10)), 2, 500.0f);
    botHit(soldier(0, 3, Vec3(-3, 0, 10)), 0, 500.0f);
    EXPECT_EQ(manager().TeamAKills, 46);
    EXPECT_EQ(manager().TeamBKills, 41);
    EXPECT_EQ(recordA(2).playerKills, 2);
    EXPECT_FALSE(obj("/TDM/Result")->activeSelf());
    // With the 1.0 s above, this makes 1.95 s since the 45th kill, and the 0.1 s below makes 2.05
    // s, so the opening is pinned between the two.
    stepSeconds(0.95);
    EXPECT_FALSE(obj("/TDM/Result")->activeSelf());
    stepSeconds(0.1);
    EXPECT_TRUE(obj("/TDM/Result")->activeSelf()) << "2 s after the 45th kill";
    EXPECT_EQ(manager().TeamAKills, 46);
}

TEST_F(MatchManager, TeamBsFortyFifthKillLogsItsOwnLine) {
    roster();
    startMatch();
    manager().TeamBKills = 44;
    manager().DoIncrementInTeamBKills();
    EXPECT_TRUE(logged("Team 1 Kills"));
    EXPECT_FALSE(logged("Team B Kills"));
    stepSeconds(2.05);
    EXPECT_TRUE(obj("/TDM/Result")->activeSelf());
}

// The number of matches played before, and the health above 100 expected from three team B
// respawns in a row. The first extra is 10 in each case; the later ones grow by 10, or by 20, 30,
// 40 and 50 after 3, 5, 7 and 9 matches. After 5 matches that gives 10, 40, 70.
struct HealthCase {
    int played;
    float first, second, third;
};

class RespawnHealth : public MatchManager, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(RespawnHealth, EachTeamBRespawnIsTougherByTheStepOfTheMatchesPlayed) {
    world.store().setInt("isTDMPlayed", GetParam().played);
    roster();
    startMatch();
    std::vector<float> extras;
    for (int id : {0, 2, 3}) {
        AiHealth* s = soldier(1, id);
        world.destroy(&s->gameObject());
        // One step lets the destruction take effect and the manager start the respawn wait before
        // time is measured. 9.9 s then falls short of the ten seconds, and 0.15 s more passes
        // them.
        step(1);
        stepSeconds(9.9);
        EXPECT_EQ(members<TDM_EnemyController>().size(), 0u) << "not before 10 s";
        stepSeconds(0.15);
        auto back = members<TDM_EnemyController>();
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->companionID, id);
        EXPECT_TRUE(onTeamBSpawn(back[0]->gameObject()));
        extras.push_back(back[0]->gameObject().getComponent<AiHealth>()->health - 100.0f);
        // The returned soldier is removed so that the next round begins with an empty team. His
        // death starts a respawn of its own, which has to be cancelled below, or he would turn up
        // in a later round and spoil the count of one.
        world.destroy(&back[0]->gameObject());
        step(1);
        manager().stopAllRoutines();  // this respawn's own return is not under test
    }
    EXPECT_EQ(extras, (std::vector<float>{GetParam().first, GetParam().second, GetParam().third}));
    // Member 0 died once as the original soldier and once as his replacement, and both deaths land
    // on the same record.
    EXPECT_EQ(recordB(0).playerDeaths, 2) << "its death and its respawn's";
}

INSTANTIATE_TEST_SUITE_P(TeamMatch, RespawnHealth, ::testing::Values(
    HealthCase{0, 10, 20, 30}, HealthCase{3, 10, 30, 50}, HealthCase{4, 10, 20, 30}, HealthCase{5, 10, 40, 70},
    HealthCase{7, 10, 50, 90}, HealthCase{9, 10, 60, 110}, HealthCase{10, 10, 20, 30}),
    [](const auto& info) { return "Played" + std::to_string(info.param.played); });

TEST_F(MatchManager, ARemovedCompanionComesBackAfterTenSecondsWithItsNameAndFlag) {
    roster();
    startMatch();
    AiHealth* c = soldier(0, 3);
    botHit(c, 1, 500.0f);
    EXPECT_EQ(recordB(1).playerKills, 1);
    stepSeconds(3.1);  // the body's lifetime
    EXPECT_EQ(recordA(3).playerDeaths, 1) << "counted on its own record when the body goes";
    EXPECT_TRUE(members<PlayerCompanionHandlerScript>().empty());
    // The ten seconds run from the body's removal, not from the hit, so the companion is back
    // about 13 s after being shot.
    stepSeconds(10.0);
    auto back = members<PlayerCompanionHandlerScript>();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->companionID, 3);
    EXPECT_EQ(back[0]->companionName->text, "Dune");
    EXPECT_EQ(back[0]->companionFlag->overrideSprite, stats->TeamAFlagSprites[3]);
    EXPECT_TRUE(onTeamASpawn(back[0]->gameObject()));
    EXPECT_TRUE(logged("Spawn Team A Member!"));
}

// Three calls give two errors: the repeated request for member 7 is reported once, and member 1 of
// team A brings the second. No soldier appears, yet the death is still counted.
TEST_F(MatchManager, ARespawnForAMemberWithoutATemplateIsOneErrorNamingTheField) {
    roster();
    startMatch();
    manager().SpawnTeamBCompanion(7);
    manager().SpawnTeamBCompanion(7);
    manager().SpawnTeamACompanion(1);  // the player's place has no companion template
    EXPECT_EQ(errorCount(), 2) << errors();
    EXPECT_TRUE(loggedContaining("TDMEnemies has no template for member 7"));
    EXPECT_TRUE(loggedContaining("companionMembers has no template for member 1"));
    EXPECT_EQ(recordA(1).playerDeaths, 1) << "the death still counts";
}

TEST_F(MatchManager, ThePlayersDeathScoresForTeamBAndHeReturnsAfterFiveSecondsAtFullHealth) {
    roster();
    startMatch();
    // Moving the player off the spawn line first makes the later position check meaningful: he can
    // only pass it by being put back.
    obj("/Player")->setPosition(Vec3(5, 0, 5));
    player().hitpoints = -3.0f;
    step(1);
    EXPECT_TRUE(logged("TDM Die!"));
    EXPECT_FALSE(obj("/Player/Controller")->activeSelf());
    EXPECT_EQ(recordA(1).playerDeaths, 1) << "the Captain's record";
    EXPECT_EQ(manager().TeamBKills, 1);
    // The point goes to team B's total alone, so the four members' kills still add up to 0.
    EXPECT_EQ(recordB(0).playerKills + recordB(1).playerKills + recordB(2).playerKills + recordB(3).playerKills, 0);
    ASSERT_NE(world.findWithTag("DeadPlayer"), nullptr);
    stepSeconds(4.9);
    EXPECT_FALSE(obj("/Player/Controller")->activeSelf());
    stepSeconds(0.15);
    EXPECT_TRUE(obj("/Player/Controller")->activeSelf());
    EXPECT_FLOAT_EQ(player().hitpoints, 100.0f);
    EXPECT_FLOAT_EQ(player().maxhitpoints, 100.0f);
    EXPECT_TRUE(onTeamASpawn(*obj("/Player")));
    // Destroyed objects leave the world with a frame, so one more step is taken before looking for
    // the body.
    step(1);
    EXPECT_EQ(world.findWithTag("DeadPlayer"), nullptr) << "the body is gone";
    // His hitpoints stayed below zero through some five seconds of frames, and the death must not
    // have been scored again in any of them.
    EXPECT_EQ(manager().TeamBKills, 1) << "one death, one point";
}

TEST_F(MatchManager, ThePlayerReturnsWithoutABody) {
    roster();
    startMatch();
    // With no body to spawn there is no overlay counting down, so the return must not depend on
    // it. Hitpoints of exactly 0 are already enough to die.
    player().TDM_Deadplayer = nullptr;
    player().hitpoints = 0.0f;
    step(1);
    stepSeconds(5.1);
    EXPECT_TRUE(obj("/Player/Controller")->activeSelf());
}

struct OverlayCase {
    const char* name;
    int start;
    float scaleSetMeanwhile;  ///< < 0: nothing else touches the time scale
    // The time scale expected after the count: 1 when the overlay alone changed it, otherwise the
    // value set by someone else.
    float scaleAtEnd;
};

class RespawnOverlay : public MatchManager, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(RespawnOverlay, CountsDownInRealSecondsAndGivesBackOnlyItsOwnSpeed) {
    const OverlayCase& c = GetParam();
    addTeamTemplates();
    SceneObject* body = world.instantiate(world.scenes().templateByName("DeadBody"), Vec3(0, 0, 0), Quat(1, 0, 0, 0));
    SceneObject* overlay = body->find("Overlay");
    auto* h = overlay->getComponent<TDMPlayerSpawnHandler>();
    // The count starts when the overlay is enabled, so it is switched off, given its start value
    // and switched on again. Setting the value on a running overlay would come too late.
    overlay->setActive(false);
    h->defaultCountDownAmount = c.start;
    overlay->setActive(true);
    Label& text = *body->find("Overlay/Text")->getComponent<Label>();
    EXPECT_EQ(text.text, std::to_string(c.start));
    // Slightly more than a second, so the first tick is surely over. The 0.02 s surplus carries
    // through the later waits and keeps each check just past its tick.
    stepSeconds(1.02);
    EXPECT_EQ(text.text, std::to_string(c.start - 1));
    // The foreign scale is set after one second. From a start of 8 that is before the count
    // reaches 5, where the overlay would slow time itself.
    if (c.scaleSetMeanwhile >= 0.0f) world.time().timeScale = c.scaleSetMeanwhile;
    if (c.start > 5) {
        // From 8 this waits 2 s, about 3 s in all, so the text shows 5. There the scale drops to
        // 0.001 unless another value was set meanwhile, and the remaining five counts still take
        // five real seconds.
        stepSeconds(double(c.start) - 5.0 - 1.0);
        EXPECT_EQ(text.text, "5");
        EXPECT_FLOAT_EQ(world.time().timeScale, c.scaleSetMeanwhile >= 0.0f ? c.scaleSetMeanwhile : 0.001f);
        stepSeconds(5.0);
    } else {
        stepSeconds(double(c.start) - 1.0);
    }
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(text.text, "0");
    EXPECT_FLOAT_EQ(world.time().timeScale, c.scaleAtEnd);
}

INSTANTIATE_TEST_SUITE_P(TeamMatch, RespawnOverlay, ::testing::Values(
    OverlayCase{"DefaultFive", 5, -1.0f, 1.0f},
    OverlayCase{"LongerStartSlowsFromFiveAndRestores", 8, -1.0f, 1.0f},
    OverlayCase{"UnderAResultScreen", 5, 0.0f, 0.0f},
    OverlayCase{"UnderAPause", 5, 0.00001f, 0.00001f},
    OverlayCase{"ResultBeforeItsSlowDown", 8, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
