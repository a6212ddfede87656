/*
 * Fills the progress store with a new player's starting values, guarded by the marker key v1.0.
 * Activation can wipe the store first, stops if the marker is nonzero, and otherwise writes the
 * values one by one. Seeding overwrites whatever those keys held, so saved progress lasts only as
 * long as the marker does.
 */
#include "foundation/GameplayStatistic.h"

#include <string>

#include "platform/ProgressStore.h"
#include "platform/Random.h"

namespace fps {

FPS_DEFINE_COMPONENT(GameplayStatistic)

// Data keys: isCleared (false).
void GameplayStatistic::reflect(ClassBuilder<GameplayStatistic>& c) { c.field("isCleared", &GameplayStatistic::isCleared); }

std::string GameplayStatistic::defaultPlayerName() { return "Player" + std::to_string(random().range(111, 1235456)); }

void GameplayStatistic::onActivated() {
    ProgressStore& s = store();
    if (isCleared) s.deleteAll();
    // A key added to the list below never reaches a store that already carries the marker, so its
    // readers must cope with it being absent.
    if (s.getInt("v1.0") != 0) return;
    logInfo("Reset");

    s.setFloat("sensitivity", 3.5f);
    s.setInt("EquipWeapon", 17);
    s.setInt("isAutoFire", 0);
    s.setInt("MMT", 0);
    s.setInt("isSound", 0);
    s.setInt("EquipedWeaponID", 24);
    s.setInt("haveCoins", 10000);
    for (int n = 1; n <= 7; ++n) s.setInt("Env_" + std::to_string(n), 1);
    // Numbers 1 to 3 get 1 and 4 to 7 get 0; the last loop repeats the split under its own keys,
    // so isEnv_4_Sq is 0.
    for (int n = 1; n <= 7; ++n) s.setInt("isEnv_" + std::to_string(n), n <= 3 ? 1 : 0);
    for (int n = 1; n <= 7; ++n) s.setInt("Env_" + std::to_string(n) + "_Sq", 0);
    for (int n = 1; n <= 7; ++n) s.setInt("isEnv_" + std::to_string(n) + "_Sq", n <= 3 ? 1 : 0);
    s.setInt("Pistol_1", 1);
    s.setInt("Carbin", 1);
    for (const char* locked : {"CQ16", "spectreM4", "DoublePistol", "pdr", "thumper", "HMG", "Sniper", "BFG", "RPG"})
        s.setInt(locked, 0);
    s.setFloat("music", 0.6f);
    s.setFloat("sound", 0.5f);
    s.setString("PlayerName", defaultPlayerName());
    s.setInt("playerIconID", 3);
    s.setInt("SelectedFlagID", 11);
    s.setInt("PlayerKills", 0);
    s.setInt("PlayerHeadshots", 0);
    s.setInt("haveGrenades", 0);
    s.setInt("haveHealthKit", 0);
    s.setInt("isTDMT", 0);
    s.setInt("PlayerKillRank", 100);
    s.setInt("PlayerHeadshotRank", 100);
    s.setInt("isTDMPlayed", 0);
    // Last: a crash part-way through seeding leaves the marker unset, so the next launch seeds again.
    s.setInt("v1.0", 1);
}

}  // namespace fps
