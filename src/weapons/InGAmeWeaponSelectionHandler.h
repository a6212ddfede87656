#pragma once
// The in-match weapon shop: a HUD panel that pauses the mission while open, shows the weapons one
// category page at a time (pistols, rifles, sub-machine guns, shotguns, sniper rifles, rocket
// launchers), equips an owned weapon at once (and closes) or buys a locked one with coins. Each
// category is six parallel arrays by page position; tags, prices and kit indexes are filled from
// the weapon table when `weaponTable` names it.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "audio/SoundHandlerScript.h"
#include "engine/ui/Label.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/TimedRoutine.h"
#include "weapons/InGameINventoryHandler.h"

namespace fps {

class InGAmeWeaponSelectionHandler : public Component {
    FPS_COMPONENT(InGAmeWeaponSelectionHandler)
public:
    /// The mission runs this slowly while the shop is open; what must move waits in real time.
    static constexpr float kShopTimeScale = 0.0001f;
    static constexpr int kPages = 6;

    std::vector<Ref<SceneObject>> weaponScreens;
    std::vector<std::string> listNames;
    Ref<Label> listNameTM;
    int currentListID = 0;
    Ref<Label> coinsTM;
    Ref<SoundHandlerScript> shs;
    Ref<WeaponInventory> weaponHandler;
    Ref<SceneObject> NotEnoughCashScreen;
    Ref<SceneObject> btnExit;
    Ref<SceneObject> btnNotEnoughCashBAck;
    Ref<SceneObject> btnAdOn;
    Ref<InGameINventoryHandler> pistolHandler;

    std::vector<std::string> pistolsTag;
    std::vector<Ref<SceneObject>> btnPistols, pistolsLock;
    std::vector<int> pistolsAmount, pistolInGameID;
    std::vector<Ref<SceneObject>> pistolsSprites;

    std::vector<std::string> riflesTag;
    std::vector<Ref<SceneObject>> btnRifles, riflesLock;
    std::vector<int> riflesAmount, rifleInGameID;
    std::vector<Ref<SceneObject>> riflesSprites;

    std::vector<std::string> smgsTag;
    std::vector<Ref<SceneObject>> btnSMG, SMGLock;
    std::vector<int> smgsAmount, smgInGameID;
    std::vector<Ref<SceneObject>> smgSprites;

    std::vector<std::string> shotgunsTag;
    std::vector<Ref<SceneObject>> btnShotguns, shotgunLock;
    std::vector<int> shotgunsAmount, shotgunInGameID;
    std::vector<Ref<SceneObject>> shotgunSprites;

    std::vector<std::string> snipersTag;
    std::vector<Ref<SceneObject>> btnSnipers, sniperLock;
    std::vector<int> snipersAmount, sniperInGameID;
    std::vector<Ref<SceneObject>> snipersSprites;

    std::vector<std::string> rpgsTag;
    std::vector<Ref<SceneObject>> btnRPG, rpgLock;
    std::vector<int> rpgAmount, rpgInGameID;
    std::vector<Ref<SceneObject>> rpgsSprites;

    /// The weapon table under the content folder ("weapons/Weapons.json"); empty keeps the
    /// configured tags, prices and kit indexes.
    std::string weaponTable;

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;

    void TriggerScreen(int screenID);
    void BtnOnNextClick();
    void BtnOnBackClick();
    void EquipPistolWeapon(int weaponID);
    void EquipRifleWeapon(int weaponID);
    void EquipSMGWeapon(int weaponID);
    void EquipShotgunWeapon(int weaponID);
    void EquipSniperWeapon(int weaponID);
    void EquipRPGWeapon(int weaponID);
    void DisableAllScreens();
    void SettingWeaponStatus(std::vector<std::string> gunsTag, std::vector<Ref<SceneObject>> btns,
                             std::vector<Ref<SceneObject>> gunsLock);
    void SetSelectedWeaponIcon(std::vector<Ref<SceneObject>> spriteArr, int weaponID);
    TimedRoutine ReductCash(int amount);

    // ---- the HUD's bindings ----
    /// The shop button: opens the panel.
    void OpenShop();
    /// The exit button: the exit path, then the panel closes.
    void BtnOnExitClick();
    /// The popup's back button: the popup goes, the exit and ad buttons come back.
    void BtnNotEnoughCashBackClick();
    /// The ad button: the coin cue and a rewarded video from the live ad manager.
    void TriggerBtnAdOnCoin();

private:
    struct Category {
        const char* name;  ///< as the weapon table names it
        std::vector<std::string>* tags;
        std::vector<Ref<SceneObject>>* buttons;
        std::vector<Ref<SceneObject>>* locks;
        std::vector<int>* prices;
        std::vector<int>* kits;
        std::vector<Ref<SceneObject>>* icons;
    };
    std::array<Category, kPages> categories();
    void equip(int category, int weaponID);
    void fillFromTable();
    void setPause(bool paused);
    /// A mission-complete or mission-failed screen of the HUD is up.
    bool resultScreenUp();
    bool owned(const std::string& tag);
    void endTutorial();

    std::set<std::string> warned_;
};

}  // namespace fps
