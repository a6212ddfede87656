/*
 * Reads one kind's weapon block against a table of numeric keys and ranges, adding a name and
 * value pair per row in table order, then takes the fire clip and refuses unknown keys. The table
 * serves both the reading and that last check, so a new numeric key needs just its row here.
 */
#include "SoldierWeapon.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

namespace fps::levelgen {

namespace {

// `whole` picks the integer read, for which min and max are cut to integers.
struct Key {
    const char* name;
    double min, max;
    bool whole;
};

// Every key a weapon block must give, with the range that still makes a soldier that can fight.
constexpr Key kKeys[] = {
    {"range", 1, 300, false},          {"sightRange", 1, 300, false},     {"sightAngle", 10, 360, false},
    {"reactionTime", 0, 5, false},     {"damage", 0, 2000, false},        {"pellets", 1, 32, true},
    {"pelletSpread", 0, 45, false},    {"fireInterval", 0.02, 10, false}, {"burstShots", 1, 200, true},
    {"burstPause", 0, 10, false},      {"magazine", 1, 500, true},        {"reloadTime", 0, 20, false},
    {"baseError", 0, 30, false},       {"firstSightError", 0, 45, false}, {"settleTime", 0.01, 20, false},
};

}  // namespace

SoldierWeapon parseSoldierWeapon(const Fields& kind) {
    const Fields w = kind.child("weapon");
    SoldierWeapon out;
    for (const Key& k : kKeys)
        out.fields.emplace_back(k.name, k.whole ? double(w.whole(k.name, (long long)k.min, (long long)k.max))
                                                : w.number(k.name, k.min, k.max));
    out.fireClip = w.text("fireClip");
    if (out.fireClip.empty()) w.fail(w.value("fireClip"), w.label("fireClip") + " must name a sound clip");
    // The reads above ask for known keys alone, so a stray extra key would go unnoticed without
    // this pass.
    for (auto it = w.object().begin(); it != w.object().end(); ++it) {
        const std::string& key = it.key();
        bool known = key == "fireClip" ||
                     std::any_of(std::begin(kKeys), std::end(kKeys), [&](const Key& k) { return key == k.name; });
        if (!known) w.fail(it.value(), fmt::format("{} is not a weapon key", w.label(key.c_str())));
    }
    return out;
}

}  // namespace fps::levelgen
