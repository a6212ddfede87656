/*
 * Turns the weapon JSON into a WeaponTable and answers lookups on it. Loading reads the file,
 * parses it and passes the collected error lines to the log. Parsing reads each list entry by
 * itself, then checks it against the entries before it for claims on the same index, tag or place;
 * a bad entry costs one error line and the rest still load. Lookups return pointers into the
 * table's own vector, so they hold only while the table lives and its list is unchanged.
 */
#include "weapons/WeaponTable.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/ContentFile.h"
#include "platform/Log.h"

namespace fps {

namespace {

using nlohmann::json;

// The number is the zero-based position in the JSON list, not the kit index, which a broken entry
// may not have. The fourth entry, tagged ak, in w.json gives "w.json: weapon 3 (ak)".
std::string weaponLabel(const std::string& file, const json& e, size_t i) {
    std::string label = file + ": weapon " + std::to_string(i);
    if (e.is_object() && e.contains("tag") && e["tag"].is_string()) label += " (" + e["tag"].get<std::string>() + ")";
    return label;
}

// A stat outside 0..1 is kept (the store bounds its bar); one that is not a number cannot be drawn.
bool readStat(const json& stats, const char* key, float& out, std::string& why) {
    if (!stats.contains(key) || !stats[key].is_number()) {
        why = std::string("stat \"") + key + "\" is not a number";
        return false;
    }
    out = stats[key].get<float>();
    // A valid JSON number may still not fit a float: 1e300 becomes infinity here and is refused.
    if (!std::isfinite(out)) {
        why = std::string("stat \"") + key + "\" is not a finite number";
        return false;
    }
    return true;
}

// -1 covers both a missing key and a value that is not a whole number; 2.0 is parsed as floating
// point, so it gives -1 too.
int optionalInt(const json& e, const char* key) { return e.contains(key) && e[key].is_number_integer() ? e[key].get<int>() : -1; }

std::string optionalText(const json& e, const char* key) {
    return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string();
}

// A false return always comes with the reason filled in, which parse relies on to drop the entry.
// Operator [] on a const json needs the key to exist, so each read sits behind a contains check.
bool readEntry(const json& e, WeaponEntry& w, std::string& why) {
    if (!e.is_object() || !e.contains("kit") || !e["kit"].is_number_integer()) {
        why = "has no whole-number \"kit\" index";
        return false;
    }
    w.kit = e["kit"].get<int>();
    w.kind = optionalText(e, "kind");
    w.model = optionalText(e, "model");
    w.tag = optionalText(e, "tag");
    // An unsold kit slot stops here with price 0 and its places at -1; a price or stats given for
    // it go unread.
    if (w.tag.empty()) return true;
    w.name = optionalText(e, "name");
    w.info = optionalText(e, "info");
    if (!e.contains("price") || !e["price"].is_number_integer()) {
        why = "has no whole-number \"price\"";
        return false;
    }
    w.price = e["price"].get<int>();
    if (w.price < 0) {
        why = "has a negative price " + std::to_string(w.price);
        return false;
    }
    // Missing stats become an empty object, so the error names damage, the first one asked for.
    const json stats = e.value("stats", json::object());
    if (!readStat(stats, "damage", w.stats.damage, why) || !readStat(stats, "power", w.stats.power, why) ||
        !readStat(stats, "range", w.stats.range, why) || !readStat(stats, "grip", w.stats.grip, why))
        return false;
    w.store = optionalInt(e, "store");
    w.inventory = optionalInt(e, "inventory");
    if (e.contains("shop") && e["shop"].is_object()) {
        w.shopCategory = optionalText(e["shop"], "category");
        w.shopPosition = optionalInt(e["shop"], "position");
    }
    return true;
}

}  // namespace

WeaponTable WeaponTable::parse(const std::string& text, const std::string& file, std::vector<std::string>& errors) {
    WeaponTable table;
    // With exceptions off, malformed text comes back as a discarded value instead of throwing.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return table;
    }
    if (!doc.contains("weapons") || !doc["weapons"].is_array()) {
        errors.push_back(file + ": no \"weapons\" list");
        return table;
    }
    // Without a kitSize the size is 0, and the range check below then refuses every entry.
    table.kitSize = doc.value("kitSize", 0);
    if (doc.contains("shopCategories") && doc["shopCategories"].is_array())
        for (const json& c : doc["shopCategories"])
            if (c.is_string()) table.shopCategories.push_back(c.get<std::string>());

    std::set<int> kits, storePlaces, inventoryPlaces;
    std::set<std::string> tags, shopPlaces;
    const json& list = doc["weapons"];
    for (size_t i = 0; i < list.size(); ++i) {
        WeaponEntry w;
        std::string why;
        if (readEntry(list[i], w, why)) {
            // A second claim on a slot or a place would make two weapons answer to one index.
            if (w.kit < 0 || w.kit >= table.kitSize) why = "kit index " + std::to_string(w.kit) + " is outside the kit";
            else if (!kits.insert(w.kit).second) why = "kit index " + std::to_string(w.kit) + " is used twice";
            else if (!w.tag.empty() && !tags.insert(w.tag).second) why = "tag \"" + w.tag + "\" is used twice";
            else if (w.store >= 0 && !storePlaces.insert(w.store).second) why = "store place " + std::to_string(w.store) + " is used twice";
            else if (w.inventory >= 0 && !inventoryPlaces.insert(w.inventory).second)
                why = "inventory place " + std::to_string(w.inventory) + " is used twice";
            else if (!w.shopCategory.empty() &&
                     !shopPlaces.insert(w.shopCategory + "/" + std::to_string(w.shopPosition)).second)
                why = "shop place " + w.shopCategory + " " + std::to_string(w.shopPosition) + " is used twice";
        }
        if (!why.empty()) {
            errors.push_back(weaponLabel(file, list[i], i) + ": " + why + "; left out");
            continue;
        }
        table.weapons.push_back(std::move(w));
    }
    std::sort(table.weapons.begin(), table.weapons.end(),
              [](const WeaponEntry& a, const WeaponEntry& b) { return a.kit < b.kit; });
    return table;
}

WeaponTable WeaponTable::load(const std::string& path, Log& log) {
    std::string text, error;
    if (!readContentFile(path, text, error)) {
        log.error(error);
        return {};
    }
    std::vector<std::string> errors;
    WeaponTable table = parse(text, path, errors);
    for (const std::string& e : errors) log.error(e);
    return table;
}

// Store places 0, 2 and 5 come out at positions 0, 1 and 2, so a position in the result is not the
// store number itself.
std::vector<const WeaponEntry*> WeaponTable::storeOrder() const {
    std::vector<const WeaponEntry*> sold;
    for (const WeaponEntry& w : weapons)
        if (!w.tag.empty() && w.store >= 0) sold.push_back(&w);
    std::sort(sold.begin(), sold.end(), [](const WeaponEntry* a, const WeaponEntry* b) { return a->store < b->store; });
    return sold;
}

const WeaponEntry* WeaponTable::byTag(const std::string& tag) const {
    // Unsold entries share the empty tag, so an empty query gives null instead of the first of
    // them.
    for (const WeaponEntry& w : weapons)
        if (!tag.empty() && w.tag == tag) return &w;
    return nullptr;
}

}  // namespace fps
