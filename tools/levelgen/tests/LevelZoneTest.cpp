// A level's hint and switch zones: how a description gives them, what is refused (with the file,
// the line, the level and the key), and the objects they become, wired so that walking in shows
// the hint or lights the lamp while nothing solid is ever switched.
#include <gtest/gtest.h>

#include <string>

#include "Description.h"
#include "Json.h"
#include "SampleDescriptions.h"
#include "SceneBuilder.h"
#include "SwitchCheck.h"

namespace fps::levelgen {
namespace {

using samples::description;
using samples::errorOf;

// Puts `zones` into a level that is otherwise valid. It is pasted in as raw JSON, so a case can
// also pass something that is not a list.
std::string zoneLevel(const std::string& zones) {
    return R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"], "zones": )" + zones + " }";
}

TEST(LevelZoneDescription, ReadsHintsAndLampSwitches) {
    // The second zone gives its lamp before its own point: the order of the keys does not matter.
    const EnvDescription d = parseEnvDescription(
        "Env_6.json", description(zoneLevel(R"([{ "at": [1, -10], "hint": "Keep low" }, { "lamp": [6, -5], "at": [3, -9] }])")));
    const std::vector<LevelZone>& z = d.levels[0].zones;
    // Ends the test on a wrong count, because the lines below index both entries.
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].kind, LevelZone::Kind::Hint);
    EXPECT_EQ(z[0].message, "Keep low");
    EXPECT_DOUBLE_EQ(z[0].z, -10);
    EXPECT_EQ(z[1].kind, LevelZone::Kind::Lamp);
    // x and z are the spot that is walked into, while lampX and lampZ are where the lamp stands.
    // From (3, -9) to (6, -5) is 5 m, within the 2 to 15 m allowed.
    EXPECT_DOUBLE_EQ(z[1].x, 3);
    EXPECT_DOUBLE_EQ(z[1].lampX, 6);
    EXPECT_DOUBLE_EQ(z[1].lampZ, -5);
    // Without a "zones" key the level reads as having none; the key is optional.
    EXPECT_TRUE(parseEnvDescription("Env_6.json", description(R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"] })"))
                    .levels[0]
                    .zones.empty());
}

TEST(LevelZoneDescription, RefusesWhatCannotBeAZone) {
    // One byte over the limit: the messages below give it as 90, so this is 91 bytes long.
    const std::string tooLong(kMaxHintLength + 1, 'a');
    // These messages count zones from 0, as in "zones[0]", but levels from 1. The two lamp cases
    // lie on either side of the allowed range: (1, 1) to (1, 17) is 16 m, and (1, 1) to (1.5, 1)
    // is half a metre. In the line-break case the raw string passes \n on as a JSON escape, so the
    // break appears in the hint's value.
    const struct {
        const char* what;
        std::string zones, says;
    } cases[] = {
        {"not a list", R"({ "at": [1, 1], "hint": "x" })", "level 1: \"zones\" must be a list"},
        {"too many", R"([{ "at": [1, 1], "hint": "a" }, { "at": [1, 2], "hint": "b" }, { "at": [1, 3], "hint": "c" },
                         { "at": [1, 4], "hint": "d" }, { "at": [1, 5], "hint": "e" }])",
         "\"zones\" lists 5 zones; a level holds at most 4"},
        {"not an object", "[3]", "level 1: \"zones[0]\" must be an object"},
        {"a key misspelt", R"([{ "at": [1, 1], "hnit": "x" }])", "unknown key \"zones[0].hnit\""},
        {"hint and lamp", R"([{ "at": [1, 1], "hint": "x", "lamp": [4, 4] }])", "\"zones[0]\" needs exactly one of \"hint\""},
        {"neither", R"([{ "at": [1, 1] }])", "\"zones[0]\" needs exactly one of \"hint\""},
        {"no point", R"([{ "hint": "x" }])", "\"zones[0].at\" is missing"},
        {"a point of one number", R"([{ "at": [1], "hint": "x" }])", "\"zones[0].at\" must be [x, z] in metres"},
        {"a point far outside", R"([{ "at": [1, 1], "lamp": [1, 1e6] }])", "\"zones[0].lamp\" must be [x, z] in metres"},
        {"a hint of a number", R"([{ "at": [1, 1], "hint": 5 }])", "\"zones[0].hint\" must be a text, not 5"},
        {"an empty hint", R"([{ "at": [1, 1], "hint": "" }])", "\"zones[0].hint\" must be a text of 1 to 90 bytes"},
        {"a hint with a line break", R"([{ "at": [1, 1], "hint": "a\nb" }])", "\"zones[0].hint\" must be a text of 1 to 90 bytes"},
        {"a hint too long for the popup", R"([{ "at": [1, 1], "hint": ")" + tooLong + R"(" }])", "must be a text of 1 to 90 bytes"},
        {"a lamp out of sight", R"([{ "at": [1, 1], "hint": "ok" }, { "at": [1, 1], "lamp": [1, 17] }])",
         "\"zones[1].lamp\" must stand 2 to 15 m from the switch at \"at\" (it is 16.0 m away)"},
        {"a lamp on its switch", R"([{ "at": [1, 1], "lamp": [1.5, 1] }])", "\"zones[0].lamp\" must stand 2 to 15 m"},
    };
    for (const auto& c : cases) {
        // The description is parsed and not built, so each of these has to be refused before any
        // scene work starts.
        const std::string e = errorOf([&] { parseEnvDescription("Env_6.json", description(zoneLevel(c.zones))); });
        EXPECT_NE(e.find(c.says), std::string::npos) << c.what << ": " << e;
        EXPECT_EQ(e.rfind("Env_6.json:", 0), 0u) << c.what << ": " << e;
        EXPECT_NE(e.find("level 1"), std::string::npos) << c.what << ": " << e;
    }
}

// ---------------------------------------------------------------- building

MissionFrame zoneFrame() {
    // Includes an ending for bomb levels, because some of the refused levels below end with one.
    return parseMissionFrame("Mission.json", R"({ "fpCamera": "/Player/Cam",
        "objects": [ { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] } ],
        "endings": { "bomb": [ { "class": "ObjToExplodeScript" } ] } })");
}

// Takes a whole level, not just its zones, so that cases can also change the start, the ending and
// the hand-out.
std::string buildZones(const std::string& levelText) {
    EnvDescription d = parseEnvDescription("Env_6.json", description(levelText));
    MissionFrame f = zoneFrame();
    return SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build();
}

// Looks at direct children and returns the first with that name, or null. The pointer leads into
// `o`, so the parsed scene has to outlive it.
const Json* child(const Json& o, const std::string& name) {
    if (o.contains("children"))
        for (const Json& c : o["children"])
            if (c.value("name", "") == name) return &c;
    return nullptr;
}

/// The object a "./A/B" reference of `from` names, or null.
const Json* resolve(const Json& from, const std::string& ref) {
    const Json* at = &from;
    // Starts after the "./". For "./A/B", i = 2 finds the slash at 3 and steps to A; i = 4 finds
    // no further slash, takes the end at 5 and steps to B; i = 6 is past the end and stops the
    // loop. A name that is not found makes `at` null, which stops it too.
    for (size_t i = 2; at && i <= ref.size();) {
        const size_t slash = std::min(ref.find('/', i), ref.size());
        at = child(*at, ref.substr(i, slash - i));
        i = slash + 1;
    }
    return at;
}

// Returns the first component of that class on the object itself, or null; children are not
// searched.
const Json* component(const Json& o, const std::string& cls) {
    if (o.contains("components"))
        for (const Json& c : o["components"])
            if (c.value("class", "") == cls) return &c;
    return nullptr;
}

// Checks the object's own colliders, not those of its children. A collider without "isTrigger"
// counts as solid, so passing false asks whether the object has something to bump into.
bool holdsCollider(const Json& o, bool trigger) {
    for (const char* cls : {"BoxCollider", "SphereCollider", "CapsuleCollider"})
        if (const Json* c = component(o, cls); c && c->value("isTrigger", false) == trigger) return true;
    return false;
}

TEST(LevelZoneBuild, AHintShowsItsTextAndTakesItsSignAway) {
    const std::string text = buildZones(zoneLevel(R"([{ "at": [0, -11], "hint": "Keep low" }])"));
    const Json scene = parseJsonFile("scene", text);
    const Json* zones = nullptr;
    for (const Json& o : scene["objects"])
        if (o["name"] == "SoloLevels") zones = child(o["children"][0], "Zones");
    ASSERT_NE(zones, nullptr) << text;
    const Json* hint = child(*zones, "Hint_1");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(holdsCollider(*hint, true));
    const Json* popup = component(*hint, "TriggerPopUpOnTriggerScript");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ((*popup)["message"], "Keep low");
    ASSERT_EQ((*popup)["objToDisable"].size(), 1u);
    // The reference is relative to the hint, the object that carries the script, so it is resolved
    // from there.
    const Json* sign = resolve(*hint, (*popup)["objToDisable"][0].get<std::string>());
    ASSERT_NE(sign, nullptr);
    // A missing "active" counts as true: the sign has to be visible until someone walks in.
    EXPECT_TRUE(sign->value("active", true));
    EXPECT_FALSE(holdsCollider(*sign, false)) << "a hidden sign may not change the floor";
    // The board turns to the start, which lies straight behind it (-z).
    EXPECT_NEAR(std::fabs((*hint)["rotation"][1].get<double>()), 180, 0.1);
}

TEST(LevelZoneBuild, ALampSwitchLightsItsLampAndItsPadGoes) {
    const std::string text = buildZones(zoneLevel(R"([{ "at": [3, -11], "lamp": [7, -9] }])"));
    const Json scene = parseJsonFile("scene", text);
    const Json* sw = nullptr;
    for (const Json& o : scene["objects"])
        if (o["name"] == "SoloLevels")
            if (const Json* zones = child(o["children"][0], "Zones")) sw = child(*zones, "Switch_1");
    ASSERT_NE(sw, nullptr) << text;
    EXPECT_TRUE(holdsCollider(*sw, true));
    const Json* on = component(*sw, "ObjectEnableOnTriggerScript");
    ASSERT_NE(on, nullptr);
    // The default is the opposite of what is wanted, so a scene that leaves the key out fails.
    EXPECT_EQ(on->value("toSet", false), true);
    ASSERT_EQ((*on)["objectToEnable"].size(), 1u);
    const Json* lit = resolve(*sw, (*on)["objectToEnable"][0].get<std::string>());
    ASSERT_NE(lit, nullptr);
    // Here the default is true for the same reason: the scene has to say outright that the object
    // starts inactive.
    EXPECT_FALSE(lit->value("active", true)) << "the lamp is off until the pad is stepped on";
    ASSERT_NE(component(*lit, "Light"), nullptr);
    EXPECT_EQ((*component(*lit, "Light"))["type"], "point");
    // Stepping on the pad switches this object, so a solid collider on it would change where one
    // can walk.
    EXPECT_FALSE(holdsCollider(*lit, false));
    // The lamp stands where the description put it; its post is solid and never switched.
    const Json* lamp = child(*sw, "Lamp");
    ASSERT_NE(lamp, nullptr);
    // Positions are relative to the switch at (3, -11): 7 - 3 = 4 here, and -9 - (-11) = 2 for z
    // below.
    EXPECT_DOUBLE_EQ((*lamp)["position"][0].get<double>(), 4);
    EXPECT_DOUBLE_EQ((*lamp)["position"][2].get<double>(), 2);
    EXPECT_TRUE(holdsCollider(*lamp, false));
    const Json* pad = child(*sw, "Pad");
    ASSERT_NE(pad, nullptr);
    EXPECT_NE(component(*pad, "DisableObjOnTriggerScript"), nullptr);
    EXPECT_TRUE(holdsCollider(*pad, true));
    // The pad goes away after use, so it may hold a trigger but nothing that can be stood on.
    EXPECT_FALSE(holdsCollider(*pad, false));
    const Json* ring = child(*pad, "Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(component(*ring, "DisableObjOnDisableScript"), nullptr);
    // And the scene's switch check lets it through.
    const TemplateLookup none = [](const std::string&) -> const Json* { return nullptr; };
    // The lookup finds no template at all, so the check has to pass on the objects written in the
    // scene itself.
    EXPECT_EQ(errorOf([&] { refuseSwitchesInScene(text, "Env_6.json", "Mission.json", none); }), "");
}

// In each lamp case the lamp is 2 to 15 m from its switch, for example about 3.7 m from (4, 6) to
// (0.9, 8). The description therefore parses, and the refusal comes from placing things in the
// scene. That lamp stands 0.9 m from the group at (0, 8), and the one at (0, -14) is 1 m from the
// start. Messages here count zones from 1.
TEST(LevelZoneBuild, RefusesAZoneOrLampWhereItCannotWork) {
    const struct {
        const char* level;
        const char* says;
    } cases[] = {
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"], "zones": [{ "at": [19.5, 0], "hint": "x" }] })",
         "zone 1 (hint \"x\") at (19.5, 0) is outside the play area"},
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"], "zones": [{ "at": [10, 9], "lamp": [10, 19.8] }] })",
         "the lamp of zone 1 (lamp switch) at (10, 19.8) is outside the play area"},
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"], "zones": [{ "at": [4, -15], "lamp": [0, -14] }] })",
         "the lamp of zone 1 (lamp switch) at (0, -14) stands on floor the level keeps clear"},
        {R"({ "start": [0, -15], "end": "killbase", "groups": ["2 pistol 0,8"], "zones": [{ "at": [4, 6], "lamp": [0.9, 8] }] })",
         "stands on floor the level keeps clear"},
        {R"({ "start": [0, -15], "end": "bomb 10,12", "handout": [-8, -6], "groups": ["2 pistol 0,8"],
              "zones": [{ "at": [10, 12], "hint": "x" }] })",
         "'Target' stands in zone 1 (hint \"x\") at (10, 12)"},
        {R"({ "start": [0, -15], "end": "bomb 10,12", "handout": [-8, -6], "groups": ["2 pistol 0,8"],
              "zones": [{ "at": [5, 12], "lamp": [10, 12.5] }] })",
         "'Target' stands where the lamp of zone 1 (lamp switch) goes (10, 12.5)"},
    };
    for (const auto& c : cases) {
        const std::string e = errorOf([&] { buildZones(c.level); });
        EXPECT_NE(e.find(c.says), std::string::npos) << c.level << "\n -> " << e;
        // The file and the level are required, but the number between them is left open.
        EXPECT_EQ(e.rfind("Env_6.json:", 0), 0u) << e;
        EXPECT_NE(e.find(": level 1"), std::string::npos) << e;
    }
}

}  // namespace
}  // namespace fps::levelgen
