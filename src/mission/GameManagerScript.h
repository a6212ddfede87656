#pragma once
// The mission director, one per mission scene: reads the run's selection, switches on the content
// of that selection, sets the volumes from saved progress, keeps the mission's kill and headshot
// totals, the enemy counter and the headshot indicator, places the weapon pick-up where a soldier
// fell, and switches and places the first-person player.
#include <vector>

#include "foundation/SavedSetting.h"
#include "audio/SoundHandlerScript.h"
#include "engine/audio/SoundChannel.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "foundation/MMStats.h"
#include "kits/fpweapons/LookRotator.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class GameManagerScript : public Component {
    FPS_COMPONENT(GameManagerScript)
public:
    static Ref<GameManagerScript> Instance;

    /// Soldier templates by enemy id: 0 pistol, 1 shotgun, 2 assault, 3 boss, 4 rifle.
    std::vector<TemplateRef> Enemies;
    int totalKilledEnemies = 0;
    int totalHeadshot = 0;
    Ref<SceneObject> player;
    std::vector<Ref<SceneObject>> FPSPlayerData;
    Ref<LookRotator> playerRotator;
    std::vector<Ref<SceneObject>> levelPlacementHolder;
    std::vector<Ref<SceneObject>> TDMEnvDataHolde;
    Ref<SceneObject> TDMManager;
    std::vector<Ref<SceneObject>> FFAEnvDataHolde;
    Ref<SceneObject> headshot;
    Ref<Label> enemiesCounter;
    int totalInLevelEnemy = 0;
    Ref<SoundHandlerScript> shs;
    Ref<fps::MMStats> MMStats;
    Ref<SoundChannel> bgSource;
    Ref<SoundChannel> sfxSource;
    Ref<Slider> musicSlider;
    Ref<Slider> sfxSlider;
    Ref<Label> levelsCounters;
    Ref<SceneObject> weaponPickHolder;
    Ref<SceneObject> weaponPickUp;
    Ref<SceneObject> parentPopupAnchor;
    /// The mission's complaints about saved values (a volume it cannot use, a count at its limit),
    /// each logged once.
    LogOnce savedValueLog;

    void onCreated() override;
    void onActivated() override;

    void SetEnemyCounter();
    void TriggerHeadshot();
    /// Entry `enemiyID` of Enemies; null (and a logged error) outside the list.
    TemplateRef GetEnemyWithID(int enemiyID);
    int RollDamage();
    /// A floating number over the object: id 0 a hit, 1 a critical hit, others nothing.
    void TriggerFloatingDamage(SceneObject& gamObj, int id);
    void EnablingWeaponPickUp(Ref<SceneObject> pos);
    void ToSetFpsController(bool toSet);
    void SwitchToFPSController();
    void ResetPlayerFPSPosition(Ref<SceneObject> playerPos);
    void ResetPlayerModelPosition(SceneObject* object, const SceneObject* toSetPos);
    void ToSetTouchSensitivity(float amount);
    void SetMusic(Ref<Slider> slider);
    void SetSound(Ref<Slider> slider);
    void TriggerAds(int sceneID);
    void EnablingEnemies();
    void EnemyEnableWithDelay();
    void StopCameraPath();
    void ResumeCameraPath() {}
    void PauseBtnAds() {}

    /// The selected mode, or -1 while no MMStats is known.
    int selectedMode() const { return MMStats ? MMStats->selectedMode : -1; }
    /// The one decision between the mission's ends: lost once the player has taken a fatal hit, has
    /// died, or the failed screen is up. Every win (the kill-base end, a cleared level's rewards, the
    /// bomb, the complete screen) asks this first, so a loss in the same frame always wins.
    bool missionLost() const;

private:
    void startSolo();
    /// The saved volume `key` inside the slider's range (0 to 1 without one).
    float savedVolume(const std::string& key, const Slider* slider);
    bool playerWasSet_ = false;
    Vec3 headshotScale_{1, 1, 1};
};

}  // namespace fps
