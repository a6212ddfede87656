/*
 * Turns named cues into playback on two channels. Music cues load a clip into bgSource and start
 * it, while effect cues pass through small helpers that end in a one-shot on otherSource. The
 * clips come from scene data and the cues can be called by name, both set up in reflect. The music
 * channel's loop, volume and enabled state carry over from one cue to the next, so the order of
 * music cues matters: the player's death disables the channel and the win or loss cue enables it
 * again. Absent channels and out-of-range indices are skipped silently.
 */
#include "audio/SoundHandlerScript.h"

#include "platform/Application.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(SoundHandlerScript)

Ref<SoundHandlerScript> SoundHandlerScript::Insatnce;

// Data keys: bgSource and otherSource (SoundChannel references), then one clip or clip list per cue,
// named as the fields below. Every array's length is the scene's to decide.
void SoundHandlerScript::reflect(ClassBuilder<SoundHandlerScript>& c) {
    using S = SoundHandlerScript;
    // Each string is the key that scene data uses, so it has to keep its exact spelling even where
    // that is odd. Renaming one would cut the field off from existing data. Single clips and lists
    // are bound the same way; the member's type decides which is read.
    c.field("bgSource", &S::bgSource).field("otherSource", &S::otherSource)
        .field("mmBG", &S::mmBG).field("btnStoreSFX", &S::btnStoreSFX).field("btnLevelClickSFX", &S::btnLevelClickSFX)
        .field("btnEnvClickSFX", &S::btnEnvClickSFX).field("weaponType", &S::weaponType).field("LWSBG", &S::LWSBG)
        .field("pistolReadySFX", &S::pistolReadySFX).field("RifleReadySFX", &S::RifleReadySFX)
        .field("SMGReadySFX", &S::SMGReadySFX).field("ShotgunReadySFX", &S::ShotgunReadySFX)
        .field("SniperReadySFX", &S::SniperReadySFX).field("RPGReadySFX", &S::RPGReadySFX)
        .field("weaponSwitchSFX", &S::weaponSwitchSFX).field("gameplayBG", &S::gameplayBG)
        .field("missionCompleteFailedClips", &S::missionCompleteFailedClips).field("desDialogueSFX", &S::desDialogueSFX)
        .field("btnOkAppear", &S::btnOkAppear).field("btnPause", &S::btnPause).field("ironSightSFX", &S::ironSightSFX)
        .field("showInventorySFX", &S::showInventorySFX).field("headshotSFX", &S::headshotSFX).field("dieSFX", &S::dieSFX)
        .field("playerDeadSound", &S::playerDeadSound).field("btnForwardSFX", &S::btnForwardSFX)
        .field("btnBackSFX", &S::btnBackSFX).field("btnAddCoinSFX", &S::btnAddCoinSFX).field("btnNoSFX", &S::btnNoSFX)
        .field("btnYesSFX", &S::btnYesSFX).field("btnNormalSFX", &S::btnNormalSFX).field("coinSFX", &S::coinSFX)
        .field("starSFX", &S::starSFX).field("typingSFX", &S::typingSFX).field("timerTik", &S::timerTik)
        .field("weaponFireSfx", &S::weaponFireSfx).field("buttonClicks", &S::buttonClicks)
        .field("hitCompanionMembersVO", &S::hitCompanionMembersVO).field("hitEnemyMembersVO", &S::hitEnemyMembersVO)
        .field("matchWinVO", &S::matchWinVO).field("matchLossVO", &S::matchLossVO).field("takingLeadVO", &S::takingLeadVO)
        .field("losingLeadVO", &S::losingLeadVO).field("reloadingVO", &S::reloadingVO).field("atStartVO", &S::atStartVO)
        .field("tdmSlam", &S::tdmSlam).field("apperingSFX", &S::apperingSFX);
    // Makes the cues callable by name, including those that take an int. The strings are part of
    // that contract just like the field keys. The private helpers are left out, so a call by name
    // goes through a cue with its own clip and volume. A new cue needs a line here before data or
    // scripts can reach it by name.
    c.op("TriggerMMSelectionBG", &S::TriggerMMSelectionBG).op("TriggerLWSelection", &S::TriggerLWSelection)
        .op("TriggerGameplay", &S::TriggerGameplay).op("TriggerWinLoss", &S::TriggerWinLoss)
        .op("TriggerStoreSFX", &S::TriggerStoreSFX).op("TriggerLevelClickSFX", &S::TriggerLevelClickSFX)
        .op("TriggerEnvSFX", &S::TriggerEnvSFX).op("TriggerPistolSFX", &S::TriggerPistolSFX)
        .op("TriggerRifleSFX", &S::TriggerRifleSFX).op("TriggerSMGSFX", &S::TriggerSMGSFX)
        .op("TriggerShotgunSFX", &S::TriggerShotgunSFX).op("TriggerSniperSFX", &S::TriggerSniperSFX)
        .op("TriggerRPGSFX", &S::TriggerRPGSFX).op("TriggerWeaponType", &S::TriggerWeaponType)
        .op("TriggerDesDialogueSFX", &S::TriggerDesDialogueSFX).op("TriggerBtnPauseSfx", &S::TriggerBtnPauseSfx)
        .op("TriggerBtnAppearSFX", &S::TriggerBtnAppearSFX).op("TriggerIronSightSFX", &S::TriggerIronSightSFX)
        .op("TriggerShowInventorySFX", &S::TriggerShowInventorySFX).op("TriggerBackSFX", &S::TriggerBackSFX)
        .op("TriggerForwardSFX", &S::TriggerForwardSFX).op("TriggerCoinAdOnSFX", &S::TriggerCoinAdOnSFX)
        .op("TriggerBtnYesSFX", &S::TriggerBtnYesSFX).op("TriggerBtnNoSFX", &S::TriggerBtnNoSFX)
        .op("TriggerBtnNormalSFX", &S::TriggerBtnNormalSFX).op("CoinsAdOnSFX", &S::CoinsAdOnSFX)
        .op("TriggerWeaponSwitchSFX", &S::TriggerWeaponSwitchSFX).op("TriggerHeadShotSFX", &S::TriggerHeadShotSFX)
        .op("TriggerDieSFX", &S::TriggerDieSFX).op("TriggerStarSFX", &S::TriggerStarSFX)
        .op("TriggerTypingSFX", &S::TriggerTypingSFX).op("TriggerPlayerDeadSFX", &S::TriggerPlayerDeadSFX)
        .op("TriggerWeaponSelectionWeaponSFX", &S::TriggerWeaponSelectionWeaponSFX).op("BtnClickSFX", &S::BtnClickSFX)
        .op("TriggerTimerSFX", &S::TriggerTimerSFX).op("TriggerMatchWinVO", &S::TriggerMatchWinVO)
        .op("TriggerMatchLossVO", &S::TriggerMatchLossVO).op("TriggerTakingLeadVO", &S::TriggerTakingLeadVO)
        .op("TriggerLosingLeadVO", &S::TriggerLosingLeadVO).op("TriggerReloadingVO", &S::TriggerReloadingVO)
        .op("TriggerGettingHit", &S::TriggerGettingHit).op("TriggerGivingHit", &S::TriggerGivingHit)
        .op("TriggerWinSlam", &S::TriggerWinSlam).op("TriggerWindowApperSFX", &S::TriggerWindowApperSFX)
        .op("TriggerAtStartVO", &S::TriggerAtStartVO);
}

void SoundHandlerScript::onCreated() {
    // 1. The screen never dims while the game runs.
    world().app().sleepTimeout = -1;
    // 2. One instance for the whole run; a copy that arrives with a scene removes itself.
    if (!Insatnce) {
        // The whole game object is kept across scene changes, not just this component, so anything
        // else attached to it stays as well.
        world().markSurvive(&gameObject());
        Insatnce = this;
    } else {
        // Insatnce still refers to the first instance, so callers that go through it are not
        // affected by the copy.
        world().destroy(&gameObject());
    }
    // 3. The menu music starts with the game.
    TriggerMMSelectionBG();
}

// ---------------------------------------------------------------- helpers

float SoundHandlerScript::randomScale(float min, float max) { return random().range(min, max); }

// Every effect cue ends here, which is why the cues themselves need no null checks. One-shots do
// not replace each other, so several effects can overlap on the single channel. volumeScale
// applies to this one shot and leaves the channel's own volume alone.
void SoundHandlerScript::effect(const ClipRef& clip, float volumeScale) {
    if (!clip || !otherSource) return;
    otherSource->playOneShot(clip, volumeScale);
}

void SoundHandlerScript::effectAt(const std::vector<ClipRef>& clips, int index, float volumeScale) {
    // The sign is tested before the cast to an unsigned size. With three clips, 0 to 2 play, while
    // -1 and 3 do nothing. An entry inside the range may still be an empty reference, which effect
    // skips.
    if (index < 0 || size_t(index) >= clips.size()) return;
    effect(clips[size_t(index)], volumeScale);
}

void SoundHandlerScript::effectRandom(const std::vector<ClipRef>& clips, float volumeScale) {
    // Without this test the draw would run over an empty range and then index an empty vector.
    if (clips.empty()) return;
    // Relies on the integer range leaving out its upper bound: for three clips it gives 0, 1 or 2.
    // Nothing remembers the last pick, so the same clip can come twice in a row.
    effect(clips[size_t(random().range(0, int(clips.size())))], volumeScale);
}

// ---------------------------------------------------------------- music cues

void SoundHandlerScript::TriggerMMSelectionBG() {
    if (!bgSource) return;
    // Clip, loop and volume are all set before play because the channel still holds whatever the
    // previous cue left, such as loop off and full volume after a result clip.
    bgSource->clip = mmBG;
    bgSource->loop = true;
    bgSource->volume = 0.2f;
    bgSource->play();
}

void SoundHandlerScript::TriggerLWSelection() {
    if (!bgSource) return;
    // The loop flag is left as it was: after a result clip this music plays once.
    bgSource->clip = LWSBG;
    // Menu and gameplay music leave the volume at 0.2, so it has to be raised here for this clip
    // to be heard at full level.
    bgSource->volume = 1.0f;
    bgSource->play();
}

void SoundHandlerScript::TriggerGameplay(int soundID) {
    // The index is checked before the channel is touched, so a bad one leaves the current music
    // playing. TriggerWinLoss does the opposite and silences first.
    if (!bgSource || soundID < 0 || size_t(soundID) >= gameplayBG.size()) return;
    bgSource->clip = gameplayBG[size_t(soundID)];
    // Needed after a result clip, which leaves looping off; without it the gameplay track would
    // stop after one pass.
    bgSource->loop = true;
    bgSource->volume = 0.2f;
    bgSource->play();
}

// Takes over from whatever was playing, effects included. The index picks an entry of
// missionCompleteFailedClips, and the scene's list order decides which result each number stands
// for.
void SoundHandlerScript::TriggerWinLoss(int soundID) {
    if (!bgSource) return;
    // These steps happen before the clip is chosen: a bad index still leaves both channels silent.
    bgSource->setEnabled(true);
    // The full volume stays on the channel even when the index is bad and no clip starts.
    bgSource->volume = 1.0f;
    bgSource->stop();
    // Cuts off one-shots still sounding, so they do not run into the result clip. The effects
    // channel stays usable: the next cue plays on it as usual.
    if (otherSource) otherSource->stop();
    if (soundID < 0 || size_t(soundID) >= missionCompleteFailedClips.size()) return;
    bgSource->clip = missionCompleteFailedClips[size_t(soundID)];
    // The result clip plays once. The flag stays off until the menu or gameplay cue sets it again.
    bgSource->loop = false;
    bgSource->play();
}

// ---------------------------------------------------------------- effect cues

void SoundHandlerScript::TriggerStoreSFX() { effect(btnStoreSFX); }
void SoundHandlerScript::TriggerLevelClickSFX() { effect(btnLevelClickSFX); }
void SoundHandlerScript::TriggerEnvSFX() { effect(btnEnvClickSFX); }
// This and the next five cues each index their own list, so an id counts within one weapon kind:
// id 0 here and id 0 in TriggerRifleSFX are different clips. An id beyond the list is silent.
void SoundHandlerScript::TriggerPistolSFX(int weaponID) { effectAt(pistolReadySFX, weaponID); }
void SoundHandlerScript::TriggerRifleSFX(int weaponID) { effectAt(RifleReadySFX, weaponID); }
void SoundHandlerScript::TriggerSMGSFX(int weaponID) { effectAt(SMGReadySFX, weaponID); }
void SoundHandlerScript::TriggerShotgunSFX(int weaponID) { effectAt(ShotgunReadySFX, weaponID); }
void SoundHandlerScript::TriggerSniperSFX(int weaponID) { effectAt(SniperReadySFX, weaponID); }
void SoundHandlerScript::TriggerRPGSFX(int weaponID) { effectAt(RPGReadySFX, weaponID); }
// Here the index runs over the single weaponType list rather than a list per kind.
void SoundHandlerScript::TriggerWeaponType(int weaponID) { effectAt(weaponType, weaponID); }
void SoundHandlerScript::TriggerDesDialogueSFX() { effect(desDialogueSFX); }
void SoundHandlerScript::TriggerBtnPauseSfx() { effect(btnPause); }
void SoundHandlerScript::TriggerBtnAppearSFX() { effect(btnOkAppear); }
void SoundHandlerScript::TriggerIronSightSFX() { effect(ironSightSFX); }
void SoundHandlerScript::TriggerShowInventorySFX() { effect(showInventorySFX); }
void SoundHandlerScript::TriggerBackSFX() { effect(btnBackSFX); }
void SoundHandlerScript::TriggerForwardSFX() { effect(btnForwardSFX); }
void SoundHandlerScript::TriggerCoinAdOnSFX() { effect(btnAddCoinSFX); }
void SoundHandlerScript::TriggerBtnYesSFX() { effect(btnYesSFX); }
void SoundHandlerScript::TriggerBtnNoSFX() { effect(btnNoSFX); }
void SoundHandlerScript::TriggerBtnNormalSFX() { effect(btnNormalSFX); }
// A new scale from 0.3 to 1.0 is drawn for each call, so repeated coins differ in loudness.
void SoundHandlerScript::CoinsAdOnSFX() { effect(coinSFX, randomScale(0.3f, 1.0f)); }
void SoundHandlerScript::TriggerWeaponSwitchSFX() { effect(weaponSwitchSFX); }
// Played at 0.4 of full scale on every call, unlike the drawn scales of the coin, star and typing
// cues.
void SoundHandlerScript::TriggerHeadShotSFX() { effect(headshotSFX, 0.4f); }
// effectRandom has no default scale, so full volume is spelled out.
void SoundHandlerScript::TriggerDieSFX() { effectRandom(dieSFX, 1.0f); }
void SoundHandlerScript::TriggerStarSFX() { effect(starSFX, randomScale(0.5f, 1.0f)); }
// Drawn afresh for each call and at most half volume, which keeps a quick run of keystrokes low.
void SoundHandlerScript::TriggerTypingSFX() { effect(typingSFX, randomScale(0.1f, 0.5f)); }

void SoundHandlerScript::TriggerPlayerDeadSFX() {
    // Music stays off until a result screen brings it back.
    if (bgSource) bgSource->setEnabled(false);
    // Still heard, because it goes out on the effects channel. It also plays when no music channel
    // is set.
    effect(playerDeadSound);
}

// The id indexes weaponFireSfx, separate from the ready lists, and plays at full scale.
void SoundHandlerScript::TriggerWeaponSelectionWeaponSFX(int id) { effectAt(weaponFireSfx, id); }
void SoundHandlerScript::BtnClickSFX(int id) { effectAt(buttonClicks, id); }
void SoundHandlerScript::TriggerTimerSFX() { effect(timerTik); }
// This cue and the six after it pick a random line from their own list at 0.3, so a change of
// voice level has to be made in each of them.
void SoundHandlerScript::TriggerMatchWinVO() { effectRandom(matchWinVO, 0.3f); }
void SoundHandlerScript::TriggerMatchLossVO() { effectRandom(matchLossVO, 0.3f); }
void SoundHandlerScript::TriggerTakingLeadVO() { effectRandom(takingLeadVO, 0.3f); }
void SoundHandlerScript::TriggerLosingLeadVO() { effectRandom(losingLeadVO, 0.3f); }
void SoundHandlerScript::TriggerReloadingVO() { effectRandom(reloadingVO, 0.3f); }
// Being hit draws from hitCompanionMembersVO and landing a hit from hitEnemyMembersVO. Swapping
// the lists would swap who seems to speak.
void SoundHandlerScript::TriggerGettingHit() { effectRandom(hitCompanionMembersVO, 0.3f); }
void SoundHandlerScript::TriggerGivingHit() { effectRandom(hitEnemyMembersVO, 0.3f); }
void SoundHandlerScript::TriggerWinSlam() { effect(tdmSlam); }
void SoundHandlerScript::TriggerWindowApperSFX() { effectRandom(apperingSFX, 0.4f); }
// Unlike the voice lines at 0.3 above, the opening line plays at full scale.
void SoundHandlerScript::TriggerAtStartVO() { effectRandom(atStartVO, 1.0f); }

}  // namespace fps
