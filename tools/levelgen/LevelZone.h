#pragma once
// A level's trigger zones as its description gives them, under "zones": a list of
//
//     { "at": [x, z], "hint": "<text>" }     a hint: walking in pops the text up and takes its sign away
//     { "at": [x, z], "lamp": [x, z] }       a floor switch: stepping on it lights the lamp standing at
//                                            "lamp" (within kLampReach of the switch) and the pad goes
//
// Each entry holds "at" and exactly one of "hint" and "lamp"; any other key is refused, so a typo
// never drops a zone unseen.
#include <string>
#include <vector>

#include "DescriptionJson.h"
#include "Json.h"

namespace fps::levelgen {

struct LevelZone {
    enum class Kind { Hint, Lamp };
    Kind kind = Kind::Hint;
    double x = 0, z = 0;
    std::string message;         ///< a hint's text
    double lampX = 0, lampZ = 0;  ///< where a switch's lamp stands
};

/// Zones one level may hold.
inline constexpr int kMaxZonesPerLevel = 4;
/// The longest hint: it has to fit the popup.
inline constexpr size_t kMaxHintLength = 90;
/// How far a lamp may stand from its switch: the player stepping on the pad should see it light.
inline constexpr double kLampReach = 15;

/// Reads a level's "zones" list; errors name the file, the line, `where` ("level 3") and the key
/// ("zones[1].lamp").
std::vector<LevelZone> parseLevelZones(const DescriptionJson& doc, const Json& list, const std::string& where);

}  // namespace fps::levelgen
