/*
 * Turns the text of one environment description into an EnvDescription, throwing GenError at the
 * first value that breaks a rule. The JSON tree is read through Fields, which checks type and
 * range, while spawner groups and endings are single lines of text split into words by the small
 * readers at the top. The palette is read before the team match, whose screen colour is looked up
 * in it. Later checks also compare values with each other, such as a level's ending with its
 * hand-out.
 */
#include "Description.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "Fields.h"
#include "PropKit.h"
#include "platform/BuildList.h"
#include "SceneSettings.h"

namespace fps::levelgen {

namespace {

std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// The whole text must be the number: strtod stops at the first character it can't use, so "4x"
// leaves end short of the end and fails. The errno test refuses values out of range such as
// "1e999", and isfinite refuses "inf" and "nan", which strtod accepts without an error. On failure
// out may already be overwritten, so callers must not use it then.
bool readNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// Goes by value and not by spelling, so "3.0" and "1e1" pass as 3 and 10 while "3.5" fails. The
// range test comes before the cast because converting a double that does not fit an int is
// undefined.
bool readInt(const std::string& s, int& out) {
    double d;
    if (!readNumber(s, d) || d != std::floor(d) || d < -1e6 || d > 1e6) return false;
    out = int(d);
    return true;
}

// Splits at the first comma, so "1,2,3" fails on the rest "2,3" and "4," fails on its empty second
// half.
bool readPoint(const std::string& s, double& x, double& z) {
    size_t comma = s.find(',');
    return comma != std::string::npos && readNumber(s.substr(0, comma), x) && readNumber(s.substr(comma + 1), z);
}

}  // namespace

// Uses find because the map's own operator[] would insert a black entry for a misspelt name, and
// can't be called on a const map.
Rgb Palette::operator[](const std::string& name) const {
    auto it = colors.find(name);
    if (it == colors.end()) throw GenError(fmt::format("{}: the palette has no colour \"{}\"", file, name));
    return it->second;
}

// The result is a copy, as the DescriptionJson that owns the tree is gone when this returns. The
// line map goes with it, so errors about the returned value can't name a line.
Json parseJsonFile(const std::string& file, const std::string& text) { return DescriptionJson::parse(file, text).root(); }

// The first three words are fixed and the rest are options in any order, a repeated one replacing
// the earlier. For example "3 rifle 10,-4 t2.5 k5 hp300 patrol" gives count 3, kind rifle, the
// point (10, -4), time 2.5, afterKills 5, health 300 and idle patrol. Options left out keep
// SpawnGroup's defaults.
SpawnGroup parseSpawnGroup(const std::string& text, const std::string& where) {
    SpawnGroup g;
    g.text = text;
    const std::string at = fmt::format("{} (\"{}\")", where, text);
    std::vector<std::string> t = tokens(text);
    if (t.size() < 3) throw GenError(at + ": expected \"<count> <kind> <x>,<z> ...\"");
    if (!readInt(t[0], g.count) || g.count < 1 || g.count > 20)
        throw GenError(fmt::format("{}: the count '{}' must be a whole number from 1 to 20", at, t[0]));
    g.kind = t[1];
    // "random" is accepted here by name because it is not an entry of kKinds, which lists only
    // real soldier kinds.
    const bool known = g.kind == "random" || std::any_of(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return g.kind == k; });
    if (!known) throw GenError(fmt::format("{}: unknown kind '{}' (pistol, shotgun, assault, boss, rifle, random)", at, g.kind));
    if (!readPoint(t[2], g.x, g.z)) throw GenError(fmt::format("{}: '{}' is not a point <x>,<z>", at, t[2]));
    for (size_t i = 3; i < t.size(); ++i) {
        const std::string& o = t[i];
        // Whole words are compared before the prefixed options. Words from the stream are never
        // empty, so o[0] below is valid, and a bare "t", "k" or "hp" fails because readNumber
        // refuses an empty text.
        if (o == "patrol" || o == "wander" || o == "search") {
            g.idle = o;
        } else if (o.rfind("hp", 0) == 0) {
            if (!readNumber(o.substr(2), g.health) || g.health < kMinSpawnerHealth || g.health > kMaxSoldierHealth)
                throw GenError(fmt::format("{}: '{}' needs a health from {} (below it the spawner rolls one) to {}", at, o,
                                           kMinSpawnerHealth, kMaxSoldierHealth));
        } else if (o[0] == 't') {
            if (!readNumber(o.substr(1), g.time) || g.time < 0 || g.time > 50)
                throw GenError(fmt::format("{}: '{}' needs a wait from 0 to 50 seconds", at, o));
        } else if (o[0] == 'k') {
            // "k0" is allowed and stays distinct from the default -1, which means the group has no
            // kill condition.
            if (!readInt(o.substr(1), g.afterKills) || g.afterKills < 0)
                throw GenError(fmt::format("{}: '{}' needs a whole number of kills", at, o));
        } else {
            throw GenError(fmt::format("{}: unknown option '{}' (t<seconds>, k<kills>, hp<health>, patrol, wander, search)", at, o));
        }
    }
    return g;
}

// Words are split at spaces, so a point must be written without one: "bomb 3,-8" gives x 3 and z
// -8, but "bomb 3, -8" makes three words and is refused. "killbase" returns early with its point
// left at 0,0.
Ending parseEnding(const std::string& text, const std::string& where) {
    Ending e;
    std::vector<std::string> t = tokens(text);
    const std::string at = fmt::format("{} (\"{}\")", where, text);
    if (t.empty()) throw GenError(at + ": an ending is \"killbase\", \"endzone <x>,<z>\" or \"bomb <x>,<z>\"");
    e.kind = t[0];
    if (e.kind == "killbase") {
        if (t.size() != 1) throw GenError(at + ": \"killbase\" takes no point");
        return e;
    }
    if (e.kind != "endzone" && e.kind != "bomb")
        throw GenError(fmt::format("{}: unknown ending '{}' (killbase, endzone, bomb)", at, e.kind));
    if (t.size() != 2 || !readPoint(t[1], e.x, e.z)) throw GenError(fmt::format("{}: \"{}\" needs a point <x>,<z>", at, e.kind));
    return e;
}

EnvDescription parseEnvDescription(const std::string& file, const std::string& text, int levelCount) {
    // Must outlive every Fields and Json reference below: they point into its tree, and lines are
    // found by a node's address. Pass the nodes themselves to fail, since a copy has no line.
    const DescriptionJson doc = DescriptionJson::parse(file, text);
    const Fields j(doc, doc.root());
    EnvDescription d;
    d.file = file;
    d.palette.file = file;
    // The folder and extension are dropped: "content/levels/Env_3.json" gives "Env_3".
    d.source = std::filesystem::path(file).stem().string();
    d.scene = j.text("scene");
    d.title = j.text("title");
    // The title heads the written scene's comment: a line break there would end the comment.
    if (!isCommentSafe(d.title)) j.fail(j.value("title"), "\"title\" must not hold control characters (a line break, a tab, a NUL)");
    d.env = int(j.whole("env", 0, 6));
    const Json& seed = j.value("seed");
    // Read apart from the other whole numbers so the seed may use all 64 unsigned bits, more than
    // the long long that whole returns can hold.
    if (!seed.is_number_unsigned()) j.fail(seed, "\"seed\" must be a whole number from 0, not " + shown(seed));
    d.seed = seed.get<std::uint64_t>();
    d.sky = j.color("sky");
    d.ambient = j.color("ambient");
    const Fields sun = j.child("sun");
    const Json& rotation = sun.list("rotation");
    if (rotation.size() != 3) sun.fail(rotation, "\"sun.rotation\" must be [x, y, z]");
    double r[3];
    for (size_t i = 0; i < 3; ++i) {
        // Each angle is checked before get<double>, which would throw the JSON library's own
        // exception on a text instead of a GenError with a line.
        if (!numberWithin(rotation[i], -kMaxTurn, kMaxTurn))
            sun.fail(rotation[i], fmt::format("\"sun.rotation\" must hold angles from {} to {} degrees, not {}", -kMaxTurn, kMaxTurn,
                                              shown(rotation[i])));
        r[i] = rotation[i].get<double>();
    }
    d.sunRotation = {r[0], r[1], r[2]};
    d.sunColor = sun.color("color");
    d.sunIntensity = sun.number("intensity", 0, kMaxSunIntensity);

    const Fields palette = j.child("palette");
    // "accents" is the one reserved key and holds a list; every other key becomes a named colour,
    // so a new colour needs no change here.
    for (auto it = palette.object().begin(); it != palette.object().end(); ++it) {
        if (it.key() == "accents") {
            const Json& accents = palette.list("accents");
            if (accents.empty()) palette.fail(accents, "\"palette.accents\" must list colours");
            for (const Json& c : accents) {
                Rgb rgb;
                if (!c.is_string() || !Rgb::parse(c.get<std::string>(), rgb))
                    palette.fail(c, "\"palette.accents\" must list colours \"#rrggbb\", not " + shown(c));
                d.palette.accents.push_back(rgb);
            }
        } else {
            d.palette.colors[it.key()] = palette.color(it.key().c_str());
        }
    }
    // Reached with no accents only when the key is absent, as an empty list has already failed
    // above.
    if (d.palette.accents.empty()) j.fail(palette.object(), "the palette needs \"accents\"");

    const Fields layout = j.child("layout");
    d.layout = layout.text("kind");
    const Json& size = layout.list("size");
    // The length test stands first so that size[0] and size[1] are not touched on a shorter list.
    if (size.size() != 2 || !numberWithin(size[0], 20, 300) || !numberWithin(size[1], 20, 300))
        layout.fail(size, "\"layout.size\" must be [width, depth], 20 to 300 metres each way, not " + shown(size));
    d.width = size[0].get<double>();
    d.depth = size[1].get<double>();
    d.cover = j.text("cover");
    if (!kit::isCoverKind(d.cover)) j.fail(j.value("cover"), fmt::format("unknown \"cover\" {} ({})", shown(j.value("cover")), kit::kCoverKinds));
    if (j.has("settings")) d.settings = readSceneSettings(j, "settings");

    const Json& levels = j.list("levels");
    if (levels.size() != size_t(levelCount))
        j.fail(levels, fmt::format("\"levels\" must list {} level{} (it has {})", levelCount, levelCount == 1 ? "" : "s", levels.size()));
    for (size_t i = 0; i < levels.size(); ++i) {
        // The context counts from 1, so the errors for levels[2] start with "level 3".
        const Fields l(doc, levels[i], fmt::format("level {}", i + 1));
        LevelDescription ld;
        // Lines are stored with the values because doc, and its line map, ends with this function.
        ld.line = doc.lineOf(levels[i]);
        const Json& start = l.list("start");
        // The length is settled before any indexing, as reading past the end of a const JSON array
        // is undefined.
        if (start.size() != 2 && start.size() != 3) l.fail(start, "\"start\" must be [x, z] or [x, z, yaw]");
        for (size_t k = 0; k < 2; ++k)
            if (!numberWithin(start[k], -1000, 1000)) l.fail(start[k], "\"start\" must hold metres, not " + shown(start[k]));
        ld.x = start[0].get<double>();
        ld.z = start[1].get<double>();
        if (start.size() == 3) {
            if (!numberWithin(start[2], -kMaxTurn, kMaxTurn))
                l.fail(start[2], fmt::format("\"start\" yaw must be {} to {} degrees, not {}", -kMaxTurn, kMaxTurn, shown(start[2])));
            ld.yaw = start[2].get<double>();
            // Tells a yaw written as 0 from one left out, which also reads as 0.
            ld.hasYaw = true;
        }
        ld.enemiesDelay = l.number("delay", 0, 30, 4);
        if (l.has("enemiesActive")) {
            const Json& active = l.value("enemiesActive");
            if (!active.is_boolean()) l.fail(active, "\"enemiesActive\" must be true or false, not " + shown(active));
            ld.enemiesActive = active.get<bool>();
        }
        const Json& groups = l.list("groups");
        if (groups.empty()) l.fail(groups, "\"groups\" must list spawner groups");
        int soldiers = 0;
        for (size_t g = 0; g < groups.size(); ++g) {
            // Already holds file, line, level and group, so these errors are thrown directly;
            // l.fail would add the place a second time.
            const std::string gw = fmt::format("{}: level {}, group {}", doc.at(groups[g]), i + 1, g + 1);
            if (!groups[g].is_string()) throw GenError(gw + ": a group is one line of text, not " + shown(groups[g]));
            ld.groups.push_back(parseSpawnGroup(groups[g].get<std::string>(), gw));
            // Checked after each group so the error names the one that crosses the limit: five
            // groups of 20 reach 100 and pass, a sixth of any size fails.
            soldiers += ld.groups.back().count;
            if (soldiers > kMaxSoldiersPerLevel)
                throw GenError(fmt::format("{}: the level's groups reach {} soldiers; a level holds at most {}", gw, soldiers,
                                           kMaxSoldiersPerLevel));
        }
        if (l.has("barrels")) ld.barrels = int(l.whole("barrels", 0, kMaxBarrelsPerLevel));
        // Pairs each key with the field it fills, so both spots follow the same checks. An absent
        // key leaves given false.
        for (auto [key, spot] : {std::pair{"handout", &ld.handout}, std::pair{"objective", &ld.objective}}) {
            if (!l.has(key)) continue;
            const Json& at = l.list(key);
            if (at.size() != 2 || !numberWithin(at[0], -1000, 1000) || !numberWithin(at[1], -1000, 1000))
                l.fail(at, fmt::format("\"{}\" must be [x, z] in metres, not {}", key, shown(at)));
            *spot = {true, at[0].get<double>(), at[1].get<double>()};
        }
        if (l.has("zones")) ld.zones = parseLevelZones(doc, l.value("zones"), fmt::format("level {}", i + 1));
        const Json& end = l.value("end");
        if (!end.is_string()) l.fail(end, "\"end\" must be a text, not " + shown(end));
        ld.ending = parseEnding(end.get<std::string>(), fmt::format("{}: level {}: \"end\"", doc.at(end), i + 1));
        // The two sides must agree: a bomb level has a hand-out and other levels have none. The
        // error points at the hand-out if there is one and at the ending otherwise, since asking
        // for an absent "handout" would itself fail as missing.
        if ((ld.ending.kind == "bomb") != ld.handout.given)
            l.fail(ld.handout.given ? l.value("handout") : end, ld.handout.given ? "\"handout\" belongs to a bomb level only"
                                                                             : "a bomb level needs a \"handout\": [x, z] where the bomb is handed out");
        if (ld.objective.given && (int(i) + 1 != kObjectiveLevel || ld.ending.kind != "killbase"))
            l.fail(l.value("objective"), fmt::format("\"objective\" belongs to level {} ending \"killbase\" only (its pick turns that "
                                                     "level's kill-base rule on)", kObjectiveLevel));
        d.levels.push_back(std::move(ld));
    }
    if (j.has("hud")) {
        d.hud = j.text("hud");
        if (!isUsableContentName(d.hud)) j.fail(j.value("hud"), "\"hud\" must name a template (folders by /), not " + shown(j.value("hud")));
    }
    if (j.has("objects")) {
        // Runs before the copy, because the nodes of d.objects have new addresses that doc can't
        // turn into lines.
        checkObjects(doc, j.list("objects"), "\"objects\"");
        d.objects = j.value("objects");
    }
    if (j.has("teamMatch")) {
        const Fields team = j.child("teamMatch");
        d.arena.given = true;
        // With "teamMatch" present both teams are required, as list fails on a missing key.
        for (auto [key, spawns] : {std::pair{"teamA", &d.arena.teamA}, std::pair{"teamB", &d.arena.teamB}}) {
            const Json& list = team.list(key);
            if (list.size() < size_t(kMinTeamSpawns) || list.size() > size_t(kMaxTeamSpawns))
                team.fail(list, fmt::format("{} must list {} to {} spawn points [x, z] (it has {})", team.label(key), kMinTeamSpawns,
                                            kMaxTeamSpawns, list.size()));
            for (const Json& at : list) {
                if (!at.is_array() || at.size() != 2 || !numberWithin(at[0], -1000, 1000) || !numberWithin(at[1], -1000, 1000))
                    team.fail(at, fmt::format("{} must hold spawn points [x, z] in metres, not {}", team.label(key), shown(at)));
                spawns->push_back({doc.lineOf(at), at[0].get<double>(), at[1].get<double>()});
            }
        }
        if (team.has("screen")) {
            d.arena.screen = team.text("screen");
            d.arena.screenLine = doc.lineOf(team.value("screen"));
            // Only named colours count here; an accent has no name to refer to.
            if (!d.palette.colors.count(d.arena.screen))
                team.fail(team.value("screen"), fmt::format("{} must name a colour of the palette, not {}", team.label("screen"),
                                                            shown(team.value("screen"))));
        }
    }
    return d;
}

}  // namespace fps::levelgen
