/*
 * Runs the result screen of a team match, from the moment it is activated until the next match is
 * requested. Activation stops game time, takes sorted copies of the match manager's rosters, fills
 * one row per member, and compares the two kill totals to choose the banner, the sounds and the
 * coins. A routine then counts down in real time and ends in the same method the next-match button
 * uses, which moves the environment on and starts the load. Missing scene references are mostly
 * logged or skipped, so the rest of the screen still works. The manager supplies the results, and
 * the progress store keeps the coins.
 */
#include "teammatch/TDMVictoryDefeatScript.h"

#include <algorithm>

#include "audio/SoundHandlerScript.h"
#include "foundation/MMStats.h"
#include "menu/MenuLoading.h"
#include "platform/LiveInstance.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(TDMVictoryDefeatScript)

// Data keys: taG (the banner image), tagsSprites (0 win, 1 loss, 2 draw), dtmManager (the match
// manager), TeamAListHolder / TeamBListHolder (row objects, hidden until filled, at least as many as
// members), teamAtotalKills, teamBtotalKills (labels), TeamAPlayers, TeamBPlayers (the sorted
// records), per team (A, B): teamXPlayersName, teamXPlayerskill, teamXPlayersDeaths (labels per
// row), TeamXPlayerFlags (images per row); objToDisable (the match interface), timer (the countdown
// label), counter (10), loadingScreen, loadingBar, asyncLoadLevel.
void TDMVictoryDefeatScript::reflect(ClassBuilder<TDMVictoryDefeatScript>& c) {
    using T = TDMVictoryDefeatScript;
    c.field("taG", &T::taG)
        .field("tagsSprites", &T::tagsSprites)
        .field("dtmManager", &T::dtmManager)
        .field("TeamAListHolder", &T::TeamAListHolder)
        .field("TeamBListHolder", &T::TeamBListHolder)
        .field("teamAtotalKills", &T::teamAtotalKills)
        .field("teamBtotalKills", &T::teamBtotalKills)
        .field("TeamAPlayers", &T::TeamAPlayers)
        .field("TeamBPlayers", &T::TeamBPlayers)
        .field("teamAPlayersName", &T::teamAPlayersName)
        .field("teamAPlayerskill", &T::teamAPlayerskill)
        .field("teamAPlayersDeaths", &T::teamAPlayersDeaths)
        .field("TeamAPlayerFlags", &T::TeamAPlayerFlags)
        .field("teamBPlayersName", &T::teamBPlayersName)
        .field("teamBPlayerskill", &T::teamBPlayerskill)
        .field("teamBPlayersDeaths", &T::teamBPlayersDeaths)
        .field("TeamBPlayerFlags", &T::TeamBPlayerFlags)
        .field("objToDisable", &T::objToDisable)
        .field("timer", &T::timer)
        .field("counter", &T::counter)
        .field("loadingScreen", &T::loadingScreen)
        .field("loadingBar", &T::loadingBar);
    // These names are how the methods are reached from outside by text, so renaming a method must
    // leave its string as it is.
    c.op("BtnNextTDMMatch", &T::BtnNextTDMMatch)
        .op("TriggerAdsByID", &T::TriggerAdsByID)
        .op("TriggerTDMSlam", &T::TriggerTDMSlam)
        .op("TriggerTDMSlide", &T::TriggerTDMSlide);
}

namespace {
// Null means either that the list is too short or that the entry is unset; callers treat both as
// "no widget here", so the per-row lists may differ in length.
template <class T>
T* rowEntry(const std::vector<Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
void setText(Label* label, const std::string& text) {
    if (label) label->text = text;
}
// Looked up at each use and null when no sound board exists, so every caller tests the result.
SoundHandlerScript* cues() { return SoundHandlerScript::Insatnce.get(); }
}  // namespace

// Cycles through 1 to 6: 5 gives 6, and 6 goes back to 1. 0 leads into the cycle but is not
// returned to, and a value outside 0 to 6 comes back unchanged.
int TDMVictoryDefeatScript::nextEnvironment(int env) {
    if (env == 6) return 1;
    if (env >= 0 && env <= 5) return env + 1;
    return env;
}

// Most kills first. The sort is stable, so equal scores keep their roster order: kills of 3, 5, 3
// become 5, 3, 3 with the earlier 3 still ahead. Records are dereferenced unchecked, so nulls must
// be removed beforehand, as managerRecords does.
std::vector<std::shared_ptr<PlayerInfo>> TDMVictoryDefeatScript::byKills(std::vector<std::shared_ptr<PlayerInfo>> records) {
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        return a->playerKills > b->playerKills;
    });
    return records;
}

// Everything up to the payment happens within this one call; only the countdown runs on
// afterwards. The counter has to be set before that routine starts, because the routine counts
// down from whatever it finds there.
void TDMVictoryDefeatScript::onActivated() {
    // 1-2. The match is counted and stopped.
    addToSavedCount(store(), log(), &errors_, "isTDMPlayed");
    world().time().timeScale = 0.0f;
    // 3.
    TeamAPlayers = byKills(managerRecords("teamAplayersData", true));
    TeamBPlayers = byKills(managerRecords("teamBplayersData", false));
    // 4.
    counter = kCountdownSteps;
    setText(timer.get(), std::to_string(counter) + " Sec.");
    // 5-7.
    showRows({"TeamAListHolder", TeamAListHolder, teamAPlayersName, teamAPlayerskill, teamAPlayersDeaths, TeamAPlayerFlags},
             TeamAPlayers);
    showRows({"TeamBListHolder", TeamBListHolder, teamBPlayersName, teamBPlayerskill, teamBPlayersDeaths, TeamBPlayerFlags},
             TeamBPlayers);
    for (const auto& o : objToDisable)
        if (o) o->setActive(false);
    // These zeros matter: readTotals leaves them untouched when it finds no manager, and decide
    // then sees 0 against 0 and handles the match as a draw.
    int teamA = 0, teamB = 0;
    readTotals(teamA, teamB);
    setText(teamAtotalKills.get(), std::to_string(teamA));
    setText(teamBtotalKills.get(), std::to_string(teamB));
    // 8-9.
    decide(teamA, teamB);
    startRoutine(NextMatchCountdown());
}

std::vector<std::shared_ptr<PlayerInfo>> TDMVictoryDefeatScript::managerRecords(const char* field, bool teamA) {
    if (!dtmManager) {
        errors_.write(log(), LogLevel::Error, describe() + ": dtmManager is not set; no team shows its rows");
        return {};
    }
    // The list is copied but the records in it are shared, so erasing and sorting here leave the
    // manager's own order alone.
    std::vector<std::shared_ptr<PlayerInfo>> records = teamA ? dtmManager->teamAplayersData : dtmManager->teamBplayersData;
    // A hole in the list is scene data gone wrong; the rest of the team is still shown.
    const size_t before = records.size();
    std::erase(records, nullptr);
    if (records.size() != before)
        errors_.write(log(), LogLevel::Error, describe() + ": " + field + " holds empty entries; they are not shown");
    return records;
}

void TDMVictoryDefeatScript::readTotals(int& teamA, int& teamB) {
    // The totals are the live manager's; a screen whose manager is gone reads its own reference.
    const DTMManagerScript* manager = DTMManagerScript::Instance ? DTMManagerScript::Instance.get() : dtmManager.get();
    if (!manager) {
        errors_.write(log(), LogLevel::Error, describe() + ": no live DTMManagerScript; both totals read 0");
        return;
    }
    teamA = manager->TeamAKills;
    teamB = manager->TeamBKills;
}

// Record k goes into row k, so the sorted order is the order on screen. With 4 rows and 5 members,
// k = 4 finds no holder, logs one error and stops. Rows beyond the last record are not touched and
// stay as the scene left them.
void TDMVictoryDefeatScript::showRows(const Rows& rows, const std::vector<std::shared_ptr<PlayerInfo>>& records) {
    for (size_t k = 0; k < records.size(); ++k) {
        SceneObject* holder = rowEntry(rows.holders, k);
        if (!holder) {
            errors_.write(log(), LogLevel::Error,
                          describe() + ": " + rows.team + " has " + std::to_string(rows.holders.size()) + " rows for " +
                              std::to_string(records.size()) + " members; the members past the rows are not shown");
            return;
        }
        const PlayerInfo& r = *records[k];
        holder->setActive(true);
        setText(rowEntry(rows.names, k), r.playerName);
        setText(rowEntry(rows.kills, k), std::to_string(r.playerKills));
        setText(rowEntry(rows.deaths, k), std::to_string(r.playerDeaths));
        if (Image* flag = rowEntry(rows.flags, k)) flag->sprite = r.playerFlagSprite;
    }
}

void TDMVictoryDefeatScript::decide(int teamA, int teamB) {
    // The cues keep their order per result: on a loss the voice line comes first and the result
    // music, which stops the effects channel, cuts it.
    SoundHandlerScript* board = cues();
    if (teamA > teamB) {
        logInfo("you Win!");
        if (board) board->TriggerWinLoss(0);
        showBanner(Win);
        if (board) board->TriggerMatchWinVO();
        payCoins(kWinCoins);
    } else if (teamA < teamB) {
        showBanner(Loss);
        if (board) board->TriggerMatchLossVO();
        if (board) board->TriggerWinLoss(1);
        payCoins(kLossCoins);
        logInfo("you Lose!");
    } else {
        // A draw plays the same cue as a win, index 0, but without a voice line.
        if (board) board->TriggerWinLoss(0);
        showBanner(Draw);
        logInfo("you Draw!");
        payCoins(kDrawCoins);
    }
}

// The result doubles as the index into tagsSprites, so the sprite order in the scene data must
// match the enum.
void TDMVictoryDefeatScript::showBanner(Result result) {
    if (size_t(result) >= tagsSprites.size()) {
        errors_.write(log(), LogLevel::Error,
                      describe() + ": tagsSprites has no entry " + std::to_string(int(result)) + " (" +
                          std::to_string(tagsSprites.size()) + " entries); the banner keeps its image");
        return;
    }
    if (taG) taG->overrideSprite = tagsSprites[size_t(result)];
}

// Reads the saved balance, adds the amount and writes it back; decide takes a single branch, so
// each activation pays once.
void TDMVictoryDefeatScript::payCoins(int amount) {
    store().setInt("haveCoins", MMStats::coinSum(store().getInt("haveCoins"), amount));
}

// Time is stopped on this screen: the steps wait in real seconds.
TimedRoutine TDMVictoryDefeatScript::NextMatchCountdown() {
    while (counter > 0) {
        // Waiting comes before the decrement, so the starting number stays up for a full step.
        // From 10, ten steps pass, each with a tick, and the load is requested as soon as 0 is
        // shown.
        co_await waitReal(kStepSeconds);
        if (SoundHandlerScript* board = cues()) board->TriggerTimerSFX();
        --counter;
        setText(timer.get(), std::to_string(counter) + " Sec");
        if (counter <= 0) {
            BtnNextTDMMatch();
            co_return;
        }
    }
}

void TDMVictoryDefeatScript::BtnNextTDMMatch() {
    MMStats* stats = MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>();
    // The environment is changed before the load is requested, so the new value is in place when
    // loading begins. Without stats the load still goes ahead.
    if (stats) stats->selectedEnvID = nextEnvironment(stats->selectedEnvID);
    else errors_.write(log(), LogLevel::Error, describe() + ": no live MMStats; the next match keeps its environment");
    // A load already on its way (the button, then the countdown's end) is not asked for twice.
    startMenuLoad(*this, loadingScreen, loadingBar, kMatchScene, asyncLoadLevel);
}

// The id is ignored: every value makes the same call, addressed by component and method name.
void TDMVictoryDefeatScript::TriggerAdsByID(int /*adsID*/) { callOnLive(world(), "AdCalls", "Primary_Secondary"); }

void TDMVictoryDefeatScript::TriggerTDMSlam() {
    if (SoundHandlerScript* board = cues()) board->TriggerWinSlam();
}

void TDMVictoryDefeatScript::TriggerTDMSlide() {
    if (SoundHandlerScript* board = cues()) board->TriggerWindowApperSFX();
}

}  // namespace fps
