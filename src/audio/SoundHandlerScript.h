#pragma once
// The one sound cue board: every sound of the game is one of its named cues. A music channel holds
// one clip at a time; an effects channel fires overlapping one-shots. Callers never pick clips.
#include <vector>

#include "engine/audio/SoundChannel.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class SoundHandlerScript : public Component {
    FPS_COMPONENT(SoundHandlerScript)
public:
    static Ref<SoundHandlerScript> Insatnce;

    Ref<SoundChannel> bgSource;
    Ref<SoundChannel> otherSource;
    ClipRef mmBG;
    ClipRef btnStoreSFX;
    ClipRef btnLevelClickSFX;
    ClipRef btnEnvClickSFX;
    std::vector<ClipRef> weaponType;
    ClipRef LWSBG;
    std::vector<ClipRef> pistolReadySFX;
    std::vector<ClipRef> RifleReadySFX;
    std::vector<ClipRef> SMGReadySFX;
    std::vector<ClipRef> ShotgunReadySFX;
    std::vector<ClipRef> SniperReadySFX;
    std::vector<ClipRef> RPGReadySFX;
    ClipRef weaponSwitchSFX;
    std::vector<ClipRef> gameplayBG;
    std::vector<ClipRef> missionCompleteFailedClips;
    ClipRef desDialogueSFX;
    ClipRef btnOkAppear;
    ClipRef btnPause;
    ClipRef ironSightSFX;
    ClipRef showInventorySFX;
    ClipRef headshotSFX;
    std::vector<ClipRef> dieSFX;
    ClipRef playerDeadSound;
    ClipRef btnForwardSFX;
    ClipRef btnBackSFX;
    ClipRef btnAddCoinSFX;
    ClipRef btnNoSFX;
    ClipRef btnYesSFX;
    ClipRef btnNormalSFX;
    ClipRef coinSFX;
    ClipRef starSFX;
    ClipRef typingSFX;
    ClipRef timerTik;
    std::vector<ClipRef> weaponFireSfx;
    std::vector<ClipRef> buttonClicks;
    std::vector<ClipRef> hitCompanionMembersVO;
    std::vector<ClipRef> hitEnemyMembersVO;
    std::vector<ClipRef> matchWinVO;
    std::vector<ClipRef> matchLossVO;
    std::vector<ClipRef> takingLeadVO;
    std::vector<ClipRef> losingLeadVO;
    std::vector<ClipRef> reloadingVO;
    std::vector<ClipRef> atStartVO;
    ClipRef tdmSlam;
    std::vector<ClipRef> apperingSFX;

    void onCreated() override;

    // ---- music cues ----
    void TriggerMMSelectionBG();
    void TriggerLWSelection();
    void TriggerGameplay(int soundID);
    void TriggerWinLoss(int soundID);

    // ---- effect cues ----
    void TriggerStoreSFX();
    void TriggerLevelClickSFX();
    void TriggerEnvSFX();
    void TriggerPistolSFX(int weaponID);
    void TriggerRifleSFX(int weaponID);
    void TriggerSMGSFX(int weaponID);
    void TriggerShotgunSFX(int weaponID);
    void TriggerSniperSFX(int weaponID);
    void TriggerRPGSFX(int weaponID);
    void TriggerWeaponType(int weaponID);
    void TriggerDesDialogueSFX();
    void TriggerBtnPauseSfx();
    void TriggerBtnAppearSFX();
    void TriggerIronSightSFX();
    void TriggerShowInventorySFX();
    void TriggerBackSFX();
    void TriggerForwardSFX();
    void TriggerCoinAdOnSFX();
    void TriggerBtnYesSFX();
    void TriggerBtnNoSFX();
    void TriggerBtnNormalSFX();
    void CoinsAdOnSFX();
    void TriggerWeaponSwitchSFX();
    void TriggerHeadShotSFX();
    void TriggerDieSFX();
    void TriggerStarSFX();
    void TriggerTypingSFX();
    void TriggerPlayerDeadSFX();
    void TriggerWeaponSelectionWeaponSFX(int id);
    void BtnClickSFX(int id);
    void TriggerTimerSFX();
    void TriggerMatchWinVO();
    void TriggerMatchLossVO();
    void TriggerTakingLeadVO();
    void TriggerLosingLeadVO();
    void TriggerReloadingVO();
    void TriggerGettingHit();
    void TriggerGivingHit();
    void TriggerWinSlam();
    void TriggerWindowApperSFX();
    void TriggerAtStartVO();

private:
    /// One-shot on the effects channel; a missing clip plays nothing.
    void effect(const ClipRef& clip, float volumeScale = 1.0f);
    /// Entry `index` of the array, or nothing when the index is outside it.
    void effectAt(const std::vector<ClipRef>& clips, int index, float volumeScale = 1.0f);
    /// A uniformly random entry; an empty array plays nothing.
    void effectRandom(const std::vector<ClipRef>& clips, float volumeScale);
    /// A volume scale drawn uniformly from [min, max].
    float randomScale(float min, float max);
};

}  // namespace fps
