#include "SceneBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "JsonWriter.h"
#include "PropKit.h"
#include "ZoneBuilder.h"

namespace fps::levelgen {

namespace {

constexpr double kSpawnSpacing = 1.8;
constexpr int kPerRow = 5;
/// Soldiers are this much apart from anything solid when they appear.
constexpr double kSpawnRoom = 0.4;


struct Solids {
    std::vector<Box3> boxes;
    std::vector<std::string> names;
    void add(const Prop& p) { p.solidBoxes(boxes, &names); }
    /// The name of the first solid in the way, or empty.
    std::string blocking(const Box3& b) const {
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].overlaps(b)) return names[i];
        return {};
    }
};

}  // namespace

Json spawnerComponent(const SpawnGroup& g) {
    static const std::pair<const char*, const char*> flags[] = {
        {"pistol", "isPistol"}, {"shotgun", "isShotgun"}, {"assault", "isAssault"}, {"boss", "isBoss"}, {"rifle", "isRifle"},
        {"random", "isRandom"}};
    Json c = {{"class", "EnemySpawner"}};
    for (const auto& [kind, flag] : flags)
        if (g.kind == kind) c[flag] = true;
    if (g.time > 0) c["spawnTime"] = mm(g.time);
    if (g.afterKills >= 0) {
        c["isKillBaseEnabler"] = true;
        c["spawnAfterNoOfKills"] = g.afterKills;
    }
    if (g.health > 0) c["health"] = mm(g.health);
    if (g.idle == "patrol") c["isPatrol"] = true;
    if (g.idle == "wander") {
        // Search is on by default and is tried before wander.
        c["isSearch"] = false;
        c["isWander"] = true;
    }
    return c;
}

std::vector<Box3> LevelPlan::keepClear() const {
    std::vector<Box3> out;
    out.push_back(column(x, z, 2.0, 0.02, 2.6));  // a little room round the player, too
    for (const V3& p : pathAhead()) out.push_back(column(p.x, p.z, 0.9, 0.02, 2.2));
    for (const SpawnPoint& s : spawns) out.push_back(column(s.x, s.z, 0.9, 0.02, 2.2));
    for (const V3& o : objectives) out.push_back(column(o.x, o.z, 3.2, 0.02, 3));
    out.insert(out.end(), zoneRoom.begin(), zoneRoom.end());
    return out;
}

std::vector<V3> LevelPlan::pathAhead() const {
    std::vector<V3> out;
    const double fx = std::sin(rad(yaw)), fz = std::cos(rad(yaw));
    for (double d = 1.0; d <= SceneBuilder::kPathAhead + 1e-9; d += 0.5) out.push_back({x + fx * d, 0, z + fz * d});
    return out;
}

SceneBuilder::SceneBuilder(const EnvDescription& desc, const MissionFrame& frame, std::vector<std::string> enemyTemplates)
    : desc_(desc), frame_(frame), enemies_(std::move(enemyTemplates)) {}

std::string SceneBuilder::where(int level) const {
    const int line = desc_.levels[size_t(level)].line;
    return line ? fmt::format("{}:{}: level {}", desc_.file, line, level + 1) : fmt::format("{}: level {}", desc_.file, level + 1);
}

LevelPlan SceneBuilder::plan(int index) const {
    const LevelDescription& l = desc_.levels[size_t(index)];
    LevelPlan p;
    p.index = index;
    p.x = l.x;
    p.z = l.z;
    if (l.ending.kind == "bomb") p.objectives.push_back({l.ending.x, 0, l.ending.z});
    for (const FloorSpot* f : {&l.handout, &l.objective})
        if (f->given) p.objectives.push_back({f->x, 0, f->z});
    for (const SpawnGroup& g : l.groups) {
        double dx = l.x - g.x, dz = l.z - g.z;
        const double len = std::max(length2d(dx, dz), 1e-6);
        dx /= len, dz /= len;
        const double px = dz, pz = -dx;  // across the line of sight
        for (int i = 0; i < g.count; ++i) {
            const int row = i / kPerRow, col = i % kPerRow;
            const int inRow = std::min(kPerRow, g.count - row * kPerRow);
            const double along = (col - (inRow - 1) / 2.0) * kSpawnSpacing;
            SpawnPoint s;
            s.group = &g;
            s.x = cm(g.x + px * along - dx * row * kSpawnSpacing);
            s.z = cm(g.z + pz * along - dz * row * kSpawnSpacing);
            s.yaw = tenth(yawToward(s.x, s.z, l.x, l.z));
            p.spawns.push_back(s);
        }
    }
    p.zoneRoom = ZoneBuilder(l.zones, desc_.palette, l.x, l.z).room();
    if (l.hasYaw) {
        p.yaw = l.yaw;
    } else {
        // Face where the soldiers come from.
        double cx = 0, cz = 0;
        for (const SpawnGroup& g : l.groups) cx += g.x, cz += g.z;
        p.yaw = tenth(yawToward(l.x, l.z, cx / double(l.groups.size()), cz / double(l.groups.size())));
    }
    return p;
}

void SceneBuilder::placeCover(LevelPlan& plan, const std::vector<Box3>& solids) const {
    const double hw = desc_.width / 2, hd = desc_.depth / 2;
    std::vector<Box3> keep = plan.keepClear();
    std::vector<Box3> placed;
    auto tryPlace = [&](const std::vector<V3>& candidates) {
        for (const V3& at : candidates) {
            const double yaw = tenth(yawToward(at.x, at.z, plan.x, plan.z));
            Prop c = kit::cover(desc_.cover, fmt::format("Cover {}", plan.cover.size() + 1), {cm(at.x), 0, cm(at.z)}, yaw, desc_.palette);
            c.templateName = coverTemplateName();
            std::vector<Box3> boxes;
            c.solidBoxes(boxes);
            bool ok = true;
            const std::vector<Box3>* sets[] = {&solids, &keep, &placed};
            for (const Box3& b : boxes) {
                if (b.min.x < -hw + 0.5 || b.max.x > hw - 0.5 || b.min.z < -hd + 0.5 || b.max.z > hd - 0.5) ok = false;
                for (const std::vector<Box3>* set : sets)
                    for (const Box3& o : *set) ok = ok && !b.grown(0.2).overlaps(o);
            }
            if (!ok) continue;
            placed.insert(placed.end(), boxes.begin(), boxes.end());
            plan.cover.push_back(std::move(c));
            return;
        }
    };
    // In front of each group, so its soldiers can duck behind something.
    std::set<const SpawnGroup*> seen;
    for (const SpawnPoint& s : plan.spawns) {
        if (!seen.insert(s.group).second) continue;
        const SpawnGroup& g = *s.group;
        double dx = plan.x - g.x, dz = plan.z - g.z;
        const double len = std::max(length2d(dx, dz), 1e-6);
        dx /= len, dz /= len;
        std::vector<V3> c;
        for (double ahead : {2.8, 3.8})
            for (double side : {0.0, 2.4, -2.4}) c.push_back({g.x + dx * ahead + dz * side, 0, g.z + dz * ahead - dx * side});
        tryPlace(c);
    }
    // And two pieces on the player's way in, off the path ahead.
    const double fx = std::sin(rad(plan.yaw)), fz = std::cos(rad(plan.yaw));
    const double rx = fz, rz = -fx;
    tryPlace({{plan.x + fx * 7 + rx * 2.8, 0, plan.z + fz * 7 + rz * 2.8}, {plan.x + fx * 8 + rx * 3.6, 0, plan.z + fz * 8 + rz * 3.6}});
    tryPlace({{plan.x + fx * 11 - rx * 3.0, 0, plan.z + fz * 11 - rz * 3.0}, {plan.x + fx * 12 - rx * 4.0, 0, plan.z + fz * 12 - rz * 4.0}});

    // Explosive barrels beside the groups, where a shot at them catches the soldiers near by.
    const int wanted = desc_.levels[size_t(plan.index)].barrels;
    for (int b = 0; b < wanted; ++b) {
        const SpawnGroup& g = *plan.spawns[size_t(b) % plan.spawns.size()].group;
        double dx = plan.x - g.x, dz = plan.z - g.z;
        const double len = std::max(length2d(dx, dz), 1e-6);
        dx /= len, dz /= len;
        bool done = false;
        for (double ahead : {1.6, 2.2, 3.0, 4.2})
            for (double side : {3.0, -3.0, 4.2, -4.2, 1.8, -1.8}) {
                if (done) break;
                const V3 at{cm(g.x + dx * ahead + dz * side), 0, cm(g.z + dz * ahead - dx * side)};
                Prop barrel = kit::explosiveBarrel(fmt::format("Barrel {}", plan.barrels.size() + 1), at, desc_.palette);
                std::vector<Box3> boxes;
                barrel.solidBoxes(boxes);
                bool ok = true;
                const std::vector<Box3>* sets[] = {&solids, &keep, &placed};
                for (const Box3& bx : boxes) {
                    if (bx.min.x < -hw + 0.5 || bx.max.x > hw - 0.5 || bx.min.z < -hd + 0.5 || bx.max.z > hd - 0.5) ok = false;
                    for (const std::vector<Box3>* set : sets)
                        for (const Box3& o : *set) ok = ok && !bx.grown(0.3).overlaps(o);
                }
                if (!ok) continue;
                placed.insert(placed.end(), boxes.begin(), boxes.end());
                plan.barrels.push_back(std::move(barrel));
                done = true;
            }
        if (!done)
            throw GenError(fmt::format("{}: no clear spot for explosive barrel {} of {} near the group at {},{}", where(plan.index),
                                       b + 1, wanted, g.x, g.z));
    }
}

void SceneBuilder::check(const LevelPlan& plan, const std::vector<Box3>& staticSolids) const {
    const LevelDescription& l = desc_.levels[size_t(plan.index)];
    const std::string at = where(plan.index);
    const double hw = desc_.width / 2, hd = desc_.depth / 2;
    Solids solids;
    solids.boxes = staticSolids;
    solids.names.assign(staticSolids.size(), "the layout");
    for (const Prop& c : plan.cover) solids.add(c);
    for (const Prop& b : plan.barrels) solids.add(b);
    // The start, its way ahead and the spawn points keep off the bomb target too.
    const size_t before = solids.boxes.size();
    if (l.ending.kind == "bomb") solids.add(bombTarget(l.ending));
    auto inside = [&](double x, double z, double margin) { return x > -hw + margin && x < hw - margin && z > -hd + margin && z < hd - margin; };

    if (!inside(plan.x, plan.z, 0.6)) throw GenError(fmt::format("{}: the start ({}, {}) is outside the play area", at, plan.x, plan.z));
    if (std::string b = solids.blocking(column(plan.x, plan.z, 0.45, 0.05, kStandRoom)); !b.empty())
        throw GenError(fmt::format("{}: no room to stand at the start ({}, {}): '{}' is in the way", at, plan.x, plan.z, b));
    for (const V3& p : plan.pathAhead()) {
        if (!inside(p.x, p.z, 0.5))
            throw GenError(fmt::format("{}: the start ({}, {}) faces the edge within {} m", at, plan.x, plan.z, kPathAhead));
        if (std::string b = solids.blocking(column(p.x, p.z, 0.45, 0.1, 2.0)); !b.empty())
            throw GenError(fmt::format("{}: '{}' stands on the path ahead of the start ({}, {})", at, b, plan.x, plan.z));
    }
    for (const SpawnPoint& s : plan.spawns) {
        const std::string g = fmt::format("{}, group \"{}\"", at, s.group->text);
        if (!inside(s.x, s.z, 0.6)) throw GenError(fmt::format("{}: the spawn point ({}, {}) is outside the play area", g, s.x, s.z));
        if (std::string b = solids.blocking(column(s.x, s.z, kSpawnRoom, 0.05, 1.9)); !b.empty())
            throw GenError(fmt::format("{}: the spawn point ({}, {}) is inside '{}'", g, s.x, s.z, b));
    }
    if (l.ending.kind != "killbase") {
        if (!frame_.endings.contains(l.ending.kind))
            throw GenError(fmt::format("{}: the ending '{}' needs its components under \"endings\" in {}", at, l.ending.kind, frame_.file));
        if (!inside(l.ending.x, l.ending.z, 2))
            throw GenError(fmt::format("{}: the {} point ({}, {}) is outside the play area", at, l.ending.kind, l.ending.x, l.ending.z));
    }
    // The target, the hand-out and the objective stand on open floor the player can walk up to.
    const std::pair<const char*, const FloorSpot> spots[] = {
        {"bomb target", {l.ending.kind == "bomb", l.ending.x, l.ending.z}}, {"hand-out", l.handout}, {"objective", l.objective}};
    for (const auto& [what, f] : spots) {
        if (!f.given) continue;
        if (!inside(f.x, f.z, 3.5)) throw GenError(fmt::format("{}: the {} ({}, {}) is outside the play area", at, what, f.x, f.z));
        // The target is measured against what was there before it, the rest against it too.
        Solids around = solids;
        if (std::string(what) == "bomb target") {
            around.boxes.resize(before);
            around.names.resize(before);
        }
        if (std::string b = around.blocking(column(f.x, f.z, 3.0, 0.05, 3.0)); !b.empty())
            throw GenError(fmt::format("{}: '{}' stands on the {} ({}, {})", at, b, what, f.x, f.z));
    }

    if (!l.zones.empty()) {
        std::vector<Box3> keepOff = plan.keepClear();
        keepOff.resize(keepOff.size() - plan.zoneRoom.size());  // the zones' own room comes last
        ZoneBuilder(l.zones, desc_.palette, plan.x, plan.z)
            .check(at, hw, hd, [&](const Box3& b) { return solids.blocking(b); }, keepOff);
    }

    // Two soldiers within a minute, and every kill-base group reachable by the kills before it.
    int early = 0, released = 0;
    std::vector<int> waiting;
    for (const SpawnPoint& s : plan.spawns) {
        if (s.group->afterKills < 0) {
            ++released;
            if (l.enemiesDelay + s.group->time <= kReleaseWithin) ++early;
        } else {
            waiting.push_back(s.group->afterKills);
        }
    }
    if (early < 2)
        throw GenError(fmt::format("{}: only {} soldier(s) appear within {} s of the start; a level needs two", at, early, kReleaseWithin));
    std::sort(waiting.begin(), waiting.end());
    for (int k : waiting) {
        if (k > released)
            throw GenError(fmt::format("{}: a group waits for {} kills but only {} soldiers can have fallen by then; the level "
                                       "could never end", at, k, released));
        ++released;
    }
}

Json SceneBuilder::levelObject(const LevelPlan& plan) const {
    const LevelDescription& l = desc_.levels[size_t(plan.index)];
    Json handler = {{"class", "LevelHandlerScript"}, {"fpsPlayerPos", "./Start"}};
    if (l.enemiesDelay != 4) handler["enemiesDelay"] = mm(l.enemiesDelay);
    Json children = Json::array();
    children.push_back({{"name", "Start"}, {"position", vec3(plan.x, 0.05, plan.z)}, {"rotation", vec3(0, plan.yaw, 0)}});

    Json spawners = Json::array();
    for (size_t i = 0; i < plan.spawns.size(); ++i) {
        const SpawnPoint& s = plan.spawns[i];
        spawners.push_back({{"name", fmt::format("Spawner_{}", i + 1)}, {"position", vec3(s.x, 0, s.z)}, {"rotation", vec3(0, s.yaw, 0)},
                            {"components", Json::array({spawnerComponent(*s.group)})}});
    }
    // The level releases "Spawners" after its delay; a level whose enemies wait for the scene keeps
    // them one step further in, under "Wave", which the scene switches on.
    if (!l.enemiesActive) spawners = Json::array({{{"name", "Wave"}, {"active", false}, {"children", spawners}}});
    children.push_back({{"name", "Enemies"}, {"tag", "EnemyContainer"},
                        {"children", Json::array({{{"name", "Spawners"}, {"active", false}, {"children", spawners}}})}});
    if (!plan.cover.empty()) {
        Json cover = Json::array();
        for (const Prop& c : plan.cover) cover.push_back(c.toJson());
        children.push_back({{"name", "Cover"}, {"children", cover}});
    }
    if (!plan.barrels.empty()) {
        Json barrels = Json::array();
        for (const Prop& b : plan.barrels) barrels.push_back(b.toJson());
        children.push_back({{"name", "Barrels"}, {"children", barrels}});
    }
    const Palette& pal = desc_.palette;
    if (l.ending.kind == "endzone") {
        // Switched on once the level is clear; walking in ends it. The marker is its own object so
        // the cut-scene can take it away.
        Prop zone("EndZone", {l.ending.x, 0, l.ending.z});
        zone.active = false;
        zone.collide = Prop::Collide::None;
        Prop marker("Marker", {0, 0, 0});
        marker.collide = Prop::Collide::None;
        marker.add("capsule", pal["zone"], {4, 0.03, 4}, {0, 0.03, 0});
        for (int i = 0; i < 4; ++i) marker.box(pal["zone"], {0.2, 2.5, 0.2}, {(i % 2 ? 1.9 : -1.9), 1.25, (i < 2 ? 1.9 : -1.9)});
        zone.children.push_back(std::move(marker));
        zone.components.push_back({{"class", "BoxCollider"}, {"isTrigger", true}, {"size", vec3(4, 3, 4)}, {"center", vec3(0, 1.5, 0)}});
        for (const Json& c : frame_.endings["endzone"]) zone.components.push_back(c);
        Json zoneJson = zone.toJson();
        for (const Json& o : frame_.endzoneScene) zoneJson["children"].push_back(o);
        children.push_back(zoneJson);
        handler["objToEnableOnAllKills"] = Json::array({"./EndZone"});
    } else if (l.ending.kind == "bomb") {
        children.push_back(bombTarget(l.ending).toJson());
        children.push_back(handoutObject(l.handout));
    }
    if (l.objective.given) children.push_back(objectiveObject(l.objective));
    if (!l.zones.empty()) children.push_back(ZoneBuilder(l.zones, desc_.palette, plan.x, plan.z).object());
    return {{"name", fmt::format("Level_{}", plan.index + 1)}, {"active", false}, {"components", Json::array({handler})},
            {"children", children}};
}

namespace {

/// The zone's sign, seen from afar: a ring on the floor and four posts.
Prop zoneMarker(const Rgb& colour) {
    Prop marker("Marker", {0, 0, 0});
    marker.collide = Prop::Collide::None;
    marker.add("capsule", colour, {3, 0.03, 3}, {0, 0.03, 0});
    for (int i = 0; i < 4; ++i) marker.box(colour, {0.15, 1.8, 0.15}, {(i % 2 ? 1.4 : -1.4), 0.9, (i < 2 ? 1.4 : -1.4)});
    return marker;
}

}  // namespace

Prop SceneBuilder::bombTarget(const Ending& e) const {
    // The target the bomb brings down: a fuel depot tagged for the demolition end.
    const Palette& pal = desc_.palette;
    Prop target("Target", {e.x, 0, e.z});
    target.tag = "LevelHandler";
    target.capsule(pal["target"], 2.6, 4.0, {-1.5, 2.0, 0});
    target.capsule(pal["target"], 2.6, 4.0, {1.5, 2.0, 0});
    target.box(pal["dark"], {5.6, 0.5, 3.0}, {0, 0.25, 0});
    if (frame_.endings.contains("bomb"))
        for (const Json& c : frame_.endings["bomb"]) target.components.push_back(c);
    return target;
}

Json SceneBuilder::handoutObject(const FloorSpot& at) const {
    // Walking in hands the player the bomb; the marker (a crate of charges in the ring) goes.
    const Palette& pal = desc_.palette;
    Prop zone("HandOut", {at.x, 0, at.z});
    zone.collide = Prop::Collide::None;
    Prop marker = zoneMarker(pal["target"]);
    marker.box(pal["dark"], {0.8, 0.5, 0.5}, {0, 0.25, 0});
    marker.box(pal["target"], {0.3, 0.2, 0.3}, {0, 0.6, 0});
    zone.children.push_back(std::move(marker));
    zone.components.push_back({{"class", "BoxCollider"}, {"isTrigger", true}, {"size", vec3(3, 3, 3)}, {"center", vec3(0, 1.5, 0)}});
    zone.components.push_back({{"class", "TriggerWeaponOnCollisionScript"}, {"PCW", "/Player:PlayerControllerWrapperScript"},
                               {"effect", "./Marker"}});
    return zone.toJson();
}

Json SceneBuilder::objectiveObject(const FloorSpot& at) const {
    // Standing in the ring shows the hold button; a full bar takes the case and turns the kill-base
    // rule on.
    const Palette& pal = desc_.palette;
    Prop zone("Objective", {at.x, 0, at.z});
    zone.collide = Prop::Collide::None;
    zone.children.push_back(zoneMarker(pal["zone"]));
    Prop item("Item", {0, 0, 0});
    item.collide = Prop::Collide::None;
    item.box(pal["dark"], {0.7, 0.4, 0.45}, {0, 0.2, 0});
    item.box(pal["zone"], {0.72, 0.06, 0.47}, {0, 0.3, 0});
    zone.children.push_back(std::move(item));
    zone.components.push_back({{"class", "BoxCollider"}, {"isTrigger", true}, {"size", vec3(3, 3, 3)}, {"center", vec3(0, 1.5, 0)}});
    zone.components.push_back({{"class", "PlayerPickUpItemScript"}, {"objToPick", "./Item"}, {"filler", "./HoldUI/Bar:Image"},
                               {"btnPressButton", "./HoldUI/HoldBtn"}, {"effect", "./Marker"}, {"bombIcon", "/HUD/Play/BombIcon"},
                               {"messageOnPickup", "Case secured. Now clear the area!"}});
    Json out = zone.toJson();
    out["children"].push_back({{"name", "HoldUI"}, {"template", "mission/hud/HoldToPick"}});
    return out;
}

namespace {

/// Calls f on every component of the objects and of their children, depth first.
template <class F>
void forEachComponent(Json& objects, const F& f) {
    for (Json& o : objects) {
        if (o.contains("components"))
            for (Json& c : o["components"]) f(c);
        if (o.contains("children")) forEachComponent(o["children"], f);
    }
}

}  // namespace

Json SceneBuilder::stageObject(const std::vector<LevelPlan>& plans, Json& paths) const {
    // A level's start has room to stand and clear floor ahead: the dancer stands there facing the
    // way the player did, his framing sets in front of him.
    Json spots = Json::array();
    std::set<std::pair<double, double>> seen;
    for (const LevelPlan& p : plans) {
        if (!seen.insert({p.x, p.z}).second) continue;
        const std::string name = fmt::format("Spot_{}", spots.size() + 1);
        spots.push_back({{"name", name}, {"position", vec3(p.x, 0.05, p.z)}, {"rotation", vec3(0, p.yaw, 0)}});
        paths.push_back("/Stage/" + name);
    }
    return {{"name", "Stage"}, {"children", spots}};
}

Json SceneBuilder::frameObjects(const Json& stageSpots) const {
    Json objects = frame_.objects;
    forEachComponent(objects, [&](Json& c) {
        const std::string cls = c.value("class", "");
        if (cls == "PLayerEndDanceHandlerScript") {
            // Like the level holders: every list holds this scene's spots.
            for (int e = 1; e <= 7; ++e) c[fmt::format("env_{}", e)] = stageSpots;
        } else if (cls == "DancePlayerHandler" && c.contains("danceSFX") && c["danceSFX"].is_array() && !c["danceSFX"].empty()) {
            // Each environment dances its own dance.
            c["rnd"] = desc_.env % int(c["danceSFX"].size());
        }
    });
    for (Json& o : objects) {
        if (!desc_.hud.empty() && o.value("template", "") == "mission/HUD") o["template"] = desc_.hud;
        if (!o.contains("components")) continue;
        for (Json& c : o["components"]) {
            const std::string cls = c.value("class", "");
            if (cls == "GameManagerScript") {
                c["Enemies"] = enemies_;
                // Every entry holds this scene's levels: a selection that names another environment
                // (a script loading this scene directly) still plays here instead of showing nothing.
                Json holders = Json::array();
                for (int e = 0; e < 7; ++e) holders.push_back("/SoloLevels");
                c["levelPlacementHolder"] = holders;
            } else if (cls == "MMStats") {
                // A direct load of this scene (no menu before it) plays this environment.
                c["selectedEnvID"] = desc_.env;
            }
        }
    }
    return objects;
}

std::string SceneBuilder::coverTemplateName() const { return fmt::format("levels/{}_Cover", desc_.source); }

std::string SceneBuilder::coverTemplate() const {
    Prop piece = kit::cover(desc_.cover, fmt::format("{}_Cover", desc_.source), {}, 0, desc_.palette);
    return fmt::format("// The cover the levels of {} place in front of the soldiers and beside the player's way in\n"
                       "// (\"{}\"). Written by tools/levelgen from content/levels/{}.json: change that and run the tool.\n",
                       desc_.title, desc_.cover, desc_.source) +
           JsonWriter().write(Json{{"object", piece.toJson()}}) + "\n";
}

std::string SceneBuilder::build() {
    std::vector<LevelPlan> plans;
    std::vector<Box3> keep;
    for (int i = 0; i < int(desc_.levels.size()); ++i) {
        plans.push_back(plan(i));
        std::vector<Box3> k = plans.back().keepClear();
        keep.insert(keep.end(), k.begin(), k.end());
        const Ending& e = desc_.levels[size_t(i)].ending;
        if (e.kind != "killbase") keep.push_back(column(e.x, e.z, 2.2, 0.02, 3));
        for (const FloorSpot* f : {&desc_.levels[size_t(i)].handout, &desc_.levels[size_t(i)].objective})
            if (f->given) keep.push_back(column(f->x, f->z, 2.2, 0.02, 3));
    }
    LayoutBuilder layoutBuilder(desc_, keep);
    Layout layout = layoutBuilder.build();
    leftOut_ = layout.leftOut;
    std::vector<Box3> solids;
    for (const std::vector<Prop>* set : {&layout.ground, &layout.edge, &layout.structures})
        for (const Prop& p : *set)
            if (set != &layout.ground) p.solidBoxes(solids);

    for (LevelPlan& p : plans) {
        placeCover(p, solids);
        check(p, solids);
    }

    Json stagePaths = Json::array();
    Json stage = stageObject(plans, stagePaths);
    Json objects = frameObjects(stagePaths);
    objects.push_back(stage);
    objects.push_back({{"name", "Sun"}, {"rotation", vec3(desc_.sunRotation.x, desc_.sunRotation.y, desc_.sunRotation.z)},
                       {"components", Json::array({{{"class", "Light"}, {"intensity", mm(desc_.sunIntensity)}, {"color", desc_.sunColor.hex()}}})}});
    // A weak light from the other side keeps the shaded faces from going flat.
    objects.push_back({{"name", "Fill"}, {"rotation", vec3(30, desc_.sunRotation.y + 180, 0)},
                       {"components", Json::array({{{"class", "Light"}, {"intensity", 0.3}, {"color", desc_.sky.hex()}}})}});
    Json world = Json::array();
    const std::pair<const char*, const std::vector<Prop>*> groups[] = {
        {"Ground", &layout.ground}, {"Edge", &layout.edge}, {"Structures", &layout.structures}, {"Backdrop", &layout.backdrop}};
    for (const auto& [name, props] : groups) {
        Json kids = Json::array();
        for (const Prop& p : *props) kids.push_back(p.toJson());
        world.push_back({{"name", name}, {"children", kids}});
    }
    objects.push_back({{"name", "World"}, {"children", world}});

    Json levelRefs = Json::array(), counts = Json::array(), killBase = Json::array(), levels = Json::array();
    for (const LevelPlan& p : plans) {
        levelRefs.push_back(fmt::format("/SoloLevels/Level_{}", p.index + 1));
        counts.push_back(int(p.spawns.size()));  // one soldier per spawner
        // An objective's pick turns the kill-base rule on.
        const LevelDescription& l = desc_.levels[size_t(p.index)];
        killBase.push_back(l.ending.kind == "killbase" && !l.objective.given);
        levels.push_back(levelObject(p));
    }
    objects.push_back({{"name", "SoloLevels"}, {"active", false},
                       {"components", Json::array({{{"class", "LevelPlacemenetManager"}, {"levels", levelRefs}, {"EnemiesInLevel", counts},
                                                    {"isKillBAse", killBase}, {"fpCamera", frame_.fpCamera}}})},
                       {"children", levels}});
    for (const Json& o : desc_.objects) objects.push_back(o);

    // The level generator bakes the scene's navigation meshes (NavBake): the game reads them.
    Json settings = environmentSettings(frame_, desc_);
    Json scene = {{"settings", settings}, {"objects", objects}};
    const size_t count = desc_.levels.size();
    std::string text = fmt::format(
        "// {} (environment {}): the mission scene with its {} solo level{}. Written by tools/levelgen from\n"
        "// content/levels/{}.json and content/levels/Mission.json: change those and run the tool, do not edit here.\n",
        desc_.title, desc_.env + 1, count, count == 1 ? "" : "s", desc_.source);
    return text + JsonWriter().write(scene) + "\n";
}

Json environmentSettings(const MissionFrame& frame, const EnvDescription& desc) {
    Json settings = {{"sky", desc.sky.hex()}, {"ambient", desc.ambient.hex()}, {"navMeshBaked", true}};
    for (const Json* more : {&frame.settings, &desc.settings})
        for (auto it = more->begin(); it != more->end(); ++it) settings[it.key()] = it.value();
    return settings;
}

}  // namespace fps::levelgen
