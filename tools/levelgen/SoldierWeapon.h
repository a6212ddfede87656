#pragma once
// A soldier kind's weapon as its brain fights with it: the "weapon" block of a kind in
// content/levels/Soldiers.json (range, sight, reaction, damage, fire pattern, aim error, the fire
// clip). The soldier builder writes it into the template's AiBrain.
#include <string>
#include <utility>
#include <vector>

#include "Fields.h"

namespace fps::levelgen {

struct SoldierWeapon {
    /// The AiBrain fields in file order, each a number.
    std::vector<std::pair<std::string, double>> fields;
    std::string fireClip;
};

/// Reads `kind`'s "weapon" block; errors name the file, the line and the key.
SoldierWeapon parseSoldierWeapon(const Fields& kind);

}  // namespace fps::levelgen
