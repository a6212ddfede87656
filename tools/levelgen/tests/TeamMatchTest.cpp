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
    // The sample is cut just before its last closing brace so that another key can follow. The
    // closing text then ends the teamB list, the teamMatch block and the root object, in that
    // order. `teamA` and `teamB` are the bare entries, without the brackets round them.
    return soldiers("").substr(0, soldiers("").rfind('}')) +
           R"(, "teamMatch": { "bodyLifetime": 4, "teamA": [)" + teamA + R"(], "teamB": [)" + teamB + "] } }";
}

// One roster entry as JSON text; doubled braces are how fmt writes a literal brace. The template
// name joins side and id, so member(2, "A") gives "mission/A_2", the name the arena test looks
// for.
std::string member(int id, const char* team, const char* kind = "assault") {
    return fmt::format(R"({{ "companionID": {}, "kind": "{}", "template": "mission/{}_{}", "uniform": "#334455" }})", id, kind, team, id);
}

// Side A has no member 1, so an entry's place in the list and its id differ: the entry at index 1
// is member 2, the shotgun. The tests rely on that gap to tell an index from an id.
std::string teamA() { return member(0, "A") + ", " + member(2, "A", "shotgun") + ", " + member(3, "A"); }
std::string teamB() { return member(0, "B") + ", " + member(1, "B") + ", " + member(2, "B") + ", " + member(3, "B", "rifle"); }

// Parses generated template text and returns its "object" part by value, so the result outlives
// the parsed document.
Json written(const std::string& text) { return parseJsonFile("t.json", text)["object"]; }

// Finds the first component of class `cls` directly on `root`, not on its children, or null. The
// pointer leads into `root`, so it can be used only while that Json lives.
const Json* component(const Json& root, const char* cls) {
    for (const Json& c : root["components"])
        if (c["class"] == cls) return &c;
    return nullptr;
}

TEST(TeamSoldiers, CarryTheirMemberIdSideAndABodyThatGoes) {
    const SoldierSet set = parseSoldiers("Soldiers.json", teams(teamA(), teamB()));
    // The sizes are asserted, not just expected, because the cases below take the addresses of
    // teamA[1] and teamB[3].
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
    // Each side must carry its own marker component and not the other side's, along with its own
    // layer and team number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m->kind.templateName);
        const Json root = written(buildTeamSoldierTemplate(*c.m, c.side, set.bodyLifetime));
        EXPECT_EQ(root["layer"], c.layer);
        // A child that names no layer is passed over; one that does must be on the soldier's own
        // layer.
        for (const Json& part : root["children"]) {
            if (part.contains("layer")) {
                EXPECT_EQ(part["layer"], c.layer) << part["name"];
            }
        }
        ASSERT_NE(component(root, c.marker), nullptr);
        EXPECT_EQ((*component(root, c.marker))["companionID"], c.id);
        EXPECT_EQ(component(root, c.notMarker), nullptr);
        EXPECT_EQ((*component(root, "AiTarget"))["team"], c.team);
        // A brain that leaves "team" out counts as team 1 here. Team B therefore passes with or
        // without the key, while team A has to have its 0 written out.
        EXPECT_EQ(component(root, "AiBrain")->value("team", 1), c.team);
        EXPECT_EQ((*component(root, "AiHealth"))["bodyLifetime"], 4);
    }
    // The kind's weapon and figure, the team's colours.
    EXPECT_EQ(set.teamA[1].enemyId, 1);
    // The gun comes from the kind the entry refers to, here the one at index 1 of `kinds`, whereas
    // the uniform is the one given in the roster entry itself.
    EXPECT_EQ(set.teamA[1].kind.gun, set.kinds[1].gun);
    EXPECT_EQ(set.teamA[1].kind.uniform.hex(), "#334455");
}

// Each case spoils one roster and leaves the other valid. The messages count entries from 1: ids
// 0, 1, 3 on side A go wrong at entry 2. In the last case team B's first entry has an id that
// suits its place, but repeats the template name "mission/A_0" from team A.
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
        // The colon after the file name is part of the check, as the start of the position that
        // follows it.
        EXPECT_NE(e.find("Soldiers.json:"), std::string::npos) << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
    }
}

/// The sample environment with a team block.
std::string arenaDescription(const std::string& block) {
    // The block goes in directly before the "levels" key, so a block that isn't empty has to end
    // with a comma. An empty one leaves the sample environment without team data.
    std::string d = description(R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol -4,6"] })");
    return d.insert(d.rfind("\"levels\""), block);
}

// Four points a side, the fewest the builder takes, in two facing rows at z = -14 and z = 14. The
// trailing comma is needed because "levels" follows.
const char* const kSpawns = R"("teamMatch": { "teamA": [[-6, -14], [-2, -14], [2, -14], [6, -14]], "teamB": [[-6, 14], [-2, 14], [2, 14], [6, 14]] }, )";

// A small mission frame whose team block uses a change to a kept object, an added child, an object
// of its own and a holder component with a field already in it. The arena test looks for each of
// these in the built scene.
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
    // The indexes below depend on the order of the scene's objects: the two kept from the frame,
    // then the frame's own TDMManager, then the parent of the arena holders.
    const Json& objects = scene["objects"];
    EXPECT_EQ(objects[0]["components"][0]["selectedMode"], 1);
    EXPECT_EQ(objects[0]["children"][0]["name"], "Extra");
    EXPECT_EQ(objects[1]["components"][0]["TDMManager"], "/TDMManager");
    EXPECT_EQ(objects[1]["set"]["./Clock:Label"]["text"], "10:00");  // this scene's changes to a kept object
    EXPECT_EQ(objects[1]["components"][0]["TDMEnvDataHolde"], Json::array({"/TDMEnvironments/Env_6"}));
    const Json& manager = objects[2]["components"][0];
    // This list is indexed by member id, so slot 1 is null for the id side A lacks. The handler's
    // "playerCompanion" below holds the same three templates with no gap.
    EXPECT_EQ(manager["companionMembers"], Json::array({"mission/A_0", nullptr, "mission/A_2", "mission/A_3"}));
    EXPECT_EQ(manager["TDMEnemies"], Json::array({"mission/B_0", "mission/B_1", "mission/B_2", "mission/B_3"}));
    const Json& holder = objects[3]["children"][0];
    EXPECT_EQ(holder["active"], false);
    ASSERT_NE(component(holder, "TDMGamePlayHnadlerScript"), nullptr);
    const Json& handler = *component(holder, "TDMGamePlayHnadlerScript");
    EXPECT_EQ(handler["playerCompanion"], Json::array({"mission/A_0", "mission/A_2", "mission/A_3"}));
    ASSERT_EQ(handler["teamAPlayerPos"].size(), 4u);
    // Spawn objects are numbered from 1, so index 3 is Spawn_4.
    EXPECT_EQ(handler["teamBPlayerPos"][3], "./Spawns/TeamB/Spawn_4");
    EXPECT_TRUE(handler.contains("objEnableOnStart"));  // the frame's own fields stay
    EXPECT_TRUE(scene["settings"]["navMeshBaked"]);
}

/// The object `name` anywhere under `root`, or null.
const Json* objectNamed(const Json& root, const std::string& name) {
    // The type is tested first because value() throws on anything but an object.
    if (root.is_object() && root.value("name", "") == name) return &root;
    // Looping over a Json object visits its values, so the search passes through arrays and keyed
    // parts alike. It goes depth first and tests a parent before what it holds.
    if (root.is_structured())
        for (const Json& child : root)
            if (const Json* found = objectNamed(child, name)) return found;
    return nullptr;
}

// Runs the whole path from description text to parsed scene for one environment, with `block` as
// its team data. Callers keep the returned Json in a variable when they hold pointers into it.
Json arenaScene(const std::string& block) {
    const SoldierSet set = parseSoldiers("Soldiers.json", teams(teamA(), teamB()));
    const MissionFrame frame = teamFrame();
    std::vector<EnvDescription> envs{parseEnvDescription("Env_6.json", arenaDescription(block))};
    return parseJsonFile("MultiPlayer.json", TeamMatchBuilder(frame, envs, set).build());
}

// The holder shows the sky its front's mission scene has: the front's colours, or its own
// settings' over them.
TEST(TeamArena, EachHolderCarriesTheLookOfItsFrontsScene) {
    struct Case {
        std::string settings;
        const char* sky;
        const char* ambient;
    } cases[] = {
        {"", "#808080", "#404040"},
        {R"("settings": { "sky": "#102030" }, )", "#102030", "#404040"},
    };
    // The second case overrides only the sky, so the ambient colour still has to come from the
    // front.
    for (const Case& c : cases) {
        const Json scene = arenaScene(c.settings + kSpawns);
        const Json* look = component(*objectNamed(scene, "Env_6"), "SceneLook");
        ASSERT_NE(look, nullptr) << c.settings;
        EXPECT_EQ((*look)["sky"], c.sky) << c.settings;
        EXPECT_EQ((*look)["ambient"], c.ambient) << c.settings;
    }
}

// With a screen colour, a wall stands in front of each team's spawn points, and every straight line
// from a team A point to a team B point crosses both walls.
TEST(TeamArena, ScreensCrossEveryLineBetweenTheTeamsSpawnPoints) {
    // Team B spread wider than team A: a line to its outer points runs out past team A's own spread
    // before it reaches team A's screen.
    const std::vector<std::pair<double, double>> a = {{-6, -15}, {-2, -14}, {2, -14}, {6, -13}},
                                                 b = {{-14, 14}, {-2, 14}, {2, 14}, {15, 14}};
    // Writes points as JSON pairs, such as "[-6, -15], [-2, -14]", with the separator left out
    // before the first.
    auto list = [](const std::vector<std::pair<double, double>>& points) {
        std::string out;
        for (const auto& [x, z] : points) out += fmt::format("{}[{}, {}]", out.empty() ? "" : ", ", x, z);
        return out;
    };
    const Json scene =
        arenaScene(fmt::format(R"("teamMatch": {{ "teamA": [{}], "teamB": [{}], "screen": "steel" }}, )", list(a), list(b)));
    // The palette name "steel" has to arrive as its colour value. The empty default makes a
    // missing colour fail the comparison instead of throwing.
    EXPECT_EQ(objectNamed(scene, "Screen A")->value("/components/0/color"_json_pointer, ""), "#777777");
    for (const char* name : {"Screen A", "Screen B"}) {
        const Json* screen = objectNamed(scene, name);
        ASSERT_NE(screen, nullptr) << name;
        // The box's length is its own z size, although the wall runs across x in the scene; `half`
        // below is therefore taken from size[2] and compared with distances in x.
        const Json* box = component(*screen, "BoxCollider");
        ASSERT_NE(box, nullptr) << name;
        // The walls here run across x: a line's x where it meets the wall's z lies within its length.
        const double z = (*screen)["position"][2], x = (*screen)["position"][0], half = double((*box)["size"][2]) / 2;
        EXPECT_GT((*box)["size"][1].get<double>(), 1.7) << name << " is lower than a soldier's eyes";
        for (const auto& [ax, az] : a)
            for (const auto& [bx, bz] : b) {
                // The x at which the line reaches the wall's z. From (6, -13) to (15, 14), for
                // example, the line is at 6 + 9 * 13 / 27, about 10.3, when z is 0, already well
                // past team A's outermost 6. The divisor can't be zero, as the teams' points lie
                // on opposite sides of z = 0.
                const double cross = ax + (bx - ax) * (z - az) / (bz - az);
                // The comparison is strict, so a line that just touches the wall's end counts as
                // open.
                EXPECT_LT(std::abs(cross - x), half) << name << " leaves the line (" << ax << ", " << az << ") to (" << bx << ", " << bz
                                                     << ") open";
            }
    }
    // The scene is a temporary here, so the pointer is only compared with null and not followed.
    EXPECT_EQ(objectNamed(arenaScene(kSpawns), "Screen A"), nullptr) << "a screen without a colour";
}

// Apart from the empty block, each case departs from a usable one in a single respect. Rows at z =
// -5 and z = 5 with matching x are 10 m apart, too near for a screen. In the last case one point
// at x = -17 makes the screen so long that it can't be walked round.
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
        {R"("teamMatch": { "teamA": [[-6, -14], [-2, -14], [2, -14], [6, -14]], "teamB": [[-6, 14], [-2, 14], [2, 14], [6, 14]], "screen": "wall" }, )",
         "\"teamMatch.screen\" must name a colour of the palette"},
        {R"("teamMatch": { "teamA": [[-6, -5], [-2, -5], [2, -5], [6, -5]], "teamB": [[-6, 5], [-2, 5], [2, 5], [6, 5]], "screen": "steel" }, )",
         "the teams' nearest spawn points are 10 m apart"},
        {R"("teamMatch": { "teamA": [[-17, -14], [-2, -14], [2, -14], [6, -14]], "teamB": [[-6, 14], [-2, 14], [2, 14], [6, 14]], "screen": "steel" }, )",
         "there would be no way round it"},
    };
    for (const Case& c : cases) {
        // Parsing and building both run inside the lambda, so a refusal counts whichever of the
        // two raises it.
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
