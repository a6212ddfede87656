#pragma once
// The main-menu hub: owns the ten menu screens and switches between them, dispatches the play
// button by the screen shown and the chosen mode, shows coins, career counts, name, avatar and
// flag, keeps the settings sliders and the language flags, and starts the scenes the menu leads to.
// Other menu components reach it through `instance`.
#include <string>
#include <vector>

#include "foundation/SavedSetting.h"
#include "engine/audio/SoundChannel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/MMStats.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"

namespace fps {

class SoundHandlerScript;

class MMHandler : public Component {
    FPS_COMPONENT(MMHandler)
public:
    /// Indexes into `screen`.
    enum Screen { Home = 0, ModeSelection = 1, LevelSelection = 2, Settings = 3, Weapons = 4, Profile = 5,
                  FreeCoinsScreen = 6, TeamEnvironment = 7, Lobby = 8, Leaderboards = 9, kScreenCount = 10 };
    /// The scenes the hub itself loads.
    static constexpr const char* kStoreScene = "WeaponSelection";
    static constexpr const char* kTrainingScene = "WarhouseEnvironment";
    static constexpr const char* kFirstMissionScene = "GamePlay_Env_1";
    static constexpr const char* kTeamMatchScene = "MultiPlayer";

    static Ref<MMHandler> instance;

    std::string rateUsLink;
    std::string moreGameLink;
    Ref<Slider> sensitivityHandler;
    Ref<Label> coinsCounter;
    Ref<SceneObject> loadingScreen;
    std::vector<Ref<SceneObject>> screen;
    Ref<SceneObject> logo;
    std::vector<SpriteRef> flagsSprites;
    Ref<Image> selectedPlayerFlag;
    Ref<Image> profileFlag;
    Ref<Label> playerNameTag;
    std::vector<SpriteRef> playerIcons;
    Ref<Image> playerMIcon;
    Ref<Image> playerProfileIcon;
    Ref<MMStats> msh;
    std::vector<SpriteRef> flagsSprites_;
    std::vector<std::string> flagsName;
    std::vector<Ref<SceneObject>> btnFlags;
    int selectedFlagID = 0;
    Ref<Image> mmFlagImage;
    std::vector<Ref<SceneObject>> selectedImage;
    Ref<Label> flagNameT;
    Ref<SceneObject> languageSelectionScreen;
    Ref<SoundChannel> bgSource;
    Ref<SoundChannel> sfxSource;
    Ref<Slider> musicSlider;
    Ref<Slider> sfxSlider;
    Ref<Label> playerKills;
    Ref<Label> playerHeadshots;
    Ref<SceneObject> arrow;
    Ref<Label> coinTextProfile;
    Ref<SceneObject> multiModeT;
    Ref<SceneObject> MMParticle;
    AsyncOperationRef asyncLoadLevel;

    void onCreated() override;
    void onActivated() override;

    // ---- navigation ----
    void BtnHomeClick();
    void BtnOnMapClick();
    void BtnOnSettingClick();
    void BtnOnWeaponStoreClick();
    void BtnOnPlayerProfileIconClick();
    void BtnOnFreeCoinsClick();
    void BtnOnRankClick();
    void OnBtnPlayClick();
    void TryMultiplayerMode();
    void OnEnvClick(int env_ID);

    // ---- scenes ----
    void TriggerGameplay();
    void BtnOnStoreClick();
    void BtnOnDemoEnvSelection();
    void DirectInGameplay();
    void TriggerMMProfileT();
    /// The hub's loading routine (no bar). Returns whether a load started: a second request while
    /// one is on its way, or a scene the build does not have, starts nothing.
    bool LoadLevel(std::string sceneName);

    // ---- settings, language, profile display ----
    void ToSetSensitivity(Ref<Slider> slider);
    void AdjustSensitivity(float value);
    void SetMusic(Ref<Slider> slider);
    void SetSound(Ref<Slider> slider);
    void BtnOnLanguageFlagClick(int flagID);
    void UpdatedMMPlayerFlag();
    void SetPlayerMIcon();

    // ---- links, quit, ads ----
    void BtnOnRateUSClick();
    void BtnOnMoreGameClick();
    void BtnOnQuit();
    void TriggerAds(int sceneID);
    void gameplayAd();
    void FreeCoins();

    // ---- sound-cue buttons ----
    void BtnBackSFX();
    void BtnForwardSFX();
    void BtnStoreSFX();
    void BtnAdCoinSFX();
    void BtnYesSFX();
    void BtnNoSFX();
    void BtnNormalSFX();
    void BtnLevelClicklSFX();
    void BtnEnvClickSFX();

    /// Whether entry `index` of `screen` is shown.
    bool screenShown(int index) const;
    /// The index of the first screen shown, or -1.
    int shownScreen() const;
    /// A load of this hub is on its way.
    bool loading() const { return asyncLoadLevel && !asyncLoadLevel->isDone(); }

private:
    /// The saved setting `key` inside the slider's range (least to most without a slider).
    float savedSetting(const std::string& key, const Slider* slider, float least, float most);
    LogOnce savedValueLog_;
    /// The navigation rule shared by the seven navigation operations.
    void navigate(int target, bool homeClick);
    void showOnly(int index);
    void setScreen(int index, bool shown);
    void setLogo(bool shown);
    void appearingCue();
    /// The surviving sound board, if any.
    SoundHandlerScript* board() const;
    /// The channels the sliders move: the surviving sound board's, or the configured ones.
    SoundChannel* musicChannel() const;
    SoundChannel* effectsChannel() const;
    MMStats* stats();
    /// Charges the team-match fee on the live environment screen; false when it was refused.
    bool chargeTeamFee();
};

}  // namespace fps
