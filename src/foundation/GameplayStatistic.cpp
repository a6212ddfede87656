#include "foundation/GameplayStatistic.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/Random.h"
#include "platform/TextEscape.h"

namespace fps {

FPS_DEFINE_COMPONENT(GameplayStatistic)

// Data keys: isCleared (false).
void GameplayStatistic::reflect(ClassBuilder<GameplayStatistic>& c) { c.field("isCleared", &GameplayStatistic::isCleared); }

std::string GameplayStatistic::defaultPlayerName() { return "Player" + std::to_string(random().range(111, 1235456)); }

namespace {

/// What the marker holds, for the error when progress is saved around a marker that says otherwise.
std::string markerState(const std::vector<StoredEntry>& saved) {
    auto marker = std::find_if(saved.begin(), saved.end(), [](const StoredEntry& e) { return e.key == "v1.0"; });
    if (marker == saved.end()) return "missing";
    switch (marker->type) {
        case StoredType::Int: return fmt::format("{}", marker->intValue);
        case StoredType::Float: return fmt::format("the float {} instead of an int", formatNumber(marker->floatValue));
        case StoredType::String: return fmt::format("the text {} instead of an int", quotedText(marker->stringValue));
    }
    return "unreadable";
}

}  // namespace

void GameplayStatistic::onActivated() {
    ProgressStore& s = store();
    if (isCleared) s.deleteAll();
    if (s.getInt("v1.0") != 0) return;

    // A first launch finds the store empty. Progress saved around a missing or wrong marker (an edit,
    // a damaged row, a crash part-way through seeding) is the player's: only what is absent is written.
    const std::vector<StoredEntry> saved = s.entries();
    const auto others = std::count_if(saved.begin(), saved.end(), [](const StoredEntry& e) { return e.key != "v1.0"; });
    if (others == 0) {
        logInfo("Reset");
    } else {
        std::string error;
        const std::string copy = s.keepCopy("before-seed", error);
        const std::string kept = !copy.empty()    ? fmt::format("a copy of the store is kept as '{}'", copy)
                                 : error.empty() ? std::string("the store has no file to copy")
                                                 : fmt::format("no copy of the store could be kept ({})", error);
        logError(fmt::format("the first-run marker \"v1.0\" is {} while {} other keys are saved; {}; only the starting "
                             "values that are absent are written",
                             markerState(saved), others, kept));
    }

    auto setInt = [&s](const std::string& key, int value) {
        if (!s.hasKey(key)) s.setInt(key, value);
    };
    auto setFloat = [&s](const std::string& key, float value) {
        if (!s.hasKey(key)) s.setFloat(key, value);
    };
    setFloat("sensitivity", 3.5f);
    setInt("EquipWeapon", 17);
    setInt("isAutoFire", 0);
    setInt("MMT", 0);
    setInt("isSound", 0);
    setInt("EquipedWeaponID", 24);
    setInt("haveCoins", 10000);
    for (int n = 1; n <= 7; ++n) setInt("Env_" + std::to_string(n), 1);
    for (int n = 1; n <= 7; ++n) setInt("isEnv_" + std::to_string(n), n <= 3 ? 1 : 0);
    for (int n = 1; n <= 7; ++n) setInt("Env_" + std::to_string(n) + "_Sq", 0);
    for (int n = 1; n <= 7; ++n) setInt("isEnv_" + std::to_string(n) + "_Sq", n <= 3 ? 1 : 0);
    setInt("Pistol_1", 1);
    setInt("Carbin", 1);
    for (const char* locked : {"CQ16", "spectreM4", "DoublePistol", "pdr", "thumper", "HMG", "Sniper", "BFG", "RPG"})
        setInt(locked, 0);
    setFloat("music", 0.6f);
    setFloat("sound", 0.5f);
    if (!s.hasKey("PlayerName")) s.setString("PlayerName", defaultPlayerName());
    setInt("playerIconID", 3);
    setInt("SelectedFlagID", 11);
    setInt("PlayerKills", 0);
    setInt("PlayerHeadshots", 0);
    setInt("haveGrenades", 0);
    setInt("haveHealthKit", 0);
    setInt("isTDMT", 0);
    setInt("PlayerKillRank", 100);
    setInt("PlayerHeadshotRank", 100);
    setInt("isTDMPlayed", 0);
    // Last: a crash part-way through seeding leaves the marker unset, so the next launch seeds again.
    s.setInt("v1.0", 1);
}

}  // namespace fps
