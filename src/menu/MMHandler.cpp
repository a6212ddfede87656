/*
 * Drives the main menu: it switches between the objects in `screen`, shows saved progress and
 * settings, and starts scene loads. The choice of mode, environment and level lives in MMStats,
 * which OnBtnPlayClick reads to decide the next screen, while lasting values live in the
 * ProgressStore. Activation copies the stored values into labels, sliders and sound channels, and
 * the setting handlers write changes back. Plain screen buttons go through navigate, and every
 * scene load started here goes through LoadLevel.
 */
#include "menu/MMHandler.h"

#include "engine/ui/Strings.h"
#include "audio/SoundHandlerScript.h"
#include "menu/EnvSelectionScript.h"
#include "menu/LevelSelectionHandler.h"
#include "platform/LiveInstance.h"
#include "menu/MenuLoading.h"
#include "platform/Application.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(MMHandler)

Ref<MMHandler> MMHandler::instance;

// Data keys: rateUsLink and moreGameLink (addresses used when the settings have
// no "links.rateUs" / "links.moreGames"), sensitivityHandler, musicSlider, sfxSlider
// (sliders), coinsCounter, playerNameTag, playerKills, playerHeadshots, coinTextProfile, flagNameT
// (labels), loadingScreen, logo, arrow, multiModeT, MMParticle, languageSelectionScreen (objects),
// screen (the ten screens, indexed by MMHandler::Screen), flagsSprites and playerIcons (sprites by
// "SelectedFlagID" and "playerIconID"), selectedPlayerFlag, profileFlag, playerMIcon,
// playerProfileIcon, mmFlagImage (images), the language lists flagsSprites_, flagsName, btnFlags,
// selectedImage (one entry per language), bgSource and sfxSource (channels; the surviving sound
// board's are used when there is one).
void MMHandler::reflect(ClassBuilder<MMHandler>& c) {
    using M = MMHandler;
    // The last two entries, loading and shownScreen, are answered by methods and registered
    // read-only, so they can be inspected by name but not set.
    c.field("rateUsLink", &M::rateUsLink)
        .field("moreGameLink", &M::moreGameLink)
        .field("sensitivityHandler", &M::sensitivityHandler)
        .field("coinsCounter", &M::coinsCounter)
        .field("loadingScreen", &M::loadingScreen)
        .field("screen", &M::screen)
        .field("logo", &M::logo)
        .field("flagsSprites", &M::flagsSprites)
        .field("selectedPlayerFlag", &M::selectedPlayerFlag)
        .field("profileFlag", &M::profileFlag)
        .field("playerNameTag", &M::playerNameTag)
        .field("playerIcons", &M::playerIcons)
        .field("playerMIcon", &M::playerMIcon)
        .field("playerProfileIcon", &M::playerProfileIcon)
        .field("msh", &M::msh)
        .field("flagsSprites_", &M::flagsSprites_)
        .field("flagsName", &M::flagsName)
        .field("btnFlags", &M::btnFlags)
        .field("selectedFlagID", &M::selectedFlagID)
        .field("mmFlagImage", &M::mmFlagImage)
        .field("selectedImage", &M::selectedImage)
        .field("flagNameT", &M::flagNameT)
        .field("languageSelectionScreen", &M::languageSelectionScreen)
        .field("bgSource", &M::bgSource)
        .field("sfxSource", &M::sfxSource)
        .field("musicSlider", &M::musicSlider)
        .field("sfxSlider", &M::sfxSlider)
        .field("playerKills", &M::playerKills)
        .field("playerHeadshots", &M::playerHeadshots)
        .field("arrow", &M::arrow)
        .field("coinTextProfile", &M::coinTextProfile)
        .field("multiModeT", &M::multiModeT)
        .field("MMParticle", &M::MMParticle)
        .readOnly<bool>("loading", &M::loading)
        .readOnly<int>("shownScreen", &M::shownScreen);
    // Callers that go by operation name, as callLive does, find the handlers under these strings.
    // A renamed method must keep its string or have those callers changed with it.
    c.op("BtnHomeClick", &M::BtnHomeClick)
        .op("BtnOnMapClick", &M::BtnOnMapClick)
        .op("BtnOnSettingClick", &M::BtnOnSettingClick)
        .op("BtnOnWeaponStoreClick", &M::BtnOnWeaponStoreClick)
        .op("BtnOnPlayerProfileIconClick", &M::BtnOnPlayerProfileIconClick)
        .op("BtnOnFreeCoinsClick", &M::BtnOnFreeCoinsClick)
        .op("BtnOnRankClick", &M::BtnOnRankClick)
        .op("OnBtnPlayClick", &M::OnBtnPlayClick)
        .op("TryMultiplayerMode", &M::TryMultiplayerMode)
        .op("OnEnvClick", &M::OnEnvClick)
        .op("TriggerGameplay", &M::TriggerGameplay)
        .op("BtnOnStoreClick", &M::BtnOnStoreClick)
        .op("BtnOnDemoEnvSelection", &M::BtnOnDemoEnvSelection)
        .op("DirectInGameplay", &M::DirectInGameplay)
        .op("TriggerMMProfileT", &M::TriggerMMProfileT)
        .op("LoadLevel", &M::LoadLevel)
        .op("ToSetSensitivity", &M::ToSetSensitivity)
        .op("AdjustSensitivity", &M::AdjustSensitivity)
        .op("SetMusic", &M::SetMusic)
        .op("SetSound", &M::SetSound)
        .op("BtnOnLanguageFlagClick", &M::BtnOnLanguageFlagClick)
        .op("UpdatedMMPlayerFlag", &M::UpdatedMMPlayerFlag)
        .op("SetPlayerMIcon", &M::SetPlayerMIcon)
        .op("BtnOnRateUSClick", &M::BtnOnRateUSClick)
        .op("BtnOnMoreGameClick", &M::BtnOnMoreGameClick)
        .op("BtnOnQuit", &M::BtnOnQuit)
        .op("TriggerAds", &M::TriggerAds)
        .op("gameplayAd", &M::gameplayAd)
        .op("FreeCoins", &M::FreeCoins)
        .op("BtnBackSFX", &M::BtnBackSFX)
        .op("BtnForwardSFX", &M::BtnForwardSFX)
        .op("BtnStoreSFX", &M::BtnStoreSFX)
        .op("BtnAdCoinSFX", &M::BtnAdCoinSFX)
        .op("BtnYesSFX", &M::BtnYesSFX)
        .op("BtnNoSFX", &M::BtnNoSFX)
        .op("BtnNormalSFX", &M::BtnNormalSFX)
        .op("BtnLevelClicklSFX", &M::BtnLevelClicklSFX)
        .op("BtnEnvClickSFX", &M::BtnEnvClickSFX);
}

// ---------------------------------------------------------------- lifecycle

void MMHandler::onCreated() {
    // A handler that already holds the slot keeps it; a later one still sets itself up but does
    // not become the instance.
    if (!instance) instance = this;
    if (MMParticle) MMParticle->setActive(true);
    if (playerNameTag) playerNameTag->text = store().getString("PlayerName");
    // Fills the registered field only. The methods below call stats() afresh, so they also find an
    // MMStats that appears after this point.
    msh = stats();
    SetPlayerMIcon();
}

// Runs at each activation, not just the first, so counts, coins and settings that changed while
// the menu was away are read again.
void MMHandler::onActivated() {
    ProgressStore& s = store();
    // 1. Career counts.
    if (playerKills) playerKills->text = std::to_string(s.getInt("PlayerKills"));
    if (playerHeadshots) playerHeadshots->text = std::to_string(s.getInt("PlayerHeadshots"));
    // 2. Volumes; a saved 0 leaves the channel and slider as the scene set them. The sliders are set
    // quietly: reporting would save the value straight back.
    float music = savedSetting("music", musicSlider.get(), 0.0f, 1.0f);
    if (music > 0) {
        if (SoundChannel* ch = musicChannel()) ch->volume = music;
        if (musicSlider) musicSlider->setValueWithoutNotify(music);
    }
    float sound = savedSetting("sound", sfxSlider.get(), 0.0f, 1.0f);
    if (sound > 0) {
        if (SoundChannel* ch = effectsChannel()) ch->volume = sound;
        if (sfxSlider) sfxSlider->setValueWithoutNotify(sound);
    }
    // 3.–5. Flag, language, coins.
    UpdatedMMPlayerFlag();
    // Going through the click handler applies the saved language in full: it sets the Strings
    // service, marks the flag and shows its name. It also plays the forward cue and writes the
    // same ID back.
    BtnOnLanguageFlagClick(s.getInt("languageID"));
    if (coinsCounter) coinsCounter->text = std::to_string(s.getInt("haveCoins"));
    // 6.–7. Back from a paused match: time runs again, the menu music plays.
    if (time().timeScale < 1.0f) time().timeScale = 1.0f;
    if (SoundHandlerScript* b = board()) b->TriggerMMSelectionBG();
    // 8.–9.
    if (sensitivityHandler)
        sensitivityHandler->setValueWithoutNotify(
            savedSetting("sensitivity", sensitivityHandler.get(), sensitivityHandler->minValue(), sensitivityHandler->maxValue()));
    if (coinTextProfile) coinTextProfile->text = std::to_string(s.getInt("haveCoins"));
    // 10. The team-match hint, once.
    if (s.getInt("isTDMT") == 0 && s.getInt("haveCoins") > 1000) {
        // The flag is written as soon as the condition holds, even if there is no hint object to
        // show. The limit is exclusive: 1000 coins do not bring the hint, 1001 do.
        s.setInt("isTDMT", 1);
        if (multiModeT) multiModeT->setActive(true);
    }
    // 11. A roster never outlives a return to the menu.
    if (MMStats* st = stats()) {
        // Names and flags of both teams go together, so no list is left with entries that the
        // others have lost.
        st->TeamANames.clear();
        st->TeamAFlagSprites.clear();
        st->TeamBFlagSprites.clear();
        st->TeamBNames.clear();
    }
}

// ---------------------------------------------------------------- helpers

SoundHandlerScript* MMHandler::board() const { return SoundHandlerScript::Insatnce.get(); }

// Prefers the sound board's channel and falls back to the scene's own. onActivated and SetMusic
// both ask here, so the restored volume and the slider act on the same channel. The result may be
// null, which callers test.
SoundChannel* MMHandler::musicChannel() const {
    if (SoundHandlerScript* b = board(); b && b->bgSource) return b->bgSource.get();
    return bgSource.get();
}

// The same choice for effects, except that the board's field is called otherSource.
SoundChannel* MMHandler::effectsChannel() const {
    if (SoundHandlerScript* b = board(); b && b->otherSource) return b->otherSource.get();
    return sfxSource.get();
}

// The static instance is tried first and the world search is the fallback. Null when neither finds
// one, so every caller checks the result.
MMStats* MMHandler::stats() {
    if (MMStats::Instance) return MMStats::Instance.get();
    return world().findLive<MMStats>();
}

// An index out of range or an empty slot counts as not shown, so callers may ask about any number
// without checking it first.
bool MMHandler::screenShown(int index) const {
    return index >= 0 && size_t(index) < screen.size() && screen[size_t(index)] && screen[size_t(index)]->activeSelf();
}

// If several screens are active, the lowest index is reported; -1 means none is.
int MMHandler::shownScreen() const {
    for (size_t i = 0; i < screen.size(); ++i)
        if (screenShown(int(i))) return int(i);
    return -1;
}

// A bad index or an empty slot is logged and changes nothing, so the screens stay as they were.
void MMHandler::setScreen(int index, bool shown) {
    if (index < 0 || size_t(index) >= screen.size() || !screen[size_t(index)]) {
        logError(describe() + ": no screen " + std::to_string(index) + " among its " + std::to_string(screen.size()));
        return;
    }
    screen[size_t(index)]->setActive(shown);
}

// All screens are hidden first, the wanted one among them, and then that one is shown. An invalid
// index would therefore leave the menu blank, which is why navigate checks its target before
// calling this.
void MMHandler::showOnly(int index) {
    for (auto& s : screen)
        if (s) s->setActive(false);
    setScreen(index, true);
}

void MMHandler::setLogo(bool shown) {
    if (logo) logo->setActive(shown);
}

void MMHandler::appearingCue() {
    if (SoundHandlerScript* b = board()) b->TriggerWindowApperSFX();
}

bool MMHandler::chargeTeamFee() {
    // The environment screen's charge, reached while that screen is shown.
    if (auto* env = world().findLive<EnvSelectionScript>()) return env->AmountTDMReduct();
    // With no EnvSelectionScript live there is nothing to charge, and the caller goes on as if the
    // fee were paid.
    return true;
}

// ---------------------------------------------------------------- navigation

void MMHandler::navigate(int target, bool homeClick) {
    // A click for the screen already up ends here, without a cue and without touching the other
    // screens.
    if (screenShown(target)) return;
    // Tested before showOnly hides anything, so a missing screen leaves the present one standing.
    if (target < 0 || size_t(target) >= screen.size() || !screen[size_t(target)]) {
        logError(describe() + ": no screen " + std::to_string(target) + " among its " + std::to_string(screen.size()));
        return;
    }
    if (homeClick)
        if (SoundHandlerScript* b = board()) b->BtnClickSFX(0);
    showOnly(target);
    // The logo belongs to the home screen alone, so each move sets it anew, on or off.
    setLogo(target == Home);
    appearingCue();
}

// Home is the one target that also plays the click cue; the others sound only the cue of the
// appearing window.
void MMHandler::BtnHomeClick() { navigate(Home, true); }
void MMHandler::BtnOnMapClick() { navigate(ModeSelection, false); }
void MMHandler::BtnOnSettingClick() { navigate(Settings, false); }
void MMHandler::BtnOnWeaponStoreClick() { navigate(Weapons, false); }
void MMHandler::BtnOnPlayerProfileIconClick() { navigate(Profile, false); }
void MMHandler::BtnOnFreeCoinsClick() { navigate(FreeCoinsScreen, false); }
void MMHandler::BtnOnRankClick() { navigate(Leaderboards, false); }

// One press moves one step, decided by the screen that is up. In mode 0 the way is ModeSelection,
// Weapons, LevelSelection, then the mission load. In mode 1 it is ModeSelection, Weapons, then
// TeamEnvironment, and on to Lobby in the same press if the fee is paid. The tests form one chain,
// so a screen shown by one branch is not picked up by a later one until the next press.
void MMHandler::OnBtnPlayClick() {
    MMStats* st = stats();
    // Without an MMStats the press is treated as mode 0.
    int mode = st ? st->selectedMode : 0;
    if (screenShown(ModeSelection)) {
        if (mode == 0 || mode == 1) {
            logInfo(mode == 0 ? "Is Solo Mode Selected!" : "Is Squard Mode Selected!");
            setScreen(ModeSelection, false);
            setScreen(Weapons, true);
            appearingCue();
        } else if (mode == 2) {
            // Mode 2 has no next screen here: the press is logged and the mode screen stays.
            logInfo("Is Free For All Mode Selected!");
        }
    } else if (screenShown(LevelSelection)) {
        logInfo("Trigger Scene");
        // The level screen's own handler does the loading, as it knows the chosen level. It is
        // looked up only while its screen is shown.
        if (auto* levels = world().findLive<LevelSelectionHandler>()) levels->TriggerGameplyaScene();
        appearingCue();
    } else if (screenShown(TeamEnvironment)) {
        logInfo("Reducting ------------");
        // A refused fee (not enough coins) keeps the environment screen up with its message.
        if (chargeTeamFee()) {
            setScreen(TeamEnvironment, false);
            setScreen(Lobby, true);
        }
        appearingCue();
    } else if (screenShown(Weapons)) {
        if (mode == 0) {
            setScreen(Weapons, false);
            setScreen(LevelSelection, true);
            appearingCue();
        } else if (mode == 1) {
            setScreen(Weapons, false);
            // If the fee is refused below, this screen stays up, and the next press takes the
            // TeamEnvironment branch above and tries the charge again.
            setScreen(TeamEnvironment, true);
            appearingCue();
            // Straight on through the environment screen, which is live now and can charge.
            if (chargeTeamFee()) {
                setScreen(TeamEnvironment, false);
                setScreen(Lobby, true);
            }
            appearingCue();
        }
    } else {
        // Reached from home and from any screen the chain does not name, such as settings or
        // profile.
        showOnly(ModeSelection);
        appearingCue();
    }
    // Applies to every branch, including those that changed no screen.
    setLogo(false);
}

void MMHandler::TryMultiplayerMode() {
    if (MMStats* st = stats()) {
        // The choice is written before the environment screen is switched on, so whatever runs on
        // its activation already finds mode 1 and environment 0.
        st->selectedMode = 1;
        st->selectedEnvID = 0;
    }
    // Only these two screens are switched, unlike navigate, which hides all the others; this
    // assumes the weapon screen is the one being left.
    setScreen(Weapons, false);
    setScreen(TeamEnvironment, true);
    // The fee and the marks follow environment 0 too, so the charge matches the match played.
    if (auto* env = world().findLive<EnvSelectionScript>()) env->selectEnvironment(0);
    appearingCue();
}

void MMHandler::OnEnvClick(int env_ID) {
    MMStats* st = stats();
    if (!st) return;
    // The upper bound holds only when scene names are present: with three names, 0 to 2 pass and 3
    // is refused, while an empty list lets any ID from 0 up through. A refused ID leaves the
    // earlier choice in place.
    if (env_ID < 0 || (!st->envSceneName.empty() && size_t(env_ID) >= st->envSceneName.size())) {
        logError(describe() + ": environment " + std::to_string(env_ID) + " is outside the " +
                 std::to_string(st->envSceneName.size()) + " mission scenes");
        return;
    }
    st->selectedEnvID = env_ID;
}

// ---------------------------------------------------------------- scenes

bool MMHandler::LoadLevel(std::string sceneName) {
    // The result tells whether the load was started. BtnOnDemoEnvSelection and DirectInGameplay
    // need it before they write their one-time flags; TriggerGameplay and BtnOnStoreClick ignore
    // it.
    return startMenuLoad(*this, loadingScreen, nullptr, sceneName, asyncLoadLevel);
}

// The scene is the same whatever environment is chosen; the choice itself stays in MMStats.
void MMHandler::TriggerGameplay() { LoadLevel(kTeamMatchScene); }

void MMHandler::BtnOnStoreClick() { LoadLevel(kStoreScene); }

void MMHandler::BtnOnDemoEnvSelection() {
    if (MMStats* st = stats()) {
        // All three choices are reset before LoadLevel, so the new scene cannot start with the old
        // ones.
        st->selectedLevelID = 0;
        // The training is environment 0 too: a front chosen before must not carry into its scene.
        st->selectedEnvID = 0;
        // The mode screen preselects squad mode: the training must not start as a team match.
        st->selectedMode = 0;
    }
    // A start that was refused (another load on its way, no such scene) must not end the
    // tutorial for good.
    if (LoadLevel(kTrainingScene)) store().setInt("MMTutorial", 1);
}

void MMHandler::DirectInGameplay() {
    // Any saved value other than 0 means the first start has been used, and the call does nothing.
    if (store().getInt("isOnce") != 0) return;
    if (MMStats* st = stats()) {
        st->selectedMode = 0;
        st->selectedEnvID = 0;
        st->selectedLevelID = 0;
    }
    // Only a start that happened uses up the one-time start.
    if (LoadLevel(kFirstMissionScene)) store().setInt("isOnce", 1);
}

void MMHandler::TriggerMMProfileT() {
    // Works once per save: the first call shows the arrow, opens the profile screen and sets MMT,
    // and later calls return here.
    if (store().getInt("MMT") != 0) return;
    if (arrow) arrow->setActive(true);
    BtnOnPlayerProfileIconClick();
    store().setInt("MMT", 1);
}

// ---------------------------------------------------------------- settings and profile display

float MMHandler::savedSetting(const std::string& key, const Slider* slider, float least, float most) {
    // The slider's own limits replace the pair passed in. Music, for example, passes 0 to 1, which
    // counts only when there is no music slider.
    if (slider) {
        least = slider->minValue();
        most = slider->maxValue();
    }
    return readSetting(store(), world().log(), savedValueLog_, key, least, most, describe());
}

void MMHandler::ToSetSensitivity(Ref<Slider> slider) {
    // Sensitivity is only stored here. Unlike the two volume handlers, there is nothing in the
    // menu to apply it to.
    if (slider) store().setFloat("sensitivity", slider->value());
}

// Writes the same key as ToSetSensitivity, for callers that have the number and not the slider.
void MMHandler::AdjustSensitivity(float value) { store().setFloat("sensitivity", value); }

void MMHandler::SetMusic(Ref<Slider> slider) {
    if (!slider) return;
    // Saved and applied in one step: the store keeps the value for the next activation, and the
    // channel follows at once.
    store().setFloat("music", slider->value());
    if (SoundChannel* ch = musicChannel()) ch->volume = slider->value();
}

void MMHandler::SetSound(Ref<Slider> slider) {
    if (!slider) return;
    store().setFloat("sound", slider->value());
    if (SoundChannel* ch = effectsChannel()) ch->volume = slider->value();
}

void MMHandler::BtnOnLanguageFlagClick(int flagID) {
    BtnForwardSFX();
    size_t count = btnFlags.size();
    // The ID is used as an index into four lists, so it must fit the shortest. With six buttons
    // but five names, ID 5 is refused even though its button exists.
    if (flagID < 0 || size_t(flagID) >= count || size_t(flagID) >= selectedImage.size() ||
        size_t(flagID) >= flagsName.size() || size_t(flagID) >= flagsSprites_.size()) {
        // A damaged "languageID" or a miswired button: nothing shown, nothing saved over.
        logError(describe() + ": language " + std::to_string(flagID) + " is outside the " + std::to_string(count) +
                 " language flags");
        return;
    }
    store().setInt("languageID", flagID);
    // The texts change only if a Strings service is present; the flags and the saved ID are
    // updated either way.
    if (Strings* strings = world().service<Strings>()) strings->choose(world(), flagID);
    // Every flag is visited, not just the new one, so the earlier choice loses its mark. With
    // flagID 2, button 2 grows to 1.5 and the rest go to 1.075269.
    for (size_t i = 0; i < count; ++i) {
        bool chosen = int(i) == flagID;
        // The check at the top covers flagID alone. Here i runs over all the buttons, and
        // selectedImage may be shorter than that list.
        if (i < selectedImage.size() && selectedImage[i]) selectedImage[i]->setActive(chosen);
        if (btnFlags[i]) btnFlags[i]->setLocalScale(Vec3(chosen ? 1.5f : 1.075269f));
    }
    if (flagNameT) flagNameT->text = flagsName[size_t(flagID)];
    if (mmFlagImage) mmFlagImage->overrideSprite = flagsSprites_[size_t(flagID)];
    selectedFlagID = flagID;
}

void MMHandler::UpdatedMMPlayerFlag() {
    int id = store().getInt("SelectedFlagID");
    // A saved ID that does not fit leaves both images as they are and does not overwrite the
    // stored value.
    if (id < 0 || size_t(id) >= flagsSprites.size()) {
        logError(describe() + ": saved SelectedFlagID " + std::to_string(id) + " is outside the " +
                 std::to_string(flagsSprites.size()) + " flags");
        return;
    }
    if (selectedPlayerFlag) selectedPlayerFlag->sprite = flagsSprites[size_t(id)];
    if (profileFlag) profileFlag->sprite = flagsSprites[size_t(id)];
}

// onCreated calls this but onActivated does not, so an avatar changed later appears once this is
// called again through its registered name.
void MMHandler::SetPlayerMIcon() {
    int id = store().getInt("playerIconID");
    if (id < 0 || size_t(id) >= playerIcons.size()) {
        logError(describe() + ": saved playerIconID " + std::to_string(id) + " is outside the " +
                 std::to_string(playerIcons.size()) + " avatars");
        return;
    }
    if (playerMIcon) playerMIcon->sprite = playerIcons[size_t(id)];
    if (playerProfileIcon) playerProfileIcon->sprite = playerIcons[size_t(id)];
}

// ---------------------------------------------------------------- links, quit, ads

void MMHandler::BtnOnRateUSClick() { world().app().openUrl(world().app().linkAddress("rateUs", rateUsLink) + world().app().identifier); }
void MMHandler::BtnOnMoreGameClick() { world().app().openUrl(world().app().linkAddress("moreGames", moreGameLink)); }
void MMHandler::BtnOnQuit() { world().app().quit(); }

// The scene ID is ignored, so this makes the same request as gameplayAd.
void MMHandler::TriggerAds(int /*sceneID*/) { callOnLive(world(), "AdCalls", "Primary_Secondary"); }
void MMHandler::gameplayAd() { callOnLive(world(), "AdCalls", "Primary_Secondary"); }
// Only asks for the reward video; no coins are added and no counter is refreshed here.
void MMHandler::FreeCoins() { callOnLive(world(), "AdCalls", "RewardVideo"); }

// ---------------------------------------------------------------- sound-cue buttons

void MMHandler::BtnBackSFX() { if (auto* b = board()) b->TriggerBackSFX(); }
// Like the other cue buttons, silent when no sound board is live. BtnOnLanguageFlagClick calls it
// too, before it checks its ID, so a refused language still sounds.
void MMHandler::BtnForwardSFX() { if (auto* b = board()) b->TriggerForwardSFX(); }
void MMHandler::BtnStoreSFX() { if (auto* b = board()) b->TriggerStoreSFX(); }
void MMHandler::BtnAdCoinSFX() { if (auto* b = board()) b->TriggerCoinAdOnSFX(); }
void MMHandler::BtnYesSFX() { if (auto* b = board()) b->TriggerBtnYesSFX(); }
void MMHandler::BtnNoSFX() { if (auto* b = board()) b->TriggerBtnNoSFX(); }
void MMHandler::BtnNormalSFX() { if (auto* b = board()) b->TriggerBtnNormalSFX(); }
// The odd spelling is also the registered operation name, so both must be changed together.
void MMHandler::BtnLevelClicklSFX() { if (auto* b = board()) b->TriggerLevelClickSFX(); }
void MMHandler::BtnEnvClickSFX() { if (auto* b = board()) b->TriggerEnvSFX(); }

}  // namespace fps
