#include "TeamMatchBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "JsonWriter.h"
#include "LayoutBuilder.h"
#include "PropKit.h"
#include "SceneBuilder.h"

namespace fps::levelgen {

namespace {

/// Room round a team spawn point: a squad appears there at once, and a soldier must have space to
/// stand and turn.
constexpr double kSpawnRoomHalf = 2.0;
/// A spawn point is this far from anything solid.
constexpr double kSpawnClear = 0.45;
/// A screen stands this far ahead of its team's foremost spawn point: room to step out behind it.
constexpr double kScreenAhead = 4.0;
/// Over a standing soldier's eyes (1.6 m) and head.
constexpr double kScreenHeight = 2.4;
constexpr double kScreenThickness = 0.4;
/// How far a screen reaches past the outermost line between the teams' spawn points at each end.
constexpr double kScreenOverhang = 1.5;
/// Floor left between a screen's end and the edge, to walk round it.
constexpr double kScreenWayRound = 2.5;


struct Centre {
    double x = 0, z = 0;
};

Centre centreOf(const std::vector<TeamSpawn>& spawns) {
    Centre c;
    for (const TeamSpawn& s : spawns) c.x += s.x, c.z += s.z;
    c.x /= double(spawns.size());
    c.z /= double(spawns.size());
    return c;
}

std::string at(const EnvDescription& desc, const TeamSpawn& s) {
    return s.line ? fmt::format("{}:{}", desc.file, s.line) : desc.file;
}

struct Segment {
    double ax, az, bx, bz;
};

/// The wall in front of `own`'s spawn points, across the way to `other`'s: every straight line from
/// one of `own` to one of `other` crosses it (the line's offset across the way at the wall lies
/// between its ends' offsets, and the wall spans all of them), so neither team sees the other's
/// points.
Segment screenFor(const EnvDescription& desc, const std::vector<TeamSpawn>& own, const std::vector<TeamSpawn>& other) {
    const Centre c = centreOf(own), co = centreOf(other);
    const double len = length2d(co.x - c.x, co.z - c.z);
    if (len < 1e-6) throw GenError(fmt::format("{}: \"teamMatch\": the two teams' spawn points share their centre", desc.file));
    const double dx = (co.x - c.x) / len, dz = (co.z - c.z) / len;  // along the way, and across it: (dz, -dx)
    double ahead = -1e9, otherNearest = 1e9, left = 1e9, right = -1e9;
    for (const TeamSpawn& s : own) ahead = std::max(ahead, (s.x - c.x) * dx + (s.z - c.z) * dz);
    for (const TeamSpawn& s : other) otherNearest = std::min(otherNearest, (s.x - c.x) * dx + (s.z - c.z) * dz);
    for (const auto* team : {&own, &other})
        for (const TeamSpawn& s : *team) {
            const double across = (s.x - c.x) * dz - (s.z - c.z) * dx;
            left = std::min(left, across), right = std::max(right, across);
        }
    if (otherNearest - ahead < 2 * kScreenAhead + 2 * kSpawnRoomHalf)
        throw GenError(fmt::format("{}:{}: \"teamMatch.screen\": the teams' nearest spawn points are {} m apart along the way between "
                                   "them; the screens need {} m",
                                   desc.file, desc.arena.screenLine, otherNearest - ahead, 2 * kScreenAhead + 2 * kSpawnRoomHalf));
    const double at = ahead + kScreenAhead;
    left -= kScreenOverhang, right += kScreenOverhang;
    const Segment w{cm(c.x + dx * at + dz * left), cm(c.z + dz * at - dx * left), cm(c.x + dx * at + dz * right),
                    cm(c.z + dz * at - dx * right)};
    const double hw = desc.width / 2 - kScreenWayRound, hd = desc.depth / 2 - kScreenWayRound;
    for (auto [x, z] : {std::pair{w.ax, w.az}, std::pair{w.bx, w.bz}})
        if (std::abs(x) > hw || std::abs(z) > hd)
            throw GenError(fmt::format("{}:{}: \"teamMatch.screen\": the screen in front of the spawn points round ({}, {}) reaches ({}, {}), "
                                       "less than {} m from the edge: there would be no way round it",
                                       desc.file, desc.arena.screenLine, cm(c.x), cm(c.z), x, z, kScreenWayRound));
    return w;
}

Prop screenProp(const std::string& name, const Segment& w, const Rgb& colour) {
    Prop p = kit::wall(name, w.ax, w.az, w.bx, w.bz, kScreenHeight, kScreenThickness, colour);
    p.rotation.y = tenth(p.rotation.y);
    const double len = length2d(w.bx - w.ax, w.bz - w.az);
    // A cap and posts in a darker shade, so the wall reads as a barrier and its length as metres.
    p.box(colour.shade(0.7), {kScreenThickness + 0.08, 0.12, len + 0.08}, {0, kScreenHeight - 0.06, 0});
    const int posts = std::max(2, int(len / 3.0) + 1);
    for (int i = 0; i < posts; ++i)
        p.box(colour.shade(0.8), {kScreenThickness + 0.08, kScreenHeight - 0.12, 0.3},
              {0, (kScreenHeight - 0.12) / 2, cm(-len / 2 + 0.15 + (len - 0.3) * i / (posts - 1))});
    return p;
}

Json templateList(const std::vector<TeamMember>& members) {
    Json out = Json::array();
    for (const TeamMember& m : members) out.push_back(m.kind.templateName);
    return out;
}

/// The templates by member id, for the respawns: team A's player position holds none.
Json byMemberId(const std::vector<TeamMember>& members) {
    Json out = Json::array();
    for (int id = 0; id < kTeamSize; ++id) out.push_back(nullptr);
    for (const TeamMember& m : members) out[size_t(m.companionID)] = m.kind.templateName;
    return out;
}

}  // namespace

TeamMatchBuilder::TeamMatchBuilder(const MissionFrame& frame, const std::vector<EnvDescription>& envs, const SoldierSet& soldiers)
    : frame_(frame), envs_(envs), soldiers_(soldiers) {}

Json TeamMatchBuilder::arena(const EnvDescription& desc) const {
    const TeamArena& a = desc.arena;
    if (!a.given) throw GenError(desc.file + ": the team match needs \"teamMatch\": { \"teamA\": [...], \"teamB\": [...] } (spawn points)");
    const double hw = desc.width / 2, hd = desc.depth / 2;
    std::vector<Box3> keep;
    for (const auto* team : {&a.teamA, &a.teamB})
        for (const TeamSpawn& s : *team) {
            if (std::abs(s.x) > hw - kSpawnRoomHalf || std::abs(s.z) > hd - kSpawnRoomHalf)
                throw GenError(fmt::format("{}: \"teamMatch\": the spawn point ({}, {}) is outside the play area ({} x {} m, {} m from the "
                                           "edge)", at(desc, s), s.x, s.z, desc.width, desc.depth, kSpawnRoomHalf));
            keep.push_back(column(s.x, s.z, kSpawnRoomHalf, 0.02, 2.6));
        }
    // The screens hiding each team's spawn points from the other's, kept clear like the points.
    std::vector<Prop> screens;
    if (!a.screen.empty()) {
        const std::pair<const char*, std::pair<const std::vector<TeamSpawn>*, const std::vector<TeamSpawn>*>> sides[] = {
            {"Screen A", {&a.teamA, &a.teamB}}, {"Screen B", {&a.teamB, &a.teamA}}};
        for (const auto& [name, teams] : sides) {
            screens.push_back(screenProp(name, screenFor(desc, *teams.first, *teams.second), desc.palette[a.screen]));
            std::vector<Box3> boxes;
            screens.back().solidBoxes(boxes);
            for (const Box3& b : boxes) keep.push_back(b.grown(0.5));
        }
    }
    // The front's own pieces, kept off the spawn points and the screens.
    LayoutBuilder layoutBuilder(desc, keep);
    Layout layout = layoutBuilder.build();
    for (Prop& p : screens) layout.structures.push_back(std::move(p));
    std::vector<Box3> solids;
    for (const std::vector<Prop>* set : {&layout.edge, &layout.structures})
        for (const Prop& p : *set) p.solidBoxes(solids);
    for (const auto* team : {&a.teamA, &a.teamB})
        for (const TeamSpawn& s : *team)
            for (const Box3& b : solids)
                if (b.overlaps(column(s.x, s.z, kSpawnClear, 0.05, 1.9)))
                    throw GenError(fmt::format("{}: \"teamMatch\": the spawn point ({}, {}) is inside the layout", at(desc, s), s.x, s.z));

    // Cover across the middle, turned to face team A's side, where neither team spawns.
    const Centre ca = centreOf(a.teamA), cb = centreOf(a.teamB);
    std::vector<Prop> cover;
    std::vector<Box3> placed;
    for (int i = 0; i < kCoverPieces * 3 && int(cover.size()) < kCoverPieces; ++i) {
        const double across = (double((i * 5) % 9) / 8.0 - 0.5) * 0.8 * desc.width;  // spread over the width
        const double along = (double((i * 3) % 5) / 4.0 - 0.5) * 0.5;                // between the teams
        const double x = cm(across + (ca.x + cb.x) / 2), z = cm((ca.z + cb.z) / 2 + along * (cb.z - ca.z));
        Prop c = kit::cover(desc.cover, fmt::format("Cover {}", cover.size() + 1), {x, 0, z}, tenth(yawToward(x, z, ca.x, ca.z)),
                            desc.palette);
        c.templateName = fmt::format("levels/{}_Cover", desc.source);
        std::vector<Box3> boxes;
        c.solidBoxes(boxes);
        bool ok = true;
        for (const Box3& b : boxes) {
            if (b.min.x < -hw + 0.5 || b.max.x > hw - 0.5 || b.min.z < -hd + 0.5 || b.max.z > hd - 0.5) ok = false;
            for (const std::vector<Box3>* set : {&solids, &keep, &placed})
                for (const Box3& o : *set) ok = ok && !b.grown(0.6).overlaps(o);
        }
        if (!ok) continue;
        placed.insert(placed.end(), boxes.begin(), boxes.end());
        cover.push_back(std::move(c));
    }

    Json children = Json::array();
    children.push_back({{"name", "Sun"}, {"rotation", vec3(desc.sunRotation.x, desc.sunRotation.y, desc.sunRotation.z)},
                        {"components", Json::array({{{"class", "Light"}, {"intensity", mm(desc.sunIntensity)}, {"color", desc.sunColor.hex()}}})}});
    children.push_back({{"name", "Fill"}, {"rotation", vec3(30, desc.sunRotation.y + 180, 0)},
                        {"components", Json::array({{{"class", "Light"}, {"intensity", 0.3}, {"color", desc.sky.hex()}}})}});
    Json world = Json::array();
    const std::pair<const char*, const std::vector<Prop>*> groups[] = {{"Ground", &layout.ground}, {"Edge", &layout.edge},
                                                                       {"Structures", &layout.structures}, {"Cover", &cover},
                                                                       {"Backdrop", &layout.backdrop}};
    for (const auto& [name, props] : groups) {
        Json kids = Json::array();
        for (const Prop& p : *props) kids.push_back(p.toJson());
        world.push_back({{"name", name}, {"children", kids}});
    }
    children.push_back({{"name", "World"}, {"children", world}});

    Json spawns = Json::array();
    Json paths[2] = {Json::array(), Json::array()};
    const std::pair<const char*, const std::vector<TeamSpawn>*> teams[] = {{"TeamA", &a.teamA}, {"TeamB", &a.teamB}};
    for (int t = 0; t < 2; ++t) {
        const Centre other = t == 0 ? cb : ca;
        Json points = Json::array();
        for (size_t i = 0; i < teams[t].second->size(); ++i) {
            const TeamSpawn& s = (*teams[t].second)[i];
            const std::string name = fmt::format("Spawn_{}", i + 1);
            points.push_back({{"name", name}, {"position", vec3(s.x, 0.05, s.z)}, {"rotation", vec3(0, tenth(yawToward(s.x, s.z, other.x, other.z)), 0)}});
            paths[t].push_back(fmt::format("./Spawns/{}/{}", teams[t].first, name));
        }
        spawns.push_back({{"name", teams[t].first}, {"children", points}});
    }
    children.push_back({{"name", "Spawns"}, {"children", spawns}});

    // The scene's sky is one for all fronts: the holder carries its front's own, shown while it is on.
    const Json own = environmentSettings(frame_, desc);
    Json components = Json::array({{{"class", "SceneLook"}, {"sky", own["sky"]}, {"ambient", own["ambient"]}}});
    for (const Json& c : frame_.teamMatch.holder) components.push_back(c);
    int handlers = 0;
    for (Json& c : components) {
        if (c.value("class", "") != "TDMGamePlayHnadlerScript") continue;
        ++handlers;
        c["teamAPlayerPos"] = paths[0];
        c["playerCompanion"] = templateList(soldiers_.teamA);
        c["teamBPlayerPos"] = paths[1];
        c["teamBCompanion"] = templateList(soldiers_.teamB);
    }
    if (handlers != 1)
        throw GenError(fmt::format("{}: \"teamMatch.holder\" must hold one TDMGamePlayHnadlerScript (it holds {})", frame_.file, handlers));
    return {{"name", fmt::format("Env_{}", desc.env + 1)}, {"active", false}, {"components", components}, {"children", children}};
}

Json TeamMatchBuilder::frameObjects() const {
    Json objects = Json::array();
    for (const std::string& name : frame_.teamMatch.keep)
        for (const Json& o : frame_.objects) {
            if (o.value("name", "") != name) continue;
            objects.push_back(o);
            if (frame_.teamMatch.children.contains(name)) {
                Json& kids = objects.back()["children"];
                if (!kids.is_array()) kids = Json::array();
                for (const Json& c : frame_.teamMatch.children[name]) kids.push_back(c);
            }
            if (!frame_.teamMatch.set.contains(name)) continue;
            Json& set = objects.back()["set"];
            if (!set.is_object()) set = Json::object();
            for (auto it = frame_.teamMatch.set[name].begin(); it != frame_.teamMatch.set[name].end(); ++it) set[it.key()] = it.value();
        }
    Json holders = Json::array();
    for (const EnvDescription& e : envs_) holders.push_back(fmt::format("/{}/Env_{}", kArenaHolder, e.env + 1));
    int directors = 0;
    for (Json& o : objects) {
        if (!o.contains("components")) continue;
        for (Json& c : o["components"]) {
            const std::string cls = c.value("class", "");
            if (cls == "GameManagerScript") {
                ++directors;
                c["TDMManager"] = "/TDMManager";
                c["TDMEnvDataHolde"] = holders;
            } else if (cls == "MMStats") {
                // A direct load of the scene (no menu before it) plays a team match on the first front.
                c["selectedMode"] = 1;
                c["selectedEnvID"] = 0;
            }
        }
    }
    if (directors != 1)
        throw GenError(fmt::format("{}: \"teamMatch.frame\" must keep the object holding the GameManagerScript", frame_.file));
    return objects;
}

Json TeamMatchBuilder::matchObjects() const {
    Json objects = frame_.teamMatch.objects;
    int managers = 0;
    bool named = false;
    for (Json& o : objects) {
        if (!o.contains("components")) continue;
        for (Json& c : o["components"]) {
            if (c.value("class", "") != "DTMManagerScript") continue;
            ++managers;
            named = o.value("name", "") == "TDMManager";
            c["TDMEnemies"] = byMemberId(soldiers_.teamB);
            c["companionMembers"] = byMemberId(soldiers_.teamA);
        }
    }
    if (managers != 1 || !named)
        throw GenError(fmt::format("{}: \"teamMatch.objects\" must hold one object \"TDMManager\" with the DTMManagerScript", frame_.file));
    return objects;
}

std::string TeamMatchBuilder::build() const {
    if (soldiers_.teamA.empty() || soldiers_.teamB.empty())
        throw GenError("Soldiers.json: the team match needs \"teamMatch\" with the members of both teams");
    Json objects = frameObjects();
    for (const Json& o : matchObjects()) objects.push_back(o);
    Json arenas = Json::array();
    for (const EnvDescription& e : envs_) arenas.push_back(arena(e));
    objects.push_back({{"name", kArenaHolder}, {"children", arenas}});

    Json settings = {{"navMeshBaked", true}};
    for (const Json* more : {&frame_.settings, &frame_.teamMatch.settings})
        for (auto it = more->begin(); it != more->end(); ++it) settings[it.key()] = it.value();
    Json scene = {{"settings", settings}, {"objects", objects}};
    return std::string("// The team match: one arena per front, the chosen one switched on by the director.\n"
                       "// Written by tools/levelgen from content/levels/Env_N.json, Soldiers.json and Mission.json (\"teamMatch\"):\n"
                       "// change those and run the tool, do not edit here.\n") +
           JsonWriter().write(scene) + "\n";
}

}  // namespace fps::levelgen
