// The team match scene as the level generator writes it: every front's arena loads its baked
// navigation mesh and joins all its spawn points, the soldier templates carry the member id the
// respawns look them up by (and their side's layer and team, and a body that goes), the result
// screen has a row for every member, full rosters
// come to life on their sides, and a direct load with nobody on the rosters plays on without a
// soldier.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/view/SceneLook.h"
#include "foundation/MMStats.h"
#include "kits/ai/AiBrain.h"
#include "kits/ai/AiHealth.h"
#include "kits/ai/AiTarget.h"
#include "platform/ObjectTemplate.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDMVictoryDefeatScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace fps::test {
namespace {

constexpr const char* kScene = "MultiPlayer";
constexpr int kFronts = 7;
constexpr int kAllyLayer = 15;
constexpr int kEnemyLayer = 14;
constexpr int kPlayerPosition = 1;
constexpr int kMembers = 4;

/// The scene loaded headless. With `env` >= 0 a run selection (mode 1, that front) comes first, as
/// the lobby leaves it; without, the scene's own copy decides (a direct load).
struct MatchScene {
    explicit MatchScene(int env, int teamA = 0, int teamB = 0) : runtime(RuntimeOptions::headlessThrowaway(7)) {
        started = !runtime.start().has_value();
        world().log().enableCapture(true);
        if (!started) return;
        if (env >= 0) {
            MMStats* s = world().createObject("RunSelection")->addComponent<MMStats>();
            s->selectedMode = 1;
            s->selectedEnvID = env;
            for (int i = 0; i < teamA; ++i) s->TeamANames.push_back(i == kPlayerPosition ? "Captain" : "A" + std::to_string(i));
            for (int i = 0; i < teamB; ++i) s->TeamBNames.push_back("B" + std::to_string(i));
            s->TeamAFlagSprites.resize(size_t(teamA));
            s->TeamBFlagSprites.resize(size_t(teamB));
        }
        loaded = world().scenes().loadSceneNow(kScene);
    }
    World& world() { return runtime.world(); }
    std::vector<std::string> logged(LogLevel level) { return world().log().capturedTexts(level); }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) world().step(1.0 / 60.0);
    }
    GameRuntime runtime;
    bool started = false;
    bool loaded = false;
};

std::string holderPath(int env) { return "/TDMEnvironments/Env_" + std::to_string(env + 1); }

class TeamMatchFront : public ::testing::TestWithParam<int> {};

// The director switches on only the chosen front, whose mesh comes baked (a stale or missing tile
// warns and is built at load, the cost the bake saves), and a soldier can walk from any spawn point
// of either team to any other.
TEST_P(TeamMatchFront, LoadsItsBakedMeshAndJoinsEveryPairOfSpawnPoints) {
    const int env = GetParam();
    MatchScene s(env);
    ASSERT_TRUE(s.loaded);
    for (const std::string& w : s.logged(LogLevel::Warning)) EXPECT_EQ(w.find("navigation"), std::string::npos) << w;
    for (int other = 0; other < kFronts; ++other) {
        SceneObject* holder = s.world().findObject(holderPath(other));
        ASSERT_NE(holder, nullptr) << holderPath(other);
        EXPECT_EQ(holder->activeSelf(), other == env) << holderPath(other);
    }
    std::vector<TDMGamePlayHnadlerScript*> handlers = s.world().findAllLive<TDMGamePlayHnadlerScript>();
    ASSERT_EQ(handlers.size(), 1u);
    EXPECT_EQ(handlers[0]->gameObject().path(), holderPath(env));
    EXPECT_GE(handlers[0]->teamAPlayerPos.size(), size_t(kMembers));
    EXPECT_GE(handlers[0]->teamBPlayerPos.size(), size_t(kMembers));

    NavigationService* nav = s.world().service<NavigationService>();
    ASSERT_TRUE(nav && nav->hasNavMesh());
    EXPECT_TRUE(nav->settings().baked);
    std::vector<SceneObject*> spawns;
    for (const auto* team : {&handlers[0]->teamAPlayerPos, &handlers[0]->teamBPlayerPos})
        for (const Ref<SceneObject>& p : *team) {
            ASSERT_TRUE(p) << "an empty spawn point";
            spawns.push_back(p.get());
        }
    for (SceneObject* from : spawns) {
        Vec3 a;
        ASSERT_TRUE(nav->samplePosition(from->position(), 1.0f, a)) << from->path() << " is off the mesh";
        for (SceneObject* to : spawns) {
            if (to == from) continue;
            Vec3 b;
            ASSERT_TRUE(nav->samplePosition(to->position(), 1.0f, b)) << to->path() << " is off the mesh";
            std::vector<Vec3> corners;
            EXPECT_TRUE(nav->findPath(a, b, corners) && !corners.empty() && glm::distance(corners.back(), b) < 0.5f)
                << "no way from " << from->path() << " to " << to->path();
        }
    }
}

/// The spawn points of the holder's handler, team A's and team B's.
std::array<std::vector<SceneObject*>, 2> spawnPoints(const TDMGamePlayHnadlerScript& h) {
    std::array<std::vector<SceneObject*>, 2> out;
    for (const Ref<SceneObject>& p : h.teamAPlayerPos) out[0].push_back(p.get());
    for (const Ref<SceneObject>& p : h.teamBPlayerPos) out[1].push_back(p.get());
    return out;
}

bool isUnder(const SceneObject* o, const SceneObject* top) {
    for (; o; o = o->parent())
        if (o == top) return true;
    return false;
}

// A soldier standing on a spawn point cannot see one standing on a spawn point of the other team:
// the eye lines (1.6 m over the floor) cross something solid of the arena. In the open, a team
// arriving in sight of the other was shot before it could move.
TEST_P(TeamMatchFront, NoSpawnPointSeesOneOfTheOtherTeam) {
    constexpr float kEye = 1.6f;
    const int env = GetParam();
    MatchScene s(env);
    ASSERT_TRUE(s.loaded);
    auto* h = s.world().findObject(holderPath(env))->getComponent<TDMGamePlayHnadlerScript>();
    ASSERT_NE(h, nullptr);
    PhysicsWorld* physics = s.world().service<PhysicsWorld>();
    ASSERT_NE(physics, nullptr);
    physics->syncTransforms();
    const auto teams = spawnPoints(*h);
    for (SceneObject* a : teams[0])
        for (SceneObject* b : teams[1]) {
            ASSERT_TRUE(a && b) << "an empty spawn point";
            const Vec3 from = a->position() + Vec3(0, kEye, 0), to = b->position() + Vec3(0, kEye, 0);
            const float distance = glm::distance(from, to);
            bool blocked = false;
            for (const RaycastHit& hit : physics->raycastAll(from, (to - from) / distance, distance))
                blocked = blocked || (isUnder(hit.object, &h->gameObject()) && !hit.collider->attachedRigidbody());
            EXPECT_TRUE(blocked) << a->path() << " sees " << b->path() << " " << distance << " m away";
        }
}

// The arena shows the sky and ambient of its front's own mission scene, not the team match's one.
TEST_P(TeamMatchFront, ShowsItsFrontsOwnSky) {
    const int env = GetParam();
    MatchScene s(env);
    ASSERT_TRUE(s.loaded);
    auto* look = s.world().findObject(holderPath(env))->getComponent<SceneLook>();
    ASSERT_NE(look, nullptr) << holderPath(env) << " carries no look";
    EXPECT_TRUE(look->showing());
    const SceneSettings arena = s.world().scenes().settings();
    const std::string front = "GamePlay_Env_" + std::to_string(env + 1);
    ASSERT_TRUE(s.world().scenes().loadSceneNow(front));
    const SceneSettings own = s.world().scenes().settings();
    for (const char* key : {SceneLook::kSkyKey, SceneLook::kAmbientKey}) {
        ASSERT_TRUE(arena.count(key) && own.count(key)) << key;
        ASSERT_TRUE(arena.at(key).as<Color>() && own.at(key).as<Color>()) << key;
        EXPECT_EQ(*arena.at(key).as<Color>(), *own.at(key).as<Color>()) << key << " of " << holderPath(env) << " and " << front;
    }
}

INSTANTIATE_TEST_SUITE_P(Fronts, TeamMatchFront, ::testing::Range(0, kFronts),
                         [](const ::testing::TestParamInfo<int>& p) { return "Env_" + std::to_string(p.param + 1); });

/// What a member's template must carry, by side.
struct Side {
    const char* name;
    int layer;
    int team;
};

/// Builds `tmpl` in the scene and checks its side, its member id and that its body goes.
void expectMember(MatchScene& s, const TemplateRef& tmpl, const Side& side, int id, const std::string& where) {
    ASSERT_TRUE(tmpl) << where << " is empty";
    SceneObject* o = s.world().instantiate(tmpl, Vec3(0, -50, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(o, nullptr) << where;
    const std::string what = where + " (" + tmpl->name() + ")";
    if (side.team == 0) {
        auto* c = o->getComponent<PlayerCompanionHandlerScript>();
        ASSERT_NE(c, nullptr) << what << " has no PlayerCompanionHandlerScript";
        EXPECT_EQ(c->companionID, id) << what;
        EXPECT_TRUE(c->companionName && c->companionFlag) << what << ": the name tag is not wired";
        EXPECT_EQ(o->getComponent<TDM_EnemyController>(), nullptr) << what;
    } else {
        auto* c = o->getComponent<TDM_EnemyController>();
        ASSERT_NE(c, nullptr) << what << " has no TDM_EnemyController";
        EXPECT_EQ(c->companionID, id) << what;
        EXPECT_EQ(o->getComponent<PlayerCompanionHandlerScript>(), nullptr) << what;
    }
    std::function<void(SceneObject*)> layers = [&](SceneObject* part) {
        EXPECT_EQ(part->layer(), side.layer) << what << ": " << part->path();
        for (SceneObject* child : part->children())
            if (child->name() != "NameTag" && child->name() != "HealthBar") layers(child);
    };
    layers(o);
    ASSERT_NE(o->getComponent<AiTarget>(), nullptr) << what;
    EXPECT_EQ(o->getComponent<AiTarget>()->team, side.team) << what;
    ASSERT_NE(o->getComponent<AiBrain>(), nullptr) << what;
    EXPECT_EQ(o->getComponent<AiBrain>()->team(), side.team) << what;
    AiHealth* health = o->getComponent<AiHealth>();
    ASSERT_NE(health, nullptr) << what;
    EXPECT_GT(health->bodyLifetime, 0.0f) << what << " keeps its body: the member would never respawn";
}

// The respawn lists index the templates by member id and the first placement lists them in roster
// order: team A's positions other than the player's, team B's from 0.
TEST(TeamMatchSoldiers, EveryTemplateCarriesTheIdItIsListedBy) {
    MatchScene s(0);
    ASSERT_TRUE(s.loaded);
    DTMManagerScript* manager = DTMManagerScript::Instance.get();
    ASSERT_NE(manager, nullptr);
    const Side a{"team A", kAllyLayer, 0}, b{"team B", kEnemyLayer, 1};
    ASSERT_EQ(manager->companionMembers.size(), size_t(kMembers));
    ASSERT_EQ(manager->TDMEnemies.size(), size_t(kMembers));
    for (int id = 0; id < kMembers; ++id) {
        const std::string at = "[" + std::to_string(id) + "]";
        if (id == kPlayerPosition) {
            EXPECT_FALSE(manager->companionMembers[size_t(id)]) << "the player's position holds a companion";
        } else {
            expectMember(s, manager->companionMembers[size_t(id)], a, id, "companionMembers" + at);
        }
        expectMember(s, manager->TDMEnemies[size_t(id)], b, id, "TDMEnemies" + at);
    }
    for (int env = 0; env < kFronts; ++env) {
        auto* h = s.world().findObject(holderPath(env))->getComponent<TDMGamePlayHnadlerScript>();
        ASSERT_NE(h, nullptr) << holderPath(env);
        ASSERT_EQ(h->playerCompanion.size(), size_t(kMembers - 1)) << holderPath(env);
        ASSERT_EQ(h->teamBCompanion.size(), size_t(kMembers)) << holderPath(env);
        for (size_t i = 0; i < h->playerCompanion.size(); ++i) {
            const int id = int(i) < kPlayerPosition ? int(i) : int(i) + 1;
            expectMember(s, h->playerCompanion[i], a, id, holderPath(env) + " playerCompanion[" + std::to_string(i) + "]");
        }
        for (size_t i = 0; i < h->teamBCompanion.size(); ++i)
            expectMember(s, h->teamBCompanion[i], b, int(i), holderPath(env) + " teamBCompanion[" + std::to_string(i) + "]");
    }
}

// The body lies a few seconds and is then removed: that removal is what starts the respawn.
TEST(TeamMatchSoldiers, AFallenSoldiersBodyIsRemoved) {
    MatchScene s(0);
    ASSERT_TRUE(s.loaded);
    DTMManagerScript* manager = DTMManagerScript::Instance.get();
    ASSERT_NE(manager, nullptr);
    for (const TemplateRef& t : {manager->companionMembers[0], manager->TDMEnemies[0]}) {
        SceneObject* o = s.world().instantiate(t, Vec3(0, 0.05f, 0), Quat(1, 0, 0, 0));
        ASSERT_NE(o, nullptr);
        const Ref<SceneObject> body(o);
        AiHealth* health = o->getComponent<AiHealth>();
        health->Die();
        s.run(health->bodyLifetime * 0.5);
        EXPECT_TRUE(body) << t->name() << ": removed too soon";
        s.run(health->bodyLifetime * 0.5 + 0.5);
        EXPECT_FALSE(body) << t->name() << ": the body stays";
    }
}

// Each team's rows on the result screen cover the four members, every row fully wired.
TEST(TeamMatchResult, HasARowForEveryMemberOfBothTeams) {
    MatchScene s(0);
    ASSERT_TRUE(s.loaded);
    SceneObject* screen = s.world().findObject("/HUD/TDMCompletaionScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getComponent<TDMVictoryDefeatScript>(), nullptr);
    const TDMVictoryDefeatScript& r = *screen->getComponent<TDMVictoryDefeatScript>();
    EXPECT_EQ(r.gameObject().activeSelf(), false) << "the result screen shows at load";
    EXPECT_EQ(r.dtmManager.get(), DTMManagerScript::Instance.get());
    EXPECT_EQ(DTMManagerScript::Instance->TDMCompletaionScreen.get(), screen);
    const std::pair<const char*, size_t> rows[] = {
        {"TeamAListHolder", r.TeamAListHolder.size()},       {"teamAPlayersName", r.teamAPlayersName.size()},
        {"teamAPlayerskill", r.teamAPlayerskill.size()},     {"teamAPlayersDeaths", r.teamAPlayersDeaths.size()},
        {"TeamAPlayerFlags", r.TeamAPlayerFlags.size()},     {"TeamBListHolder", r.TeamBListHolder.size()},
        {"teamBPlayersName", r.teamBPlayersName.size()},     {"teamBPlayerskill", r.teamBPlayerskill.size()},
        {"teamBPlayersDeaths", r.teamBPlayersDeaths.size()}, {"TeamBPlayerFlags", r.TeamBPlayerFlags.size()}};
    for (const auto& [field, n] : rows) EXPECT_GE(n, size_t(kMembers)) << field;
    EXPECT_TRUE(r.teamAtotalKills && r.teamBtotalKills && r.timer);
}

// Full rosters: every member but the player comes to life on his side, at his side's spawn points,
// named after his roster entry.
TEST(TeamMatchScene, EveryRosteredSoldierComesToLifeOnHisSide) {
    for (int env : {0, 3, 6}) {
        SCOPED_TRACE(holderPath(env));
        MatchScene s(env, kMembers, kMembers);
        ASSERT_TRUE(s.loaded);
        s.run(1.0);
        int sides[2] = {0, 0};
        for (AiBrain* b : s.world().findAllLive<AiBrain>()) {
            ASSERT_TRUE(b->team() == 0 || b->team() == 1);
            ++sides[b->team()];
            if (auto* c = b->gameObject().getComponent<PlayerCompanionHandlerScript>()) {
                EXPECT_EQ(c->companionName->text, "A" + std::to_string(c->companionID));
            }
        }
        EXPECT_EQ(sides[0], kMembers - 1);
        EXPECT_EQ(sides[1], kMembers);
    }
}

// Straight into the scene (its own run selection: a team match on the first front) with nobody on
// the rosters: the match runs, the player is placed, and no soldier of either empty team appears,
// not even after a respawn's wait.
TEST(TeamMatchScene, ADirectLoadWithEmptyRostersRunsWithoutSoldiers) {
    MatchScene s(-1);
    ASSERT_TRUE(s.loaded);
    ASSERT_NE(MMStats::Instance.get(), nullptr);
    EXPECT_EQ(MMStats::Instance->selectedMode, 1);
    EXPECT_TRUE(s.world().findObject(holderPath(0))->activeSelf());
    s.run(12);
    EXPECT_TRUE(s.logged(LogLevel::Error).empty()) << ::testing::PrintToString(s.logged(LogLevel::Error));
    EXPECT_TRUE(s.world().findAllLive<AiBrain>().empty()) << s.world().findAllLive<AiBrain>().size() << " soldiers";
    DTMManagerScript* manager = DTMManagerScript::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->teamAplayersData.empty());
    EXPECT_TRUE(manager->teamBplayersData.empty());
    SceneObject* player = s.world().findObject("/Player");
    ASSERT_TRUE(player && player->activeInHierarchy());
}

}  // namespace
}  // namespace fps::test
