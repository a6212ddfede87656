#pragma once
// The game's one weapon table (content/weapons/Weapons.json): every slot of the player's kit by kit
// index, and for each weapon that is sold its tag (the saved unlock key), display name and text,
// price, store stats and its places in the store, the in-match shop and the in-match inventory.
// The template generator builds the kit from the same file, so a tag has one kit index everywhere.
#include <string>
#include <vector>

namespace fps {

class Log;

struct WeaponStats {
    float damage = 0, power = 0, range = 0, grip = 0;
};

struct WeaponEntry {
    int kit = -1;
    std::string kind;
    std::string model;  ///< the model template under templates/mission/weapons/
    std::string tag;    ///< empty: not sold
    std::string name;
    std::string info;
    int price = 0;
    WeaponStats stats;
    int store = -1;  ///< place in the weapon store; -1: not in it
    std::string shopCategory;
    int shopPosition = -1;
    int inventory = -1;  ///< place in the in-match inventory; -1: not in it
};

class WeaponTable {
public:
    int kitSize = 0;
    std::vector<std::string> shopCategories;
    std::vector<WeaponEntry> weapons;  ///< in kit order

    /// Parses the table; every fault is one error line "FILE: weapon N (tag): why" in `errors`, and
    /// the faulty entry is dropped (a negative price, a stat that is not a number, a repeated tag or
    /// place) or the whole table refused (not JSON, no weapon list).
    static WeaponTable parse(const std::string& text, const std::string& file, std::vector<std::string>& errors);
    /// The table at `path`; each fault is an error line in `log` (an unreadable file leaves it empty).
    static WeaponTable load(const std::string& path, Log& log);

    /// The sold weapons by their place in the store, store order 0, 1, ... (gaps closed).
    std::vector<const WeaponEntry*> storeOrder() const;
    const WeaponEntry* byTag(const std::string& tag) const;
};

}  // namespace fps
