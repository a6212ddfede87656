/*
 * Builds a team match as JSON on top of the mission scene and gives tests short calls to act in
 * it. The constructor registers the services; roster fills the name and flag lists; startMatch
 * registers the templates, edits the scene by object name, loads it and steps once. Only then can
 * the accessors reach the live objects and soldier place a target for botHit, playerShot,
 * playerGrenade and playerBomb. Names and paths tie it together: one changed in the scene must
 * also change in the component fields, accessors and helpers.
 */
#pragma once
// A small team match built in code on the mission fixture: the director in mode 1 switches on the
// match object, which carries the manager and the first placement with four spawn points per
// team; the player (mover, controller, a gun, a spare gun, grenades and a bomb) with his body
// template; the HUD's totals, a three-line kill feed, the points popup under "PointAdderHolder",
// and the result screen. Soldier templates by member id: "TeamA<id>" companions (name tag and
// flag) on layer 15 and "TeamB<id>" soldiers on layer 14, each with a "HitBox" body and a
// "Headshot" head. Rosters: team A Ace, Captain, Cobra, Dune (or fewer); team B Echo, Fox, Ghost, Hawk.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/GrenadeThrower.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/ThrownGrenade.h"
#include "mission/MissionFixture.h"
#include "mission/playercontroller.h"
#include "platform/TouchInput.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/KillGuiHandler.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDMPlayerSpawnHandler.h"
#include "teammatch/TDM_EnemyController.h"

namespace fps::test {

inline SpriteRef teamFlag(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

class TeamMatchFixture : public MissionFixture {
protected:
    // The index is the place in the roster and matches the template ids 0 to 3; index 1, Captain,
    // is the player's.
    static constexpr const char* kTeamANames[4] = {"Ace", "Captain", "Cobra", "Dune"};
    static constexpr const char* kTeamBNames[4] = {"Echo", "Fox", "Ghost", "Hawk"};

    // The world takes ownership of both services, and physics is only a borrowed pointer. With one
    // clip per voice list, a clip's name tells which list it came from.
    TeamMatchFixture() {
        world.addService(std::make_unique<TouchInput>(world.time()));
        physics = &world.addService(std::make_unique<PhysicsWorld>(world));
        board->takingLeadVO = {missionClip("vo_taking_lead")};
        board->losingLeadVO = {missionClip("vo_losing_lead")};
        board->atStartVO = {missionClip("vo_at_start")};
    }

    /// The lobby's lists: `teamA` members of team A (the player second), four of team B.
    void roster(int teamA = 4, int teamB = 4) {
        // The loops below append, so without clearing, a second call would add to the lists
        // instead of replacing them.
        stats->TeamANames.clear();
        stats->TeamAFlagSprites.clear();
        stats->TeamBNames.clear();
        stats->TeamBFlagSprites.clear();
        // Name and flag are pushed together, so index i means the same member in both lists;
        // roster(2) gives Ace and Captain. Counts above 4 would run past the name arrays.
        for (int i = 0; i < teamA; ++i) {
            stats->TeamANames.push_back(kTeamANames[i]);
            stats->TeamAFlagSprites.push_back(teamFlag(std::string("flag_") + kTeamANames[i]));
        }
        for (int i = 0; i < teamB; ++i) {
            stats->TeamBNames.push_back(kTeamBNames[i]);
            stats->TeamBFlagSprites.push_back(teamFlag(std::string("flag_") + kTeamBNames[i]));
        }
    }

    // Positions are relative to the parent. A 1.2 high box centred at height 1 spans 0.4 to 1.6,
    // and a head of radius 0.2 placed 0.8 above that centre spans 1.6 to 2.0, so they meet without
    // overlapping and can be shot separately.
    static nlohmann::json part(const char* name, const char* tag, Vec3 at, bool sphere) {
        nlohmann::json collider = sphere ? nlohmann::json{{"class", "SphereCollider"}, {"radius", 0.2}}
                                         : nlohmann::json{{"class", "BoxCollider"}, {"size", {0.6, 1.2, 0.4}}};
        return {{"name", name}, {"tag", tag}, {"position", {at.x, at.y, at.z}}, {"components", {collider}}};
    }
    // Has to run before the scene is loaded or soldier is called, since both refer to these
    // templates by name.
    void addTeamTemplates() {
        using nlohmann::json;
        for (int id = 0; id < 4; ++id) {
            for (int team = 0; team < 2; ++team) {
                const int layer = team == 0 ? 15 : 14;
                // References beginning with "./" start at the companion's own root, so an instance
                // reaches its own Tag and Flag children.
                json marker = team == 0
                    ? json{{"class", "PlayerCompanionHandlerScript"}, {"companionID", id},
                           {"companionName", "./Tag:Label"}, {"companionFlag", "./Flag:Image"}}
                    : json{{"class", "TDM_EnemyController"}, {"companionID", id}};
                json body = part("Body", "HitBox", Vec3(0, 1, 0), false);
                body["layer"] = layer;
                body["children"] = {part("Head", "Headshot", Vec3(0, 0.8f, 0), true)};
                body["children"][0]["layer"] = layer;
                // AiHealth sits on the root with body and head below it, so a message sent upwards
                // from a part can reach it.
                json t = {{"object", {{"name", std::string(team == 0 ? "TeamA" : "TeamB") + std::to_string(id)},
                    {"layer", layer},
                    {"components", {{{"class", "AiHealth"}, {"health", 100}, {"bodyLifetime", 3}}, marker}},
                    {"children", {body,
                        {{"name", "Tag"}, {"components", {{{"class", "Label"}}}}},
                        {{"name", "Flag"}, {"components", {{{"class", "Image"}}}}}}}}}};
                world.scenes().addTemplateFromText(t["object"]["name"].get<std::string>(), t.dump());
            }
        }
        json dead = {{"object", {{"name", "DeadBody"}, {"tag", "DeadPlayer"}, {"children", {
            {{"name", "Overlay"}, {"components", {{{"class", "TDMPlayerSpawnHandler"}, {"timerText", "./Text:Label"}}}},
             {"children", {{{"name", "Text"}, {"components", {{{"class", "Label"}}}}}}}}}}}}};
        world.scenes().addTemplateFromText("DeadBody", dead.dump());
    }

    // A skipped entry becomes null instead of shortening the list, so later entries keep their
    // index: names("TeamA", 4, 1) gives TeamA0, null, TeamA2, TeamA3. With skip at -1 no index
    // matches and none is left out.
    static nlohmann::json names(const std::string& prefix, int n, int skip = -1) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < n; ++i) out.push_back(i == skip ? nlohmann::json() : nlohmann::json(prefix + std::to_string(i)));
        return out;
    }

    /// Loads the match; with `placeTeams` the first placement creates the soldiers.
    void startMatch(bool placeTeams = false) {
        using nlohmann::json;
        addTeamTemplates();
        select(1, 0, 0);
        json scene = missionScene(1, {0});
        // A centre at -0.5 and a height of 1 put the floor's top at y = 0, level with the player.
        scene["objects"].insert(scene["objects"].begin(), json{{"name", "Floor"}, {"position", {0, -0.5, 0}},
                                    {"components", {{{"class", "BoxCollider"}, {"size", {200, 1, 200}}}}}});
        for (auto& o : scene["objects"]) {
            if (o["name"] == "Player") {
                o["position"] = {0, 0, 0};
                // Child 0 is the object addressed as /Player/Controller. Its components and
                // children are replaced outright, while the HUD's are appended to. The ids 9, 7
                // and 8 lie outside the member ids 0 to 3, so a member id found there later was
                // written after loading.
                o["children"][0]["components"] = {
                    {{"class", "CharacterMover"}, {"center", {0, 1, 0}}},
                    {{"class", "playercontroller"}, {"rFire", "/Player/Controller/Gun:ShotCaster"},
                     {"TDM_Deadplayer", "DeadBody"}}};
                o["children"][0]["children"] = {
                    {{"name", "Gun"}, {"position", {0, 1.75, 0}},
                     {"components", {{{"class", "ShotCaster"}, {"damage", 500}, {"playerID", 9}}}}},
                    {{"name", "Spare"}, {"active", false}, {"components", {{{"class", "ShotCaster"}, {"playerID", 7}}}}},
                    {{"name", "Grenades"}, {"position", {0, 1.75, 0}},
                     {"components", {{{"class", "GrenadeThrower"}, {"throwerID", 8}}}}},
                    {{"name", "Bomb"}, {"active", false}, {"components", {{{"class", "RemoteBomb"}}}}}};
            }
            if (o["name"] == "HUD") {
                // The lists run in step: entry i of lines, killers, victims and holders belongs to
                // Line i. A reference ending in ":Label" names a component, while a holder names
                // the line object itself.
                json feedLines = json::array(), by = json::array(), victim = json::array();
                for (int i = 0; i < 3; ++i) {
                    std::string line = "Line" + std::to_string(i);
                    feedLines.push_back({{"name", line}, {"active", false}, {"children", {
                        {{"name", "By"}, {"components", {{{"class", "Label"}}}}},
                        {{"name", "Victim"}, {"components", {{{"class", "Label"}}}}}}}});
                    by.push_back("/HUD/Feed/" + line + "/By:Label");
                    victim.push_back("/HUD/Feed/" + line + "/Victim:Label");
                }
                json killHolder = json::array();
                for (int i = 0; i < 3; ++i) killHolder.push_back("/HUD/Feed/Line" + std::to_string(i));
                o["children"].push_back({{"name", "TeamA"}, {"components", {{{"class", "Label"}}}}});
                o["children"].push_back({{"name", "TeamB"}, {"components", {{{"class", "Label"}}}}});
                o["children"].push_back({{"name", "Feed"}, {"children", feedLines}, {"components", {{
                    {"class", "KillGuiHandler"}, {"killHolder", killHolder}, {"killBy", by}, {"killPerson", victim}}}}});
                o["children"].push_back({{"name", "Points"}, {"tag", "PointAdderHolder"}, {"children", {
                    {{"name", "Popup"}, {"active", false},
                     {"components", {{{"class", "TDMKillCalcScipt"}, {"damagePointTM", "/HUD/Points/Popup/Text:Label"}}}},
                     {"children", {{{"name", "Text"}, {"components", {{{"class", "Label"}}}}}}}}}}});
            }
            if (o["name"] == "TDM") {
                json spawns = json::array(), aPos = json::array(), bPos = json::array();
                for (int i = 0; i < 4; ++i) {
                    // Index 2 gives (-22, 0, 0) for team A and (22, 0, 30) for team B. No two
                    // points coincide, and the nearest opposing pair is 50 units apart (40 in x,
                    // 30 in z), so a position tells which point was used.
                    spawns.push_back({{"name", "SpawnA" + std::to_string(i)}, {"position", {-20 - i, 0, 0}}, {"rotation", {0, 90, 0}}});
                    spawns.push_back({{"name", "SpawnB" + std::to_string(i)}, {"position", {20 + i, 0, 30}}, {"rotation", {0, -90, 0}}});
                    aPos.push_back("/TDM/SpawnA" + std::to_string(i));
                    bPos.push_back("/TDM/SpawnB" + std::to_string(i));
                }
                // Hidden starts on and Shown starts off, the opposite of what their lists ask for,
                // so a switch can be seen.
                spawns.push_back({{"name", "Result"}, {"active", false}});
                spawns.push_back({{"name", "Hidden"}});
                spawns.push_back({{"name", "Shown"}, {"active", false}});
                o["children"] = spawns;
                // The manager gets the templates of both teams in either case, with a null at
                // index 1 for the player's place. The placement's companion list simply omits him.
                // Without placeTeams both placement lists are empty, and a test adds soldiers one
                // at a time.
                o["components"] = {
                    {{"class", "DTMManagerScript"}, {"OwnPlayer", "/Player"}, {"TDMEnemies", names("TeamB", 4)},
                     {"companionMembers", names("TeamA", 4, 1)}, {"teamAT", "/HUD/TeamA:Label"}, {"teamBT", "/HUD/TeamB:Label"},
                     {"TDMCompletaionScreen", "/TDM/Result"}, {"objToDisable", {"/TDM/Hidden"}}, {"objToEnable", {"/TDM/Shown"}}},
                    {{"class", "TDMGamePlayHnadlerScript"}, {"teamAPlayerPos", aPos}, {"teamBPlayerPos", bPos},
                     {"playerCompanion", placeTeams ? json{"TeamA0", "TeamA2", "TeamA3"} : json::array()},
                     {"teamBCompanion", placeTeams ? names("TeamB", 4) : json::array()}}};
            }
        }
        director(scene)["FPSPlayerData"] = {"/Player/Controller"};
        // A failed assertion leaves only this function; the calling test runs on unless it checks
        // for the fatal failure.
        ASSERT_TRUE(load(scene));
        step(1);
    }

    // Follows the static Instance unchecked, so call it only after a match has been loaded.
    DTMManagerScript& manager() { return *DTMManagerScript::Instance; }
    playercontroller& player() { return *obj("/Player/Controller")->getComponent<playercontroller>(); }
    ShotCaster& gun() { return *obj("/Player/Controller/Gun")->getComponent<ShotCaster>(); }
    PlayerInfo& recordA(size_t i) { return *manager().teamAplayersData.at(i); }
    PlayerInfo& recordB(size_t i) { return *manager().teamBplayersData.at(i); }

    /// A soldier of team 0 (A) or 1 (B) with member id `id` at `at`.
    AiHealth* soldier(int team, int id, const Vec3& at = Vec3(0, 0, 10)) {
        std::string name = std::string(team == 0 ? "TeamA" : "TeamB") + std::to_string(id);
        // Made straight from the template, outside the match's placement. Syncing the transforms
        // lets a ray or blast meet the colliders without a step in between.
        SceneObject* s = world.instantiate(world.scenes().templateByName(name), at, Quat(1, 0, 0, 0), nullptr);
        physics->syncTransforms();
        return s->getComponent<AiHealth>();
    }
    /// One bullet of a bot: its member id, then the damage.
    void botHit(AiHealth* victim, int shooter, float damage) {
        // The shooter's id goes ahead of the damage, so it has been delivered by the time a hit
        // can kill.
        world.sendMessageUpwards(*victim->gameObject().find("Body"), "RecordhitByEnemyID", Value(shooter));
        world.sendMessageUpwards(*victim->gameObject().find("Body"), "Damage", Value(damage));
    }
    /// One shot of the player's gun at a part of the soldier ("Body" or "Body/Head").
    bool playerShot(AiHealth* victim, const char* partPath, float damage) {
        gun().damage = damage;
        SceneObject* camera = obj("/Player/Controller/Gun");
        // Turning the gun object aims the shot, and the ray is cast directly, without fire input
        // or a step. From height 1.75 and ten units away, a ray to the head's centre at 1.8 passes
        // above the body's top at 1.6.
        camera->lookAt(victim->gameObject().find(partPath)->position());
        physics->syncTransforms();
        Vec3 origin, direction;
        gun().aimRay(origin, direction);
        return gun().castRay(origin, direction);
    }
    /// A grenade of the player's that goes off at the soldier's feet.
    void playerGrenade(AiHealth* victim) {
        auto* thrower = obj("/Player/Controller/Grenades")->getComponent<GrenadeThrower>();
        // The grenade comes from the thrower, so it carries what the thrower gives it. Moving it
        // and calling Explode by hand leaves out flight and fuse.
        thrower->Throw();
        ThrownGrenade* g = thrower->lastGrenade();
        ASSERT_NE(g, nullptr);
        g->gameObject().setPosition(victim->gameObject().position() + Vec3(0, 0.5f, 0));
        physics->syncTransforms();
        g->Explode();
    }
    /// The player's bomb set and set off at the soldier's feet.
    void playerBomb(AiHealth* victim) {
        SceneObject* bombObj = obj("/Player/Controller/Bomb");
        // The bomb starts switched off in the scene and stays on after this call. Fire has to come
        // before the move, because bombObject is what gets placed and set off.
        bombObj->setActive(true);
        auto* bomb = bombObj->getComponent<RemoteBomb>();
        bomb->Fire();
        ASSERT_NE(bomb->bombObject(), nullptr);
        bomb->bombObject()->setPosition(victim->gameObject().position() + Vec3(0, 0.5f, 0));
        physics->syncTransforms();
        bomb->Detonate();
    }
    // Lines run from 0 to 2 and part is "By" or "Victim", so feedLine(1, "By") reads
    // /HUD/Feed/Line1/By.
    std::string feedLine(int i, const char* part) { return label("/HUD/Feed/Line" + std::to_string(i) + "/" + part).text; }

    /// The errors logged so far, one a line (for failure messages).
    std::string errors() const {
        std::string out;
        for (auto& l : world.log().captured())
            if (l.level == LogLevel::Error) out += l.text + "\n";
        return out;
    }

    PhysicsWorld* physics = nullptr;
};

}  // namespace fps::test
