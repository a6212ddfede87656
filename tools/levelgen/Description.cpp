/*
 * Turns the JSON text of one environment into a checked EnvDescription. parseEnvDescription walks
 * the document from top to bottom, using the need helpers to fetch and type-check members, and
 * hands the one-line spawner groups and endings to their own small parsers. The first fault throws
 * a GenError whose text is built from the "where" prefix passed down through the calls, so a
 * caller gets either a complete description or an error that names the place.
 */
#include "Description.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace fps::levelgen {

namespace {

// Splits on runs of whitespace, so extra blanks do not matter and blank text gives an empty list.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Succeeds only if strtod consumes the whole text, so "12m" fails, as do "inf" and "nan". On
// failure out may already be overwritten.
bool readNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod reports a range error through errno but does not reset it on success, so a stale
    // value would make a good number fail.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// Goes through readNumber, so "3.0" and "1e2" count as whole numbers. The limit of a million
// either way keeps the conversion to int in range, and out is left alone on failure.
bool readInt(const std::string& s, int& out) {
    double d;
    if (!readNumber(s, d) || d != std::floor(d) || d < -1e6 || d > 1e6) return false;
    out = int(d);
    return true;
}

// Splits at the first comma, so "1,2,3" fails because "2,3" is not a number. x may be set even
// when z fails.
bool readPoint(const std::string& s, double& x, double& z) {
    size_t comma = s.find(',');
    return comma != std::string::npos && readNumber(s.substr(0, comma), x) && readNumber(s.substr(comma + 1), z);
}

// Returns a reference into obj, which must outlive it. The presence check has to come first,
// because indexing a const JSON object with an absent key is undefined.
const Json& need(const Json& obj, const char* key, const std::string& where) {
    if (!obj.is_object() || !obj.contains(key)) throw GenError(fmt::format("{}: \"{}\" is missing", where, key));
    return obj[key];
}

std::string needString(const Json& obj, const char* key, const std::string& where) {
    const Json& v = need(obj, key, where);
    if (!v.is_string()) throw GenError(fmt::format("{}: \"{}\" must be a text", where, key));
    return v.get<std::string>();
}

// Takes the value itself, not an object and a key, so it serves array elements as well as members
// fetched with need().
double needNumber(const Json& v, const std::string& where) {
    if (!v.is_number()) throw GenError(where + ": expected a number");
    return v.get<double>();
}

Rgb needColor(const Json& v, const std::string& where) {
    Rgb c;
    if (!v.is_string() || !Rgb::parse(v.get<std::string>(), c)) throw GenError(where + ": expected a colour \"#rrggbb\"");
    return c;
}

V3 needVec3(const Json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 3) throw GenError(where + ": expected [x, y, z]");
    return {needNumber(v[0], where), needNumber(v[1], where), needNumber(v[2], where)};
}

}  // namespace

// Uses find so that a misspelt name throws and adds no entry to the map.
Rgb Palette::operator[](const std::string& name) const {
    auto it = colors.find(name);
    if (it == colors.end()) throw GenError(fmt::format("{}: the palette has no colour \"{}\"", file, name));
    return it->second;
}

Json parseJsonFile(const std::string& file, const std::string& text) {
    try {
        // No callback, exceptions on, comments ignored.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw GenError(fmt::format("{}: invalid JSON: {}", file, e.what()));
    }
}

// The count, kind and point have fixed places; options follow in any order, and a repeated one
// replaces the earlier. "3 pistol 4,-7 t2 k5 patrol" gives count 3, x 4, z -7, time 2, afterKills
// 5 and idle "patrol", while health stays 0.
SpawnGroup parseSpawnGroup(const std::string& text, const std::string& where) {
    SpawnGroup g;
    g.text = text;
    const std::string at = fmt::format("{} (\"{}\")", where, text);
    std::vector<std::string> t = tokens(text);
    if (t.size() < 3) throw GenError(at + ": expected \"<count> <kind> <x>,<z> ...\"");
    if (!readInt(t[0], g.count) || g.count < 1 || g.count > 20)
        throw GenError(fmt::format("{}: the count '{}' must be a whole number from 1 to 20", at, t[0]));
    g.kind = t[1];
    // "random" is accepted separately because it has no entry, and so no enemy id, in kKinds.
    const bool known = g.kind == "random" || std::any_of(std::begin(kKinds), std::end(kKinds), [&](const char* k) { return g.kind == k; });
    if (!known) throw GenError(fmt::format("{}: unknown kind '{}' (pistol, shotgun, assault, boss, rifle, random)", at, g.kind));
    if (!readPoint(t[2], g.x, g.z)) throw GenError(fmt::format("{}: '{}' is not a point <x>,<z>", at, t[2]));
    for (size_t i = 3; i < t.size(); ++i) {
        const std::string& o = t[i];
        if (o == "patrol" || o == "wander" || o == "search") {
            g.idle = o;
        } else if (o.rfind("hp", 0) == 0) {
            // Zero is refused because a health of 0 already means the spawner's default.
            if (!readNumber(o.substr(2), g.health) || g.health <= 0)
                throw GenError(fmt::format("{}: '{}' needs a positive health", at, o));
        } else if (o[0] == 't') {
            if (!readNumber(o.substr(1), g.time) || g.time < 0 || g.time > 50)
                throw GenError(fmt::format("{}: '{}' needs a wait from 0 to 50 seconds", at, o));
        } else if (o[0] == 'k') {
            // Negative counts are refused because -1 already means that the group does not wait
            // for kills.
            if (!readInt(o.substr(1), g.afterKills) || g.afterKills < 0)
                throw GenError(fmt::format("{}: '{}' needs a whole number of kills", at, o));
        } else {
            throw GenError(fmt::format("{}: unknown option '{}' (t<seconds>, k<kills>, hp<health>, patrol, wander, search)", at, o));
        }
    }
    return g;
}

// "killbase" must stand alone and leaves the point at 0,0; the other two kinds need exactly one
// point after the word.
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

EnvDescription parseEnvDescription(const std::string& file, const std::string& text) {
    // The references that need() returns below point into this document, so it has to live until
    // the function ends.
    const Json j = parseJsonFile(file, text);
    EnvDescription d;
    d.file = file;
    // The palette keeps its own copy of the file name for the error in its operator[].
    d.palette.file = file;
    d.scene = needString(j, "scene", file);
    d.title = needString(j, "title", file);
    const Json& env = need(j, "env", file);
    if (!env.is_number_integer() || env.get<int>() < 0 || env.get<int>() > 6)
        throw GenError(file + ": \"env\" must be an environment index from 0 to 6");
    d.env = env.get<int>();
    const Json& seed = need(j, "seed", file);
    // The parser marks only non-negative integers as unsigned, so -1 and 1.5 fail here while large
    // 64-bit seeds pass.
    if (!seed.is_number_unsigned()) throw GenError(file + ": \"seed\" must be a whole number");
    d.seed = seed.get<std::uint64_t>();
    d.sky = needColor(need(j, "sky", file), file + ": \"sky\"");
    d.ambient = needColor(need(j, "ambient", file), file + ": \"ambient\"");
    const Json& sun = need(j, "sun", file);
    d.sunRotation = needVec3(need(sun, "rotation", file + ": \"sun\""), file + ": \"sun.rotation\"");
    d.sunColor = needColor(need(sun, "color", file + ": \"sun\""), file + ": \"sun.color\"");
    d.sunIntensity = needNumber(need(sun, "intensity", file + ": \"sun\""), file + ": \"sun.intensity\"");

    const Json& palette = need(j, "palette", file);
    if (!palette.is_object()) throw GenError(file + ": \"palette\" must be an object of colours");
    for (auto it = palette.begin(); it != palette.end(); ++it) {
        const std::string where = fmt::format("{}: palette \"{}\"", file, it.key());
        // "accents" is the one reserved key and holds a list; any other key is a colour name with
        // a single value.
        if (it.key() == "accents") {
            if (!it.value().is_array() || it.value().empty()) throw GenError(where + ": expected a list of colours");
            for (const Json& c : it.value()) d.palette.accents.push_back(needColor(c, where));
        } else {
            d.palette.colors[it.key()] = needColor(it.value(), where);
        }
    }
    // Catches a palette without the "accents" key, since an empty list was refused in the loop.
    if (d.palette.accents.empty()) throw GenError(file + ": the palette needs \"accents\"");

    const Json& layout = need(j, "layout", file);
    // Only checked to be text here; LayoutBuilder::build() rejects a kind it does not know.
    d.layout = needString(layout, "kind", file + ": \"layout\"");
    const Json& size = need(layout, "size", file + ": \"layout\"");
    if (!size.is_array() || size.size() != 2) throw GenError(file + ": \"layout.size\" must be [width, depth]");
    d.width = needNumber(size[0], file + ": \"layout.size\"");
    d.depth = needNumber(size[1], file + ": \"layout.size\"");
    if (d.width < 20 || d.depth < 20 || d.width > 300 || d.depth > 300)
        throw GenError(file + ": \"layout.size\" must be 20 to 300 metres each way");
    d.cover = needString(j, "cover", file);
    // Optional: without it settings stays the empty object it starts as.
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) throw GenError(file + ": \"settings\" must be an object of scene settings");
        d.settings = j["settings"];
    }

    const Json& levels = need(j, "levels", file);
    // The type test comes first, and a value that is not a list is reported as having 0 levels.
    if (!levels.is_array() || levels.size() != size_t(kLevelsPerEnv))
        throw GenError(fmt::format("{}: \"levels\" must list {} levels (it has {})", file, kLevelsPerEnv,
                                   levels.is_array() ? levels.size() : 0));
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string where = fmt::format("{}: level {}", file, i + 1);
        const Json& l = levels[i];
        LevelDescription ld;
        const Json& start = need(l, "start", where);
        if (!start.is_array() || (start.size() != 2 && start.size() != 3))
            throw GenError(where + ": \"start\" must be [x, z] or [x, z, yaw]");
        ld.x = needNumber(start[0], where + ": \"start\"");
        ld.z = needNumber(start[1], where + ": \"start\"");
        if (start.size() == 3) {
            ld.yaw = needNumber(start[2], where + ": \"start\"");
            // Tells a written yaw of 0 apart from one left out.
            ld.hasYaw = true;
        }
        if (l.contains("delay")) ld.enemiesDelay = needNumber(l["delay"], where + ": \"delay\"");
        // Tested whether or not "delay" was written; the default of 4 passes.
        if (ld.enemiesDelay < 0 || ld.enemiesDelay > 30) throw GenError(where + ": \"delay\" must be 0 to 30 seconds");
        const Json& groups = need(l, "groups", where);
        if (!groups.is_array() || groups.empty()) throw GenError(where + ": \"groups\" must list spawner groups");
        for (size_t g = 0; g < groups.size(); ++g) {
            // Levels and groups are counted from 1 in messages, so the first group of the first
            // level reads "level 1, group 1".
            const std::string gw = fmt::format("{}, group {}", where, g + 1);
            if (!groups[g].is_string()) throw GenError(gw + ": a group is one line of text");
            ld.groups.push_back(parseSpawnGroup(groups[g].get<std::string>(), gw));
        }
        ld.ending = parseEnding(needString(l, "end", where), where + ": \"end\"");
        d.levels.push_back(std::move(ld));
    }
    return d;
}

}  // namespace fps::levelgen
