#include "mission/GameManagerScript.h"

#include "engine/ui/Strings.h"
#include "engine/animation/AnimationController.h"
#include "kits/combattext/CombatTextOverlay.h"
#include "mission/EnemyWrapperScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/PlayerDyingHandlerScript.h"
#include "platform/LiveInstance.h"
#include "mission/UIManagerScript.h"
#include "mission/playercontroller.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(GameManagerScript)

Ref<GameManagerScript> GameManagerScript::Instance;

// Data keys: Enemies (five soldier templates by enemy id), player, FPSPlayerData, playerRotator,
// levelPlacementHolder / TDMEnvDataHolde / FFAEnvDataHolde (content holders by environment index),
// TDMManager, headshot (indicator with an AutoDisabler), enemiesCounter (label with an animation
// controller), musicSlider, sfxSlider, levelsCounters, weaponPickHolder, weaponPickUp,
// parentPopupAnchor. Found at creation: shs, MMStats, bgSource, sfxSource. Counted: the totals.
void GameManagerScript::reflect(ClassBuilder<GameManagerScript>& c) {
    using G = GameManagerScript;
    c.field("Enemies", &G::Enemies)
        .field("totalKilledEnemies", &G::totalKilledEnemies)
        .field("totalHeadshot", &G::totalHeadshot)
        .field("player", &G::player)
        .field("FPSPlayerData", &G::FPSPlayerData)
        .field("playerRotator", &G::playerRotator)
        .field("levelPlacementHolder", &G::levelPlacementHolder)
        .field("TDMEnvDataHolde", &G::TDMEnvDataHolde)
        .field("TDMManager", &G::TDMManager)
        .field("FFAEnvDataHolde", &G::FFAEnvDataHolde)
        .field("headshot", &G::headshot)
        .field("enemiesCounter", &G::enemiesCounter)
        .field("totalInLevelEnemy", &G::totalInLevelEnemy)
        .field("shs", &G::shs)
        .field("MMStats", &G::MMStats)
        .field("bgSource", &G::bgSource)
        .field("sfxSource", &G::sfxSource)
        .field("musicSlider", &G::musicSlider)
        .field("sfxSlider", &G::sfxSlider)
        .field("levelsCounters", &G::levelsCounters)
        .field("weaponPickHolder", &G::weaponPickHolder)
        .field("weaponPickUp", &G::weaponPickUp)
        .field("parentPopupAnchor", &G::parentPopupAnchor);
    // Calls by string use these names, such as the invoke in EnablingEnemies, so a renamed method
    // needs its string changed there as well.
    c.op("SetEnemyCounter", &G::SetEnemyCounter)
        .op("TriggerHeadshot", &G::TriggerHeadshot)
        .op("GetEnemyWithID", &G::GetEnemyWithID)
        .op("RollDamage", &G::RollDamage)
        .op("EnablingWeaponPickUp", &G::EnablingWeaponPickUp)
        .op("ToSetFpsController", &G::ToSetFpsController)
        .op("SwitchToFPSController", &G::SwitchToFPSController)
        .op("ResetPlayerFPSPosition", &G::ResetPlayerFPSPosition)
        .op("ToSetTouchSensitivity", &G::ToSetTouchSensitivity)
        .op("SetMusic", &G::SetMusic)
        .op("SetSound", &G::SetSound)
        .op("TriggerAds", &G::TriggerAds)
        .op("EnablingEnemies", &G::EnablingEnemies)
        .op("EnemyEnableWithDelay", &G::EnemyEnableWithDelay)
        .op("StopCameraPath", &G::StopCameraPath)
        .op("ResumeCameraPath", &G::ResumeCameraPath)
        .op("PauseBtnAds", &G::PauseBtnAds);
}

namespace {
// Returns null both when no object bears the tag and when that object has no SoundChannel, so
// callers test the result before setting a volume.
SoundChannel* channelTagged(World& world, std::string_view tag) {
    SceneObject* o = world.findWithTag(tag);
    return o ? o->getComponent<SoundChannel>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- start

void GameManagerScript::onCreated() {
    // 1. The services of the run and the two channels the volume sliders drive.
    shs = world().findLive<SoundHandlerScript>();
    MMStats = world().findLive<fps::MMStats>();
    bgSource = channelTagged(world(), "BGSource");
    sfxSource = channelTagged(world(), "SFXSource");
    playerWasSet_ = bool(player);
    if (headshot) headshotScale_ = headshot->localScale();

    // 2-3. Volumes from saved progress, inside the sliders' ranges. The sliders are set quietly: a
    // slider reports a changed value to its binding, which would save a clamped value over the saved
    // one; the player's own move saves.
    const float music = savedVolume("music", musicSlider.get());
    const float sound = savedVolume("sound", sfxSlider.get());
    logInfo(formatNumber(music) + " music ");
    if (bgSource) bgSource->volume = clamp01(music);
    if (musicSlider) musicSlider->setValueWithoutNotify(music);
    if (sfxSource) sfxSource->volume = clamp01(sound);
    if (sfxSlider) sfxSlider->setValueWithoutNotify(sound);

    // 4. The content of the selected mode.
    if (!MMStats) {
        logError(describe() + ": no live MMStats; no content is switched on");
        return;
    }
    switch (MMStats->selectedMode) {
        case 0:
            startSolo();
            break;
        case 1: {
            logInfo("TDM Mode");
            if (TDMManager) TDMManager->setActive(true);
            const int env = MMStats->selectedEnvID;
            if (env >= 0 && env < int(TDMEnvDataHolde.size())) {
                if (TDMEnvDataHolde[size_t(env)]) TDMEnvDataHolde[size_t(env)]->setActive(true);
            } else {
                logError(fmt::format("{}: TDMEnvDataHolde has no entry for selectedEnvID {}", describe(), env));
            }
            break;
        }
        case 2:
            logInfo("Free For All Mode");
            break;
        default:
            break;
    }
}

float GameManagerScript::savedVolume(const std::string& key, const Slider* slider) {
    const float least = slider ? slider->minValue() : 0.0f;
    const float most = slider ? slider->maxValue() : 1.0f;
    return readSetting(store(), world().log(), savedValueLog, key, least, most, describe());
}

void GameManagerScript::startSolo() {
    logInfo("Solo Mode");
    time().timeScale = 1.0f;
    const int env = MMStats->selectedEnvID;
    if (env < 0 || env >= int(levelPlacementHolder.size()) || !levelPlacementHolder[size_t(env)]) {
        logError(fmt::format("{}: levelPlacementHolder has no entry for selectedEnvID {}", describe(), env));
        return;
    }
    // Switching the holder on creates its manager, which switches the level on, inside this call.
    levelPlacementHolder[size_t(env)]->setActive(true);
    // The manager has checked the selection against its levels (and put a bad one right).
    const int level = MMStats->selectedLevelID;
    if (LevelPlacemenetManager* lpm = LevelPlacemenetManager::Instance.get()) {
        if (level >= 0 && level < int(lpm->EnemiesInLevel.size()))
            totalInLevelEnemy = lpm->EnemiesInLevel[size_t(level)];
        else
            logError(fmt::format("{}: EnemiesInLevel has no entry for selectedLevelID {}", lpm->describe(), level));
    } else {
        logError(fmt::format("{}: the holder of environment {} has no LevelPlacemenetManager", describe(), env));
    }
    if (levelsCounters) levelsCounters->text = tr(world(), "Level_N", "Level : {}", static_cast<long long>(level) + 1);
}

void GameManagerScript::onActivated() {
    // The first manager to be activated takes the slot; a later one does not displace it while it
    // is filled.
    if (!Instance) Instance = this;
    SetEnemyCounter();
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->TriggerGameplay(0);
    const int env = MMStats ? MMStats->selectedEnvID : -1;
    if (env == 0) logInfo("In " + std::to_string(env) + " Env");
    else if (env == 4) logInfo("HERE!");
}

// ---------------------------------------------------------------- counters

void GameManagerScript::SetEnemyCounter() {
    AnimationController* anim = enemiesCounter ? enemiesCounter->gameObject().getComponent<AnimationController>() : nullptr;
    if (enemiesCounter) enemiesCounter->text = std::to_string(totalKilledEnemies) + "/" + std::to_string(totalInLevelEnemy);
    // At 3 of 10 the label just gets its isAdd trigger; at 10 of 10 the animation stops and the
    // text turns green. 0 of 0 counts as equal too, so a mode without a total starts green.
    if (totalKilledEnemies == totalInLevelEnemy) {
        if (anim) anim->setEnabled(false);
        if (enemiesCounter) enemiesCounter->color = Color{0, 1, 0, 1};
        // The view stops turning only when a solo level's enemies are all dead: at 0 of 0 (a team
        // match, a free-for-all) it would freeze the player's look from the start.
        if (selectedMode() == 0 && totalInLevelEnemy > 0 && player)
            if (LookRotator* look = player->getComponent<LookRotator>()) look->setEnabled(false);
    } else if (anim) {
        anim->setTrigger("isAdd");
    }
}

void GameManagerScript::TriggerHeadshot() {
    if (!headshot) return;
    // While the indicator is still up, a further headshot neither counts nor plays a sound, so
    // totalHeadshot is the number of showings. A team match (mode 1) has neither.
    if (headshot->activeSelf() || selectedMode() == 1) return;
    totalHeadshot += 1;
    // The indicator's auto-hide shrinks it to nothing and never restores it: give its size back.
    headshot->setLocalScale(headshotScale_);
    headshot->setActive(true);
    if (shs) shs->TriggerHeadShotSFX();
}

// ---------------------------------------------------------------- enemies and pick-ups

TemplateRef GameManagerScript::GetEnemyWithID(int enemiyID) {
    // Out of range is logged and gives null; an empty entry within range gives null without a log,
    // so callers such as EnemySpawner test the result themselves.
    if (enemiyID < 0 || enemiyID >= int(Enemies.size())) {
        logError(fmt::format("{}: Enemies has no entry {} (it holds {})", describe(), enemiyID, Enemies.size()));
        return nullptr;
    }
    return Enemies[size_t(enemiyID)];
}

// The upper bound is exclusive, so the roll is 13 to 20.
int GameManagerScript::RollDamage() { return random().range(13, 21); }

void GameManagerScript::TriggerFloatingDamage(SceneObject& gamObj, int id) {
    const int amount = RollDamage();
    // Over the soldier, not the part the shot met: a head or a gun already stands high, and the
    // number's height is counted from the soldier's feet.
    SceneObject* over = &gamObj;
    // Climbs from the struck part, itself included, to the nearest object with an
    // EnemyWrapperScript. If none is found the number stands over gamObj.
    for (SceneObject* o = &gamObj; o; o = o->parent())
        if (o->getComponent<EnemyWrapperScript>()) {
            over = o;
            break;
        }
    // For show only: the number is not the damage dealt.
    if (id == 0) CombatTextOverlay::show(world(), *over, amount, CombatTextKind::Hit, parentPopupAnchor.get());
    else if (id == 1) CombatTextOverlay::show(world(), *over, amount, CombatTextKind::Critical, parentPopupAnchor.get());
}

void GameManagerScript::EnablingWeaponPickUp(Ref<SceneObject> pos) {
    logInfo("In Pickup!");
    // A pick-up already showing is neither moved nor shown again, so one is out at a time.
    if (!weaponPickUp || weaponPickUp->activeSelf()) return;
    if (weaponPickHolder && pos) weaponPickHolder->setPosition(pos->position());
    weaponPickUp->setActive(true);
}

void GameManagerScript::EnablingEnemies() { invoke("EnemyEnableWithDelay", 0.5); }

void GameManagerScript::EnemyEnableWithDelay() {
    // Looked up when the half second is over, so it finds the container that exists then. Only its
    // first child is switched on; an empty container does nothing.
    SceneObject* container = world().findWithTag("EnemyContainer");
    if (!container) return;
    if (SceneObject* first = container->child(0)) first->setActive(true);
}

// ---------------------------------------------------------------- player

void GameManagerScript::ToSetFpsController(bool toSet) {
    for (auto& o : FPSPlayerData)
        if (o) o->setActive(toSet);
}

void GameManagerScript::SwitchToFPSController() { ToSetFpsController(true); }

void GameManagerScript::ResetPlayerFPSPosition(Ref<SceneObject> playerPos) {
    ResetPlayerModelPosition(player.get(), playerPos.get());
}

void GameManagerScript::ResetPlayerModelPosition(SceneObject* object, const SceneObject* toSetPos) {
    if (!object || !toSetPos) return;
    object->setRotation(toSetPos->rotation());
    object->setPosition(toSetPos->position());
}

void GameManagerScript::ToSetTouchSensitivity(float amount) {
    if (playerRotator) playerRotator->SetSensitivity(amount);
}

// ---------------------------------------------------------------- settings and hooks

void GameManagerScript::SetMusic(Ref<Slider> slider) {
    if (!slider) return;
    const float v = slider->value();
    logInfo("Slider Value " + formatNumber(v));
    // Saved as the slider gives it and clamped only for the channel, the same split onCreated
    // applies when it reads this key back.
    store().setFloat("music", v);
    if (bgSource) bgSource->volume = clamp01(v);
}

void GameManagerScript::SetSound(Ref<Slider> slider) {
    if (!slider) return;
    const float v = slider->value();
    logInfo("Slider Value " + formatNumber(v));
    store().setFloat("sound", v);
    if (sfxSource) sfxSource->volume = clamp01(v);
}

void GameManagerScript::TriggerAds(int /*sceneID*/) {
    // The ad manager is only looked for: no ad is requested from here.
    (void)liveInstance(world(), "AdCalls");
}

void GameManagerScript::StopCameraPath() { logInfo("Resuming Aim"); }

bool GameManagerScript::missionLost() const {
    if (playerWasSet_ && !player) return true;
    // A fatal hit loses at once, though the player dies only at its own next frame: a last kill in
    // the same frame must not win first. A squad player is placed again instead.
    if (selectedMode() != 1)
        for (const playercontroller* p : world().findAllLive<playercontroller>())
            if (p->hitpoints <= 0.0f) return true;
    if (world().findLive<PlayerDyingHandlerScript>()) return true;
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get(); ui && ui->screenShown(UIManagerScript::kFailedScreen))
        return true;
    return false;
}

}  // namespace fps
