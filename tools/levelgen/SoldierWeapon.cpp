#include "SoldierWeapon.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fps::levelgen {

namespace {

struct Key {
    const char* name;
    double min, max;
    bool whole;
};

// Every key a weapon block must give, with the range that still makes a soldier that can fight.
constexpr Key kKeys[] = {
    {"range", 1, 300, false},          {"sightRange", 1, 300, false},   {"sightAngle", 10, 360, false},
    {"reactionTime", 0, 5, false},     {"damage", 0, 2000, false},      {"pellets", 1, 32, true},
    {"pelletSpread", 0, 45, false},    {"fireInterval", 0.02, 10, false}, {"burstShots", 1, 200, true},
    {"burstPause", 0, 10, false},      {"magazine", 1, 500, true},      {"reloadTime", 0, 20, false},
    {"baseError", 0, 30, false},       {"firstSightError", 0, 45, false}, {"settleTime", 0.01, 20, false},
};

}  // namespace

SoldierWeapon parseSoldierWeapon(const Json& kind, const std::string& where) {
    if (!kind.contains("weapon") || !kind["weapon"].is_object())
        throw GenError(where + ": \"weapon\" must be an object with the kind's range, fire pattern, damage and aim");
    const Json& w = kind["weapon"];
    SoldierWeapon out;
    for (const Key& k : kKeys) {
        if (!w.contains(k.name) || !w[k.name].is_number())
            throw GenError(fmt::format("{}: \"weapon\" needs \"{}\" (a number)", where, k.name));
        const double v = w[k.name].get<double>();
        if (!(v >= k.min && v <= k.max) || (k.whole && v != std::floor(v)))
            throw GenError(fmt::format("{}: \"weapon\" \"{}\" is {}; it must be {}{} to {}", where, k.name, v,
                                       k.whole ? "a whole number " : "", k.min, k.max));
        out.fields.emplace_back(k.name, v);
    }
    if (!w.contains("fireClip") || !w["fireClip"].is_string() || w["fireClip"].get<std::string>().empty())
        throw GenError(where + ": \"weapon\" needs \"fireClip\" (a sound clip name)");
    out.fireClip = w["fireClip"].get<std::string>();
    for (auto it = w.begin(); it != w.end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "fireClip" ||
                     std::any_of(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return key == k.name; });
        if (!known) throw GenError(fmt::format("{}: \"weapon\" has an unknown key \"{}\"", where, key));
    }
    return out;
}

}  // namespace fps::levelgen
