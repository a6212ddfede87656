/*
 * Plays kills through the team match and checks who gets the credit: the member's record, the team
 * counter and its label, the feed line, the points popup and the stored "PlayerKills". The tests
 * call roster() and then startMatch() before hitting soldiers, since the match start hands the
 * player's weapons the id that their hits are recorded under. The last hit before death decides
 * the credit, whoever wounded the soldier earlier. Other tests cover ids without a record, an
 * unknown team, full counters and a solo level.
 */
#include <gtest/gtest.h>

#include <climits>

#include "teammatch/TeamMatchFixture.h"

namespace fps::test {
namespace {

enum class Hitter { TeamABot, TeamBBot, PlayerGun, PlayerHead, PlayerGrenade, PlayerBomb };

// One row describes a victim, an optional earlier bot hit, the deciding hit and the outcome. For
// player hits lastBotId plays no part in the kill itself, but the bullet sent into the corpse
// afterwards still uses it.
struct CreditCase {
    const char* name;
    int victimTeam;
    int victimId;
    /// A hit before the last one (-1: none): a bot of the other side with this id.
    int earlierBot;
    Hitter last;
    int lastBotId;
    int creditedTeam;
    int creditedRecord;
    const char* feedKiller;
    const char* feedVictim;
    bool popup;
};

// The fixture serves both TEST_P and TEST_F. GetParam() is valid only in the former, so the TEST_F
// bodies must not call it.
class KillCredit : public TeamMatchFixture, public ::testing::WithParamInterface<CreditCase> {
protected:
    // An ASSERT in here leaves only this helper, not the calling test, so the caller has to check
    // that the victim died before it trusts the rest.
    void hit(AiHealth* victim, Hitter h, int botId) {
        switch (h) {
            case Hitter::TeamABot:
            // Both bot cases share one call without naming the shooter's team. It follows from the
            // victim: bot 3 hitting a team B soldier is credited as team A's record 3.
            case Hitter::TeamBBot: botHit(victim, botId, 500.0f); break;
            case Hitter::PlayerGun: ASSERT_TRUE(playerShot(victim, "Body", 500.0f)); break;
            // The shot carries a single point of damage, so the death expected afterwards must
            // come from the headshot rule and not from the gun's damage.
            case Hitter::PlayerHead: ASSERT_TRUE(playerShot(victim, "Body/Head", 1.0f)); break;
            case Hitter::PlayerGrenade: playerGrenade(victim); break;
            case Hitter::PlayerBomb: playerBomb(victim); break;
        }
    }
    // Team 0 reads team A's records and every other number reads team B's. The record must exist
    // in the roster.
    int kills(int team, int record) { return team == 0 ? recordA(size_t(record)).playerKills : recordB(size_t(record)).playerKills; }
    // Adds up both teams' records, so a credit given to a wrong or second member shows even when
    // the expected record is right.
    int totalKills() {
        int n = 0;
        for (auto& r : manager().teamAplayersData) n += r->playerKills;
        for (auto& r : manager().teamBplayersData) n += r->playerKills;
        return n;
    }
};

TEST_P(KillCredit, TheLastHitterIsCreditedAndTheKillAnnounced) {
    const CreditCase& c = GetParam();
    roster();
    startMatch();
    // Starting from 20 instead of 0 shows that a player's kill adds to the stored total, giving
    // 21, and that a bot's kill leaves it at 20.
    world.store().setInt("PlayerKills", 20);
    AiHealth* victim = soldier(c.victimTeam, c.victimId);
    if (c.earlierBot >= 0) botHit(victim, c.earlierBot, 10.0f);
    hit(victim, c.last, c.lastBotId);
    ASSERT_TRUE(victim->isDead());

    // The same absolute values are checked twice, right after the kill and after hits on the
    // corpse. Nothing is reset between, so any second count would turn a 1 into a 2 and fail, with
    // the trace naming the moment.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(kills(c.creditedTeam, c.creditedRecord), 1);
        EXPECT_EQ(totalKills(), 1) << "one record credited";
        EXPECT_EQ(manager().TeamAKills, c.creditedTeam == 0 ? 1 : 0);
        EXPECT_EQ(manager().TeamBKills, c.creditedTeam == 1 ? 1 : 0);
        EXPECT_EQ(label(c.creditedTeam == 0 ? "/HUD/TeamA" : "/HUD/TeamB").text, "1");
        EXPECT_EQ(feedLine(0, "By"), c.feedKiller);
        EXPECT_EQ(feedLine(0, "Victim"), c.feedVictim);
        EXPECT_FALSE(obj("/HUD/Feed/Line1")->activeSelf()) << "one feed line per kill";
        EXPECT_EQ(obj("/HUD/Points/Popup")->activeSelf(), c.popup);
        EXPECT_EQ(world.store().getInt("PlayerKills"), c.popup ? 21 : 20);
        EXPECT_EQ(gm().totalKilledEnemies, 1);
    };
    check("at the kill");
    // The corpse takes a bot's bullet and the player's gun: nothing more is counted.
    botHit(victim, c.lastBotId, 500.0f);
    // This damage goes straight to the soldier by message, without a weapon recording a hitter
    // first.
    world.sendMessageUpwards(victim->gameObject(), "Damage", Value(500.0f));
    check("after more damage");
    EXPECT_EQ(errorCount(), 0) << errors();
}

// Team A: Ace 0, Captain 1 (the player), Cobra 2, Dune 3. Team B: Echo 0, Fox 1, Ghost 2, Hawk 3.
INSTANTIATE_TEST_SUITE_P(TeamMatch, KillCredit, ::testing::Values(
    CreditCase{"TeamABotKillsTeamB", 1, 2, -1, Hitter::TeamABot, 3, 0, 3, "Dune", "Ghost", false},
    CreditCase{"TeamABotZeroKillsTeamB", 1, 0, -1, Hitter::TeamABot, 0, 0, 0, "Ace", "Echo", false},
    CreditCase{"TeamBBotKillsACompanion", 0, 2, -1, Hitter::TeamBBot, 1, 1, 1, "Fox", "Cobra", false},
    CreditCase{"PlayersGun", 1, 3, -1, Hitter::PlayerGun, 0, 0, 1, "Captain", "Hawk", true},
    CreditCase{"PlayersHeadShot", 1, 1, -1, Hitter::PlayerHead, 0, 0, 1, "Captain", "Fox", true},
    CreditCase{"PlayersGrenade", 1, 2, -1, Hitter::PlayerGrenade, 0, 0, 1, "Captain", "Ghost", true},
    CreditCase{"PlayersBomb", 1, 0, -1, Hitter::PlayerBomb, 0, 0, 1, "Captain", "Echo", true},
    CreditCase{"PlayerFinishesABotsVictim", 1, 3, 2, Hitter::PlayerGun, 0, 0, 1, "Captain", "Hawk", true},
    CreditCase{"BotFinishesThePlayersVictim", 1, 1, -1, Hitter::TeamABot, 3, 0, 3, "Dune", "Fox", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The reverse of a player finishing a bot's victim: the player's 40 damage wounds and sets hitBy
// to 1, then bot 0 kills. Record 0 must get the kill, and no popup may appear for the player's
// share.
TEST_F(KillCredit, ABotFinishingThePlayersWoundTakesTheKill) {
    roster();
    startMatch();
    AiHealth* victim = soldier(1, 2);
    ASSERT_TRUE(playerShot(victim, "Body", 40.0f));
    EXPECT_EQ(victim->hitBy, 1);
    botHit(victim, 0, 500.0f);
    EXPECT_EQ(recordA(0).playerKills, 1);
    EXPECT_EQ(recordA(1).playerKills, 0);
    EXPECT_FALSE(obj("/HUD/Points/Popup")->activeSelf());
}

TEST_F(KillCredit, ASecondHeadshotInsideTheGateStillCreditsThePlayer) {
    roster();
    startMatch();
    // The first headshot kills and sets the weapon's gate; the second, on another soldier a bot has
    // hit last, deals only the gun's damage but must still note the player as its shooter.
    ASSERT_TRUE(playerShot(soldier(1, 0), "Body/Head", 1.0f));
    // The gate has to be set at this point, otherwise the next headshot would kill by itself and
    // the test would not reach the path it is about.
    ASSERT_TRUE(gun().isOneHS);
    AiHealth* victim = soldier(1, 2, Vec3(4, 0, 10));
    botHit(victim, 3, 10.0f);
    // With the gate set the headshot no longer kills outright, so the damage is made large enough
    // to kill alone. If the shot failed to record its shooter, the bot's id 3 would still stand
    // and take the kill.
    ASSERT_TRUE(playerShot(victim, "Body/Head", 5000.0f));
    ASSERT_TRUE(victim->isDead());
    // Two kills: the first headshot and this one.
    EXPECT_EQ(recordA(1).playerKills, 2);
    EXPECT_EQ(recordA(3).playerKills, 0) << "the bot's earlier hit took the kill";
}

// The id 1 is the captain's place in team A's records. Each weapon keeps its own copy of it, which
// is why the spare gun, the grenades and the bomb are checked one by one and not just the gun in
// hand.
TEST_F(KillCredit, TheMatchStartGivesEveryWeaponOfThePlayerTheCaptainsId) {
    roster();
    startMatch();
    EXPECT_EQ(gun().playerID, 1);
    EXPECT_EQ(obj("/Player/Controller/Spare")->getComponent<ShotCaster>()->playerID, 1) << "a weapon not in hand too";
    EXPECT_EQ(obj("/Player/Controller/Grenades")->getComponent<GrenadeThrower>()->throwerID, 1);
    EXPECT_EQ(obj("/Player/Controller/Bomb")->getComponent<RemoteBomb>()->playerID, 1);
    EXPECT_EQ(recordA(1).playerName, "Captain");
}

TEST_F(KillCredit, QuickKillsByThePlayerRaiseTheOnePopup) {
    roster();
    startMatch();
    // Three soldiers stand two units apart, at x = 0, 2 and 4, and are killed in turn. The popup
    // grows by 50 with each kill, so the third brings it to 150, and the third feed line names the
    // soldier with id 2.
    for (int id : {0, 1, 2}) ASSERT_TRUE(playerShot(soldier(1, id, Vec3(2.0f * float(id), 0, 10)), "Body", 500.0f));
    EXPECT_EQ(label("/HUD/Points/Popup/Text").text, "150+");
    EXPECT_EQ(recordA(1).playerKills, 3);
    EXPECT_EQ(world.store().getInt("PlayerKills"), 3);
    EXPECT_EQ(feedLine(2, "Victim"), "Ghost");
}

// With a roster of two, the killer's id 3 points past the end of team A's records. The team
// counter still rises for both kills and the feed shows the victim with an empty killer name,
// while the error is logged once for the two kills.
TEST_F(KillCredit, AKillByAnIdWithNoRecordStillCountsForTheTeamAndNamesTheFieldOnce) {
    roster(2);
    startMatch();
    for (int i = 0; i < 2; ++i) botHit(soldier(1, 0, Vec3(float(i), 0, 10)), 3, 500.0f);  // team A has no member 3
    EXPECT_EQ(manager().TeamAKills, 2);
    EXPECT_EQ(recordA(0).playerKills + recordA(1).playerKills, 0);
    EXPECT_EQ(feedLine(0, "By"), "");
    EXPECT_EQ(feedLine(0, "Victim"), "Echo");
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(loggedContaining("teamAplayersData has no record at position 3 (the killer named by the feed)"));
}

TEST_F(KillCredit, AnUnknownKillerTeamIsNotAssignedAndCountsForNoTeam) {
    roster();
    startMatch();
    AiHealth* victim = soldier(1, 0);
    // Team 2 is neither side. Damage is called directly so that no weapon or bot overwrites the
    // team set here before the soldier dies.
    victim->SetTeamID(2);
    victim->Damage(500.0f);
    EXPECT_TRUE(logged("not Assigned!"));
    EXPECT_EQ(manager().TeamAKills + manager().TeamBKills, 0);
    EXPECT_EQ(gm().totalKilledEnemies, 1);
}

// Adding one to INT_MAX would overflow a signed int, which is undefined in C++, so the counters
// must hold their value there.
TEST_F(KillCredit, CountersStopAtTheTopInsteadOfWrapping) {
    roster();
    startMatch();
    recordA(0).playerKills = INT_MAX;
    manager().TeamAKills = INT_MAX;
    manager().TeamBKills = INT_MAX;  // level, so the lead cue would play; the end is due either way
    botHit(soldier(1, 0), 0, 500.0f);
    EXPECT_EQ(recordA(0).playerKills, INT_MAX);
    EXPECT_EQ(manager().TeamAKills, INT_MAX);
}

// Runs a solo level with a team manager placed in its scene and kills two soldiers. The first
// reaches a team record, the last one does not, yet both add to the stored "PlayerKills".
// TeamAKills stays at 0 because solo kills are not announced.
TEST_F(KillCredit, ASoloLevelsLastEnemySkipsTheTeamCountersAndIsNotAnnounced) {
    roster();
    addTeamTemplates();
    addSoldierTemplates();
    select(0, 0, 0);
    nlohmann::json scene = missionScene(1, {2});
    director(scene)["Enemies"] = enemiesList();
    // The scene's "TDM" object is switched on and its components are replaced, leaving the manager
    // as its only one. The step after loading precedes the check that Instance is set.
    for (auto& o : scene["objects"])
        if (o["name"] == "TDM") {
            o["active"] = true;
            o["components"] = {{{"class", "DTMManagerScript"}}};
        }
    ASSERT_TRUE(load(scene));
    step(1);
    ASSERT_NE(DTMManagerScript::Instance.get(), nullptr);
    for (int i = 0; i < 2; ++i) {
        SceneObject* s = world.instantiate(gm().GetEnemyWithID(0), Vec3(float(i), 0, 7), Quat(1, 0, 0, 0), nullptr);
        s->getComponent<AiHealth>()->Damage(1000.0f);
    }
    EXPECT_EQ(recordA(0).playerKills, 1) << "only the first kill reaches a team counter";
    EXPECT_EQ(manager().TeamAKills, 0) << "a solo kill is not announced";
    EXPECT_EQ(world.store().getInt("PlayerKills"), 2);
}

}  // namespace
}  // namespace fps::test
