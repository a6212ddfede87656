// The autoplay in squad mode: from the menu through the squad road, the lobby and its countdown
// into "MultiPlayer", whole matches played by the pilot (ending at 45 kills or by the clock), the
// result screen's countdown into the next environment, and one report line per match.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <numeric>
#include <set>
#include <sstream>

#include "app/AutoplayBot.h"
#include "app/GameRuntime.h"
#include "app/TeamMatchWatch.h"
#include "engine/physics/CharacterMover.h"
#include "engine/view/Camera.h"
#include "foundation/MMStats.h"
#include "kits/ai/AiBrain.h"
#include "menu/EnvSelectionScript.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDM_EnemyController.h"
#include "teammatch/TDMTimeHandlerScript.h"

namespace fps::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCoins = 12000;

/// Resident memory of this process, in bytes.
long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

class SquadAutoplay : public ::testing::Test {
protected:
    explicit SquadAutoplay(std::uint64_t seed = 11) { begin(seed); }

    void begin(std::uint64_t seed) {
        bot.reset();
        game = std::make_unique<GameRuntime>(RuntimeOptions::headlessThrowaway(seed));
        ASSERT_FALSE(game->start().has_value());
        // A returning player: consent given, tutorial and training done, coins for the fee.
        ProgressStore& s = world().store();
        s.setInt("v1.0", 1);
        s.setInt("IsFirstTime", 1);
        s.setInt("PolicyAgreed", 1);
        s.setInt("MMTutorial", 1);
        s.setInt("MMT", 1);
        s.setInt("isTDMT", 1);
        s.setInt("haveCoins", kCoins);
        ASSERT_TRUE(world().scenes().loadSceneNow("MM"));
        said.str("");
        bot = std::make_unique<AutoplayBot>(world(), said, AutoplayMode::Squad);
    }

    World& world() { return game->world(); }

    /// What a test does as each match starts: called every frame from the match's first until it
    /// returns true (what it writes may come to life a little later than the manager).
    using AtStart = std::function<bool(DTMManagerScript&)>;

    /// Plays until `done` holds or `realSeconds` have passed.
    bool play(double realSeconds, const std::function<bool()>& done, const AtStart& atStart = {}) {
        const double end = world().time().realtimeSinceStartup + realSeconds;
        int seen = bot->watch().started();
        bool pending = false;
        while (world().time().realtimeSinceStartup < end) {
            bot->frame(kFrame);
            if (bot->watch().started() != seen) {
                seen = bot->watch().started();
                pending = bool(atStart);
            }
            if (pending)
                if (DTMManagerScript* m = world().findLive<DTMManagerScript>()) pending = !atStart(*m);
            if (done()) return true;
        }
        return false;
    }

    bool playMatches(size_t n, double realSeconds, const AtStart& atStart) {
        return play(realSeconds, [&] { return bot->matches().size() >= n; }, atStart);
    }

    /// A match clock of `seconds`, written as a script would (`set @TDMTimeHandlerScript.time`)
    /// once the clock is up.
    static AtStart clockOf(double seconds) {
        return [seconds](DTMManagerScript& m) {
            auto* clock = m.world().findLive<TDMTimeHandlerScript>();
            if (clock) clock->time = seconds;
            return clock != nullptr;
        };
    }

    std::unique_ptr<GameRuntime> game;
    std::stringstream said;
    std::unique_ptr<AutoplayBot> bot;
};

int coinsFor(const std::string& result) {
    return result == "won" ? 5000 : result == "lost" ? 2500 : 3500;
}

TEST_F(SquadAutoplay, EntersThroughTheLobbyWithEveryRosteredSoldierAliveAndPaysTheFeeOnce) {
    ASSERT_TRUE(play(20.0, [&] { return world().findLive<DTMManagerScript>() != nullptr; })) << said.str();
    const std::string log = said.str();
    EXPECT_NE(log.find("autoplay: pressed /Menu/Screens/Weapons/NextBtn"), std::string::npos) << log;
    // Nobody pressed START: the lobby counted down by itself.
    EXPECT_EQ(log.find("StartBtn"), std::string::npos) << log;
    EXPECT_EQ(world().store().getInt("haveCoins"), kCoins - 500);
    // The soldiers come 0.3 s after the start: each side's marker with a brain on the same soldier.
    const double until = world().time().time + 0.4;
    while (world().time().time < until) bot->frame(kFrame);
    const MMStats* stats = world().findLive<MMStats>();
    ASSERT_NE(stats, nullptr);
    ASSERT_GE(stats->TeamANames.size(), 2u);
    ASSERT_EQ(stats->TeamBNames.size(), 4u);
    std::set<int> companions, enemies;
    for (auto* c : world().findAllLive<PlayerCompanionHandlerScript>()) {
        EXPECT_NE(c->gameObject().getComponent<AiBrain>(), nullptr) << c->describe();
        EXPECT_EQ(c->gameObject().layer(), 15) << c->describe();
        companions.insert(c->companionID);
    }
    for (auto* e : world().findAllLive<TDM_EnemyController>()) {
        EXPECT_NE(e->gameObject().getComponent<AiBrain>(), nullptr) << e->describe();
        enemies.insert(e->companionID);
    }
    // The player fills team A's second place.
    std::set<int> wantCompanions;
    for (int i = 0; i < int(stats->TeamANames.size()); ++i)
        if (i != DTMManagerScript::kPlayerMemberID) wantCompanions.insert(i);
    EXPECT_EQ(companions, wantCompanions);
    EXPECT_EQ(enemies, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(world().store().getInt("haveCoins"), kCoins - 500);
}

TEST_F(SquadAutoplay, AMatchEndsAtFortyFiveKillsAndTheResultOpensTwoSecondsAfterTheKill) {
    // Joined late: both teams five kills short of the end.
    auto lateStart = [](DTMManagerScript& m) {
        m.TeamAKills = m.TeamBKills = 40;
        return true;
    };
    ASSERT_TRUE(playMatches(1, 400.0, lateStart)) << said.str();
    const TeamMatchResult& r = bot->matches()[0];
    EXPECT_TRUE(r.byKills);
    // The kills of the 2 s after the limit still count: with this seed one more comes in them.
    EXPECT_EQ(std::max(r.teamA, r.teamB), 46);
    ASSERT_GT(r.limitAt, 0.0);
    EXPECT_GE(r.endedAt - r.limitAt, 2.0 - 1e-6);
    EXPECT_LE(r.endedAt - r.limitAt, 2.0 + kFrame + 1e-6);
    EXPECT_EQ(r.coinsPaid, coinsFor(r.result));
    EXPECT_EQ(r.matchesPlayed, 1);
    EXPECT_EQ(world().time().timeScale, 0.0f) << "the result screen stops the match";
    EXPECT_NE(said.str().find("autoplay: match 1 in environment 1 ended by kills"), std::string::npos) << said.str();
}

TEST_F(SquadAutoplay, AShortClockEndsByTimeWithTotalsThatAreTheSumsOfTheRecords) {
    ASSERT_TRUE(playMatches(1, 200.0, clockOf(75.0))) << said.str();
    const TeamMatchResult& r = bot->matches()[0];
    EXPECT_FALSE(r.byKills);
    EXPECT_LT(r.teamA, 45);
    EXPECT_LT(r.teamB, 45);
    EXPECT_GT(r.teamA + r.teamB, 0) << "75 s of a match with nobody killed: " << said.str();
    EXPECT_NEAR(r.endedAt - r.startedAt, 75.0, 0.1);
    DTMManagerScript* m = DTMManagerScript::Instance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->teamAplayersData.size(), 2u);
    auto kills = [](const std::vector<std::shared_ptr<PlayerInfo>>& records) {
        return std::accumulate(records.begin(), records.end(), 0, [](int n, const auto& p) { return n + p->playerKills; });
    };
    // The player's deaths score for team B without a soldier's record.
    const int captainDeaths = m->teamAplayersData[size_t(DTMManagerScript::kPlayerMemberID)]->playerDeaths;
    EXPECT_EQ(r.teamA, kills(m->teamAplayersData));
    EXPECT_EQ(r.teamB, kills(m->teamBplayersData) + captainDeaths);
    EXPECT_EQ(r.coinsPaid, coinsFor(r.result));
    EXPECT_NE(said.str().find("ended by time after 75."), std::string::npos) << said.str();
}

struct RotationCase {
    const char* name;
    int chosen;  ///< the battlefield marked on the environment screen, as MMStats counts (0-based)
    int fee;
    std::vector<int> played;  ///< environments of the three matches, as the menu numbers them
};

class SquadRotation : public SquadAutoplay, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(SquadRotation, ThreeMatchesInARowRotateTheEnvironment) {
    const RotationCase& c = GetParam();
    // The card's choice, made before the bot takes the squad road (its fee is what is taken).
    SceneObject* screen = world().findObject("/Menu/Screens/TeamEnvironment");
    ASSERT_NE(screen, nullptr);
    auto* env = screen->getComponent<EnvSelectionScript>();
    ASSERT_NE(env, nullptr);
    env->selectEnvironment(c.chosen);
    ASSERT_TRUE(playMatches(3, 400.0, clockOf(12.0))) << said.str();
    std::vector<int> played;
    for (const TeamMatchResult& r : bot->matches()) played.push_back(r.environment);
    EXPECT_EQ(played, c.played);
    EXPECT_EQ(bot->matches().back().matchesPlayed, 3);
    int paid = 0;
    for (const TeamMatchResult& r : bot->matches()) paid += r.coinsPaid;
    EXPECT_EQ(bot->matches().back().coins, world().store().getInt("haveCoins"));
    EXPECT_EQ(world().store().getInt("haveCoins"), kCoins - c.fee + paid) << "the fee is taken once";
}

INSTANTIATE_TEST_SUITE_P(Battlefields, SquadRotation,
                         ::testing::Values(RotationCase{"first", 0, 500, {1, 2, 3}},
                                           RotationCase{"sixthWrapsPastTheFirst", 5, 7500, {6, 7, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SquadAutoplay, TheSameSeedAndFrameTimeGiveTheSameReport) {
    ASSERT_TRUE(playMatches(1, 200.0, clockOf(30.0)));
    const std::string first = said.str();
    begin(11);
    ASSERT_TRUE(playMatches(1, 200.0, clockOf(30.0)));
    EXPECT_EQ(said.str(), first);
    EXPECT_NE(first.find("autoplay: match 1 in environment 1"), std::string::npos) << first;
}

// Ten matches in a row: the world holds as many objects at every match start, and memory stays
// flat.
TEST_F(SquadAutoplay, TenMatchesInARowStartEqualAndStayFlat) {
    std::vector<long> resident;
    auto atStart = [&](DTMManagerScript& m) {
        if (!clockOf(10.0)(m)) return false;
        resident.push_back(residentBytes());
        return true;
    };
    ASSERT_TRUE(playMatches(10, 2000.0, atStart)) << said.str();
    const auto& matches = bot->matches();
    ASSERT_EQ(matches.size(), 10u);
    for (const TeamMatchResult& r : matches) {
        EXPECT_EQ(r.objectsAtStart, matches[0].objectsAtStart) << "match " << r.number;
        EXPECT_EQ(r.routinesAtStart, matches[0].routinesAtStart) << "match " << r.number;
    }
    ASSERT_EQ(resident.size(), 10u);
    // After the first two matches have warmed every cache, eight more grow it by under 8 MB.
    EXPECT_LT(resident[9] - resident[2], 8l << 20) << "from " << resident[2] << " to " << resident[9] << " bytes";
    EXPECT_EQ(matches.back().matchesPlayed, 10);
}

// The pilot's trigger in a team match: a soldier of the other side in front of the player draws
// fire, a companion (his own side, name tag over the head) at the same spot never does.
struct SightCase {
    const char* name;
    const char* soldier;
    bool fired;
};

class SquadPilotSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(SquadPilotSight, FiresOnlyAtTheOtherSide) {
    const SightCase& c = GetParam();
    GameRuntime game(RuntimeOptions::headlessThrowaway(5));
    ASSERT_FALSE(game.start().has_value());
    World& world = game.world();
    // Loaded directly the scene plays a team match with empty rosters: nobody but the player.
    ASSERT_TRUE(world.scenes().loadSceneNow("MultiPlayer"));
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    Camera* cam = Camera::main(world);
    ASSERT_NE(cam, nullptr);
    SceneObject* body = cam->gameObject().getComponentInParent<CharacterMover>() ?
                            &cam->gameObject().getComponentInParent<CharacterMover>()->gameObject() : nullptr;
    ASSERT_NE(body, nullptr);
    Vec3 ahead = flat(cam->gameObject().forward());
    ASSERT_GT(glm::length(ahead), 0.1f);
    // Short of the screen standing 4 m in front of the spawn points.
    Vec3 spot = body->position() + glm::normalize(ahead) * 3.0f;
    TemplateRef tmpl = world.scenes().templateByName(c.soldier);
    ASSERT_NE(tmpl, nullptr) << c.soldier;
    ASSERT_NE(world.instantiate(tmpl, spot, Quat(1, 0, 0, 0)), nullptr);
    MissionPilot pilot(world);
    for (int i = 0; i < 60; ++i) {
        world.step(kFrame);
        pilot.think();
    }
    EXPECT_EQ(pilot.shotsTaken() > 0, c.fired) << pilot.shotsTaken() << " shots";
}

INSTANTIATE_TEST_SUITE_P(Soldiers, SquadPilotSight,
                         ::testing::Values(SightCase{"teamB", "mission/TeamB_0", true},
                                           SightCase{"companion", "mission/TeamA_0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
