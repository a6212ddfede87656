#pragma once
// The weapon store: browse the weapons one at a time (model, name, text, price, four stat bars),
// buy a locked one with coins, test-fire the one shown, and go back to the main menu. The weapon
// list is a set of parallel arrays, filled from the weapon table when `weaponTable` names it.
#include <set>
#include <string>
#include <vector>

#include "audio/SoundHandlerScript.h"
#include "engine/navigation/NavAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/TimedRoutine.h"

namespace fps {

class WeaponSelectionHandler : public Component {
    FPS_COMPONENT(WeaponSelectionHandler)
public:
    std::vector<Ref<SceneObject>> weaponModels;
    std::vector<float> weaponPower;
    std::vector<float> weaponDamage;
    std::vector<float> weaponRange;
    std::vector<float> weaponGrip;
    std::vector<int> weaponsAmountInGame;
    std::vector<std::string> weaponsTag;
    std::vector<std::string> weaponsName;
    std::vector<std::string> weaponsInfo;

    Ref<SoundHandlerScript> shs;
    int selectedWeaponID = 0;
    Ref<Image> powerBar, damageBar, gripBar, rangeBar;
    Ref<Label> weaponInGameAmountTM;
    Ref<Label> weaponName, weaponInfo;
    std::vector<Ref<SceneObject>> lockedData, unlockData;
    Ref<Button> btnNext, btnBack;
    Ref<Label> coinsCounter;
    Ref<Label> dialogueNotEnoughCash;
    Ref<SceneObject> dialogueBox;
    int selectedWeaponInGameID = 0;
    Ref<SceneObject> btnBuyInGame;
    Ref<SceneObject> loadingScreen;
    /// The menu's walking backdrop soldier; empty where there is none (the store scene).
    Ref<NavAgent> mmPlayer;
    std::vector<Ref<SceneObject>> objToDisable;
    /// The weapon table under the content folder ("weapons/Weapons.json"); empty keeps the arrays
    /// as configured.
    std::string weaponTable;

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;

    void EnableWeaponByID(int id);
    void OnBtnNextClick();
    void OnBtnBackClick();
    void BtnOnBuyClick();
    void BtnOnEquipClick();
    void WeaponFireTesterClick();
    void MMSceneTrigger();
    void TriggerBtnAdOnCoin();
    void TriggerBtnBackSFX();
    void TriggerBtnEquipedSFX();
    void UpdatingState(std::string weaponTag);
    TimedRoutine BarFiller(Ref<Image> filler, float amount);
    TimedRoutine ReductCash(int amount);

    /// The weapons the store can show: the length of the shortest of its parallel arrays.
    int weaponCount() const;
    /// Where a fill of `amount` ends and in how many 0.02 steps: a stat outside 0..1 or not a
    /// number ends at the nearer bound (NaN at 0), so every fill ends.
    static float barTarget(float amount);
    static int barSteps(float amount);

private:
    void fillFromTable();
    void startBarFill(const Ref<Image>& bar, float amount, const char* stat, int id);
    /// Non-zero is owned; a value other than 0 or 1 is logged once per tag.
    bool owned(const std::string& tag);
    void checkLengths();
    int lastIndex() const;

    struct BarRun {
        Image* bar = nullptr;
        RoutineHandle run;
    };
    std::vector<BarRun> barRuns_;
    std::set<std::string> warned_;
    bool lengthsLogged_ = false;
    AsyncOperationRef asyncLoadLevel_;
};

}  // namespace fps
