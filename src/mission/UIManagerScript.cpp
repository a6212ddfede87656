/*
 * Drives the mission HUD: screens, popups, fire mode, crosshair, sound, sensitivity and scene
 * loading. Screen requests pass validScreen and end in ScreenRoutine, which waits, decides whether
 * the screen may still appear, then stops time and hides otherUI; BtnOnResumeClick reverses that
 * for the pause screen. Settings are kept in the store, and the fire-mode and sound buttons write
 * there before updating what is shown. The crosshair hook finds its target through the static
 * Insatnce, taken by an instance created while it is empty. The scene buttons start their loads
 * through startLoad.
 */
#include "mission/UIManagerScript.h"

#include "engine/ui/Strings.h"
#include "audio/SoundHandlerScript.h"
#include "engine/audio/AudioService.h"
#include "foundation/LoadingScreen.h"
#include "foundation/MMStats.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/GameManagerScript.h"
#include "mission/PlayerDyingHandlerScript.h"
#include "platform/LiveInstance.h"
#include "platform/Application.h"
#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(UIManagerScript)

Ref<UIManagerScript> UIManagerScript::Insatnce;

// Data keys: Screens (0 pause, 1 mission complete, 2 mission failed), TDMPlayerUI, controllerUI,
// otherUI (otherUI[0] holds the pause button), playerJoyStick, isGamePause (false), popupDialog,
// popupText, popupStayTime (2 s, scaled), soloModeUI, btnFire, sensitivityHandler, onOffSprites
// (0 off, 1 on), btnIsMusic, btnIsAutoFire, loadingScreen (starts hidden), autoFireSprites (0 manual,
// 1 automatic), btnAutoFireImage, btnFires, crosshairSprites (0 normal, 1 on an enemy), crossHair,
// progressionBar, touchControlsCanvas, rateUsLink (used when the settings have no
// "links.missionRateUs").
void UIManagerScript::reflect(ClassBuilder<UIManagerScript>& c) {
    c.field("Screens", &UIManagerScript::Screens)
        .field("TDMPlayerUI", &UIManagerScript::TDMPlayerUI)
        .field("controllerUI", &UIManagerScript::controllerUI)
        .field("otherUI", &UIManagerScript::otherUI)
        .field("playerJoyStick", &UIManagerScript::playerJoyStick)
        .field("isGamePause", &UIManagerScript::isGamePause)
        .field("popupDialog", &UIManagerScript::popupDialog)
        .field("popupText", &UIManagerScript::popupText)
        .field("popupStayTime", &UIManagerScript::popupStayTime)
        .field("soloModeUI", &UIManagerScript::soloModeUI)
        .field("btnFire", &UIManagerScript::btnFire)
        .field("sensitivityHandler", &UIManagerScript::sensitivityHandler)
        .field("onOffSprites", &UIManagerScript::onOffSprites)
        .field("btnIsMusic", &UIManagerScript::btnIsMusic)
        .field("btnIsAutoFire", &UIManagerScript::btnIsAutoFire)
        .field("loadingScreen", &UIManagerScript::loadingScreen)
        .field("autoFireSprites", &UIManagerScript::autoFireSprites)
        .field("btnAutoFireImage", &UIManagerScript::btnAutoFireImage)
        .field("btnFires", &UIManagerScript::btnFires)
        .field("crosshairSprites", &UIManagerScript::crosshairSprites)
        .field("crossHair", &UIManagerScript::crossHair)
        .field("progressionBar", &UIManagerScript::progressionBar)
        .field("touchControlsCanvas", &UIManagerScript::touchControlsCanvas)
        .field("rateUsLink", &UIManagerScript::rateUsLink);
    // onCreated and TriggerPopUpMessage pass ToSetState and DisablingPopupDialogue to invoke as
    // strings, so renaming either operation has to cover those calls too.
    c.op("TriggerScreenWithoutDelay", &UIManagerScript::TriggerScreenWithoutDelay)
        .op("BtnOnResumeClick", &UIManagerScript::BtnOnResumeClick)
        .op("ToSetTimeScle", &UIManagerScript::ToSetTimeScle)
        .op("TriggerPopUpMessage", &UIManagerScript::TriggerPopUpMessage)
        .op("DisablingPopupDialogue", &UIManagerScript::DisablingPopupDialogue)
        .op("ToSetPlayerUI", &UIManagerScript::ToSetPlayerUI)
        .op("ToSetOtherUI", &UIManagerScript::ToSetOtherUI)
        .op("DisableUIOnDance", &UIManagerScript::DisableUIOnDance)
        .op("DisableSoloModeOtherUI", &UIManagerScript::DisableSoloModeOtherUI)
        .op("ToSetTDMPlayerUI", &UIManagerScript::ToSetTDMPlayerUI)
        .op("ToSetPlayerJoyStick", &UIManagerScript::ToSetPlayerJoyStick)
        .op("SetCrossHairOnEnemy", &UIManagerScript::SetCrossHairOnEnemy)
        .op("OnAutoFireClick", &UIManagerScript::OnAutoFireClick)
        .op("SetFireState", &UIManagerScript::SetFireState)
        .op("ToSetState", &UIManagerScript::ToSetState)
        .op("OnSoundClick", &UIManagerScript::OnSoundClick)
        .op("ToSetTouchSensitivity", &UIManagerScript::ToSetTouchSensitivity)
        .op("ToSetSensitivity", &UIManagerScript::ToSetSensitivity)
        .op("TriggerIronSightSFX", &UIManagerScript::TriggerIronSightSFX)
        .op("TriggerInventoryEnabler", &UIManagerScript::TriggerInventoryEnabler)
        .op("TriggerCoinAdOnClick", &UIManagerScript::TriggerCoinAdOnClick)
        .op("TriggerBackOnClick", &UIManagerScript::TriggerBackOnClick)
        .op("TriggerNextOnClick", &UIManagerScript::TriggerNextOnClick)
        .op("TriggerNormalClick", &UIManagerScript::TriggerNormalClick)
        .op("LoadLevel", &UIManagerScript::LoadLevel)
        .op("LoadSceneWithName", &UIManagerScript::LoadSceneWithName)
        .op("BtnOnRestartClick", &UIManagerScript::BtnOnRestartClick)
        .op("BtnOnMainClick", &UIManagerScript::BtnOnMainClick)
        .op("BtnOnNextClick", &UIManagerScript::BtnOnNextClick)
        .op("BtnOnRateUSClick", &UIManagerScript::BtnOnRateUSClick);
}

void UIManagerScript::onCreated() {
    // Insatnce is filled before SetFireState runs, because the manual branch there resets the
    // crosshair through it.
    if (!Insatnce) Insatnce = this;
    SetFireState();
    // The flag is applied again after a delay of 1.0, which reaches weapons that were not live
    // during the first call.
    invoke("ToSetState", 1.0);
}

void UIManagerScript::onActivated() {
    // With false this only redraws the sound icon from the store; the setting and the audio
    // listener stay as they are.
    OnSoundClick(false);
    if (!sensitivityHandler) return;
    // The saved sensitivity goes to the slider quietly and to the look directly: through the slider's
    // binding it would be saved again, and a value outside the slider's range would be saved clamped.
    const float sensitivity = readSetting(store(), world().log(), savedValueLog_, "sensitivity",
                                          sensitivityHandler->minValue(), sensitivityHandler->maxValue(), describe());
    sensitivityHandler->setValueWithoutNotify(sensitivity);
    // The look receives what the slider holds after the set, which can differ from the stored
    // number. The store is not written here.
    if (GameManagerScript::Instance) GameManagerScript::Instance->ToSetTouchSensitivity(sensitivityHandler->value());
}

// ---------------------------------------------------------------- screens

bool UIManagerScript::validScreen(int screenID) const {
    // An empty slot counts as missing, just like a negative id or one past the end.
    if (screenID >= 0 && size_t(screenID) < Screens.size() && Screens[size_t(screenID)]) return true;
    logError(describe() + ": Screens has no screen " + std::to_string(screenID) + " (" +
             std::to_string(Screens.size()) + " entries)");
    return false;
}

// The quiet counterpart of validScreen: a missing screen simply counts as not shown, so the result
// checks work with a short Screens list and log nothing.
bool UIManagerScript::screenShown(int id) const {
    return id >= 0 && size_t(id) < Screens.size() && Screens[size_t(id)] && Screens[size_t(id)]->activeSelf();
}

void UIManagerScript::TriggerScreenWithoutDelay(int screenID) {
    // Checked before the ad call and the sound, so a pause request with no pause screen has no
    // side effects beyond the log entry.
    if (!validScreen(screenID)) return;
    if (screenID == kPauseScreen) {
        callOnLive(world(), "AdCalls", "Secondary_Primary");
        soundCue(&SoundHandlerScript::TriggerBtnPauseSfx);
    }
    startRoutine(ScreenRoutine(screenID, 0.0f));
}

void UIManagerScript::TriggerScreen(int screenID, float delay) {
    // Checking at the request logs a bad id at once instead of after the delay.
    if (!validScreen(screenID)) return;
    startRoutine(ScreenRoutine(screenID, delay));
}

TimedRoutine UIManagerScript::ScreenRoutine(int screenID, float delay) {
    // The wait is in real time, so a delayed result still arrives while the time scale is lowered
    // or stopped. The tests below come after it and judge the mission as it is then: if a win is
    // requested with a 5 s delay and the player dies at 3 s, playerDead() ends the routine at 5 s
    // and no win is shown.
    co_await waitReal(delay);
    // Nothing replaces the failed screen, and a won mission is not lost afterwards: one result a
    // mission, so its coins are banked once.
    if (screenShown(kFailedScreen)) co_return;
    if (screenID == kFailedScreen && screenShown(kCompleteScreen)) co_return;
    // A win asked for before the player died (an end zone's 5 s, the bomb's 8 s) is void once the
    // player is dead, even while the failed screen is still on its way.
    if (screenID == kCompleteScreen && playerDead()) co_return;
    // Checked again because the object seen by validScreen may have gone during the wait.
    if (!Screens[size_t(screenID)]) co_return;
    // A result screen takes over from the pause screen, so time cannot be resumed under it.
    if (screenID != kPauseScreen && Screens[kPauseScreen]) Screens[kPauseScreen]->setActive(false);
    Screens[size_t(screenID)]->setActive(true);
    // The scale and isGamePause change together: while its own recovery is on,
    // TimeManagerScript::onFrame raises the scale toward 1 unless isGamePause holds it off.
    time().timeScale = kPausedTimeScale;
    isGamePause = true;
    ToSetOtherUI(false);
    // The pause screen makes no TriggerAds call; the complete screen passes 3 and any other screen
    // passes 4.
    if (GameManagerScript::Instance && screenID != kPauseScreen)
        GameManagerScript::Instance->TriggerAds(screenID == kCompleteScreen ? 3 : 4);
}

// The game manager's answer is final when there is one. Otherwise a live PlayerDyingHandlerScript,
// which sits on the dead-player object, is taken as the sign of death.
bool UIManagerScript::playerDead() const {
    if (GameManagerScript* gm = GameManagerScript::Instance.get()) return gm->missionLost();
    return world().findLive<PlayerDyingHandlerScript>() != nullptr;
}

void UIManagerScript::BtnOnResumeClick() {
    // Only the pause screen has a way back; under a result screen time stays stopped.
    if (screenShown(kCompleteScreen) || screenShown(kFailedScreen)) return;
    // This can be called with no screens configured at all, so the list is tested before it is
    // indexed; time and the HUD are restored either way.
    if (!Screens.empty() && Screens[kPauseScreen]) Screens[kPauseScreen]->setActive(false);
    time().timeScale = 1.0f;
    isGamePause = false;
    ToSetOtherUI(true);
}

// Changes the same pair as pausing does but leaves screens and HUD groups alone; true means the
// game runs.
void UIManagerScript::ToSetTimeScle(bool toSet) {
    time().timeScale = toSet ? 1.0f : kPausedTimeScale;
    isGamePause = !toSet;
}

// ---------------------------------------------------------------- popups and groups

void UIManagerScript::TriggerPopUpMessage(std::string message) {
    // The dialog and its text are optional separately: without popupText the dialog still opens,
    // showing whatever it already holds.
    if (popupText) {
        popupText->text.clear();
        popupText->text = trText(world(), message);
    }
    if (popupDialog) popupDialog->setActive(true);
    // A newer popup does not cancel the older one's hide.
    invoke("DisablingPopupDialogue", popupStayTime);
}

// Hides the dialog whatever message it shows. With the default stay of 2 s, a popup at 0 s and
// another at 1.5 s, the first hide comes at 2 s, so the second message is visible for about 0.5 s.
void UIManagerScript::DisablingPopupDialogue() {
    if (popupDialog) popupDialog->setActive(false);
}

// Empty references are skipped, so a group may have unfilled slots, and an empty group does
// nothing.
void UIManagerScript::setAll(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (o) o->setActive(active);
}

void UIManagerScript::ToSetPlayerUI(bool toSet) { setAll(controllerUI, toSet); }
void UIManagerScript::ToSetOtherUI(bool toSet) { setAll(otherUI, toSet); }
void UIManagerScript::DisableUIOnDance() { ToSetOtherUI(false); }
void UIManagerScript::DisableSoloModeOtherUI() { setAll(soloModeUI, false); }

void UIManagerScript::ToSetTDMPlayerUI(bool toSet) {
    setAll(TDMPlayerUI, toSet);
    // The canvas is switched by its enabled state, separately from the active state of the objects
    // in the group.
    if (touchControlsCanvas) touchControlsCanvas->setEnabled(toSet);
}

void UIManagerScript::ToSetPlayerJoyStick(bool) {}

// ---------------------------------------------------------------- fire mode, crosshair, settings

void UIManagerScript::showSprite(const Ref<Image>& image, const std::vector<SpriteRef>& sprites, int index,
                                 const char* field) {
    // The range is tested before the image, so a short list is reported even when no image is
    // assigned. The cast turns a negative index into a huge one, which fails the same test. On
    // failure the image keeps its current sprite.
    if (size_t(index) >= sprites.size()) {
        // Once per list: the aim ray asks for the crosshair every frame.
        if (spriteErrors_.insert(field).second)
            logError(describe() + ": " + field + " has no entry " + std::to_string(index) + " (" +
                     std::to_string(sprites.size()) + " entries)");
        return;
    }
    if (image) image->sprite = sprites[size_t(index)];
}

void UIManagerScript::installCrosshairHook(World& world, std::vector<HookConnection>& keep) {
    // The handler captures nothing and looks up Insatnce on each event, so it can be installed
    // before any UI exists and does nothing until then. The connection goes into keep, whose owner
    // decides how long the subscription lasts.
    keep.push_back(ShotCaster::hooks(world).onAimOverEnemy.subscribe([](ShotCaster&, bool onEnemy) {
        if (Insatnce) Insatnce->SetCrossHairOnEnemy(onEnemy);
    }));
}

void UIManagerScript::SetCrossHairOnEnemy(bool onEnemy) {
    showSprite(crossHair, crosshairSprites, onEnemy ? 1 : 0, "crosshairSprites");
    // Tint and size do not depend on the sprite list: over an enemy the crosshair turns red at
    // scale 2.1, otherwise white at 1.8, even if showSprite found no entry.
    if (!crossHair) return;
    crossHair->color = onEnemy ? Color{1, 0, 0, 1} : Color{1, 1, 1, 1};
    crossHair->setUniformScale(onEnemy ? 2.1f : 1.8f);
}

void UIManagerScript::setAutoFireFlag(bool on) const {
    // Every weapon of the player carries the flag, so the mode the button shows survives a switch.
    WeaponInventory* inventory = world().findLive<WeaponInventory>();
    // Without a live inventory the flag goes to the one live ShotCaster that is found. With
    // neither present nothing happens, and no error is logged.
    if (!inventory) {
        if (ShotCaster* shot = world().findLive<ShotCaster>()) shot->isAutoFire = on;
        return;
    }
    for (const Ref<SceneObject>& weapon : inventory->weapons) {
        if (!weapon) continue;
        // A weapon may hold several casters among its children, and each one found gets the flag.
        std::vector<ShotCaster*> shots;
        weapon->getComponentsInChildren<ShotCaster>(shots, true);
        for (ShotCaster* shot : shots) shot->isAutoFire = on;
    }
}

void UIManagerScript::SetFireState() {
    // Only a stored 1 means automatic; any other number is treated as manual.
    if (store().getInt("isAutoFire") == 1) {
        setAutoFireFlag(true);
        showSprite(btnAutoFireImage, autoFireSprites, 1, "autoFireSprites");
    } else {
        // Manual mode puts the crosshair back to its normal look, so an enemy highlight left from
        // automatic mode does not linger until the next aim event.
        if (Insatnce) Insatnce->SetCrossHairOnEnemy(false);
        showSprite(btnAutoFireImage, autoFireSprites, 0, "autoFireSprites");
        setAutoFireFlag(false);
    }
}

// Sets only the weapons' flag from the store. Unlike SetFireState it leaves the button image and
// the crosshair alone, so the delayed call cannot disturb an aim highlight.
void UIManagerScript::ToSetState() { setAutoFireFlag(store().getInt("isAutoFire") == 1); }

void UIManagerScript::OnAutoFireClick() {
    logInfo("__");
    // Stored first because SetFireState reads the mode back from the store. A 0 becomes 1, and any
    // other value becomes 0.
    store().setInt("isAutoFire", store().getInt("isAutoFire") == 0 ? 1 : 0);
    SetFireState();
}

void UIManagerScript::OnSoundClick(bool isOnClick) {
    // The key is inverted: 0 means sound on. With 0 stored, a click writes 1, shows sprite 0 and
    // disables the listener; the next click writes 0, shows sprite 1 and enables it again.
    bool soundOn = store().getInt("isSound") == 0;
    if (!isOnClick) {
        showSprite(btnIsMusic, onOffSprites, soundOn ? 1 : 0, "onOffSprites");
        return;
    }
    // soundOn still holds the state before the click, so the value written, the sprite and the
    // listener below all use its opposite.
    store().setInt("isSound", soundOn ? 1 : 0);
    showSprite(btnIsMusic, onOffSprites, soundOn ? 0 : 1, "onOffSprites");
    if (auto* audio = world().service<AudioService>()) audio->setListenerEnabled(!soundOn);
}

// The value is saved even when no game manager is there to apply it; onActivated picks it up from
// the store later.
void UIManagerScript::ToSetTouchSensitivity(float toSet) {
    if (GameManagerScript::Instance) GameManagerScript::Instance->ToSetTouchSensitivity(toSet);
    store().setFloat("sensitivity", toSet);
}

// Reads the value from the slider passed in, not from sensitivityHandler, so any slider can drive
// the setting; an empty reference changes nothing.
void UIManagerScript::ToSetSensitivity(Ref<Slider> slider) {
    if (slider) ToSetTouchSensitivity(slider->value());
}

// ---------------------------------------------------------------- button cues

void UIManagerScript::soundCue(void (SoundHandlerScript::*cue)()) const {
    // The cue is a pointer to a SoundHandlerScript method, so the button handlers below share this
    // one lookup. With no live sound board the press is silent.
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) (board->*cue)();
}

void UIManagerScript::TriggerIronSightSFX() { soundCue(&SoundHandlerScript::TriggerIronSightSFX); }
void UIManagerScript::TriggerInventoryEnabler() { soundCue(&SoundHandlerScript::TriggerShowInventorySFX); }
void UIManagerScript::TriggerCoinAdOnClick() { soundCue(&SoundHandlerScript::TriggerCoinAdOnSFX); }
void UIManagerScript::TriggerBackOnClick() { soundCue(&SoundHandlerScript::TriggerBackSFX); }
void UIManagerScript::TriggerNextOnClick() { soundCue(&SoundHandlerScript::TriggerForwardSFX); }
void UIManagerScript::TriggerNormalClick() { soundCue(&SoundHandlerScript::TriggerBtnNormalSFX); }

// ---------------------------------------------------------------- navigation

TimedRoutine UIManagerScript::LoadLevel(std::string sceneName) {
    // This only builds the routine, and startLoad is what hands it to startRoutine. The name is
    // taken by value and moved in, so the routine does not depend on the caller's string.
    return LoadLevelRoutine(*this, loadingScreen, progressionBar, std::move(sceneName), asyncLoadLevel);
}

void UIManagerScript::startLoad(const std::string& sceneName) { startRoutine(LoadLevel(sceneName)); }

void UIManagerScript::LoadSceneWithName(std::string sceneName) { startLoad(sceneName); }
void UIManagerScript::BtnOnMainClick(std::string sceneName) { startLoad(sceneName); }

void UIManagerScript::BtnOnRestartClick() {
    if (loadPending()) return;  // a second press while loading would load twice
    callOnLive(world(), "AdCalls", "Secondary_Primary");
    // Restarting loads the active scene again and leaves selectedLevelID untouched, which is what
    // separates it from BtnOnNextClick.
    startLoad(world().scenes().activeSceneName());
}

void UIManagerScript::BtnOnNextClick() {
    // A second press while loading would load twice and skip a level.
    if (loadPending()) return;
    callOnLive(world(), "AdCalls", "Secondary_Primary");
    // The next level uses the same scene; what advances is selectedLevelID in MMStats. Without a
    // live MMStats the scene is loaded again and no level number changes.
    startLoad(world().scenes().activeSceneName());
    if (MMStats* stats = world().findLive<MMStats>()) {
        // 18 still steps up to 19, but from 19 on the next level is drawn at random through
        // range(0, 20) instead of counting further.
        if (stats->selectedLevelID > 18)
            stats->selectedLevelID = random().range(0, 20);
        else
            stats->selectedLevelID += 1;
    }
}

void UIManagerScript::BtnOnRateUSClick() { world().app().openUrl(world().app().linkAddress("missionRateUs", rateUsLink)); }

}  // namespace fps
