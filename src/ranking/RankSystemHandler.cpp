/*
 * Runs two leaderboards, kills and headshots, from one set of provider records. A refresh clears
 * both boards and requests data; the answer becomes shared records, and one routine per board then
 * sorts its own list, makes rows up to a limit and updates the player's own row. killLimit and
 * headshotLimit count the rows made, so a refresh zeroes them before a build. An answer that
 * arrives while the object is inactive is stored and built on activation.
 */
#include "ranking/RankSystemHandler.h"

#include <algorithm>

#include "kits/leaderboard/LeaderboardProvider.h"
#include "menu/MMHandler.h"
#include "platform/Application.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "ranking/BoardRows.h"
#include "ranking/OwnStanding.h"
#include "ranking/PlayerStatsSetterScript.h"

namespace fps {

FPS_DEFINE_COMPONENT(RankSystemHandler)

Ref<RankSystemHandler> RankSystemHandler::Instance;

// Data keys: PlayerKillsRank (records), scrollViewKillsRank, scrollContentKillsRank (rows only),
// scrollItemTemplateKillsRank (a row with a PlayerStatsSetterScript), killsRankHolder, loadingKill,
// PlayerHeadshotRank, scrollViewHeadshotRank, scrollContentHeadshotRank, scrollItemTemplateHeadshotRank,
// HeadshotRankHolder, loadingHeadshot, networkUnAvailablePanel, errorPanelText, errorMessages (0: no
// connection, 1: no data), headshotName, headshotCount, headshotFlag, rankID, headshotPlayerDataHolder,
// headshotRanks (3), headshotFlair, killsName, killsCount, killsFlag, killRankID, killPlayerDataHolder,
// killRanks (3), killFlair, btnRefresh, killLimit, headshotLimit, flages (empty: the hub's flags).
void RankSystemHandler::reflect(ClassBuilder<RankSystemHandler>& c) {
    using M = RankSystemHandler;
    c.field("PlayerKillsRank", &M::PlayerKillsRank)
        .field("scrollViewKillsRank", &M::scrollViewKillsRank)
        .field("scrollContentKillsRank", &M::scrollContentKillsRank)
        .field("scrollItemTemplateKillsRank", &M::scrollItemTemplateKillsRank)
        .field("killsRankHolder", &M::killsRankHolder)
        .field("loadingKill", &M::loadingKill)
        .field("PlayerHeadshotRank", &M::PlayerHeadshotRank)
        .field("scrollViewHeadshotRank", &M::scrollViewHeadshotRank)
        .field("scrollContentHeadshotRank", &M::scrollContentHeadshotRank)
        .field("scrollItemTemplateHeadshotRank", &M::scrollItemTemplateHeadshotRank)
        .field("HeadshotRankHolder", &M::HeadshotRankHolder)
        .field("loadingHeadshot", &M::loadingHeadshot)
        .field("networkUnAvailablePanel", &M::networkUnAvailablePanel)
        .field("errorPanelText", &M::errorPanelText)
        .field("errorMessages", &M::errorMessages)
        .field("headshotName", &M::headshotName)
        .field("headshotCount", &M::headshotCount)
        .field("headshotFlag", &M::headshotFlag)
        .field("rankID", &M::rankID)
        .field("headshotPlayerDataHolder", &M::headshotPlayerDataHolder)
        .field("headshotRanks", &M::headshotRanks)
        .field("headshotFlair", &M::headshotFlair)
        .field("killsName", &M::killsName)
        .field("killsCount", &M::killsCount)
        .field("killsFlag", &M::killsFlag)
        .field("killRankID", &M::killRankID)
        .field("killPlayerDataHolder", &M::killPlayerDataHolder)
        .field("killRanks", &M::killRanks)
        .field("killFlair", &M::killFlair)
        .field("btnRefresh", &M::btnRefresh)
        .field("killLimit", &M::killLimit)
        .field("headshotLimit", &M::headshotLimit)
        .field("flages", &M::flages);
    // The invoke and cancelInvoke calls below use two of these same strings, so a rename has to
    // cover both places.
    c.op("BtnRefreshUserRanks", &M::BtnRefreshUserRanks)
        .op("SetUserFetchedDataInScroll", &M::SetUserFetchedDataInScroll)
        .op("EnableBtnRefresh", &M::EnableBtnRefresh)
        .op("TriggerNetworkUnAvaiablePanel", &M::TriggerNetworkUnAvaiablePanel);
}

namespace {
// Empty references are skipped, so a scene may leave out parts of the screen.
void show(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
void showAll(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const auto& o : objects) show(o, on);
}
void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->text = text;
}
void setUsable(const Ref<Button>& button, bool usable) {
    if (button) button->interactable = usable;
}
/// Highest first; equal counts keep the provider's order.
template <class Key>
void sortDescending(std::vector<std::shared_ptr<PlayerRankInfo>>& records, Key key) {
    std::stable_sort(records.begin(), records.end(), [key](const auto& a, const auto& b) { return key(*a) > key(*b); });
}
}  // namespace

void RankSystemHandler::onCreated() {
    Instance.reset(this);
    // The flags must be in place before the refresh below, because the query sends their number.
    if (flages.empty() && MMHandler::instance) flages = MMHandler::instance->flagsSprites;
    if (online()) {
        BtnRefreshUserRanks();
        return;
    }
    showOffline();
    // No refresh ran on this path, so no delayed EnableBtnRefresh is pending and the button is
    // enabled directly.
    setUsable(btnRefresh, true);
}

void RankSystemHandler::onActivated() {
    // Records that arrived while the screen was closed are shown when it opens again.
    if (buildOnShow_) {
        // Cleared before the build starts, so one stored answer is built once.
        buildOnShow_ = false;
        SetUserFetchedDataInScroll();
    }
}

void RankSystemHandler::onDestroyed() {
    // A newer instance may have taken over the reference in onCreated; it is cleared only if it
    // still points here.
    if (Instance.get() == this) Instance.reset();
}

bool RankSystemHandler::online() const { return world().app().internetReachable; }

// The text is set at once but the panel opens after 2 seconds; a new refresh or a delivered answer
// cancels that pending call.
void RankSystemHandler::showOffline() {
    setText(errorPanelText, errorMessage(0));
    invoke("TriggerNetworkUnAvaiablePanel", 2.0);
    logInfo("Error. Check internet connection!");
}

void RankSystemHandler::BtnRefreshUserRanks() {
    // The next build stacks from index 0 again.
    killLimit = headshotLimit = 0;
    // A refresh replaces the previous one: its pending panel and button calls would act on this one.
    cancelInvoke("TriggerNetworkUnAvaiablePanel");
    cancelInvoke("EnableBtnRefresh");
    // Stopped before the lists are cleared: a build still at its wait would otherwise resume on
    // empty lists and hide the loading indicators of the new request.
    killsBuild_.stop();
    headshotsBuild_.stop();
    buildOnShow_ = false;
    // Brings the button back after 5 seconds even if no answer comes; a failed answer or a
    // finished kills build enables it without waiting for this.
    invoke("EnableBtnRefresh", 5.0);
    setUsable(btnRefresh, false);
    show(headshotFlair, false);
    show(killFlair, false);
    showAll(killRanks, false);
    showAll(headshotRanks, false);
    if (scrollContentHeadshotRank) ranking::destroyRows(*scrollContentHeadshotRank);
    if (scrollContentKillsRank) ranking::destroyRows(*scrollContentKillsRank);
    PlayerKillsRank.clear();
    PlayerHeadshotRank.clear();
    show(killsRankHolder, false);
    show(HeadshotRankHolder, false);
    show(killPlayerDataHolder, false);
    show(headshotPlayerDataHolder, false);
    show(networkUnAvailablePanel, false);
    show(loadingHeadshot, true);
    show(loadingKill, true);
    if (online()) {
        logInfo("Getting Data!");
        requestRecords();
    } else {
        // No new request replaces the earlier one on this path, so the provider is told to cancel
        // explicitly.
        if (auto* provider = world().service<LeaderboardProvider>()) provider->cancel();
        showOffline();
    }
}

void RankSystemHandler::requestRecords() {
    auto* provider = world().service<LeaderboardProvider>();
    if (!provider) return;  // nothing fills the boards: they keep their loading indicators
    ProgressStore& s = store();
    LeaderboardQuery query;
    query.own.playerName = s.getString("PlayerName");
    query.own.playerFlagID = s.getInt("SelectedFlagID");
    query.own.playerKills = s.getInt("PlayerKills");
    query.own.playerHeadshots = s.getInt("PlayerHeadshots");
    query.flagCount = int(flages.size());
    // The callback tests this reference first, so an answer arriving after the component is
    // destroyed is dropped.
    Ref<RankSystemHandler> self(this);
    provider->request(Ref<Component>(this), std::move(query), [self](LeaderboardAnswer answer) {
        if (self) self->receive(std::move(answer));
    });
}

// A failed answer shows the no-data message at once, ends both loading indicators and frees the
// button. A good one replaces the stored records and builds the boards now or on the next
// activation.
void RankSystemHandler::receive(LeaderboardAnswer answer) {
    if (!answer.ok) {
        logWarning("Leaderboard data could not be fetched");
        setText(errorPanelText, errorMessage(1));
        TriggerNetworkUnAvaiablePanel();
        show(loadingKill, false);
        show(loadingHeadshot, false);
        EnableBtnRefresh();
        return;
    }
    // An offline panel still pending would otherwise open over the new records and hide both
    // boards.
    cancelInvoke("TriggerNetworkUnAvaiablePanel");
    show(networkUnAvailablePanel, false);
    PlayerKillsRank.clear();
    PlayerKillsRank.reserve(answer.entries.size());
    // The answer belongs to this call, so the names are moved out of its entries instead of
    // copied.
    for (auto& e : answer.entries)
        PlayerKillsRank.push_back(std::make_shared<PlayerRankInfo>(e.playerID, std::move(e.playerName), e.playerFlagID,
                                                                   e.playerKills, e.playerHeadshots));
    if (!gameObject().activeInHierarchy()) {
        buildOnShow_ = true;
        return;
    }
    SetUserFetchedDataInScroll();
}

// Expects zeroed row counters and empty contents, as BtnRefreshUserRanks leaves them, since it
// resets neither itself.
void RankSystemHandler::SetUserFetchedDataInScroll() {
    flagErrorLogged_ = false;
    // Kills start first because the headshots build looks at the number of kills rows to choose
    // between the own rows and the no-data message.
    killsBuild_ = startRoutine(KillsRoutine());
    headshotsBuild_ = startRoutine(HeadshotsRoutine());
}

TimedRoutine RankSystemHandler::HeadshotsRoutine() {
    // Copies pointers, so each board can sort its list without reordering the other. It is done
    // before the wait, ahead of the sort in KillsRoutine; otherwise equal headshot counts would
    // fall back to the kills order.
    PlayerHeadshotRank = PlayerKillsRank;  // the same records, in the provider's order
    co_await waitReal(0);
    show(HeadshotRankHolder, true);
    sortDescending(PlayerHeadshotRank, [](const PlayerRankInfo& r) { return r.playerHeadshots; });
    ranking::OwnStanding own = ranking::OwnStanding::saved(store());
    int place = 0;
    for (size_t i = 0; i < PlayerHeadshotRank.size(); ++i) {
        const PlayerRankInfo* r = PlayerHeadshotRank[i].get();
        if (!r) continue;
        // Null records take no place: with a null at index 1, the record at index 2 is place 2.
        // Equal counts still get different places.
        ++place;
        // Past the rows a headshots record neither adds a row nor saves a rank: once the own row
        // shows the saved standing, the rest of the records leave everything as it is.
        if (headshotLimit > kLastRow) {
            // At the first record nothing has drawn the own row yet, so it is drawn once before
            // leaving.
            if (place == 1) refreshOwnHeadshotsRow(own);
            break;
        }
        const bool mine = placeHeadshots(own, place, r->playerName, r->playerFlagID, r->playerHeadshots, kLastRow);
        if (place == 1 || mine) refreshOwnHeadshotsRow(own);
        showOwnRowsOrNoData();
    }
    ranking::scrollToTop(scrollViewHeadshotRank.get());
    show(loadingHeadshot, false);
}

TimedRoutine RankSystemHandler::KillsRoutine() {
    co_await waitReal(0);
    show(killsRankHolder, true);
    sortDescending(PlayerKillsRank, [](const PlayerRankInfo& r) { return r.playerKills; });
    // Read once, then kept in step by placeKills, which writes a new rank to both the store and
    // this copy.
    ranking::OwnStanding own = ranking::OwnStanding::saved(store());
    int place = 0;
    // Walked in place: making a row runs only the row's own components, which never touch the lists.
    for (size_t i = 0; i < PlayerKillsRank.size(); ++i) {
        const PlayerRankInfo* r = PlayerKillsRank[i].get();
        if (!r) continue;
        ++place;
        const bool mine = placeKills(own, place, r->playerName, r->playerFlagID, r->playerKills, kLastRow);
        // The own row shows only the saved standing and the own rank: refreshed at the first record
        // and whenever the rank moves, it ends as a refresh after every record would leave it.
        if (place == 1 || mine) refreshOwnKillsRow(own);
    }
    ranking::scrollToTop(scrollViewKillsRank.get());
    setUsable(btnRefresh, true);
    show(loadingKill, false);
}

// Adds a single record outside a build: it loads the saved standing afresh and redraws the own row
// whoever the record belongs to.
void RankSystemHandler::GenerateKillsRankItem(int itemNumber, const std::string& playerName, int playerFlagID,
                                              int playerKills, int limit) {
    ranking::OwnStanding own = ranking::OwnStanding::saved(store());
    placeKills(own, itemNumber, playerName, playerFlagID, playerKills, limit);
    refreshOwnKillsRow(own);
}

void RankSystemHandler::GenerateHeadshotRankItem(int itemNumber, const std::string& playerName, int playerFlagID,
                                                 int playerKills, int limit) {
    ranking::OwnStanding own = ranking::OwnStanding::saved(store());
    // Taken before placeHeadshots raises the counter: when headshotLimit equals limit a row is
    // still made, but the same test afterwards would fail.
    const bool row = headshotLimit <= limit;
    placeHeadshots(own, itemNumber, playerName, playerFlagID, playerKills, limit);
    refreshOwnHeadshotsRow(own);
    if (row) showOwnRowsOrNoData();
}

// Returns whether the record is the player's own and updates `own` in place, so the caller can
// redraw without reading the store again.
bool RankSystemHandler::placeKills(ranking::OwnStanding& own, int place, const std::string& name, int flagID,
                                   int count, int limit) {
    const bool mine = own.owns(name, flagID);
    // The counter holds the rows made so far, so limit is the last row index: with limit 2,
    // counters 0, 1 and 2 pass and 3 does not.
    if (killLimit <= limit) {
        ++killLimit;
        // The counter was already raised, so the first row has counter 1 and index 0.
        makeRow(scrollItemTemplateKillsRank, scrollContentKillsRank, place, name, flagID, count, killLimit - 1);
    }
    // The saved kills rank follows the player's record past the rows too.
    if (mine) {
        store().setInt("PlayerKillRank", place);
        own.killRank = place;
    }
    return mine;
}

// Returns true only when the own record fell within the rows. The row test comes before the
// ownership test, which is the difference from placeKills.
bool RankSystemHandler::placeHeadshots(ranking::OwnStanding& own, int place, const std::string& name, int flagID,
                                       int count, int limit) {
    if (headshotLimit > limit) return false;
    ++headshotLimit;
    makeRow(scrollItemTemplateHeadshotRank, scrollContentHeadshotRank, place, name, flagID, count, headshotLimit - 1);
    if (!own.owns(name, flagID)) return false;
    store().setInt("PlayerHeadshotRank", place);
    own.headshotRank = place;
    return true;
}

void RankSystemHandler::showOwnRowsOrNoData() {
    // The kills rows decide for both boards: three live rows open the own rows, two or fewer show
    // the message. Rows already destroyed by a refresh do not count.
    if (scrollContentKillsRank && ranking::liveRows(*scrollContentKillsRank) > 2) {
        show(killPlayerDataHolder, true);
        show(headshotPlayerDataHolder, true);
    } else {
        setText(errorPanelText, errorMessage(1));
        show(networkUnAvailablePanel, true);
    }
}

// `place` sets the name, number and badge, while `index` sets the position in the list. Returns
// null if the template, content or clone is missing; a row without a PlayerStatsSetterScript is
// still stacked, with its texts as in the template.
SceneObject* RankSystemHandler::makeRow(const TemplateRef& tmpl, const Ref<SceneObject>& content, int place,
                                        const std::string& name, int flagID, int count, int index) {
    if (!tmpl || !content) return nullptr;
    SceneObject* row = world().instantiate(tmpl, content.get());
    if (!row) return nullptr;
    row->setName("Rank_" + std::to_string(place));
    ranking::stackRow(*content, *row, index);
    auto* stats = row->getComponent<PlayerStatsSetterScript>();
    if (!stats) return row;
    stats->SetPlayerData(place, name, flag(flagID, "playerFlagID"), count);
    // Icons are all switched off before one is chosen; flairs are only switched on here, so their
    // starting state comes from the template.
    showAll(stats->icons, false);
    if (place >= 1 && place <= 3) {
        // Places count from 1 and the lists from 0: place 3 uses element 2 and needs three
        // entries. Each list is checked separately because their lengths may differ.
        if (size_t(place) <= stats->icons.size()) show(stats->icons[size_t(place) - 1], true);
        if (size_t(place) <= stats->flairs.size()) show(stats->flairs[size_t(place) - 1], true);
    }
    return row;
}

// Draws from the saved standing, not the fetched record, so the count shown is the saved one even
// where the provider's differs.
void RankSystemHandler::refreshOwnKillsRow(const ranking::OwnStanding& own) {
    setText(killsName, own.name);
    setText(killsCount, std::to_string(own.kills));
    if (killsFlag) {
        killsFlag->sprite = flag(own.flagID, "SelectedFlagID");
        killsFlag->setEnabled(killsFlag->sprite != nullptr);
    }
    setText(killRankID, std::to_string(own.killRank));
    // Only one own badge at a time: the previous row's may be another place.
    showAll(killRanks, false);
    // The flair is only switched on here; BtnRefreshUserRanks switches it off ahead of a new
    // build.
    if (own.killRank >= 1 && own.killRank <= 3) {
        show(killFlair, true);
        if (size_t(own.killRank) <= killRanks.size()) show(killRanks[size_t(own.killRank) - 1], true);
    }
}

void RankSystemHandler::refreshOwnHeadshotsRow(const ranking::OwnStanding& own) {
    setText(headshotName, own.name);
    setText(headshotCount, std::to_string(own.headshots));
    if (headshotFlag) {
        headshotFlag->sprite = flag(own.flagID, "SelectedFlagID");
        headshotFlag->setEnabled(headshotFlag->sprite != nullptr);
    }
    setText(rankID, std::to_string(own.headshotRank));
    showAll(headshotRanks, false);
    // Rank 2 lights headshotRanks[1], provided the list has at least two entries; ranks outside 1
    // to 3 light no badge.
    if (own.headshotRank >= 1 && own.headshotRank <= 3) {
        show(headshotFlair, true);
        if (size_t(own.headshotRank) <= headshotRanks.size()) show(headshotRanks[size_t(own.headshotRank) - 1], true);
    }
}

SpriteRef RankSystemHandler::flag(int flagID, const char* field) {
    // The id is an index into flages: with 10 images, 0 to 9 are valid, while -1 or 10 gives null,
    // which callers show as no flag.
    if (flagID >= 0 && size_t(flagID) < flages.size()) return flages[size_t(flagID)];
    // One error per build: a whole board of bad ids would otherwise flood the log.
    if (!flagErrorLogged_) {
        // Both boards and the own rows share this mark; SetUserFetchedDataInScroll resets it for
        // each build.
        flagErrorLogged_ = true;
        logError(gameObject().path() + ": RankSystemHandler " + field + " " + std::to_string(flagID) +
                 " is outside the " + std::to_string(flages.size()) + " flag images; no flag shown");
    }
    return nullptr;
}

std::string RankSystemHandler::errorMessage(size_t index) const {
    // The list comes from scene data and may be shorter than the indexes asked for; the text is
    // then empty.
    return index < errorMessages.size() ? errorMessages[index] : std::string();
}

void RankSystemHandler::EnableBtnRefresh() { setUsable(btnRefresh, true); }

// Hides both boards as it opens the panel, whereas showOwnRowsOrNoData opens the panel and leaves
// the boards as they are.
void RankSystemHandler::TriggerNetworkUnAvaiablePanel() {
    show(networkUnAvailablePanel, true);
    show(killsRankHolder, false);
    show(HeadshotRankHolder, false);
}

}  // namespace fps
