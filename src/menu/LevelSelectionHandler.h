#pragma once
// The level screen of the solo campaign: environment buttons (with their shine, highlight, check
// and lock), and the level buttons of the chosen environment, opened by its saved level count with
// the highest open level preselected. Its play action loads the environment's mission scene.
#include <string>
#include <vector>

#include "foundation/SavedSetting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"

namespace fps {

class LevelSelectionHandler : public Component {
    FPS_COMPONENT(LevelSelectionHandler)
public:
    std::vector<Ref<Button>> btnLevels;
    std::vector<Ref<SceneObject>> btnLocks;
    std::vector<Ref<SceneObject>> isSelectedLevels;
    std::vector<SpriteRef> btnLevelSprites;
    std::vector<Ref<Label>> levelDesText;
    std::vector<Ref<SceneObject>> envHighter;
    std::vector<Ref<Image>> EnvCheck;
    std::vector<SpriteRef> checksSprites;
    std::vector<std::string> envName;
    std::vector<Ref<Button>> btnEnv;
    std::vector<Ref<SceneObject>> envLocks;
    Ref<Label> envText;
    std::vector<std::string> envDescription;
    Ref<SceneObject> loadingScreen;
    Ref<Image> loadingBar;
    std::vector<std::string> soloEnvStatusTag;
    std::vector<std::string> soloModeEnvTags;
    Ref<SceneObject> levelHolderContent;
    Ref<MMStats> msh;
    AsyncOperationRef asyncLoadLevel;

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;

    void OnEnvClickByID(int env_ID);
    void SetEnvStatus();
    void BtnOnLevelClick(int levelID);
    void TriggerGameplyaScene();
    void UnlockLevel(std::string envTag);
    void LockAllLevel();
    void HighlightedCurrentLevelIcon(int levelID);
    void OnLevelClickHightLevelIcon(int levelID);
    void SetUISHinny(int btnID);
    /// The loading routine with its bar.
    void LoadLevel(std::string sceneName);

private:
    /// How many levels of the environment are open: the saved count, at least 1 (a count that is
    /// not a positive int is a warning).
    int openLevels(const std::string& envTag);
    LogOnce savedValueLog_;
    void setLevelOpen(size_t i, bool open);
    Vec3 contentOrigin_{0, 0, 0};
};

}  // namespace fps
