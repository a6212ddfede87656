/*
 * Runs the weapon store screen: the player browses parallel weapon lists, sees a weapon's model,
 * texts and animated stat bars, buys it with coins and test-fires it. On creation a content table
 * may replace the lists, then EnableWeaponByID draws weapon 0; the Next and Back clicks move
 * selectedWeaponID and draw through the same method. Buying and test-firing act on
 * selectedWeaponID. Ownership and the coin balance live in the saved store and are read again at
 * each check, while bars and the coin label catch up in timed routines.
 */
#include "weapons/WeaponSelectionHandler.h"

#include "engine/ui/Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/ClipAnimation.h"
#include "foundation/LoadingScreen.h"
#include "foundation/CoinCountLease.h"
#include "foundation/MMStats.h"
#include "platform/Application.h"
#include "platform/LiveInstance.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "weapons/WeaponTable.h"

namespace fps {

FPS_DEFINE_COMPONENT(WeaponSelectionHandler)

namespace {

constexpr int kBarStepsFull = 50;  // steps of 0.02
// The pause before each bar step: a full bar asks for 50 waits of 0.005, 0.25 in all.
constexpr double kBarWait = 0.005;
constexpr double kCoinTickWait = 0.05;
constexpr float kMenuWalkSpeed = 7.0f;

}  // namespace

// Data keys: the parallel weapon lists weaponModels, weaponPower, weaponDamage, weaponRange, weaponGrip
// (fractions 0..1), weaponsAmountInGame (coins), weaponsTag (saved unlock keys), weaponsName,
// weaponsInfo; selectedWeaponID (0); the bars powerBar, damageBar, gripBar, rangeBar (filled images);
// the labels weaponInGameAmountTM (price), weaponName, weaponInfo, coinsCounter,
// dialogueNotEnoughCash; lockedData and unlockData (decorations); btnNext, btnBack (buttons);
// dialogueBox, btnBuyInGame, loadingScreen (objects); selectedWeaponInGameID (what equip saves);
// mmPlayer (the menu's backdrop walker, may be empty); objToDisable (switched off on close);
// weaponTable (content path of the table that fills the lists; empty keeps them as configured).
void WeaponSelectionHandler::reflect(ClassBuilder<WeaponSelectionHandler>& c) {
    using W = WeaponSelectionHandler;
    // The strings are what scene data and button calls are matched by, so a changed string cuts
    // off the data that uses the old one, even though the code still compiles.
    c.field("weaponModels", &W::weaponModels)
        .field("weaponPower", &W::weaponPower)
        .field("weaponDamage", &W::weaponDamage)
        .field("weaponRange", &W::weaponRange)
        .field("weaponGrip", &W::weaponGrip)
        .field("weaponsAmountInGame", &W::weaponsAmountInGame)
        .field("weaponsTag", &W::weaponsTag)
        .field("weaponsName", &W::weaponsName)
        .field("weaponsInfo", &W::weaponsInfo)
        .field("shs", &W::shs)
        .field("selectedWeaponID", &W::selectedWeaponID)
        .field("powerBar", &W::powerBar)
        .field("damageBar", &W::damageBar)
        .field("gripBar", &W::gripBar)
        .field("rangeBar", &W::rangeBar)
        .field("weaponInGameAmountTM", &W::weaponInGameAmountTM)
        .field("weaponName", &W::weaponName)
        .field("weaponInfo", &W::weaponInfo)
        .field("lockedData", &W::lockedData)
        .field("unlockData", &W::unlockData)
        .field("btnNext", &W::btnNext)
        .field("btnBack", &W::btnBack)
        .field("coinsCounter", &W::coinsCounter)
        .field("dialogueNotEnoughCash", &W::dialogueNotEnoughCash)
        .field("dialogueBox", &W::dialogueBox)
        .field("selectedWeaponInGameID", &W::selectedWeaponInGameID)
        .field("btnBuyInGame", &W::btnBuyInGame)
        .field("loadingScreen", &W::loadingScreen)
        .field("mmPlayer", &W::mmPlayer)
        .field("objToDisable", &W::objToDisable)
        .field("weaponTable", &W::weaponTable)
        .op("EnableWeaponByID", &W::EnableWeaponByID)
        .op("OnBtnNextClick", &W::OnBtnNextClick)
        .op("OnBtnBackClick", &W::OnBtnBackClick)
        .op("BtnOnBuyClick", &W::BtnOnBuyClick)
        .op("BtnOnEquipClick", &W::BtnOnEquipClick)
        .op("WeaponFireTesterClick", &W::WeaponFireTesterClick)
        .op("MMSceneTrigger", &W::MMSceneTrigger)
        .op("TriggerBtnAdOnCoin", &W::TriggerBtnAdOnCoin)
        .op("TriggerBtnBackSFX", &W::TriggerBtnBackSFX)
        .op("TriggerBtnEquipedSFX", &W::TriggerBtnEquipedSFX)
        .op("UpdatingState", &W::UpdatingState)
        .op("ReductCash", &W::ReductCash);
}

// The order matters: the sound board is looked up and the lists are filled before weapon 0 is
// drawn, because drawing plays a sound through shs and reads every list.
void WeaponSelectionHandler::onCreated() {
    // Replaces whatever the data set for shs.
    shs = world().findLive<SoundHandlerScript>();
    if (!weaponTable.empty()) fillFromTable();
    EnableWeaponByID(0);
}

void WeaponSelectionHandler::onActivated() {
    int coins = store().getInt("haveCoins");
    if (coins < 0) logWarning(describe() + ": saved \"haveCoins\" is " + std::to_string(coins) + ": nothing can be bought");
    // While a coin count is running on this label, the text is left to that count, which takes its
    // ticks off the text it finds there.
    if (coinsCounter && !CoinCountLease::counting(coinsCounter.get())) coinsCounter->text = std::to_string(coins);
    // The store can be reached from a paused mission.
    if (time().timeScale < 1.0f) time().timeScale = 1.0f;
}

void WeaponSelectionHandler::onDeactivated() {
    for (const Ref<SceneObject>& o : objToDisable)
        if (o) o->setActive(false);
    // Written at each closing, whatever speed the walker had before.
    if (mmPlayer) mmPlayer->speed = kMenuWalkSpeed;
}

void WeaponSelectionHandler::fillFromTable() {
    WeaponTable table = WeaponTable::load(world().scenes().contentDir() + "/" + weaponTable, world().log());
    std::vector<const WeaponEntry*> sold = table.storeOrder();
    // The check comes before the lists are cleared, so a table without store weapons cannot empty
    // the configured ones.
    if (sold.empty()) {
        logError(describe() + ": the weapon table " + weaponTable + " has no weapon for the store; the configured lists stay");
        return;
    }
    // weaponModels is not cleared, since the table brings no models: model i has to be configured
    // to match the i-th entry of storeOrder().
    weaponPower.clear(), weaponDamage.clear(), weaponRange.clear(), weaponGrip.clear();
    weaponsAmountInGame.clear(), weaponsTag.clear(), weaponsName.clear(), weaponsInfo.clear();
    for (const WeaponEntry* w : sold) {
        weaponPower.push_back(w->stats.power);
        weaponDamage.push_back(w->stats.damage);
        weaponRange.push_back(w->stats.range);
        weaponGrip.push_back(w->stats.grip);
        weaponsAmountInGame.push_back(w->price);
        weaponsTag.push_back(w->tag);
        weaponsName.push_back(w->name);
        weaponsInfo.push_back(w->info);
    }
}

// The length of the shortest list, so an index from 0 up to one below it is valid in all nine.
// With 12 table entries and 10 models the count is 10; one empty list makes it 0.
int WeaponSelectionHandler::weaponCount() const {
    size_t n = std::min({weaponModels.size(), weaponPower.size(), weaponDamage.size(), weaponRange.size(),
                         weaponGrip.size(), weaponsAmountInGame.size(), weaponsTag.size(), weaponsName.size(),
                         weaponsInfo.size()});
    return int(std::min<size_t>(n, size_t(std::numeric_limits<int>::max())));
}

void WeaponSelectionHandler::checkLengths() {
    // Set only once a mismatch has been reported. Lists of equal length are compared again at each
    // draw, so a later change in length is still noticed.
    if (lengthsLogged_) return;
    int n = weaponCount();
    size_t longest = std::max({weaponModels.size(), weaponPower.size(), weaponDamage.size(), weaponRange.size(),
                               weaponGrip.size(), weaponsAmountInGame.size(), weaponsTag.size(), weaponsName.size(),
                               weaponsInfo.size()});
    // The count is the shortest length; if the longest equals it, all lists are equally long.
    if (longest == size_t(n)) return;
    lengthsLogged_ = true;
    logWarning(describe() + ": the weapon lists differ in length (weaponModels " + std::to_string(weaponModels.size()) +
               ", weaponPower " + std::to_string(weaponPower.size()) + ", weaponDamage " +
               std::to_string(weaponDamage.size()) + ", weaponRange " + std::to_string(weaponRange.size()) +
               ", weaponGrip " + std::to_string(weaponGrip.size()) + ", weaponsAmountInGame " +
               std::to_string(weaponsAmountInGame.size()) + ", weaponsTag " + std::to_string(weaponsTag.size()) +
               ", weaponsName " + std::to_string(weaponsName.size()) + ", weaponsInfo " +
               std::to_string(weaponsInfo.size()) + "): the store shows the first " + std::to_string(n));
}

// Browsing stops at the tenth weapon, or earlier when the lists are shorter.
int WeaponSelectionHandler::lastIndex() const { return std::min(9, weaponCount() - 1); }

// Only 0 means locked. Other values than 0 and 1 count as owned, with one warning per tag:
// insert().second is true just the first time a key enters warned_. That set also serves the bar
// and test-fire messages, and the key prefixes keep the three kinds apart.
bool WeaponSelectionHandler::owned(const std::string& tag) {
    int value = store().getInt(tag);
    if (value != 0 && value != 1 && warned_.insert("tag:" + tag).second)
        logWarning(describe() + ": saved \"" + tag + "\" is " + std::to_string(value) + " (1 is owned): read as owned");
    return value != 0;
}

// Draws weapon id but leaves selectedWeaponID as it is, so the browsing methods change that field
// first. A bad id is refused before anything on the screen is touched; after the check, the list
// reads below need no further test.
void WeaponSelectionHandler::EnableWeaponByID(int id) {
    checkLengths();
    if (id < 0 || id >= weaponCount()) {
        logError(describe() + ": no weapon " + std::to_string(id) + " (the store holds " + std::to_string(weaponCount()) + ")");
        return;
    }
    // A refusal left from an earlier purchase attempt names the weapon then selected, so it is
    // hidden before another is shown.
    if (dialogueNotEnoughCash) dialogueNotEnoughCash->gameObject().setActive(false);
    if (dialogueBox) dialogueBox->setActive(false);
    const std::string& tag = weaponsTag[size_t(id)];
    logInfo("weapon tag" + tag);
    if (btnBuyInGame) btnBuyInGame->setActive(!owned(tag));
    if (shs) shs->TriggerWeaponSelectionWeaponSFX(id);
    // Goes through the whole list, including models beyond weaponCount(), so that no earlier model
    // stays visible next to the new one.
    for (const Ref<SceneObject>& m : weaponModels)
        if (m) m->setActive(false);
    if (weaponInGameAmountTM) weaponInGameAmountTM->text = std::to_string(weaponsAmountInGame[size_t(id)]);
    startBarFill(damageBar, weaponDamage[size_t(id)], "damage", id);
    startBarFill(powerBar, weaponPower[size_t(id)], "power", id);
    startBarFill(rangeBar, weaponRange[size_t(id)], "range", id);
    startBarFill(gripBar, weaponGrip[size_t(id)], "grip", id);
    if (weaponName) weaponName->text = weaponsName[size_t(id)];
    if (weaponInfo) weaponInfo->text = weaponsInfo[size_t(id)];
    // An empty model entry is allowed: the texts and bars still change, with no model on show.
    if (const Ref<SceneObject>& model = weaponModels[size_t(id)]) model->setActive(true);
}

void WeaponSelectionHandler::OnBtnNextClick() {
    // With empty lists lastIndex() is -1, so a selection of 0 returns here too.
    if (selectedWeaponID >= lastIndex()) return;  // the last weapon: a script may press past a disabled button
    selectedWeaponID += 1;
    EnableWeaponByID(selectedWeaponID);
    // With ten weapons, a press at 8 reaches 9 and switches Next off, while a press at 0 reaches 1
    // and switches Back on.
    if (selectedWeaponID == lastIndex()) {
        if (btnNext) btnNext->interactable = false;
    } else if (selectedWeaponID > 0) {
        if (btnBack) btnBack->interactable = true;
    }
    logInfo("selectedWeaponID" + std::to_string(selectedWeaponID));
}

void WeaponSelectionHandler::OnBtnBackClick() {
    if (selectedWeaponID <= 0) return;
    selectedWeaponID -= 1;
    EnableWeaponByID(selectedWeaponID);
    // The reverse of Next: a step from 1 to 0 switches Back off, and a step from 9 to 8 switches
    // Next on again.
    if (selectedWeaponID == 0) {
        if (btnBack) btnBack->interactable = false;
    } else if (selectedWeaponID <= lastIndex()) {
        if (btnNext) btnNext->interactable = true;
    }
    logInfo("selectedWeaponID" + std::to_string(selectedWeaponID));
}

float WeaponSelectionHandler::barTarget(float amount) {
    // NaN needs its own test: std::clamp would hand it through, and converting it to int in
    // barSteps is undefined.
    if (std::isnan(amount)) return 0.0f;
    return std::clamp(amount, 0.0f, 1.0f);
}

int WeaponSelectionHandler::barSteps(float amount) {
    // A hair under a whole step counts as that step: 0.3 is 15 steps, not 16 by rounding.
    float target = barTarget(amount);
    // Part of a step rounds up, so 0.31 gives 15.5, then 16 steps, and the bar ends at 0.32. The
    // 1e-4 only absorbs float error: 0.3f times 50 is slightly above 15.
    return target <= 0.0f ? 0 : int(std::ceil(double(target) * kBarStepsFull - 1e-4));
}

void WeaponSelectionHandler::startBarFill(const Ref<Image>& bar, float amount, const char* stat, int id) {
    if (!bar) return;
    // Out-of-range stats are reported once per stat and weapon, under keys such as "damage:3",
    // although the bar is refilled at every visit.
    if ((std::isnan(amount) || amount > 1.0f || amount < 0.0f) &&
        warned_.insert(std::string(stat) + ":" + std::to_string(id)).second)
        logWarning(describe() + ": weapon " + std::to_string(id) + " (" + weaponsTag[size_t(id)] + ") has " + stat + " " +
                   std::to_string(amount) + ", outside 0..1: its bar fills to " + std::to_string(barTarget(amount)));
    // Only the latest fill of a bar runs, so the bar settles on the weapon shown.
    auto it = std::find_if(barRuns_.begin(), barRuns_.end(), [&](const BarRun& r) { return r.bar == bar.get(); });
    if (it == barRuns_.end()) it = barRuns_.insert(barRuns_.end(), BarRun{bar.get(), {}});
    // Without the stop, the fill of the previous weapon would go on writing to the same image
    // between the steps of the new one.
    it->run.stop();
    it->run = startRoutine(BarFiller(bar, amount));
}

// The image handle is taken by value because the routine outlives the call that started it; a
// reference parameter could dangle after the first wait.
TimedRoutine WeaponSelectionHandler::BarFiller(Ref<Image> filler, float amount) {
    if (!filler) co_return;
    filler->setFillAmount(0.0f);
    const int steps = barSteps(amount);
    for (int k = 1; k <= steps; ++k) {
        co_await waitReal(kBarWait);
        // The image may have gone during the wait, so it is tested again before each write.
        if (!filler) co_return;
        filler->setFillAmount(std::min(1.0f, float(k) / kBarStepsFull));
    }
}

// Checks the index, price, ownership and balance in that order, and returns without charging or
// unlocking if one of them fails. Only after all four does it start the charge and save the
// unlock.
void WeaponSelectionHandler::BtnOnBuyClick() {
    int id = selectedWeaponID;
    if (id < 0 || id >= weaponCount()) {
        logError(describe() + ": cannot buy weapon " + std::to_string(id) + ": the store holds " + std::to_string(weaponCount()));
        return;
    }
    const std::string tag = weaponsTag[size_t(id)];
    // The price is the list's, not the label's text, which a script or a stale count may have changed.
    const int price = weaponsAmountInGame[size_t(id)];
    // A negative price has to stop here: a balance of 0 would pass the coin test, ReductCash would
    // refuse the amount, and the weapon would still be unlocked.
    if (price < 0) {
        logError(describe() + ": weapon " + std::to_string(id) + " (" + tag + ") has a negative price " +
                 std::to_string(price) + " in weaponsAmountInGame: not sold");
        return;
    }
    if (owned(tag)) {
        // Already owned: a second press charges nothing.
        if (btnBuyInGame) btnBuyInGame->setActive(false);
        return;
    }
    // Having exactly the price is enough: 500 coins buy a weapon costing 500 and leave 0.
    if (store().getInt("haveCoins") < price) {
        if (dialogueNotEnoughCash) {
            dialogueNotEnoughCash->text =
                tr(world(), "NOT_ENOUGH_TO_BUY_N", "You Don't Have Enough Coins To Buy {} !", weaponsName[size_t(id)]);
            dialogueNotEnoughCash->gameObject().setActive(true);
        }
        if (dialogueBox) dialogueBox->setActive(true);
        return;
    }
    startRoutine(ReductCash(price));
    logError(tag);
    store().setInt(tag, 1);
    // Comes after the unlock is saved, because UpdatingState reads the tag from the store again.
    UpdatingState(tag);
    if (btnBuyInGame) btnBuyInGame->setActive(false);
}

// Takes the whole amount off the saved balance before the first wait, then counts the label down
// in ticks. The label therefore lags behind the balance, and purchase checks use the balance.
TimedRoutine WeaponSelectionHandler::ReductCash(int amount) {
    if (amount < 0) {
        logError(describe() + ": ReductCash of a negative amount " + std::to_string(amount) + " refused");
        co_return;
    }
    // The label is this count's until it ends: labels that follow the balance leave it alone.
    const CoinCountLease lease(coinsCounter);
    store().setInt("haveCoins", store().getInt("haveCoins") - amount);
    Ref<SoundHandlerScript> board = world().findLive<SoundHandlerScript>();
    // Ends when counted reaches amount, which relies on countTick returning more than 0 until
    // then. An amount of 0 skips the loop.
    for (int counted = 0; counted < amount;) {
        const int tick = MMStats::countTick(amount, counted);
        counted += tick;
        co_await waitReal(kCoinTickWait);
        // Subtracts from the label's current text instead of writing the balance, so two
        // overlapping counts each take off their own ticks.
        if (coinsCounter) coinsCounter->text = std::to_string(MMStats::coinSum(MMStats::labelCoins(coinsCounter->text), -tick));
        if (board) board->CoinsAdOnSFX();
    }
}

// Shows either the lockedData or the unlockData decorations, by the saved state of the tag given,
// which need not be the selected weapon's.
void WeaponSelectionHandler::UpdatingState(std::string weaponTag) {
    bool unlocked = owned(weaponTag);
    logInfo(unlocked ? "is Unlocked " : "is locked");
    for (const Ref<SceneObject>& o : lockedData)
        if (o) o->setActive(!unlocked);
    for (const Ref<SceneObject>& o : unlockData)
        if (o) o->setActive(unlocked);
}

void WeaponSelectionHandler::BtnOnEquipClick() { store().setInt("EquipWeapon", selectedWeaponInGameID); }

// Ownership is not asked, so a locked weapon can be tried as well. An index outside the lists or
// an empty model entry is passed over silently.
void WeaponSelectionHandler::WeaponFireTesterClick() {
    int id = selectedWeaponID;
    if (id < 0 || id >= weaponCount() || !weaponModels[size_t(id)]) return;
    SceneObject& model = *weaponModels[size_t(id)];
    ClipAnimation* clip = model.getComponent<ClipAnimation>();
    if (!clip) {
        if (warned_.insert("fire:" + std::to_string(id)).second)
            logError(describe() + ": model " + model.path() + " has no ClipAnimation to test-fire");
        return;
    }
    // A tap during the clip is ignored, so vibration and sound come once per run of the animation.
    if (clip->isPlaying()) return;
    world().app().vibrate();
    clip->play();
    if (shs) shs->TriggerWeaponSelectionWeaponSFX(id);
}

void WeaponSelectionHandler::MMSceneTrigger() {
    // A second tap while the menu loads would start a second switch.
    if ((asyncLoadLevel_ && asyncLoadLevel_->inFlight()) || world().scenes().loadPending()) return;
    // asyncLoadLevel_ goes to the routine and is what the test above looks at on the next tap.
    startRoutine(LoadLevelRoutine(*this, loadingScreen, Ref<Image>(), "MM", asyncLoadLevel_));
}

void WeaponSelectionHandler::TriggerBtnAdOnCoin() {
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->TriggerCoinAdOnSFX();
    // The receiver and its method are named by strings, so renaming either one gives no compile
    // error here. The call is made whether or not a sound board was found.
    callOnLive(world(), "AdCalls", "RewardVideo");
}

void WeaponSelectionHandler::TriggerBtnBackSFX() {
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->TriggerBackSFX();
}

void WeaponSelectionHandler::TriggerBtnEquipedSFX() {
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->TriggerWeaponSwitchSFX();
}

}  // namespace fps
