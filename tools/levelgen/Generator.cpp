/*
 * Turns the level descriptions into a map from content-relative path to file text, entirely in
 * memory. The mission frame and the soldiers are parsed first because the scene builders take
 * both; the environments, the team match and the training then put their scenes and templates into
 * one Output through add. The switch checks and the navigation bake run last, since they work on
 * the texts gathered by then. A GenError at any step ends the run without a result.
 */
#include "Generator.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "Description.h"
#include "DescriptionJson.h"
#include "MissionFrame.h"
#include "NavBake.h"
#include "SceneBuilder.h"
#include "SoldierBuilder.h"
#include "SwitchCheck.h"
#include "TeamMatchBuilder.h"

namespace fps::levelgen {

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw GenError(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Adds a generated file, refusing a second writer of the same path and text the game could not read.
void add(Output& out, const std::string& rel, std::string text, const std::string& from) {
    checkReadsBack(rel, text);
    // emplace leaves an existing entry alone and reports false, so two soldier kinds with the same
    // template name stop the run instead of one silently replacing the other.
    if (!out.files.emplace(rel, std::move(text)).second)
        throw GenError(fmt::format("{}: writes {}, which another description writes too", from, rel));
}

}  // namespace

Output generate(const std::string& contentDir) {
    const std::string levels = contentDir + "/levels/";
    Output out;
    const MissionFrame frame = parseMissionFrame(levels + "Mission.json", readText(levels + "Mission.json"));
    const SoldierSet soldiers = parseSoldiers(levels + "Soldiers.json", readText(levels + "Soldiers.json"));
    std::vector<std::string> enemyTemplates;
    // A kind's place in the list is its id: the template is built with it and enemyTemplates holds
    // the name at the same index. Reordering the kinds in Soldiers.json therefore changes both
    // together.
    for (size_t id = 0; id < soldiers.kinds.size(); ++id) {
        const SoldierKind& k = soldiers.kinds[id];
        enemyTemplates.push_back(k.templateName);
        add(out, "templates/" + k.templateName + ".json", buildSoldierTemplate(k, int(id)), levels + "Soldiers.json");
    }
    // Walks the addresses of the two lists, so that comparing the pointer tells which side a
    // member belongs to.
    for (const auto* team : {&soldiers.teamA, &soldiers.teamB})
        for (const TeamMember& m : *team)
            add(out, "templates/" + m.kind.templateName + ".json",
                buildTeamSoldierTemplate(m, team == &soldiers.teamA ? Side::TeamA : Side::TeamB, soldiers.bodyLifetime),
                levels + "Soldiers.json");
    // Holds the scenes made by SceneBuilder, for the switch check near the end.
    std::vector<std::pair<std::string, std::string>> scenes;  // generated scene -> its description
    std::vector<EnvDescription> envs;
    // File and scene names count from 1 but "env" counts from 0: Env_3.json must say env 2 and
    // scene GamePlay_Env_3.
    for (int env = 1; env <= 7; ++env) {
        const std::string file = levels + fmt::format("Env_{}.json", env);
        envs.push_back(parseEnvDescription(file, readText(file)));
        // This reference lasts until the next push_back, so nothing may keep it beyond this pass
        // of the loop.
        const EnvDescription& desc = envs.back();
        if (desc.env != env - 1) throw GenError(fmt::format("{}: \"env\" is {} but the file is environment {}", file, desc.env, env - 1));
        if (desc.scene != fmt::format("GamePlay_Env_{}", env))
            throw GenError(fmt::format("{}: \"scene\" must be GamePlay_Env_{}", file, env));
        SceneBuilder builder(desc, frame, enemyTemplates);
        add(out, "scenes/" + desc.scene + ".json", builder.build(), file);
        scenes.emplace_back("scenes/" + desc.scene + ".json", file);
        add(out, "templates/" + builder.coverTemplateName() + ".json", builder.coverTemplate(), file);
        for (const std::string& name : builder.leftOut()) out.notes.push_back(fmt::format("{}: left out '{}'", desc.scene, name));
    }
    // The team match: an arena of every front in one scene.
    if (frame.teamMatch.given) {
        // Has to follow the loop above, because the arena is built from all the parsed
        // environments.
        const std::string& scene = frame.teamMatch.scene;
        add(out, "scenes/" + scene + ".json", TeamMatchBuilder(frame, envs, soldiers).build(), levels + "Mission.json");
    }
    // The training: one level in the mission frame, with its own HUD and tutorial objects.
    const std::string training = levels + "Training.json";
    const EnvDescription desc = parseEnvDescription(training, readText(training), 1);
    if (desc.scene != "WarhouseEnvironment") throw GenError(training + ": \"scene\" must be WarhouseEnvironment");
    SceneBuilder builder(desc, frame, enemyTemplates);
    add(out, "scenes/" + desc.scene + ".json", builder.build(), training);
    scenes.emplace_back("scenes/" + desc.scene + ".json", training);
    add(out, "templates/" + builder.coverTemplateName() + ".json", builder.coverTemplate(), training);
    for (const std::string& name : builder.leftOut()) out.notes.push_back(fmt::format("{}: left out '{}'", desc.scene, name));
    // The navigation meshes are baked with what each level holds at its start: nothing may switch it.
    const TemplateLookup templates = templatesOf(contentDir, out.files);
    refuseInactiveColliders(frame.objects, levels + "Mission.json: \"objects\"", templates);
    for (const auto& [rel, file] : scenes) refuseSwitchesInScene(out.files.at(rel), file, levels + "Mission.json", templates);
    // Must stay last: it loads the scene and template texts from out.files and adds its binary
    // files there directly, without going through add.
    bakeNavMeshes(contentDir, out);
    return out;
}

}  // namespace fps::levelgen
