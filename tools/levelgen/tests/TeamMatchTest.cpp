// The team match from the descriptions: the team soldiers by member id (their side's layer, team,
// marker component and a body that goes) and the arenas with their spawn points, and what either
// refuses, naming the file, the line and the key.
#include <gtest/gtest.h>

#include <string>

#include "Json.h"
#include "SampleDescriptions.h"
#include "SoldierBuilder.h"
#include "TeamMatchBuilder.h"

namespace fps::levelgen {
namespace {

using namespace samples;

/// The team block of Soldiers.json with `teamA` and `teamB` as given.
std::string teams(const std::string& teamA, const std::string& teamB) {
    return soldiers("").substr(0, soldiers("").rfind('}')) +
           R"(, "teamMatch": { "bodyLifetime": 4, "teamA": [)" + teamA + R"(], "teamB": [)" + teamB + "] } }";
}

std::string member(int id, const char* team, const char* kind = "assault") {
    return fmt::format(R"({{ "companionID": {}, "kind": "{}", "template": "mission/{}_{}", "uniform": "#334455" }})", id, kind, team, id);
}

std::string teamA() { return member(0, "A") + ", " + member(2, "A", "shotgun") + ", " + member(3, "A"); }
std::string teamB() { return member(0, "B") + ", " + member(1, "B") + ", " + member(2, "B") + ", " + member(3, "B", "rifle"); }

Json written(const std::string& text) { return parseJsonFile("t.json", text)["object"]; }

const Json* component(const Json& root, const char* cls) {
    for (const Json& c : root["components"])
        if (c["class"] == cls) return &c;
    return nullptr;
}

TEST(TeamSoldiers, CarryTheirMemberIdSideAndABodyThatGoes) {
    const SoldierSet set = parseSoldiers("Soldiers.json", teams(teamA(), teamB()));
    ASSERT_EQ(set.teamA.size(), 3u);
    ASSERT_EQ(set.teamB.size(), 4u);
    struct Case {
        const TeamMember* m;
        Side side;
        int id, layer, team;
        const char* marker;
        const char* notMarker;
    } cases[] = {
        {&set.teamA[1], Side::TeamA, 2, 15, 0, "PlayerCompanionHandlerScript", "TDM_EnemyController"},
        {&set.teamB[3], Side::TeamB, 3, 14, 1, "TDM_EnemyController", "PlayerCompanionHandlerScript"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m->kind.templateName);
        const Json root = written(buildTeamSoldierTemplate(*c.m, c.side, set.bodyLifetime));
        EXPECT_EQ(root["layer"], c.layer);
        for (const Json& part : root["children"]) {
            if (part.contains("layer")) {
                EXPECT_EQ(part["layer"], c.layer) << part["name"];
            }
        }
        ASSERT_NE(component(root, c.marker), nullptr);
        EXPECT_EQ((*component(root, c.marker))["companionID"], c.id);
        EXPECT_EQ(component(root, c.notMarker), nullptr);
        EXPECT_EQ((*component(root, "AiTarget"))["team"], c.team);
        EXPECT_EQ(component(root, "AiBrain")->value("team", 1), c.team);
        EXPECT_EQ((*component(root, "AiHealth"))["bodyLifetime"], 4);
    }
    // The kind's weapon and figure, the team's colours.
    EXPECT_EQ(set.teamA[1].enemyId, 1);
    EXPECT_EQ(set.teamA[1].kind.gun, set.kinds[1].gun);
    EXPECT_EQ(set.teamA[1].kind.uniform.hex(), "#334455");
}

TEST(TeamSoldiers, RefuseRostersTheMatchCouldNotFill) {
    struct Case {
        std::string a, b;
        const char* says;
    } cases[] = {
        {member(0, "A") + ", " + member(1, "A") + ", " + member(3, "A"), teamB(), "must list the members 0, 2, 3 in that order; entry 2 is 1"},
        {member(0, "A") + ", " + member(2, "A"), teamB(), "teamA\" must list the members 0, 2, 3 in that order (it lists 2)"},
        {teamA(), member(1, "B") + ", " + member(0, "B") + ", " + member(2, "B") + ", " + member(3, "B"), "entry 1 is 1, not 0"},
        {teamA(), member(0, "B", "sniper") + ", " + member(1, "B") + ", " + member(2, "B") + ", " + member(3, "B"), "unknown \"kind\" 'sniper'"},
        {member(0, "A") + ", " + member(2, "A") + ", " + member(3, "A"),
         member(0, "A") + ", " + member(1, "B") + ", " + member(2, "B") + ", " + member(3, "B"), "is another soldier's too"},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf([&] { parseSoldiers("Soldiers.json", teams(c.a, c.b)); });
        EXPECT_NE(e.find("Soldiers.json:"), std::string::npos) << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
    }
}

/// The sample environment with a team block.
std::string arenaDescription(const std::string& block) {
    std::string d = description(R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol -4,6"] })");
    return d.insert(d.rfind("\"levels\""), block);
}

const char* const kSpawns = R"("teamMatch": { "teamA": [[-6, -14], [-2, -14], [2, -14], [6, -14]], "teamB": [[-6, 14], [-2, 14], [2, 14], [6, 14]] }, )";

MissionFrame teamFrame() {
    return parseMissionFrame("Mission.json", R"({ "fpCamera": "/Player/Cam",
        "objects": [ { "name": "MMStats", "components": [ { "class": "MMStats" } ] },
                     { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] } ],
        "teamMatch": { "scene": "MultiPlayer", "frame": ["MMStats", "GameManager"],
          "set": { "GameManager": { "./Clock:Label": { "text": "10:00" } } },
          "children": { "MMStats": [ { "name": "Extra" } ] },
          "objects": [ { "name": "TDMManager", "active": false, "components": [ { "class": "DTMManagerScript" } ] } ],
          "holder": [ { "class": "TDMGamePlayHnadlerScript", "objEnableOnStart": [] } ] } })");
}

TEST(TeamArena, EveryFrontGetsAHolderWithItsSpawnPointsAndTheTemplatesByMemberId) {
    const SoldierSet set = parseSoldiers("Soldiers.json", teams(teamA(), teamB()));
    const MissionFrame frame = teamFrame();
    std::vector<EnvDescription> envs{parseEnvDescription("Env_6.json", arenaDescription(kSpawns))};
    const Json scene = parseJsonFile("MultiPlayer.json", TeamMatchBuilder(frame, envs, set).build());
    const Json& objects = scene["objects"];
    EXPECT_EQ(objects[0]["components"][0]["selectedMode"], 1);
    EXPECT_EQ(objects[0]["children"][0]["name"], "Extra");
    EXPECT_EQ(objects[1]["components"][0]["TDMManager"], "/TDMManager");
    EXPECT_EQ(objects[1]["set"]["./Clock:Label"]["text"], "10:00");  // this scene's changes to a kept object
    EXPECT_EQ(objects[1]["components"][0]["TDMEnvDataHolde"], Json::array({"/TDMEnvironments/Env_6"}));
    const Json& manager = objects[2]["components"][0];
    EXPECT_EQ(manager["companionMembers"], Json::array({"mission/A_0", nullptr, "mission/A_2", "mission/A_3"}));
    EXPECT_EQ(manager["TDMEnemies"], Json::array({"mission/B_0", "mission/B_1", "mission/B_2", "mission/B_3"}));
    const Json& holder = objects[3]["children"][0];
    EXPECT_EQ(holder["active"], false);
    const Json& handler = holder["components"][0];
    EXPECT_EQ(handler["playerCompanion"], Json::array({"mission/A_0", "mission/A_2", "mission/A_3"}));
    ASSERT_EQ(handler["teamAPlayerPos"].size(), 4u);
    EXPECT_EQ(handler["teamBPlayerPos"][3], "./Spawns/TeamB/Spawn_4");
    EXPECT_TRUE(handler.contains("objEnableOnStart"));  // the frame's own fields stay
    EXPECT_TRUE(scene["settings"]["navMeshBaked"]);
}

TEST(TeamArena, RefusesSpawnPointsAMatchCouldNotUse) {
    const SoldierSet set = parseSoldiers("Soldiers.json", teams(teamA(), teamB()));
    const MissionFrame frame = teamFrame();
    struct Case {
        std::string block;
        const char* says;
    } cases[] = {
        {R"("teamMatch": { "teamA": [[-6, -14], [-2, -14], [2, -14]], "teamB": [[-6, 14], [-2, 14], [2, 14], [6, 14]] }, )",
         "\"teamMatch.teamA\" must list 4 to 16 spawn points"},
        {R"("teamMatch": { "teamA": [[-6, -14], [-2, -14], [2, -14], [6, -19]], "teamB": [[-6, 14], [-2, 14], [2, 14], [6, 14]] }, )",
         "the spawn point (6, -19) is outside the play area"},
        {R"("teamMatch": { "teamA": [[-6, -14], [-2, -14], [2, -14], [6, "x"]], "teamB": [[-6, 14], [-2, 14], [2, 14], [6, 14]] }, )",
         "must hold spawn points [x, z] in metres"},
        {"", "the team match needs \"teamMatch\""},
    };
    for (const Case& c : cases) {
        const std::string e = errorOf([&] {
            std::vector<EnvDescription> envs{parseEnvDescription("Env_6.json", arenaDescription(c.block))};
            TeamMatchBuilder(frame, envs, set).build();
        });
        EXPECT_NE(e.find("Env_6.json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
    }
}

}  // namespace
}  // namespace fps::levelgen
