// The level generator on small descriptions: group and ending lines, the checks that refuse an
// unplayable level (with the file, level and group named), the spawner flags, and the writer's
// stable number forms.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "Description.h"
#include "SampleDescriptions.h"
#include "JsonWriter.h"
#include "MissionFrame.h"
#include "PropKit.h"
#include "SceneBuilder.h"
#include "SoldierBuilder.h"

namespace fps::levelgen {
namespace {
using namespace samples;

// ---------------------------------------------------------------- group lines

TEST(SpawnGroupLine, ReadsCountKindPointAndOptions) {
    // The count, kind and point are read by place, the options after them by prefix: t6 becomes
    // the time, k2 the kills to wait for, hp900 the health, and the bare word wander replaces the
    // idle mode.
    SpawnGroup g = parseSpawnGroup("3 assault -4.5,12 t6 k2 hp900 wander", "Env_9.json: level 1, group 1");
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(g.kind, "assault");
    EXPECT_DOUBLE_EQ(g.x, -4.5);
    EXPECT_DOUBLE_EQ(g.z, 12);
    EXPECT_DOUBLE_EQ(g.time, 6);
    EXPECT_EQ(g.afterKills, 2);
    EXPECT_DOUBLE_EQ(g.health, 900);
    EXPECT_EQ(g.idle, "wander");
    // Without options the unset marks show: -1 kills and 0 health. Neither can be written in a
    // line, since k-1 and hp0 are refused in the next test, so unset never mixes with a real
    // value.
    SpawnGroup plain = parseSpawnGroup("1 random 0,0", "x");
    EXPECT_EQ(plain.afterKills, -1);
    EXPECT_EQ(plain.idle, "search");
    EXPECT_DOUBLE_EQ(plain.health, 0);
}

TEST(SpawnGroupLine, RefusesWhatItCannotReadNamingTheLineAndToken) {
    // `says` is a part of the expected message, so a case pins the token and the reason without
    // fixing the whole sentence.
    struct Case {
        const char* line;
        const char* says;
    };
    // Each line breaks one rule and is otherwise readable. 1e400 is past the range of a double, so
    // it must be refused as a number too large to hold, while 1e30 is a valid double that only the
    // upper limit of 2700 stops.
    const Case cases[] = {
        {"2 pistl 0,4", "unknown kind 'pistl'"},
        {"0 pistol 0,4", "count '0'"},
        {"2.5 pistol 0,4", "count '2.5'"},
        {"2 pistol 0;4", "'0;4' is not a point"},
        {"2 pistol 0,4 t51", "'t51' needs a wait from 0 to 50"},
        {"2 pistol 0,4 k-1", "'k-1' needs a whole number"},
        {"2 pistol 0,4 hp0", "'hp0' needs a health from 200"},
        // Below 200 the spawner would roll its own; past what a full load takes down, never ends.
        {"2 pistol 0,4 hp199", "'hp199' needs a health from 200"},
        {"2 pistol 0,4 hp1e30", "'hp1e30' needs a health from 200 (below it the spawner rolls one) to 2700"},
        {"2 pistol 0,4 hp1e400", "'hp1e400' needs a health"},
        {"2 pistol 0,4 sprint", "unknown option 'sprint'"},
        {"2 pistol", "expected"},
    };
    for (const Case& c : cases) {
        // errorOf returns an empty string when nothing is thrown, so a line that is wrongly
        // accepted fails the searches below instead of passing unnoticed.
        std::string e = errorOf([&] { parseSpawnGroup(c.line, "Env_9.json: level 3, group 2"); });
        EXPECT_NE(e.find(c.says), std::string::npos) << c.line << " -> " << e;
        // The place given as the second argument must come back in the message, since the group's
        // text alone does not say which level it stands in.
        EXPECT_NE(e.find("Env_9.json: level 3, group 2"), std::string::npos) << e;
    }
}

TEST(EndingLine, KillBaseEndZoneAndBomb) {
    // killbase is the one ending here that parses without a point; the bare bomb below is refused
    // for lacking one.
    EXPECT_EQ(parseEnding("killbase", "x").kind, "killbase");
    Ending z = parseEnding("endzone 3,-7", "x");
    EXPECT_EQ(z.kind, "endzone");
    // The second number of a point is z, not height: 3,-7 gives z = -7.
    EXPECT_DOUBLE_EQ(z.z, -7);
    EXPECT_NE(errorOf([] { parseEnding("bomb", "x"); }).find("needs a point"), std::string::npos);
    // The point 1,2 is well formed, so the unknown word is the only thing left to refuse.
    EXPECT_NE(errorOf([] { parseEnding("escape 1,2", "x"); }).find("unknown ending 'escape'"), std::string::npos);
}

// ---------------------------------------------------------------- spawner flags

TEST(SpawnerFlags, KindIdleAndWaveBecomeTheSpawnersFields) {
    // The kind's name turns into a flag of its own, here rifle into isRifle, and the idle word
    // into a pair of flags that must agree.
    Json wander = spawnerComponent(parseSpawnGroup("1 rifle 0,0 wander", "x"));
    EXPECT_EQ(wander["isRifle"], true);
    // Search is on by default and wins over wander, so a wandering spawner switches it off.
    EXPECT_EQ(wander["isSearch"], false);
    EXPECT_EQ(wander["isWander"], true);
    // k5 sets two fields together: the flag that makes the spawner wait for kills and the number
    // it waits for. t2 and hp900 carry over as plain numbers.
    Json wave = spawnerComponent(parseSpawnGroup("1 boss 0,0 t2 k5 hp900", "x"));
    EXPECT_EQ(wave["isBoss"], true);
    EXPECT_EQ(wave["isKillBaseEnabler"], true);
    EXPECT_EQ(wave["spawnAfterNoOfKills"], 5);
    EXPECT_EQ(wave["spawnTime"], 2);
    EXPECT_EQ(wave["health"], 900);
    Json random = spawnerComponent(parseSpawnGroup("2 random 0,0", "x"));
    EXPECT_EQ(random["isRandom"], true);
    // Options that were not given leave their keys out altogether. contains() has to ask for them,
    // because operator[] on a non-const object would insert a null under the missing key.
    EXPECT_FALSE(random.contains("spawnTime"));
    EXPECT_FALSE(random.contains("isKillBaseEnabler"));
}

// ---------------------------------------------------------------- whole levels

std::string buildError(const std::string& level) {
    // Parsing and building both run inside the call, so the caller gets the error of whichever
    // step refuses the level, or an empty string when the level builds.
    return errorOf([&] {
        EnvDescription d = parseEnvDescription("Env_6.json", description(level));
        MissionFrame f = frame();
        SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build();
    });
}

TEST(LevelChecks, APlayableLevelBuildsAndCountsItsSpawners) {
    // The second group waits for 2 kills, which the 2 pistols of the first can supply, so the
    // level passes the checks on waiting groups.
    EnvDescription d = parseEnvDescription("Env_6.json", description(R"({ "start": [0, -15], "end": "killbase",
        "groups": ["2 pistol -4,6", "3 assault 5,10 t8 k2"] })"));
    MissionFrame f = frame();
    std::string text = SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build();
    Json scene = parseJsonFile("out", text);
    // The levels' holder is appended after the frame's own objects, so it is the last one, while
    // the frame's GameManager keeps index 0. The ASSERT on the name stops the test before the
    // wrong object is read.
    const Json& holder = scene["objects"].back();
    ASSERT_EQ(holder["name"], "SoloLevels");
    const Json& m = holder["components"][0];
    // Each of the 20 levels is the same text with 2 + 3 = 5 soldiers, so the list holds 5 twenty
    // times, and the flags of the ending repeat likewise.
    EXPECT_EQ(m["EnemiesInLevel"], Json(std::vector<int>(20, 5)));
    EXPECT_EQ(m["isKillBAse"], Json(std::vector<bool>(20, true)));
    EXPECT_EQ(m["fpCamera"], "/Player/Cam");
    const Json& gm = scene["objects"][0]["components"][0];
    EXPECT_EQ(gm["Enemies"].size(), 5u);
    EXPECT_EQ(gm["levelPlacementHolder"].size(), 7u);
    // The same description gives the same bytes.
    EXPECT_EQ(text, SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build());
}

// The frame's victory dance and end zone, filled in per environment.
TEST(LevelEndings, TheDanceGetsThisScenesStageSpotsAndAnEndZoneItsScene) {
    // This level has to end in an end zone, as the zone's content from the frame is only seen in
    // such a level.
    EnvDescription d = parseEnvDescription("Env_6.json", description(R"({ "start": [0, -15], "end": "endzone 0,10",
        "groups": ["2 pistol -4,6"] })"));
    // The sample frame has no endings, and an endzone level built on it is refused, so this test
    // writes its own. It supplies the Detector and the zone's scene, but not the child that
    // "./Marker" points to: the builder has to add that one.
    MissionFrame f = parseMissionFrame("Mission.json", R"({ "fpCamera": "/Player/Cam",
        "objects": [ { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] },
                     { "name": "EndDance", "components": [ { "class": "PLayerEndDanceHandlerScript" } ], "children": [
                         { "name": "Dancer", "components": [ { "class": "DancePlayerHandler", "danceSFX": ["a", "b", "c", "d"] } ] } ] } ],
        "endings": { "endzone": [ { "class": "Detector", "effect": "./Marker" } ] },
        "endzoneScene": [ { "name": "Chief" }, { "name": "SceneCamera", "active": false } ] })");
    Json scene = parseJsonFile("out", SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build());
    const Json& objects = scene["objects"];
    // The frame's objects keep their order in the scene, which puts EndDance at index 1.
    const Json& dance = objects[1]["components"][0];
    // Every level of the sample starts at one place: one spot, in all seven lists.
    for (int e = 1; e <= 7; ++e) EXPECT_EQ(dance[fmt::format("env_{}", e)], Json::array({"/Stage/Spot_1"})) << e;
    EXPECT_EQ(objects[1]["children"][0]["components"][0]["rnd"], 5 % 4);  // Env_6: index 5 over four tunes
    // The Stage is added by the builder and is not in the frame, so it is searched for by name and
    // not by index. The pointer stays null when it is absent, and the ASSERT below ends the test
    // before it is used.
    const Json* stage = nullptr;
    for (const Json& o : objects)
        if (o["name"] == "Stage") stage = &o;
    ASSERT_NE(stage, nullptr);
    // All 20 levels start at the same point, so they share one spot and do not get twenty.
    ASSERT_EQ((*stage)["children"].size(), 1u);
    // x and z come from the level's start [0, -15]; the spot is raised by 0.05.
    EXPECT_EQ((*stage)["children"][0]["position"], Json::array({0, 0.05, -15}));

    // The first level sits directly below the holder, which is again the last object of the scene.
    const Json& level = objects.back()["children"][0];
    const Json* zone = nullptr;
    for (const Json& c : level["children"])
        if (c["name"] == "EndZone") zone = &c;
    ASSERT_NE(zone, nullptr);
    // The names are gathered in order because the order is part of the check: the builder's marker
    // comes first, then the frame's endzoneScene as it was listed.
    std::vector<std::string> kids;
    for (const Json& c : (*zone)["children"]) kids.push_back(c["name"]);
    EXPECT_EQ(kids, (std::vector<std::string>{"Marker", "Chief", "SceneCamera"}));
    // The frame's components for the ending go last, after those the builder gives the zone
    // itself.
    EXPECT_EQ((*zone)["components"].back()["class"], "Detector");
    // The path is relative to the level's own object. The zone is a child of it and is switched on
    // once all of the level's enemies are dead.
    EXPECT_EQ(level["components"][0]["objToEnableOnAllKills"], Json::array({"./EndZone"}));
}

TEST(LevelChecks, RefusesLevelsThatCouldNotBePlayed) {
    struct Case {
        const char* level;
        const char* says;
    };
    // The first case starts with 1 soldier because the other 2 wait for a kill. In the second, t50
    // is within the parser's 0 to 50, so the refusal must come from the level check. In the third
    // the boss waits for 3 kills, but only 2 other soldiers exist. The deck is 40 m long, so z -25
    // and z 30 lie beyond its half length of 20, and z -19 with a turn of 180 looks out over the
    // near edge.
    const Case cases[] = {
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["1 pistol 0,8", "2 pistol 4,8 k1"] })", "only 1 soldier(s) appear"},
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8 t50"], "delay": 11 })", "only 0 soldier(s) appear"},
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8", "1 boss 4,8 k3"] })", "waits for 3 kills but only 2"},
        {R"({ "start": [0, -19, 180], "end": "killbase", "groups": ["2 pistol 0,8"] })", "faces the edge"},
        {R"({ "start": [0, -25], "end": "killbase", "groups": ["2 pistol 0,8"] })", "outside the play area"},
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,30"] })", "group \"2 pistol 0,30\": the spawn point"},
        {R"({ "start": [0, -15], "end": "endzone 0,10", "groups": ["2 pistol 0,8"] })", "the ending 'endzone' needs its components"},
    };
    for (const Case& c : cases) {
        std::string e = buildError(c.level);
        EXPECT_NE(e.find(c.says), std::string::npos) << c.level << "\n -> " << e;
        EXPECT_EQ(e.rfind("Env_6.json:6: level 1", 0), 0u) << "the file, the level's line and the level: " << e;
    }
}

TEST(Descriptions, NameTheFileAndFieldAtFault) {
    EXPECT_NE(errorOf([] { parseEnvDescription("Env_6.json", "{ \"scene\": "); }).find("Env_6.json:1: invalid JSON"), std::string::npos);
    std::string shortList = description(R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"] })");
    // The 12 characters replaced are exactly the key with its opening brackets. The real levels
    // move under "x", so the text stays valid JSON and only the count of levels is wrong.
    shortList.replace(shortList.find("\"levels\": [{"), 12, "\"levels\": [], \"x\": [{");
    EXPECT_NE(errorOf([&] { parseEnvDescription("Env_6.json", shortList); }).find("must list 20 levels (it has 0)"), std::string::npos);
    std::string badKind = description(R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"] })");
    // Only the value of the layout's kind changes. Parsing and building are both wrapped below, so
    // the test holds whichever of them refuses it.
    badKind.replace(badKind.find("\"deck\""), 6, "\"moon\"");
    EXPECT_NE(errorOf([&] {
                  EnvDescription d = parseEnvDescription("Env_6.json", badKind);
                  MissionFrame f = frame();
                  SceneBuilder(d, f, {}).build();
              }).find("unknown layout kind 'moon'"),
              std::string::npos);
}

// ---------------------------------------------------------------- soldiers

TEST(SoldierKinds, AddTheirComponentsAfterTheFiguresOwn) {
    // The extra text goes into the first kind only, so "Own" belongs to kind 0 while "Shared"
    // comes from the list that serves all five.
    SoldierSet set = parseSoldiers("Soldiers.json", soldiers(R"(, "components": [{"class": "Own", "x": 1}])"));
    Json t = parseJsonFile("t", buildSoldierTemplate(set.kinds[0], 0));
    std::vector<std::string> classes;
    for (const Json& c : t["object"]["components"]) classes.push_back(c["class"]);
    // The order is fixed: the figure's own components, then the shared ones, then the kind's. The
    // health bar test below reads EnemyWrapperScript by its index 1, so a component inserted
    // before it breaks that test too.
    EXPECT_EQ(classes, (std::vector<std::string>{"AiHealth", "EnemyWrapperScript", "CapsuleCollider", "AnimationController", "SoundChannel",
                                                 "NavAgent", "AiTarget", "AiBrain", "Shared", "Own"}));
}

TEST(SoldierKinds, WriteTheirWeaponIntoTheBrain) {
    // Kind 3 is used so that the id is not 0, which a brain with an unset weaponKind could also
    // show.
    SoldierSet set = parseSoldiers("Soldiers.json", soldiers(""));
    Json o = parseJsonFile("t", buildSoldierTemplate(set.kinds[3], 3))["object"];
    // The brain is found by class, so this test does not depend on its place in the list.
    const Json* brain = nullptr;
    for (const Json& c : o["components"])
        if (c["class"] == "AiBrain") brain = &c;
    ASSERT_TRUE(brain);
    EXPECT_EQ((*brain)["weaponKind"], 3) << "the enemy id";
    // 40 is the range in the sample weapon block, which all five kinds carry.
    EXPECT_EQ((*brain)["range"], 40);
    EXPECT_EQ((*brain)["fireClip"], "sfx_fire_rifle");
    EXPECT_EQ((*brain)["muzzle"], "./Gun");
}

TEST(SoldierKinds, RefuseAWeaponTheyCannotFightWith) {
    struct Case {
        std::string from, to, error;
    };
    // Each case swaps a piece of the weapon block so that the JSON stays valid; the first takes
    // the comma along with the key. Together they cover a missing key, a fraction where a whole
    // number is needed, a negative number, an empty name and an unknown key, which is refused and
    // not ignored.
    const Case cases[] = {
        {R"("range": 40, )", "", "\"weapon.range\""},
        {R"("pellets": 1)", R"("pellets": 1.5)", "\"weapon.pellets\""},
        {R"("damage": 30)", R"("damage": -1)", "\"weapon.damage\""},
        {R"("fireClip": "sfx_fire_rifle")", R"("fireClip": "")", "\"weapon.fireClip\" must name a sound clip"},
        {R"("settleTime": 1.2)", R"("settleTime": 1.2, "aimbot": 1)", "\"weapon.aimbot\" is not a weapon key"},
    };
    for (const Case& c : cases) {
        std::string text = soldiers("");
        // If `from` is no longer in the sample, find gives npos and replace throws outside
        // errorOf. The test then fails loudly and does not check an unchanged text.
        text.replace(text.find(c.from), c.from.size(), c.to);  // in kind 0, the first weapon block
        const std::string error = errorOf([&] { parseSoldiers("Soldiers.json", text); });
        EXPECT_NE(error.find("kind 0 (pistol)"), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The bar that shows a hit soldier's health floats over his own head, whatever his size.
TEST(SoldierKinds, CarryTheirHealthBarOverTheHeadInWorldSpace) {
    // Two sizes are needed: at 1.0 alone, a bar that ignored the scale would pass.
    for (double scale : {1.0, 1.3}) {
        SoldierSet set = parseSoldiers("Soldiers.json", soldiers(fmt::format(R"(, "scale": {})", scale)));
        Json o = parseJsonFile("t", buildSoldierTemplate(set.kinds[0], 0))["object"];
        const Json *bar = nullptr, *head = nullptr;
        for (const Json& c : o["children"]) {
            if (c["name"] == "HealthBar") bar = &c;
            if (c["name"] == "Head") head = &c;
        }
        ASSERT_TRUE(bar && head);
        // The wrapper at index 1 reaches the bar by a path to the soldier's own child, so the name
        // has to match the child found above.
        EXPECT_EQ(o["components"][1]["HBCanvas"], "./HealthBar");
        EXPECT_FALSE((*bar)["active"].get<bool>()) << "shown only when hit";
        const Json& canvas = (*bar)["components"][0];
        EXPECT_EQ(canvas["class"], "Canvas");
        EXPECT_TRUE(canvas["worldSpace"].get<bool>());
        // The width grows with the soldier, 0.9 at scale 1 and 1.17 at 1.3; the tolerance leaves
        // room for rounding to a thousandth.
        EXPECT_NEAR(canvas["worldWidth"].get<double>(), 0.9 * scale, 1e-3);
        // Bar and head are children of the same object, so their heights compare directly. The gap
        // also grows with the scale, to 0.39 at 1.3.
        EXPECT_GT((*bar)["position"][1].get<double>(), (*head)["position"][1].get<double>() + 0.3 * scale) << scale;
    }
}

TEST(SoldierKinds, RefuseADescriptionTheyCannotDress) {
    EXPECT_NE(errorOf([] { parseSoldiers("Soldiers.json", soldiers(R"(, "scale": 3)")); }).find("kind 0 (pistol): \"scale\""),
              std::string::npos);
    // An empty list is refused for its count, before there is a kind to name in the error.
    EXPECT_NE(errorOf([] { parseSoldiers("Soldiers.json", R"({ "kinds": [] })"); }).find("five soldier kinds"), std::string::npos);
    SoldierSet set = parseSoldiers("Soldiers.json", soldiers(""));
    // The gun is changed after parsing, so it is the template builder that must refuse the name.
    set.kinds[2].gun = "bow";
    EXPECT_NE(errorOf([&] { buildSoldierTemplate(set.kinds[2], 2); }).find("unknown gun 'bow'"), std::string::npos);
}

// ---------------------------------------------------------------- writer

TEST(Writer, NumbersInTheirShortestStableForm) {
    // mm, cm and tenth round to three, two and one decimals before writing: 1.239 becomes 1.24 and
    // -143.26 becomes -143.3. -0.0004 rounds to a negative zero, which must print as 0 just like
    // -0.0, and 2.0 loses its decimals.
    Json v = Json::array({0.1, 2.0, -0.0, 1e-3, 123456.789, 7, mm(0.12345), mm(-0.0004), cm(1.239), tenth(-143.26)});
    EXPECT_EQ(JsonWriter::inlineText(v), "[0.1, 2, 0, 0.001, 123456.789, 7, 0.123, 0, 1.24, -143.3]");
}

TEST(Writer, BreaksOnlyWhatDoesNotFitTheLine) {
    // The object takes 36 characters on one line, well within the 60 allowed, so nothing is
    // broken.
    Json small = {{"name", "A"}, {"position", {1, 2, 3}}};
    EXPECT_EQ(JsonWriter(60).write(small), R"({"name": "A", "position": [1, 2, 3]})");
    // Two such children need 72 characters alone, so the outer object and its list are broken,
    // with one space of indent per level. Each child still fits a line and stays whole. The keys
    // keep the order they were given in.
    Json big = {{"name", "A long enough name"}, {"children", Json::array({small, small})}};
    EXPECT_EQ(JsonWriter(60).write(big), "{\n \"name\": \"A long enough name\",\n \"children\": [\n"
                                         "  {\"name\": \"A\", \"position\": [1, 2, 3]},\n  {\"name\": \"A\", \"position\": [1, 2, 3]}\n ]\n}");
}

}  // namespace
}  // namespace fps::levelgen

namespace fps::levelgen {
namespace {

// Looks at direct children only and returns the first match, or null when there is none. The
// pointer leads into `o`, so it is valid only while `o` lives unchanged. Each child passed over
// must have a "name", as a const object cannot be asked for a key it lacks.
const Json* childNamed(const Json& o, const std::string& name) {
    if (!o.contains("children")) return nullptr;
    for (const Json& c : o["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

TEST(ExplosiveBarrels, StandNearTheGroupsClearOfTheSpawnsAndReadApartFromTheCover) {
    // The groups at (-4, 6) and (6, 8) and the start at (0, -15) are the points the distances
    // below are measured from.
    EnvDescription d = parseEnvDescription("Env_6.json", samples::description(R"({ "start": [0, -15], "end": "killbase", "barrels": 3,
        "groups": ["2 pistol -4,6", "1 shotgun 6,8"] })"));
    // The temporary frame lives until the end of this whole statement, so it is still there while
    // build() runs.
    Json scene = parseJsonFile("out", SceneBuilder(d, samples::frame(), {"a", "b", "c", "d", "e"}).build());
    const Json& level = scene["objects"].back()["children"][0];
    const Json* barrels = childNamed(level, "Barrels");
    ASSERT_NE(barrels, nullptr);
    ASSERT_EQ((*barrels)["children"].size(), 3u);
    for (const Json& b : (*barrels)["children"]) {
        EXPECT_EQ(b["tag"], "Barrel");
        // The explosion handler is checked as the last component, behind the shapes, whose first
        // one is read for its colour at the end.
        EXPECT_EQ(b["components"].back()["class"], "BarrelExplotionHandlerScript");
        EXPECT_EQ(b["components"].back()["explosion"], kit::kExplosionTemplate);
        const double x = b["position"][0].get<double>(), z = b["position"][2].get<double>();
        // The first hypot is the distance to (-4, 6), the second to (6, 8). The smaller one
        // counts, since a barrel has to be near one group and not both.
        EXPECT_LT(std::min(std::hypot(x + 4, z - 6), std::hypot(x - 6, z - 8)), 6.0) << "near a group";
        EXPECT_GT(std::hypot(x, z + 15), 3.0) << "off the start";
    }
    // Every barrel is drawn in the same red, whatever the palette's accents the inert ones take.
    const std::string red = kit::explosiveBarrel("B", {}, d.palette).shapes[0].color.hex();
    // The sample palette has no "wood", so it is added to a copy for the inert barrels, and the
    // palette the level was built with stays as it is.
    Palette withWood = d.palette;
    withWood.colors["wood"] = Rgb{0.5, 0.35, 0.2};
    Prop inert = kit::cover("barrels", "Inert", {}, 0, withWood);
    for (const ShapePart& s : inert.shapes) EXPECT_NE(s.color.hex(), red);
    // Compares the barrel in the built scene with the one made directly, so the builder is shown
    // to use the same colour.
    EXPECT_EQ((*barrels)["children"][0]["components"][0]["color"], red);
}

TEST(ExplosiveBarrels, AWholeNumberUpToTheLimitOrTheDescriptionIsRefused) {
    // The values are pasted into the JSON as they stand, so the last one arrives as a string. 3 is
    // accepted in the test above and 7 is already too many.
    for (const char* bad : {"-1", "7", "1.5", "\"two\""}) {
        const std::string level = std::string(R"({ "start": [0, -15], "end": "killbase", "barrels": )") + bad +
                                  R"(, "groups": ["2 pistol -4,6"] })";
        const std::string e = samples::errorOf([&] { parseEnvDescription("Env_6.json", samples::description(level)); });
        EXPECT_NE(e.find("barrels"), std::string::npos) << bad << " -> " << e;
    }
}

}  // namespace
}  // namespace fps::levelgen
