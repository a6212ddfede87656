// A generated level must not switch static colliders while it is played (the navigation mesh is
// baked with what it holds at its start): the cases refused and let through, and the error naming
// the description and the key the object came from.
#include <gtest/gtest.h>

#include "DescriptionJson.h"
#include "SampleDescriptions.h"
#include "SceneBuilder.h"
#include "SwitchCheck.h"

namespace fps::levelgen {
namespace {

using samples::errorOf;

// Has neither a trigger flag nor a body, so it counts as a static solid. The cases below put it in
// wherever they write CRATE.
const Json kCrate = Json::parse(R"({"name": "Crate", "components": [{"class": "BoxCollider", "size": [1, 1, 1]}]})");

TEST(SwitchCheck, RefusesSolidCollidersThatALevelTurnsOnOrOff) {
    // Solid is a static crate. Walker has its collider on a child while the NavAgent sits on the
    // root, so the check has to carry the agent's exemption down to the arm.
    const std::map<std::string, Json> templates = {
        {"Solid", kCrate},
        {"Walker", Json::parse(R"({"name": "W", "components": [{"class": "NavAgent"}], "children": [
                                   {"name": "Arm", "components": [{"class": "CapsuleCollider"}]}]})")}};
    // Returns a pointer into `templates`, which outlives the lookup and does not change, or null
    // for a name it does not hold.
    const TemplateLookup lookup = [&](const std::string& n) -> const Json* {
        auto it = templates.find(n);
        return it == templates.end() ? nullptr : &it->second;
    };
    // `what` only labels a failure; `refused` is the start of the message after the file and
    // level.
    struct Case {
        const char* what;
        const char* level;
        const char* refused;  ///< in the error; empty: accepted
    };
    // Only a solid collider that gets switched is refused. A trigger passes, and so does a
    // collider that moves with a RigidBody or a NavAgent, as it is no fixed part of the ground. An
    // object counts as switched when it starts inactive, or when a component names it in one of
    // its keys. The solid may lie deeper, so the message gives both the switched object and the
    // path to the collider, as in 'Gate' and 'Gate/Crate'. The last case shows that a solid beside
    // the switched object does no harm.
    const Case cases[] = {
        {"active cover", R"({"children": [{"name": "Cover", "children": [CRATE]}]})", ""},
        {"an inactive solid", R"({"children": [{"name": "Gate", "active": false, "children": [CRATE]}]})",
         "'Gate' starts inactive and is switched on during the level with a solid BoxCollider ('Gate/Crate')"},
        {"an inactive trigger",
         R"({"children": [{"name": "Zone", "active": false, "components": [{"class": "BoxCollider", "isTrigger": true}]}]})", ""},
        {"an inactive body",
         R"({"children": [{"name": "Drum", "active": false, "components": [{"class": "RigidBody"}, {"class": "SphereCollider"}]}]})",
         ""},
        {"soldiers in inactive spawners", R"({"children": [{"name": "Spawners", "active": false, "children": [{"template": "Walker"}]}]})",
         ""},
        {"an inactive instance of a solid template",
         R"({"children": [{"name": "Enemies", "children": [{"name": "Door", "active": false, "template": "Solid"}]}]})",
         "'Enemies/Door' (from the groups) starts inactive"},
        {"cover switched off at the start",
         R"({"components": [{"class": "LevelHandlerScript", "objDisableOnStart": ["./Cover"]}],
             "children": [{"name": "Cover", "children": [CRATE]}]})",
         "\"objDisableOnStart\" switches 'Cover' (from the cover) with a solid BoxCollider ('Cover/Crate')"},
        {"a trigger switched on at the start",
         R"({"components": [{"class": "LevelHandlerScript", "objEnableOnStart": ["./Zone"]}],
             "children": [{"name": "Zone", "components": [{"class": "BoxCollider", "isTrigger": true}]}]})",
         ""},
        {"a hint zone hiding a solid sign",
         R"({"children": [{"name": "Zones", "children": [{"name": "Hint_1",
             "components": [{"class": "TriggerPopUpOnTriggerScript", "objToDisable": ["./Sign"]}],
             "children": [{"name": "Sign", "children": [CRATE]}]}]}]})",
         "\"objToDisable\" of the TriggerPopUpOnTriggerScript at 'Zones/Hint_1' switches 'Zones/Hint_1/Sign' (from the zones) "
         "with a solid BoxCollider ('Zones/Hint_1/Sign/Crate')"},
        {"a switch zone turning on a solid",
         R"({"children": [{"name": "Switch", "components": [{"class": "ObjectEnableOnTriggerScript", "objectToEnable": ["./Gate"]}],
             "children": [{"name": "Gate", "components": [{"class": "BoxCollider"}]}]}]})",
         "\"objectToEnable\" of the ObjectEnableOnTriggerScript at 'Switch' switches 'Switch/Gate'"},
        {"a hand-out hiding a solid marker",
         R"({"children": [{"name": "HandOut", "components": [{"class": "TriggerWeaponOnCollisionScript", "effect": "./Marker"}],
             "children": [{"name": "Marker", "children": [CRATE]}]}]})",
         "\"effect\" of the TriggerWeaponOnCollisionScript at 'HandOut' switches 'HandOut/Marker'"},
        {"a self-hiding zone that is solid",
         R"({"children": [{"name": "Pad", "components": [{"class": "DisableObjOnTriggerScript"}, {"class": "BoxCollider"}]}]})",
         "a DisableObjOnTriggerScript zone switches 'Pad' with a solid BoxCollider ('Pad')"},
        {"zones switching triggers and shapes only",
         R"({"children": [{"name": "Switch", "components": [{"class": "ObjectEnableOnTriggerScript", "objectToEnable": ["./Lamp/Lit"]},
             {"class": "BoxCollider", "isTrigger": true}],
             "children": [{"name": "Lamp", "children": [CRATE, {"name": "Lit", "active": false, "components": [{"class": "Shape"}]}]},
                          {"name": "Pad", "components": [{"class": "DisableObjOnTriggerScript"}, {"class": "BoxCollider", "isTrigger": true}]}]}]})",
         ""},
    };
    // Keyed by the level's direct child at the head of the path: 'Enemies/Door' is put down to the
    // groups. 'Gate' and 'Switch' have no entry, so their messages carry no origin.
    const std::map<std::string, std::string> origins = {{"Cover", "the cover"}, {"Enemies", "the groups"}, {"Zones", "the zones"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.level;
        // Replaces one mark per turn and ends when none is left. The crate's own text spells its
        // name "Crate", so the search, which minds the case, never finds a new mark in what was
        // put in.
        for (size_t at; (at = text.find("CRATE")) != std::string::npos;) text.replace(at, 5, kCrate.dump());
        const std::string error = errorOf([&] { refuseSwitchedColliders(Json::parse(text), "Env_9.json: level 1", origins, lookup); });
        // An accepted level must give no error at all, so the text is compared whole and not
        // searched.
        if (*c.refused == '\0') {
            EXPECT_EQ(error, "");
        } else {
            // The place and the expected text are joined before the search, so the message has to
            // name the switched object or key right after the level.
            EXPECT_NE(error.find(std::string("Env_9.json: level 1: ") + c.refused), std::string::npos) << error;
            EXPECT_NE(error.find("navigation mesh is baked"), std::string::npos) << error;
        }
    }
}

TEST(SwitchCheck, AnEndZoneSceneWithASolidNamesTheFrameKeyAndTheLevel) {
    EnvDescription d = parseEnvDescription(
        "Env_6.json", samples::description(R"({ "start": [0, -15], "end": "endzone 0,10", "groups": ["2 pistol -4,6"] })"));
    // The solid sits in the frame's endzoneScene and not in the description. The builder copies it
    // into the zone of each level that ends this way, which is why the error has to name both
    // files.
    MissionFrame f = parseMissionFrame("Mission.json", R"({ "fpCamera": "/Player/Cam",
        "objects": [ { "name": "GameManager", "components": [ { "class": "GameManagerScript" } ] } ],
        "endings": { "endzone": [ { "class": "Detector" } ] },
        "endzoneScene": [ { "name": "Podium", "components": [ { "class": "BoxCollider", "size": [2, 1, 2] } ] } ] })");
    // Building is not wrapped in errorOf: it must succeed, because the colliders are checked
    // afterwards on the finished scene text.
    const std::string scene = SceneBuilder(d, f, {"a", "b", "c", "d", "e"}).build();
    // Resolves no template, so only the objects written out in the scene can cause the refusal.
    const TemplateLookup none = [](const std::string&) -> const Json* { return nullptr; };
    const std::string error = errorOf([&] { refuseSwitchesInScene(scene, "Env_6.json", "Mission.json", none); });
    // The key counts levels from 0 and the label from 1, so both name the same level. All 20
    // levels hold the podium, and the first is the one reported.
    EXPECT_NE(error.find("Env_6.json: \"levels[0]\" (level 1): 'EndZone' (from \"endzoneScene\" or \"endings.endzone\" in "
                         "Mission.json) starts inactive"),
              std::string::npos)
        << error;
    // The zone itself is what gets switched, and the podium below it is what makes that a fault,
    // so its path from the level is given too.
    EXPECT_NE(error.find("('EndZone/Podium')"), std::string::npos) << error;
}

TEST(SwitchCheck, AnInactiveSolidAmongTheFramesObjectsIsRefused) {
    const TemplateLookup none = [](const std::string&) -> const Json* { return nullptr; };
    // The inactive object lies below an active one, so the search has to go down into the
    // children. "Fine" is inactive as well but has no collider.
    const Json objects = Json::parse(R"([{"name": "Pick", "children": [{"name": "Case", "active": false,
        "components": [{"class": "BoxCollider"}]}]}, {"name": "Fine", "active": false}])");
    EXPECT_NE(errorOf([&] { refuseInactiveColliders(objects, "Mission.json: \"objects\"", none); })
                  .find("Mission.json: \"objects\": 'Pick/Case' starts inactive"),
              std::string::npos);
    // The same "Fine" on its own passes, which shows that being inactive is not refused in itself.
    EXPECT_EQ(errorOf([&] { refuseInactiveColliders(Json::parse(R"([{"name": "Fine", "active": false}])"), "M", none); }), "");
}

}  // namespace
}  // namespace fps::levelgen
