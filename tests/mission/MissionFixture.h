#pragma once
// A small mission scene built in code: the run's selection and the sound board as survivors, then a
// scene with the director, a HUD with the counter, level label, headshot indicator and volume
// sliders, the player, the weapon pick-up, the solo holders of a few environments (each level with
// a start pose, an enemy container and a reward object) and the team-match holders. The world plays
// by the game's rules.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "audio/SoundHandlerScript.h"
#include "engine/audio/AudioService.h"
#include "foundation/MMStats.h"
#include "mission/GameManagerScript.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "platform/ProgressStore.h"
#include "support/WorldFixture.h"

namespace fps::test {

inline ClipRef missionClip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(1600, 0.1f);
    return c;
}

class MissionFixture : public WorldFixture {
protected:
    MissionFixture() {
        GameRuntime::installGameRules(world);
        audio = &world.addService(std::make_unique<AudioService>(world));
        world.store().setFloat("music", 0.6f);
        world.store().setFloat("sound", 0.5f);
        stats = world.createObject("Stats")->addComponent<MMStats>();
        SceneObject* root = world.createObject("Board");
        root->setActive(false);
        board = root->addComponent<SoundHandlerScript>();
        board->bgSource = world.createObject("Music", root)->addComponent<SoundChannel>();
        board->otherSource = world.createObject("Effects", root)->addComponent<SoundChannel>();
        board->gameplayBG = {missionClip("music_mission_1")};
        board->dieSFX = {missionClip("sfx_die")};
        board->headshotSFX = missionClip("sfx_headshot");
        root->setActive(true);
    }

    static std::string envPath(int e) { return "/Env" + std::to_string(e); }
    static std::string levelPath(int e, int l) { return envPath(e) + "/Level" + std::to_string(l); }

    /// The scene: `envs` environments of `enemies.size()` levels, level l having enemies[l] enemies.
    nlohmann::json missionScene(int envs, const std::vector<int>& enemies, const std::vector<bool>& killBase = {}) {
        using nlohmann::json;
        json objects = json::array();
        objects.push_back({{"name", "BG"}, {"tag", "BGSource"}, {"components", {{{"class", "SoundChannel"}}}}});
        objects.push_back({{"name", "SFX"}, {"tag", "SFXSource"}, {"components", {{{"class", "SoundChannel"}}}}});
        objects.push_back({{"name", "Player"}, {"tag", "Player"}, {"position", {50, 0, 50}},
                           {"children", {{{"name", "Controller"}, {"active", false}}, {{"name", "Camera"}}}}});
        json pause = {{"name", "Pause"}, {"active", false}, {"children", {
            {{"name", "Music"}, {"components", {{{"class", "Slider"}, {"onValueChanged", {"/Director:GameManagerScript.SetMusic"}}}}}},
            {{"name", "Effects"}, {"components", {{{"class", "Slider"}, {"onValueChanged", {"/Director:GameManagerScript.SetSound"}}}}}}}}};
        objects.push_back({{"name", "HUD"}, {"children", {
            {{"name", "Counter"}, {"components", {{{"class", "Label"}}, {{"class", "AnimationController"}}}}},
            {{"name", "Level"}, {"components", {{{"class", "Label"}}}}},
            {{"name", "Headshot"}, {"active", false}, {"scale", {1.5, 1.5, 1}},
             {"components", {{{"class", "AutoDisabler"}, {"isHeadshotAnim", true}}}}},
            pause}}});
        objects.push_back({{"name", "Pick"}, {"children", {{{"name", "Gun"}, {"active", false}}}}});

        json holders = json::array();
        json tdmHolders = json::array();
        for (int e = 0; e < envs; ++e) {
            json levels = json::array();
            json levelRefs = json::array();
            for (int l = 0; l < int(enemies.size()); ++l) {
                levelRefs.push_back(levelPath(e, l));
                levels.push_back({{"name", "Level" + std::to_string(l)}, {"active", false},
                    {"components", {{{"class", "LevelHandlerScript"}, {"fpsPlayerPos", levelPath(e, l) + "/Start"},
                                     {"objToEnableOnAllKills", {levelPath(e, l) + "/Reward"}}}}},
                    {"children", {
                        {{"name", "Start"}, {"position", {e, 0, l}}, {"rotation", {0, 90, 0}}},
                        {{"name", "Container"}, {"tag", "EnemyContainer"},
                         {"children", {{{"name", "Spawners"}, {"active", false}}}}},
                        {{"name", "Reward"}, {"active", false}}}}});
            }
            json flags = killBase.empty() ? json(std::vector<bool>(enemies.size(), false)) : json(killBase);
            objects.push_back({{"name", "Env" + std::to_string(e)}, {"active", false},
                {"components", {{{"class", "LevelPlacemenetManager"}, {"levels", levelRefs}, {"EnemiesInLevel", enemies},
                                 {"isKillBAse", flags}, {"fpCamera", "/Player/Camera"}}}},
                {"children", levels}});
            holders.push_back(envPath(e));
            objects.push_back({{"name", "TDMEnv" + std::to_string(e)}, {"active", false}});
            tdmHolders.push_back("/TDMEnv" + std::to_string(e));
        }
        objects.push_back({{"name", "TDM"}, {"active", false}});
        // The director comes after the content, as in the game's scenes: the file's references
        // resolve either way, and the holders stay inactive until it switches one on.
        objects.push_back({{"name", "Director"}, {"components", {{
            {"class", "GameManagerScript"},
            {"player", "/Player"},
            {"FPSPlayerData", {"/Player/Controller"}},
            {"levelPlacementHolder", holders},
            {"TDMEnvDataHolde", tdmHolders},
            {"TDMManager", "/TDM"},
            {"headshot", "/HUD/Headshot"},
            {"enemiesCounter", "/HUD/Counter:Label"},
            {"levelsCounters", "/HUD/Level:Label"},
            {"musicSlider", "/HUD/Pause/Music:Slider"},
            {"sfxSlider", "/HUD/Pause/Effects:Slider"},
            {"weaponPickHolder", "/Pick"},
            {"weaponPickUp", "/Pick/Gun"}}}}});
        return {{"objects", objects}};
    }

    /// The five soldier kinds by enemy id, each a template named after its kind: a body and a head on
    /// the enemy layer, a bar canvas (hidden), a gun with a kinematic body; health `health`.
    static constexpr const char* kKinds[5] = {"Pistol", "Shotgun", "Assault", "Boss", "Rifle"};
    void addSoldierTemplates(float health = 100.0f) {
        for (const char* kind : kKinds) {
            nlohmann::json t = {{"object", {{"name", kind}, {"layer", 14},
                {"components", {{{"class", "AiHealth"}, {"health", health}},
                                {{"class", "EnemyWrapperScript"}, {"HBCanvas", "./Bar"}, {"hBar", "./Bar/Fill:Image"},
                                 {"enemyWeapon", "./Body/Hand/Gun"}, {"Enemy", "./Body"}}}},
                {"children", {
                    {{"name", "Bar"}, {"active", false}, {"children", {{{"name", "Fill"}, {"components", {{{"class", "Image"}}}}}}}},
                    {{"name", "Body"}, {"layer", 14}, {"children", {
                        {{"name", "Head"}, {"layer", 14}, {"tag", "Headshot"}},
                        {{"name", "Hand"}, {"layer", 14}, {"children", {
                            {{"name", "Gun"}, {"layer", 14}, {"components", {{{"class", "RigidBody"}, {"isKinematic", true}}}}}}}}}}}}}}}};
            world.scenes().addTemplateFromText(kind, t.dump());
        }
    }
    static nlohmann::json enemiesList() { return nlohmann::json(std::vector<std::string>(std::begin(kKinds), std::end(kKinds))); }
    /// The director's entry of the scene's objects.
    static nlohmann::json& director(nlohmann::json& scene) { return scene["objects"].back()["components"][0]; }
    /// Adds spawners (each a JSON component) under the spawner group of a level.
    static void addSpawners(nlohmann::json& scene, int env, int level, const std::vector<nlohmann::json>& spawners) {
        for (auto& o : scene["objects"])
            if (o["name"] == "Env" + std::to_string(env)) {
                auto& group = o["children"][size_t(level)]["children"][1]["children"][0];
                group["children"] = nlohmann::json::array();
                for (size_t i = 0; i < spawners.size(); ++i)
                    group["children"].push_back({{"name", "Spawn" + std::to_string(i)}, {"position", {double(i), 0, 10}},
                                                 {"rotation", {0, 180, 0}}, {"components", {spawners[i]}}});
            }
    }
    /// Every soldier alive in the world (root objects carrying AiHealth).
    std::vector<SceneObject*> soldiers() const {
        std::vector<SceneObject*> out;
        for (SceneObject* r : world.roots())
            if (!r->destroyed() && r->getComponent("AiHealth")) out.push_back(r);
        return out;
    }

    void select(int mode, int env, int level) {
        stats->selectedMode = mode;
        stats->selectedEnvID = env;
        stats->selectedLevelID = level;
    }
    bool load(const nlohmann::json& scene) { return loadScene(scene.dump(), "Mission"); }

    GameManagerScript& gm() { return *GameManagerScript::Instance; }
    SceneObject* obj(const std::string& path) { return world.findObject(path); }
    Label& label(const std::string& path) { return *obj(path)->getComponent<Label>(); }
    /// Index of the first captured line equal to text, or -1.
    int logIndex(const std::string& text) const {
        const auto& lines = world.log().captured();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return int(i);
        return -1;
    }

    AudioService* audio = nullptr;
    MMStats* stats = nullptr;
    SoundHandlerScript* board = nullptr;
};

}  // namespace fps::test
