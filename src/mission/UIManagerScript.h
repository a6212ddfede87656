#pragma once
// The interface of a mission scene: the pause, mission-complete and mission-failed screens, the
// popup box, the HUD groups switched together, fire mode and crosshair look, the pause screen's
// sound and sensitivity settings, and the buttons that restart, go on or leave the mission.
#include <set>
#include <string>
#include <vector>

#include "foundation/SavedSetting.h"
#include "audio/SoundHandlerScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "platform/Component.h"
#include "platform/HookList.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"

namespace fps {

class UIManagerScript : public Component {
    FPS_COMPONENT(UIManagerScript)
public:
    /// A paused game runs at this scale, never 0: what must move waits in real time.
    static constexpr float kPausedTimeScale = 0.00001f;
    static constexpr int kPauseScreen = 0;
    static constexpr int kCompleteScreen = 1;
    static constexpr int kFailedScreen = 2;

    static Ref<UIManagerScript> Insatnce;

    std::vector<Ref<SceneObject>> Screens;
    std::vector<Ref<SceneObject>> TDMPlayerUI;
    std::vector<Ref<SceneObject>> controllerUI;
    std::vector<Ref<SceneObject>> otherUI;
    std::vector<Ref<SceneObject>> playerJoyStick;
    bool isGamePause = false;
    Ref<SceneObject> popupDialog;
    Ref<Label> popupText;
    float popupStayTime = 2.0f;
    std::vector<Ref<SceneObject>> soloModeUI;
    Ref<SceneObject> btnFire;
    Ref<Slider> sensitivityHandler;
    std::vector<SpriteRef> onOffSprites;
    Ref<Image> btnIsMusic;
    Ref<Image> btnIsAutoFire;
    Ref<SceneObject> loadingScreen;
    std::vector<SpriteRef> autoFireSprites;
    Ref<Image> btnAutoFireImage;
    std::vector<Ref<SceneObject>> btnFires;
    std::vector<SpriteRef> crosshairSprites;
    Ref<Image> crossHair;
    Ref<Image> progressionBar;
    Ref<Canvas> touchControlsCanvas;
    std::string rateUsLink;
    AsyncOperationRef asyncLoadLevel;

    void onCreated() override;
    void onActivated() override;

    // ---- screens ----
    void TriggerScreenWithoutDelay(int screenID);
    /// Opens the screen after `delay` real seconds (at least the next frame).
    void TriggerScreen(int screenID, float delay);
    void BtnOnResumeClick();
    void ToSetTimeScle(bool toSet);

    // ---- popups and HUD groups ----
    void TriggerPopUpMessage(std::string message);
    void DisablingPopupDialogue();
    void ToSetPlayerUI(bool toSet);
    void ToSetOtherUI(bool toSet);
    void DisableUIOnDance();
    void DisableSoloModeOtherUI();
    void ToSetTDMPlayerUI(bool toSet);
    void ToSetPlayerJoyStick(bool toSet);

    // ---- fire mode, crosshair, sound, sensitivity ----
    void SetCrossHairOnEnemy(bool onEnemy);
    void OnAutoFireClick();
    void SetFireState();
    void ToSetState();
    void OnSoundClick(bool isOnClick);
    void ToSetTouchSensitivity(float toSet);
    void ToSetSensitivity(Ref<Slider> slider);

    // ---- button cues ----
    void TriggerIronSightSFX();
    void TriggerInventoryEnabler();
    void TriggerCoinAdOnClick();
    void TriggerBackOnClick();
    void TriggerNextOnClick();
    void TriggerNormalClick();

    // ---- navigation ----
    TimedRoutine LoadLevel(std::string sceneName);
    void LoadSceneWithName(std::string sceneName);
    void BtnOnRestartClick();
    void BtnOnMainClick(std::string sceneName);
    void BtnOnNextClick();
    void BtnOnRateUSClick();

    /// Lets the world's aim rays of the weapon kit drive the crosshair; `keep` holds the subscription.
    static void installCrosshairHook(World& world, std::vector<HookConnection>& keep);

    /// A scene load started here has not finished yet.
    bool loadPending() const { return asyncLoadLevel && asyncLoadLevel->inFlight(); }
    /// Entry `id` of Screens is set and shown.
    bool screenShown(int id) const;
    /// The player has died (the dead-player object is there or the player is gone): no win after that.
    bool playerDead() const;

private:
    LogOnce savedValueLog_;
    TimedRoutine ScreenRoutine(int screenID, float delay);
    bool validScreen(int screenID) const;
    /// Entry `index` of a two-sprite list onto the image; a short list is logged and skipped.
    void showSprite(const Ref<Image>& image, const std::vector<SpriteRef>& sprites, int index, const char* field);
    static void setAll(const std::vector<Ref<SceneObject>>& objects, bool active);
    void setAutoFireFlag(bool on) const;
    void soundCue(void (SoundHandlerScript::*cue)()) const;
    void startLoad(const std::string& sceneName);

    std::set<std::string> spriteErrors_;
};

}  // namespace fps
