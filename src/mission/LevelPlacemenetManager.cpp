#include "mission/LevelPlacemenetManager.h"

#include "foundation/MMStats.h"
#include "kits/fpweapons/CameraRotator.h"
#include "mission/GameManagerScript.h"
#include "platform/LiveInstance.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(LevelPlacemenetManager)

Ref<LevelPlacemenetManager> LevelPlacemenetManager::Instance;

// Data keys: levels (level objects by level index), EnemiesInLevel and isKillBAse (one entry per
// level index), fpCamera (the first-person camera with its CameraRotator). Set at creation:
// SelectedLevelID, enemyInSelectedLevel. isCompleted: the kill-base end has run.
void LevelPlacemenetManager::reflect(ClassBuilder<LevelPlacemenetManager>& c) {
    using L = LevelPlacemenetManager;
    c.field("levels", &L::levels)
        .field("EnemiesInLevel", &L::EnemiesInLevel)
        .field("isKillBAse", &L::isKillBAse)
        .field("SelectedLevelID", &L::SelectedLevelID)
        .field("enemyInSelectedLevel", &L::enemyInSelectedLevel)
        .field("fpCamera", &L::fpCamera)
        .field("isCompleted", &L::isCompleted);
    c.op("SetKIllBAseInLevel", &L::SetKIllBAseInLevel);
}

void LevelPlacemenetManager::onCreated() {
    if (!Instance) Instance = this;
    MMStats* stats = world().findLive<MMStats>();
    SelectedLevelID = stats ? stats->selectedLevelID : 0;
    if ((SelectedLevelID < 0 || SelectedLevelID >= int(levels.size())) && !levels.empty()) {
        // The selection crosses scene loads unchecked: play the first level rather than none, and put
        // the run's selection right so the level label and the next level follow from it.
        logError(fmt::format("{}: levels has no entry for selectedLevelID {} (it holds {}); level 1 is played",
                             describe(), SelectedLevelID, levels.size()));
        SelectedLevelID = 0;
        if (stats) stats->selectedLevelID = 0;
    }
    if (SelectedLevelID < 0 || SelectedLevelID >= int(levels.size())) {
        logError(fmt::format("{}: levels has no entry for selectedLevelID {} (it holds {})", describe(), SelectedLevelID,
                             levels.size()));
    } else if (levels[size_t(SelectedLevelID)]) {
        levels[size_t(SelectedLevelID)]->setActive(true);
    }
    if (SelectedLevelID >= 0 && SelectedLevelID < int(EnemiesInLevel.size()))
        enemyInSelectedLevel = EnemiesInLevel[size_t(SelectedLevelID)];
    else
        logError(fmt::format("{}: EnemiesInLevel has no entry for selectedLevelID {}", describe(), SelectedLevelID));
}

void LevelPlacemenetManager::SetKIllBAseInLevel(int levelID) {
    // The list is never grown here: with 3 entries, id 3 is logged and ignored.
    if (levelID < 0 || levelID >= int(isKillBAse.size())) {
        logError(fmt::format("{}: isKillBAse has no entry {} (it holds {})", describe(), levelID, isKillBAse.size()));
        return;
    }
    isKillBAse[size_t(levelID)] = true;
}

bool LevelPlacemenetManager::selectedIsKillBase() const {
    return SelectedLevelID >= 0 && SelectedLevelID < int(isKillBAse.size()) && isKillBAse[size_t(SelectedLevelID)];
}

void LevelPlacemenetManager::onAfterFrame() {
    if (isCompleted || !selectedIsKillBase()) return;
    GameManagerScript* gm = GameManagerScript::Instance.get();
    if (!gm || enemyInSelectedLevel != gm->totalKilledEnemies) return;
    // A dead player's mission is lost: the last soldier falling after that wins nothing.
    if (gm->missionLost()) return;
    if (fpCamera)
        if (CameraRotator* rotator = fpCamera->getComponent<CameraRotator>()) rotator->setEnabled(false);
    callOnLive(world(), "PLayerEndDanceHandlerScript", "ReposPlayer");
    isCompleted = true;
}

}  // namespace fps
