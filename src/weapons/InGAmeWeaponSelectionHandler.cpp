/*
 * Runs the shop panel from opening to closing, with one shared path for all six categories.
 * Activation slows time, shows the first page and unlocks what the saved tags say is owned; a
 * weapon button then leads to equip, which either switches the weapon and closes the panel or
 * starts a purchase. The saved store holds the truth about coins and ownership, while labels,
 * locks and buttons only follow it. Closing goes through onDeactivated, which gives time back
 * unless a result screen is up.
 */
#include "weapons/InGAmeWeaponSelectionHandler.h"

#include <algorithm>

#include "engine/animation/AnimationController.h"
#include "engine/ui/Button.h"
#include "foundation/CoinCountLease.h"
#include "foundation/MMStats.h"
#include "platform/LiveInstance.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "weapons/WeaponTable.h"

namespace fps {

FPS_DEFINE_COMPONENT(InGAmeWeaponSelectionHandler)

namespace {

// Real seconds between two steps of the coin label's count.
constexpr double kShopCoinTickWait = 0.05;
// The HUD's Screens entries of the result screens (mission complete, mission failed).
constexpr int kFirstResultScreen = 1;
constexpr int kLastResultScreen = 2;

}  // namespace

// Data keys: weaponScreens (six category pages, each with an AnimationController and an "isOn"
// parameter), listNames (their titles), listNameTM, coinsTM (labels), weaponHandler (the player's
// WeaponInventory, the live one when not set), NotEnoughCashScreen, btnExit, btnNotEnoughCashBAck,
// btnAdOn (objects), pistolHandler (the inventory panel's InGameINventoryHandler); per category the
// parallel arrays by page position: tags (saved unlock keys), buttons, lock icons, prices (coins),
// kit indexes and selected-weapon icons (pistols: pistolsTag, btnPistols, pistolsLock,
// pistolsAmount, pistolInGameID, pistolsSprites; rifles, smgs, shotguns, snipers, rpgs alike);
// weaponTable (content path of the table that fills tags, prices and kit indexes).
void InGAmeWeaponSelectionHandler::reflect(ClassBuilder<InGAmeWeaponSelectionHandler>& c) {
    using S = InGAmeWeaponSelectionHandler;
    // Data and button bindings find members by these strings, so a renamed member must keep its
    // string.
    c.field("weaponScreens", &S::weaponScreens)
        .field("listNames", &S::listNames)
        .field("listNameTM", &S::listNameTM)
        .field("currentListID", &S::currentListID)
        .field("coinsTM", &S::coinsTM)
        .field("shs", &S::shs)
        .field("weaponHandler", &S::weaponHandler)
        .field("NotEnoughCashScreen", &S::NotEnoughCashScreen)
        .field("btnExit", &S::btnExit)
        .field("btnNotEnoughCashBAck", &S::btnNotEnoughCashBAck)
        .field("btnAdOn", &S::btnAdOn)
        .field("pistolHandler", &S::pistolHandler)
        .field("pistolsTag", &S::pistolsTag)
        .field("btnPistols", &S::btnPistols)
        .field("pistolsLock", &S::pistolsLock)
        .field("pistolsAmount", &S::pistolsAmount)
        .field("pistolInGameID", &S::pistolInGameID)
        .field("pistolsSprites", &S::pistolsSprites)
        .field("riflesTag", &S::riflesTag)
        .field("btnRifles", &S::btnRifles)
        .field("riflesLock", &S::riflesLock)
        .field("riflesAmount", &S::riflesAmount)
        .field("rifleInGameID", &S::rifleInGameID)
        .field("riflesSprites", &S::riflesSprites)
        .field("smgsTag", &S::smgsTag)
        .field("btnSMG", &S::btnSMG)
        .field("SMGLock", &S::SMGLock)
        .field("smgsAmount", &S::smgsAmount)
        .field("smgInGameID", &S::smgInGameID)
        .field("smgSprites", &S::smgSprites)
        .field("shotgunsTag", &S::shotgunsTag)
        .field("btnShotguns", &S::btnShotguns)
        .field("shotgunLock", &S::shotgunLock)
        .field("shotgunsAmount", &S::shotgunsAmount)
        .field("shotgunInGameID", &S::shotgunInGameID)
        .field("shotgunSprites", &S::shotgunSprites)
        .field("snipersTag", &S::snipersTag)
        .field("btnSnipers", &S::btnSnipers)
        .field("sniperLock", &S::sniperLock)
        .field("snipersAmount", &S::snipersAmount)
        .field("sniperInGameID", &S::sniperInGameID)
        .field("snipersSprites", &S::snipersSprites)
        .field("rpgsTag", &S::rpgsTag)
        .field("btnRPG", &S::btnRPG)
        .field("rpgLock", &S::rpgLock)
        .field("rpgAmount", &S::rpgAmount)
        .field("rpgInGameID", &S::rpgInGameID)
        .field("rpgsSprites", &S::rpgsSprites)
        .field("weaponTable", &S::weaponTable)
        .op("TriggerScreen", &S::TriggerScreen)
        .op("BtnOnNextClick", &S::BtnOnNextClick)
        .op("BtnOnBackClick", &S::BtnOnBackClick)
        .op("EquipPistolWeapon", &S::EquipPistolWeapon)
        .op("EquipRifleWeapon", &S::EquipRifleWeapon)
        .op("EquipSMGWeapon", &S::EquipSMGWeapon)
        .op("EquipShotgunWeapon", &S::EquipShotgunWeapon)
        .op("EquipSniperWeapon", &S::EquipSniperWeapon)
        .op("EquipRPGWeapon", &S::EquipRPGWeapon)
        .op("DisableAllScreens", &S::DisableAllScreens)
        .op("ReductCash", &S::ReductCash)
        .op("OpenShop", &S::OpenShop)
        .op("BtnOnExitClick", &S::BtnOnExitClick)
        .op("BtnNotEnoughCashBackClick", &S::BtnNotEnoughCashBackClick)
        .op("TriggerBtnAdOnCoin", &S::TriggerBtnAdOnCoin);
}

// Builds a view of the member lists: the entries hold pointers, so writing through them changes
// this object's own fields. The row order is the page order and gives equip its category numbers,
// 0 for pistols to 5 for rpgs. Each name must match the table's shopCategory, or that page is
// filled with nothing.
std::array<InGAmeWeaponSelectionHandler::Category, InGAmeWeaponSelectionHandler::kPages>
InGAmeWeaponSelectionHandler::categories() {
    return {{{"pistols", &pistolsTag, &btnPistols, &pistolsLock, &pistolsAmount, &pistolInGameID, &pistolsSprites},
             {"rifles", &riflesTag, &btnRifles, &riflesLock, &riflesAmount, &rifleInGameID, &riflesSprites},
             {"smgs", &smgsTag, &btnSMG, &SMGLock, &smgsAmount, &smgInGameID, &smgSprites},
             {"shotguns", &shotgunsTag, &btnShotguns, &shotgunLock, &shotgunsAmount, &shotgunInGameID, &shotgunSprites},
             {"snipers", &snipersTag, &btnSnipers, &sniperLock, &snipersAmount, &sniperInGameID, &snipersSprites},
             {"rpgs", &rpgsTag, &btnRPG, &rpgLock, &rpgAmount, &rpgInGameID, &rpgsSprites}}};
}

void InGAmeWeaponSelectionHandler::onCreated() {
    shs = world().findLive<SoundHandlerScript>();
    // A configured inventory wins; the live one is only looked up when none is set.
    if (!weaponHandler) weaponHandler = world().findLive<WeaponInventory>();
    if (!weaponTable.empty()) fillFromTable();
}

// Rebuilds tags, prices and kit indexes together so that one position means the same weapon in all
// three. Buttons, locks and icons are not touched, so the table's shop positions must follow their
// order in the scene.
void InGAmeWeaponSelectionHandler::fillFromTable() {
    WeaponTable table = WeaponTable::load(world().scenes().contentDir() + "/" + weaponTable, world().log());
    if (table.weapons.empty()) {
        logError(describe() + ": the weapon table " + weaponTable + " is empty; the configured lists stay");
        return;
    }
    for (Category& cat : categories()) {
        std::vector<const WeaponEntry*> page;
        for (const WeaponEntry& w : table.weapons)
            if (!w.tag.empty() && w.shopCategory == cat.name && w.shopPosition >= 0) {
                // Entries may come in any order, so the page grows to fit and gaps stay null:
                // positions 0, 1 and 3 give four slots with slot 2 null. If two entries share a
                // position, the later one in the table wins. The pointers stay valid because the
                // table isn't changed while they are used.
                if (size_t(w.shopPosition) >= page.size()) page.resize(size_t(w.shopPosition) + 1, nullptr);
                page[size_t(w.shopPosition)] = &w;
            }
        // The old lists go even when the table has no weapon for this category, which leaves the
        // page without tags.
        cat.tags->clear(), cat.prices->clear(), cat.kits->clear();
        for (size_t i = 0; i < page.size(); ++i) {
            if (!page[i]) {
                logError(describe() + ": the weapon table has no " + cat.name + " weapon at shop position " +
                         std::to_string(i) + ": the page stops before it");
                // Skipping the gap instead would move later weapons onto the wrong buttons. With
                // positions 0, 1 and 3 the page ends after 1, and the weapon at 3 is not offered.
                break;
            }
            cat.tags->push_back(page[i]->tag);
            cat.prices->push_back(page[i]->price);
            cat.kits->push_back(page[i]->kit);
        }
    }
}

// Any value but 0 counts as owned, so a saved 2 or -1 unlocks the weapon too. The insert into
// warned_ succeeds once per tag, which keeps an odd value from being logged on each check.
bool InGAmeWeaponSelectionHandler::owned(const std::string& tag) {
    const int value = store().getInt(tag);
    if (value != 0 && value != 1 && warned_.insert(tag).second)
        logWarning(describe() + ": saved \"" + tag + "\" is " + std::to_string(value) + " (1 is owned): read as owned");
    return value != 0;
}

// Sets the HUD's pause flag and the time scale together. Without a live HUD only the time scale
// changes. Unpausing sets the scale to 1, whatever it was before the shop opened.
void InGAmeWeaponSelectionHandler::setPause(bool paused) {
    if (Component* ui = liveInstance(world(), "UIManagerScript")) writeField(*ui, "isGamePause", Value(paused));
    time().timeScale = paused ? kShopTimeScale : 1.0f;
}

// Reads the HUD's Screens list by name and looks at entries 1 and 2. A missing HUD, an unreadable
// list, a short list or an empty entry counts as no result screen. The screen must be active in
// the hierarchy, so one under a hidden parent doesn't count.
bool InGAmeWeaponSelectionHandler::resultScreenUp() {
    Component* ui = liveInstance(world(), "UIManagerScript");
    Value screens;
    if (!ui || !readField(*ui, "Screens", screens) || !screens.list()) return false;
    const ValueList& list = *screens.list();
    for (int i = kFirstResultScreen; i <= kLastResultScreen && i < int(list.size()); ++i)
        if (const Ref<SceneObject>* o = list[size_t(i)].as<Ref<SceneObject>>(); o && *o && (*o)->activeInHierarchy())
            return true;
    return false;
}

void InGAmeWeaponSelectionHandler::onActivated() {
    setPause(true);
    const int coins = store().getInt("haveCoins");
    if (coins < 0) logWarning(describe() + ": saved \"haveCoins\" is " + std::to_string(coins) + ": nothing can be bought");
    // A running count takes its ticks off the label's own text, while the saved balance is already
    // reduced. Writing that balance here would make the remaining ticks come off twice.
    if (coinsTM && !CoinCountLease::counting(coinsTM.get())) coinsTM->text = std::to_string(coins);
    TriggerScreen(0);
    for (Category& cat : categories()) SettingWeaponStatus(*cat.tags, *cat.buttons, *cat.locks);
}

void InGAmeWeaponSelectionHandler::onDeactivated() {
    if (pistolHandler) pistolHandler->isOnce = true;
    // With the pages off, the next opening starts clean from page 0.
    for (const Ref<SceneObject>& page : weaponScreens)
        if (page) page->setActive(false);
    // A result screen that came up while the shop was open keeps its own stopped time.
    if (resultScreenUp()) return;
    setPause(false);
}

// Makes one page the visible one and remembers it for the next and back buttons. A number out of
// range is refused before anything changes, so the current page stays up.
void InGAmeWeaponSelectionHandler::TriggerScreen(int screenID) {
    if (screenID < 0 || screenID >= int(weaponScreens.size())) {
        logError(describe() + ": TriggerScreen(" + std::to_string(screenID) + "): the shop has " +
                 std::to_string(weaponScreens.size()) + " pages");
        return;
    }
    currentListID = screenID;
    // The pages have no slide-out animation of their own: a page told "isOn" false also goes.
    for (size_t i = 0; i < weaponScreens.size(); ++i) {
        const Ref<SceneObject>& page = weaponScreens[i];
        if (!page || !page->activeSelf()) continue;
        if (auto* anim = page->getComponent<AnimationController>()) anim->setBool("isOn", false);
        // The requested page, if already showing, is told "isOn" false as well but is not switched
        // off.
        if (int(i) != screenID) page->setActive(false);
    }
    // A page without a title of its own leaves the previous title on the label.
    if (listNameTM && screenID < int(listNames.size())) listNameTM->text = listNames[size_t(screenID)];
    if (const Ref<SceneObject>& page = weaponScreens[size_t(screenID)]) page->setActive(true);
}

// Wraps around by kPages: next from page 5 goes to 0, and back from page 0 goes to 5. With fewer
// configured pages, TriggerScreen refuses the missing ones.
void InGAmeWeaponSelectionHandler::BtnOnNextClick() { TriggerScreen(currentListID + 1 > kPages - 1 ? 0 : currentListID + 1); }

void InGAmeWeaponSelectionHandler::BtnOnBackClick() { TriggerScreen(currentListID - 1 < 0 ? kPages - 1 : currentListID - 1); }

// Only unlocks: a weapon that isn't owned keeps the button and lock state it had. The lists are
// copies, but their references lead to the same scene objects.
void InGAmeWeaponSelectionHandler::SettingWeaponStatus(std::vector<std::string> gunsTag, std::vector<Ref<SceneObject>> btns,
                                                       std::vector<Ref<SceneObject>> gunsLock) {
    // Positions without both a tag and a button are left out: 8 tags and 6 buttons check the first
    // 6. The lock list may be shorter still and has its own check.
    const size_t n = std::min(btns.size(), gunsTag.size());
    for (size_t i = 0; i < n; ++i) {
        if (!owned(gunsTag[i])) continue;
        if (btns[i])
            if (Button* b = btns[i]->getComponent<Button>()) b->interactable = true;
        if (i < gunsLock.size() && gunsLock[i]) gunsLock[i]->setActive(false);
    }
}

// Ignores both arguments and hides the icons of all six categories, since one weapon is selected
// across the whole shop. The caller must switch on the chosen icon afterwards.
void InGAmeWeaponSelectionHandler::SetSelectedWeaponIcon(std::vector<Ref<SceneObject>>, int) {
    for (Category& cat : categories())
        for (const Ref<SceneObject>& icon : *cat.icons)
            if (icon) icon->setActive(false);
}

// Does nothing when no tutorial is live, so equipping and leaving can both call it freely.
// Otherwise the HUD gets its call before the tutorial is told that it is complete.
void InGAmeWeaponSelectionHandler::endTutorial() {
    Component* tutorial = liveInstance(world(), "TutorialHandlerScript");
    if (!tutorial) return;
    callOnLive(world(), "UIManagerScript", "ToSetPlayerUI", Value(true));
    world().callOperation(*tutorial, "TriggerMissionTutorialComplete");
}

// Handles a press on any weapon button. An owned weapon is equipped and the panel closes; one not
// owned is bought if the coins suffice, and the panel stays open. The category must be 0 to 5, as
// the six wrappers pass it; weaponID comes from the button and is checked here. The switch sound
// plays even if the press is then refused.
void InGAmeWeaponSelectionHandler::equip(int category, int weaponID) {
    Category cat = categories()[size_t(category)];
    if (shs) shs->TriggerWeaponSwitchSFX();
    if (weaponID < 0 || weaponID >= int(cat.tags->size())) {
        logError(describe() + ": " + cat.name + " position " + std::to_string(weaponID) + " is not on the page (" +
                 std::to_string(cat.tags->size()) + " tags)");
        return;
    }
    const std::string tag = (*cat.tags)[size_t(weaponID)];
    if (owned(tag)) {
        if (weaponID >= int(cat.kits->size())) {
            logError(describe() + ": " + cat.name + " position " + std::to_string(weaponID) + " (" + tag + ") has no kit index");
            return;
        }
        const int kit = (*cat.kits)[size_t(weaponID)];
        // All checks come before the first change, so a refused weapon leaves the tutorial, the
        // saved choice and the panel as they were. Without a weaponHandler only the bomb index can
        // be ruled out, and the choice is still saved.
        if (kit == WeaponInventory::kBombIndex || (weaponHandler && !weaponHandler->hasWeapon(kit))) {
            logError(describe() + ": " + cat.name + " position " + std::to_string(weaponID) + " (" + tag +
                     ") has kit index " + std::to_string(kit) + ", not a weapon of the player's kit: not equipped");
            return;
        }
        endTutorial();
        if (weaponHandler) weaponHandler->SwitchWeapon(kit);
        store().setInt("EquipWeapon", kit);
        // This hides every icon, so the chosen one has to be shown after it.
        SetSelectedWeaponIcon(*cat.icons, weaponID);
        if (weaponID < int(cat.icons->size()) && (*cat.icons)[size_t(weaponID)]) (*cat.icons)[size_t(weaponID)]->setActive(true);
        // Closing the panel also resumes the mission, through onDeactivated.
        gameObject().setActive(false);
        return;
    }
    // The price is the list's (the weapon table's), never a label's text.
    if (weaponID >= int(cat.prices->size())) {
        logError(describe() + ": " + cat.name + " position " + std::to_string(weaponID) + " (" + tag + ") has no price: not sold");
        return;
    }
    const int price = (*cat.prices)[size_t(weaponID)];
    // A negative price would pass the balance check below: ReductCash would refuse the amount, yet
    // the tag would still be saved as owned.
    if (price < 0) {
        logError(describe() + ": " + cat.name + " position " + std::to_string(weaponID) + " (" + tag +
                 ") has a negative price " + std::to_string(price) + ": not sold");
        return;
    }
    // A balance equal to the price is enough: 500 coins buy a weapon priced 500. When short, the
    // popup's back button takes the place of the exit and ad buttons until
    // BtnNotEnoughCashBackClick swaps them back.
    if (store().getInt("haveCoins") < price) {
        logInfo("You Don't Have Enough Cash!");
        if (NotEnoughCashScreen) NotEnoughCashScreen->setActive(true);
        if (btnExit) btnExit->setActive(false);
        if (btnNotEnoughCashBAck) btnNotEnoughCashBAck->setActive(true);
        if (btnAdOn) btnAdOn->setActive(false);
        return;
    }
    // The weapon in hand doesn't change here. Saving 1 under the tag makes owned() true, so the
    // next press takes the equip path.
    startRoutine(ReductCash(price));
    if (weaponID < int(cat.locks->size()) && (*cat.locks)[size_t(weaponID)]) (*cat.locks)[size_t(weaponID)]->setActive(false);
    store().setInt(tag, 1);
    // The button of a bought weapon now equips it.
    if (weaponID < int(cat.buttons->size()) && (*cat.buttons)[size_t(weaponID)])
        if (Button* b = (*cat.buttons)[size_t(weaponID)]->getComponent<Button>()) b->interactable = true;
}

// The numbers in these six wrappers are row indexes of categories(); reordering the rows means
// changing them too.
void InGAmeWeaponSelectionHandler::EquipPistolWeapon(int weaponID) { equip(0, weaponID); }
void InGAmeWeaponSelectionHandler::EquipRifleWeapon(int weaponID) { equip(1, weaponID); }
void InGAmeWeaponSelectionHandler::EquipSMGWeapon(int weaponID) { equip(2, weaponID); }
void InGAmeWeaponSelectionHandler::EquipShotgunWeapon(int weaponID) { equip(3, weaponID); }
void InGAmeWeaponSelectionHandler::EquipSniperWeapon(int weaponID) { equip(4, weaponID); }
void InGAmeWeaponSelectionHandler::EquipRPGWeapon(int weaponID) { equip(5, weaponID); }

// Saves the whole reduction before the first wait, then lets the label catch up tick by tick. With
// 5000 coins and a price of 1200, 3800 is saved at once while the label counts down from 5000. An
// amount of 0 makes no ticks.
TimedRoutine InGAmeWeaponSelectionHandler::ReductCash(int amount) {
    // Subtracting a negative amount would add coins.
    if (amount < 0) {
        logError(describe() + ": ReductCash of a negative amount " + std::to_string(amount) + " refused");
        co_return;
    }
    // The label is this count's until it ends: labels that follow the balance leave it alone.
    const CoinCountLease lease(coinsTM);
    store().setInt("haveCoins", MMStats::coinSum(store().getInt("haveCoins"), -std::int64_t(amount)));
    for (int counted = 0; counted < amount;) {
        const int tick = MMStats::countTick(amount, counted);
        counted += tick;
        // Must be real time: at the shop's scale of 0.0001, 0.05 seconds of game time would last
        // 500 real seconds.
        co_await waitReal(kShopCoinTickWait);
        // Each tick comes off the number the label shows now, which is why nothing else may write
        // the label during the count.
        if (coinsTM) coinsTM->text = std::to_string(MMStats::coinSum(MMStats::labelCoins(coinsTM->text), -tick));
        if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->CoinsAdOnSFX();
    }
}

// Hides the pages but leaves the panel itself active, so time stays slowed until the panel is
// closed.
void InGAmeWeaponSelectionHandler::DisableAllScreens() {
    endTutorial();
    for (const Ref<SceneObject>& page : weaponScreens)
        if (page) page->setActive(false);
}

void InGAmeWeaponSelectionHandler::OpenShop() { gameObject().setActive(true); }

void InGAmeWeaponSelectionHandler::BtnOnExitClick() {
    // The tutorial is ended while the panel is still active; closing it then resumes time.
    DisableAllScreens();
    gameObject().setActive(false);
}

// Reverses the four switches equip makes when the coins fall short.
void InGAmeWeaponSelectionHandler::BtnNotEnoughCashBackClick() {
    if (NotEnoughCashScreen) NotEnoughCashScreen->setActive(false);
    if (btnNotEnoughCashBAck) btnNotEnoughCashBAck->setActive(false);
    if (btnExit) btnExit->setActive(true);
    if (btnAdOn) btnAdOn->setActive(true);
}

// Adds no coins itself; it only plays the cue and asks the live ad manager for the video.
void InGAmeWeaponSelectionHandler::TriggerBtnAdOnCoin() {
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->TriggerCoinAdOnSFX();
    callOnLive(world(), "AdCalls", "RewardVideo");
}

}  // namespace fps
