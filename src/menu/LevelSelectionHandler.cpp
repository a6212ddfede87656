/*
 * Lets the player pick an environment and a level, and starts the mission scene. Choosing an
 * environment redraws its marks and texts and, in solo mode, reads the saved count of open levels,
 * opens that many buttons and selects the last of them. The choices go into the shared MMStats as
 * zero-based indexes, and TriggerGameplyaScene() later reads the environment from there.
 * ProgressStore holds the level counts and the environment unlock flags.
 */
#include "menu/LevelSelectionHandler.h"

#include "engine/ui/Strings.h"
#include <algorithm>

#include "foundation/SavedSetting.h"
#include "audio/SoundHandlerScript.h"
#include "kits/shine/ShineEffect.h"
#include "menu/MenuLoading.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(LevelSelectionHandler)

// Data keys, one entry per level button: btnLevels, btnLocks, isSelectedLevels, levelDesText; one
// per environment button: envHighter, EnvCheck, envName, btnEnv (each with a ShineEffect), envLocks,
// envDescription, soloEnvStatusTag ("isEnv_1" …), soloModeEnvTags ("Env_1" …, by environment
// index); btnLevelSprites [locked, open], checksSprites [not chosen, chosen]; envText;
// loadingScreen and loadingBar; levelHolderContent (the scrolled list of level buttons).
void LevelSelectionHandler::reflect(ClassBuilder<LevelSelectionHandler>& c) {
    using L = LevelSelectionHandler;
    c.field("btnLevels", &L::btnLevels)
        .field("btnLocks", &L::btnLocks)
        .field("isSelectedLevels", &L::isSelectedLevels)
        .field("btnLevelSprites", &L::btnLevelSprites)
        .field("levelDesText", &L::levelDesText)
        .field("envHighter", &L::envHighter)
        .field("EnvCheck", &L::EnvCheck)
        .field("checksSprites", &L::checksSprites)
        .field("envName", &L::envName)
        .field("btnEnv", &L::btnEnv)
        .field("envLocks", &L::envLocks)
        .field("envText", &L::envText)
        .field("envDescription", &L::envDescription)
        .field("loadingScreen", &L::loadingScreen)
        .field("loadingBar", &L::loadingBar)
        .field("soloEnvStatusTag", &L::soloEnvStatusTag)
        .field("soloModeEnvTags", &L::soloModeEnvTags)
        .field("levelHolderContent", &L::levelHolderContent)
        .field("msh", &L::msh);
    c.op("OnEnvClickByID", &L::OnEnvClickByID)
        .op("SetEnvStatus", &L::SetEnvStatus)
        .op("BtnOnLevelClick", &L::BtnOnLevelClick)
        .op("TriggerGameplyaScene", &L::TriggerGameplyaScene)
        .op("UnlockLevel", &L::UnlockLevel)
        .op("LockAllLevel", &L::LockAllLevel)
        .op("HighlightedCurrentLevelIcon", &L::HighlightedCurrentLevelIcon)
        .op("OnLevelClickHightLevelIcon", &L::OnLevelClickHightLevelIcon)
        .op("SetUISHinny", &L::SetUISHinny)
        .op("LoadLevel", &L::LoadLevel);
}

namespace {

// Null entries are skipped, so a list may have unfilled slots.
template <class T>
void setAllActive(const std::vector<Ref<T>>& objects, bool active) {
    for (const auto& o : objects)
        if (o) o->setActive(active);
}

bool inRange(int i, size_t n) { return i >= 0 && size_t(i) < n; }

}  // namespace

void LevelSelectionHandler::onCreated() {
    // Kept before any scrolling, so that each environment choice can put the level list back to
    // its start.
    if (levelHolderContent) contentOrigin_ = levelHolderContent->localPosition();
}

void LevelSelectionHandler::onActivated() {
    // Must come before the environment is chosen: OnEnvClickByID() writes the choice through msh
    // and reads the mode from it.
    msh = MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>();
    // Each opening starts again at environment 0, whatever was chosen before.
    OnEnvClickByID(0);
    SetEnvStatus();
}

void LevelSelectionHandler::onDeactivated() {
    // Hidden screens never keep a stale unlock state.
    for (auto& b : btnLevels)
        if (b) b->interactable = false;
    // Puts the locks back to match the disabled buttons. On the next opening OnEnvClickByID()
    // unlocks levels again only in mode 0.
    setAllActive(btnLocks, true);
}

void LevelSelectionHandler::SetUISHinny(int /*btnID*/) {
    // Always button 0, whichever environment is chosen.
    for (size_t i = 0; i < btnEnv.size(); ++i)
        if (btnEnv[i])
            if (auto* shine = btnEnv[i]->gameObject().getComponent<ShineEffect>()) shine->setEnabled(i == 0);
}

void LevelSelectionHandler::OnEnvClickByID(int env_ID) {
    SetUISHinny(0);
    if (auto* b = SoundHandlerScript::Insatnce.get()) b->BtnClickSFX(1);
    // Every list indexed below is checked before the first mark changes, so a refused index leaves
    // the previous choice and its marks whole. Two check sprites are needed because entries 0 and
    // 1 are both read.
    if (!inRange(env_ID, envHighter.size()) || !inRange(env_ID, EnvCheck.size()) || !inRange(env_ID, envName.size()) ||
        !inRange(env_ID, envDescription.size()) || checksSprites.size() < 2) {
        logError(describe() + ": environment " + std::to_string(env_ID) + " is outside the " +
                 std::to_string(envHighter.size()) + " environment buttons");
        return;
    }
    // All marks are cleared before one is set, so the earlier choice need not be remembered.
    setAllActive(envHighter, false);
    for (auto& check : EnvCheck)
        if (check) check->sprite = checksSprites[0];
    if (envHighter[size_t(env_ID)]) envHighter[size_t(env_ID)]->setActive(true);
    if (EnvCheck[size_t(env_ID)]) EnvCheck[size_t(env_ID)]->sprite = checksSprites[1];
    if (envText) envText->text = trText(world(), envDescription[size_t(env_ID)]);
    // The level labels all get the same text, so envName is indexed by environment and not by
    // level.
    for (auto& label : levelDesText)
        if (label) label->text = trText(world(), envName[size_t(env_ID)]);
    if (msh) msh->selectedEnvID = env_ID;
    if (levelHolderContent) levelHolderContent->setLocalPosition(contentOrigin_);
    // Without MMStats the screen behaves as in solo mode, but no choice is stored.
    int mode = msh ? msh->selectedMode : 0;
    if (mode == 0) {
        logInfo("Solo Mode");
        // Checked here and not with the other lists because only solo mode reads the tags.
        if (!inRange(env_ID, soloModeEnvTags.size())) {
            logError(describe() + ": no level-count key for environment " + std::to_string(env_ID));
            return;
        }
        const std::string& tag = soloModeEnvTags[size_t(env_ID)];
        int count = store().getInt(tag);
        logInfo(std::to_string(count) + " ENV_id  " + std::to_string(env_ID));
        UnlockLevel(tag);
        int levels = int(btnLevels.size());
        // Selects the highest open level. With 10 buttons, a saved 4 selects level 4, 0 selects
        // level 1 and 12 selects level 10. The test for buttons is needed because std::clamp must
        // not get an upper bound below its lower one.
        if (levels > 0) HighlightedCurrentLevelIcon(std::clamp(openLevels(tag), 1, levels));
    } else if (mode == 1) {
        logInfo("Squard Mode");
    }
}

// `i` must lie within btnLevels, as it is not checked here; both callers bound their loops by that
// list. The lock list may be shorter.
void LevelSelectionHandler::setLevelOpen(size_t i, bool open) {
    if (btnLevels[i]) {
        btnLevels[i]->interactable = open;
        if (auto* img = btnLevels[i]->gameObject().getComponent<Image>(); img && btnLevelSprites.size() >= 2)
            img->sprite = btnLevelSprites[open ? 1 : 0];
    }
    if (i < btnLocks.size() && btnLocks[i]) btnLocks[i]->setActive(!open);
}

void LevelSelectionHandler::LockAllLevel() {
    for (size_t i = 0; i < btnLevels.size(); ++i) setLevelOpen(i, false);
    // The loop reaches only locks that have a level button; this also shows any beyond them.
    setAllActive(btnLocks, true);
}

// Gives the number of levels to open, at least 1 whatever is saved. It only reads: a bad value is
// logged and left in the store.
int LevelSelectionHandler::openLevels(const std::string& envTag) {
    ProgressStore& s = store();
    const std::optional<StoredType> type = storedType(s, envTag);
    const int saved = s.getInt(envTag);
    // Level 1 is always open, and Play starts the level shown as chosen: a count that opens nothing
    // would show a locked level that starts anyway.
    if (type && *type != StoredType::Int) {
        savedValueLog_.write(world().log(), LogLevel::Warning,
                             describe() + ": saved '" + envTag + "' is not an int count of open levels; level 1 is shown open");
        // Returns before `saved` is used, since a value of another type is no count.
        return 1;
    }
    if (type && saved < 1) {
        savedValueLog_.write(world().log(), LogLevel::Warning,
                             describe() + ": saved '" + envTag + "' holds " + std::to_string(saved) +
                                 " open levels; level 1 is shown open");
    }
    // A saved 5 gives 5, while 0 and -3 both give 1. When no type is reported the same floor
    // applies without a warning.
    return std::max(saved, 1);
}

void LevelSelectionHandler::UnlockLevel(std::string envTag) {
    // Closes everything first, so levels opened for the previous environment do not stay open
    // under one with a smaller count.
    LockAllLevel();
    int saved = store().getInt(envTag);
    logInfo(envTag + " " + std::to_string(saved));
    // Held to the number of buttons, which keeps the index valid for setLevelOpen(): a count of 20
    // with 15 buttons opens indexes 0 to 14.
    int n = std::min(openLevels(envTag), int(btnLevels.size()));
    for (int i = 0; i < n; ++i) setLevelOpen(size_t(i), true);
}

// Counts levels from 1, unlike BtnOnLevelClick(), which takes the button's index from 0. Level 3
// here and button 2 there both store selectedLevelID 2.
void LevelSelectionHandler::HighlightedCurrentLevelIcon(int levelID) {
    if (!inRange(levelID - 1, isSelectedLevels.size())) {
        logError(describe() + ": level " + std::to_string(levelID) + " is outside the " +
                 std::to_string(isSelectedLevels.size()) + " level marks");
        return;
    }
    setAllActive(isSelectedLevels, false);
    if (isSelectedLevels[size_t(levelID - 1)]) isSelectedLevels[size_t(levelID - 1)]->setActive(true);
    if (msh) msh->selectedLevelID = levelID - 1;
}

void LevelSelectionHandler::BtnOnLevelClick(int levelID) {
    if (!inRange(levelID, btnLevels.size())) {
        logError(describe() + ": level button " + std::to_string(levelID) + " is outside the " +
                 std::to_string(btnLevels.size()) + " level buttons");
        return;
    }
    // The choice is stored here because OnLevelClickHightLevelIcon() only plays the sound and
    // moves the mark.
    if (msh) msh->selectedLevelID = levelID;
    OnLevelClickHightLevelIcon(levelID);
}

void LevelSelectionHandler::OnLevelClickHightLevelIcon(int levelID) {
    if (auto* b = SoundHandlerScript::Insatnce.get()) b->BtnClickSFX(2);
    if (!inRange(levelID, isSelectedLevels.size())) return;
    setAllActive(isSelectedLevels, false);
    if (isSelectedLevels[size_t(levelID)]) isSelectedLevels[size_t(levelID)]->setActive(true);
}

void LevelSelectionHandler::SetEnvStatus() {
    ProgressStore& s = store();
    // One environment with a count of 16 or more is enough; 15 is not. The flags are saved and
    // never cleared here, so they stay set if the counts later fall. This runs before the loop so
    // that the loop already sees the new flags.
    if (s.getInt("Env_1") > 15 || s.getInt("Env_2") > 15 || s.getInt("Env_3") > 15) {
        s.setInt("isEnv_4", 1);
        s.setInt("isEnv_5", 1);
    }
    for (size_t i = 0; i < btnEnv.size() && i < soloEnvStatusTag.size(); ++i) {
        if (s.getInt(soloEnvStatusTag[i]) == 0) continue;  // locked ones keep the scene's state
        if (btnEnv[i]) btnEnv[i]->interactable = true;
        if (i < envLocks.size() && envLocks[i]) envLocks[i]->setActive(false);
    }
}

void LevelSelectionHandler::LoadLevel(std::string sceneName) {
    startMenuLoad(*this, loadingScreen, loadingBar, sceneName, asyncLoadLevel);
}

void LevelSelectionHandler::TriggerGameplyaScene() {
    // The fallback serves a call made before onActivated() has filled msh.
    MMStats* st = msh ? msh.get() : (MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>());
    if (!st) return;
    // The index comes from shared state and the scene list belongs to MMStats, so passing the
    // button checks above does not prove that a scene exists for it.
    if (!inRange(st->selectedEnvID, st->envSceneName.size())) {
        logError(describe() + ": environment " + std::to_string(st->selectedEnvID) + " has no mission scene (" +
                 std::to_string(st->envSceneName.size()) + " in MMStats.envSceneName)");
        return;
    }
    // Only the scene name is passed on; the chosen level stays behind in MMStats.selectedLevelID.
    LoadLevel(st->envSceneName[size_t(st->selectedEnvID)]);
}

}  // namespace fps
