/*
 * Loads each generated scene into a world of its own and bakes navigation meshes from its static
 * geometry. When the scene has levels under a known holder, they are switched on one at a time and
 * each distinct geometry gives one tile; otherwise the scene is baked as loaded. The tiles of a
 * scene are written into one binary text, which joins the output once all scenes are done. The
 * engine's components must be registered before the first scene loads.
 */
#include "NavBake.h"

#include <fmt/format.h>

#include <set>
#include <vector>

#include "Json.h"
#include "TeamMatchBuilder.h"
#include "engine/Registration.h"
#include "engine/navigation/BakedNavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/StaticGeometry.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps::levelgen {

namespace {

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Needs a path that starts with `folder` and ends in ".json": "scenes/GamePlay_Env_1.json" has 26
// characters, less 7 and 5 leaves the 14 of "GamePlay_Env_1".
std::string stem(const std::string& rel, const std::string& folder) {
    return rel.substr(folder.size(), rel.size() - folder.size() - 5);  // less ".json"
}

/// The scene's file: one tile per distinct geometry, in level order.
std::string bakeScene(const std::string& contentDir, const Output& out, const std::string& scene, const std::string& text,
                      bool& wanted) {
    World world;
    // The game's own classes are unknown here and their errors are no concern of the bake: the
    // static geometry is all engine components.
    world.log().enableConsole(false);
    world.scenes().setContentDir(contentDir);
    // Templates go in before the scene is loaded, because its objects may be copies of them.
    for (const auto& [rel, body] : out.files)
        if (startsWith(rel, "templates/")) world.scenes().addTemplateFromText(stem(rel, "templates/"), body);
    if (!world.scenes().loadSceneFromText(scene, text)) throw GenError(scene + ": the generated scene does not load");
    const NavMeshSettings settings = NavMeshSettings::fromScene(world.scenes().settings(), scene, world.log());
    // A scene that does not ask for a baked mesh returns empty text, and `wanted` tells the caller
    // to add no file for it.
    wanted = settings.enabled && settings.baked;
    if (!wanted) return {};
    std::vector<SceneObject*> levels;
    for (const char* name : {kLevelHolder, kArenaHolder})
        if (SceneObject* holder = world.findObject(std::string("/") + name)) {
            holder->setActive(true);
            // Ends at the first null child. Switching every level off here lets the loop below
            // show one at a time.
            for (size_t i = 0; SceneObject* level = holder->child(i); ++i) {
                levels.push_back(level);
                level->setActive(false);
            }
        }
    std::vector<BakedTile> tiles;
    std::set<std::uint64_t> baked;
    auto bakeNow = [&](const std::string& what) {
        StaticGeometry geometry = gatherStaticGeometry(world, settings, scene);
        const std::uint64_t hash = geometryHash(geometry.soup, settings);
        // If twenty levels gather the same geometry, the first one bakes and the other nineteen
        // return here.
        if (!baked.insert(hash).second) return;
        NavMeshData data = bakeNavMeshData(geometry.soup, settings);
        if (data.bytes.empty()) throw GenError(fmt::format("{}: {}: no navigation mesh: {}", scene, what, data.error));
        tiles.push_back({hash, std::move(data.bytes), data.polygons});
    };
    // Also taken when a holder exists but has no children.
    if (levels.empty()) bakeNow("the scene");
    for (SceneObject* level : levels) {
        level->setActive(true);
        bakeNow(level->name());
        // Without this the next level would be gathered together with this one.
        level->setActive(false);
    }
    return writeBakedNavMeshes(scene, settings, tiles);
}

}  // namespace

void bakeNavMeshes(const std::string& contentDir, Output& out) {
    engine::registerComponents();
    // Collected apart, so that out.files does not change while the loop walks it and bakeScene
    // reads it.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [rel, text] : out.files) {
        if (!startsWith(rel, "scenes/")) continue;
        const std::string scene = stem(rel, "scenes/");
        bool wanted = false;
        std::string baked = bakeScene(contentDir, out, scene, text, wanted);
        if (wanted) files.emplace_back("navmesh/" + scene + ".bin", std::move(baked));
    }
    for (auto& [rel, bytes] : files) out.files.emplace(rel, std::move(bytes));
}

}  // namespace fps::levelgen
