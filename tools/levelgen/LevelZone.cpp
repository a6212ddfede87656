/*
 * Turns a level's "zones" list into LevelZone records, checking the shape of the list first and
 * then each entry's keys, position and kind. Errors go through the fail calls of the document or
 * of the entry's Fields, and the code after such a call relies on it not returning. Zones keep the
 * order of the description.
 */
#include "LevelZone.h"

#include <fmt/format.h>

#include <cmath>

#include "Fields.h"

namespace fps::levelgen {

namespace {

/// A point [x, z] of the level, in metres.
void readPoint(const Fields& f, const char* key, double& x, double& z) {
    const Json& at = f.list(key);
    // The size is tested first, so at[0] and at[1] are read only when both exist.
    if (at.size() != 2 || !numberWithin(at[0], -1000, 1000) || !numberWithin(at[1], -1000, 1000))
        f.fail(at, fmt::format("{} must be [x, z] in metres, not {}", f.label(key), shown(at)));
    x = at[0].get<double>();
    z = at[1].get<double>();
}

}  // namespace

std::vector<LevelZone> parseLevelZones(const DescriptionJson& doc, const Json& list, const std::string& where) {
    std::vector<LevelZone> zones;
    if (!list.is_array()) doc.fail(list, fmt::format("{}: \"zones\" must be a list, not {}", where, shown(list)));
    if (list.size() > size_t(kMaxZonesPerLevel))
        doc.fail(list, fmt::format("{}: \"zones\" lists {} zones; a level holds at most {}", where, list.size(), kMaxZonesPerLevel));
    for (size_t i = 0; i < list.size(); ++i) {
        const Fields f(doc, list[i], where, fmt::format("zones[{}]", i));
        // Runs before the hint and lamp test, so a misspelt "hnt" is reported as an unknown key
        // and not as a missing hint.
        for (auto it = list[i].begin(); it != list[i].end(); ++it)
            if (it.key() != "at" && it.key() != "hint" && it.key() != "lamp")
                f.fail(it.value(), fmt::format("unknown key {} (a zone has \"at\" and one of \"hint\", \"lamp\")", f.label(it.key().c_str())));
        LevelZone z;
        readPoint(f, "at", z.x, z.z);
        // The two answers are equal when both keys are present or both are absent, and either case
        // is refused.
        if (f.has("hint") == f.has("lamp"))
            f.fail(list[i], fmt::format("\"zones[{}]\" needs exactly one of \"hint\" (a text) and \"lamp\" ([x, z])", i));
        if (f.has("hint")) {
            z.kind = LevelZone::Kind::Hint;
            z.message = f.text("hint");
            const Json& v = f.value("hint");
            // The length counts bytes, not letters: 46 two-byte letters make 92 and are refused.
            if (z.message.empty() || z.message.size() > kMaxHintLength || !isCommentSafe(z.message))
                f.fail(v, fmt::format("{} must be a text of 1 to {} bytes without control characters, not {}", f.label("hint"),
                                      kMaxHintLength, shown(v)));
        } else {
            z.kind = LevelZone::Kind::Lamp;
            readPoint(f, "lamp", z.lampX, z.lampZ);
            // Both limits are themselves allowed. A switch at [0, 0] with its lamp at [9, 12] is
            // 15 m away and passes; a lamp at [12, 12] is about 17 m away and fails.
            const double d = std::hypot(z.lampX - z.x, z.lampZ - z.z);
            if (d > kLampReach || d < 2)
                f.fail(f.value("lamp"), fmt::format("{} must stand 2 to {} m from the switch at \"at\" (it is {:.1f} m away)",
                                                    f.label("lamp"), kLampReach, d));
        }
        zones.push_back(std::move(z));
    }
    return zones;
}

}  // namespace fps::levelgen
