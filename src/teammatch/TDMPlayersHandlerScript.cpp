#include "teammatch/TDMPlayersHandlerScript.h"

#include "audio/SoundHandlerScript.h"
#include "menu/MMHandler.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(TDMPlayersHandlerScript)

// Data keys: flages (sprites by flag id; empty: the hub's flags), ownPlayerName, ownPlayerFlagSprite,
// BOTS (PlayerInfo records: the pool, at least one), TeamAPlayers, playerInTeamA, TeamBPlayers,
// playerInTeamB, per team (A, B) at least four rows: teamXPlayerDataHolder (row objects, hidden
// until filled), teamXPlayerFlags (images), teamXPlayersName, teamXPlayersKills, teamXPlayersDeaths
// (labels); btnStart (hidden until team B is shown), countDown (label), counter, msh.
void TDMPlayersHandlerScript::reflect(ClassBuilder<TDMPlayersHandlerScript>& c) {
    using M = TDMPlayersHandlerScript;
    c.field("flages", &M::flages)
        .field("ownPlayerName", &M::ownPlayerName)
        .field("ownPlayerFlagSprite", &M::ownPlayerFlagSprite)
        .field("BOTS", &M::BOTS)
        .field("TeamAPlayers", &M::TeamAPlayers)
        .field("playerInTeamA", &M::playerInTeamA)
        .field("TeamBPlayers", &M::TeamBPlayers)
        .field("playerInTeamB", &M::playerInTeamB)
        .field("teamAPlayerDataHolder", &M::teamAPlayerDataHolder)
        .field("teamAPlayerFlags", &M::teamAPlayerFlags)
        .field("teamAPlayersName", &M::teamAPlayersName)
        .field("teamAPlayersKills", &M::teamAPlayersKills)
        .field("teamAPlayersDeaths", &M::teamAPlayersDeaths)
        .field("teamBPlayerDataHolder", &M::teamBPlayerDataHolder)
        .field("teamBPlayerFlags", &M::teamBPlayerFlags)
        .field("teamBPlayersName", &M::teamBPlayersName)
        .field("teamBPlayersKills", &M::teamBPlayersKills)
        .field("teamBPlayersDeaths", &M::teamBPlayersDeaths)
        .field("btnStart", &M::btnStart)
        .field("countDown", &M::countDown)
        .field("counter", &M::counter)
        .field("msh", &M::msh);
    c.op("BtnStartOnClick", &M::BtnStartOnClick);
}

namespace {
void showObject(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
template <class T>
T* at(const std::vector<Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
void setLabel(Label* label, const std::string& text) {
    if (label) label->text = text;
}
}  // namespace

TDMPlayersHandlerScript::Rows TDMPlayersHandlerScript::teamARows() {
    return {"teamA", teamAPlayerDataHolder, teamAPlayerFlags, teamAPlayersName, teamAPlayersKills, teamAPlayersDeaths, true};
}

TDMPlayersHandlerScript::Rows TDMPlayersHandlerScript::teamBRows() {
    return {"teamB", teamBPlayerDataHolder, teamBPlayerFlags, teamBPlayersName, teamBPlayersKills, teamBPlayersDeaths, false};
}

void TDMPlayersHandlerScript::onActivated() { setUp(); }

void TDMPlayersHandlerScript::setUp() {
    MMStats* stats = MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>();
    if (world().scenes().activeSceneName() != "MM") {
        showObject(btnStart, false);
        msh.reset(stats);
        return;
    }
    // Set up from scratch each time: shown twice in one menu visit, the lobby would otherwise add a
    // second roster to the match's lists and count on below zero.
    msh.reset(stats);
    resetLobby();
    ownPlayerFlagSprite = ownFlag();
    ownPlayerName = "Captain";
    makeRosters(usablePool());
    startRoutine(FillTeamA());
    startRoutine(FillTeamB());
    startRoutine(CountDown());
}

void TDMPlayersHandlerScript::resetLobby() {
    TeamAPlayers.clear();
    TeamBPlayers.clear();
    counter = kCountdownSeconds;
    if (msh) {
        msh->TeamANames.clear();
        msh->TeamAFlagSprites.clear();
        msh->TeamBNames.clear();
        msh->TeamBFlagSprites.clear();
    }
    for (const auto& row : teamAPlayerDataHolder) showObject(row, false);
    for (const auto& row : teamBPlayerDataHolder) showObject(row, false);
    showObject(btnStart, false);
    setLabel(countDown.get(), "");
}

std::vector<std::shared_ptr<PlayerInfo>> TDMPlayersHandlerScript::usablePool() const {
    std::vector<std::shared_ptr<PlayerInfo>> pool;
    for (size_t i = 0; i < BOTS.size(); ++i) {
        if (BOTS[i]) pool.push_back(BOTS[i]);
        else logError(describe() + ": BOTS[" + std::to_string(i) + "] holds no record; it is left out of the draw");
    }
    if (pool.empty()) logError(describe() + ": BOTS holds no bot record, so no team can be made up");
    return pool;
}

SpriteRef TDMPlayersHandlerScript::ownFlag() {
    if (flages.empty() && MMHandler::instance) flages = MMHandler::instance->flagsSprites;
    int id = store().getInt("SelectedFlagID");
    if (id >= 0 && size_t(id) < flages.size()) return flages[size_t(id)];
    logError(describe() + ": SelectedFlagID " + std::to_string(id) + " is outside the " +
             std::to_string(flages.size()) + " flages; the player shows no flag");
    return nullptr;
}

void TDMPlayersHandlerScript::makeRosters(const std::vector<std::shared_ptr<PlayerInfo>>& pool) {
    playerInTeamA = random().range(1, 4);
    playerInTeamB = 4;
    // With no bot to draw there are no teams: the lobby still counts down and offers Start, and the
    // match starts with empty rosters.
    if (pool.empty()) return;
    auto draw = [&] { return pool[size_t(random().range(0, int(pool.size())))]; };
    for (int i = 0; i <= playerInTeamA; ++i) {
        if (i == 1) TeamAPlayers.push_back(std::make_shared<PlayerInfo>(kOwnPlayerID, ownPlayerName, ownPlayerFlagSprite));
        else TeamAPlayers.push_back(draw());
    }
    for (int i = 0; i < playerInTeamB; ++i) TeamBPlayers.push_back(draw());
}

void TDMPlayersHandlerScript::showMember(Rows rows, size_t r, const PlayerInfo& member) {
    if (r < rows.holders.size() && rows.holders[r]) {
        if (Image* flag = at(rows.flags, r)) flag->overrideSprite = member.playerFlagSprite;
        setLabel(at(rows.names, r), member.playerName);
        setLabel(at(rows.kills, r), std::to_string(member.playerKills));
        setLabel(at(rows.deaths, r), std::to_string(member.playerDeaths));
        rows.holders[r]->setActive(true);
    } else if (!rowErrorLogged_) {
        rowErrorLogged_ = true;
        logError(describe() + ": " + rows.team + "PlayerDataHolder has " + std::to_string(rows.holders.size()) +
                 " rows, too few for member " + std::to_string(r) + "; the member plays but is not shown");
    }
    // The match needs every member in the lists, shown or not.
    if (!msh) return;
    (rows.teamA ? msh->TeamANames : msh->TeamBNames).push_back(member.playerName);
    (rows.teamA ? msh->TeamAFlagSprites : msh->TeamBFlagSprites).push_back(member.playerFlagSprite);
}

// The rows wait in real time: they fill at the same pace whatever the time scale.
TimedRoutine TDMPlayersHandlerScript::FillTeamA() {
    for (size_t r = 0; int(r) <= playerInTeamA && r < TeamAPlayers.size(); ++r) {
        co_await waitReal(0.7);
        showMember(teamARows(), r, *TeamAPlayers[r]);
    }
}

TimedRoutine TDMPlayersHandlerScript::FillTeamB() {
    size_t r = 0;
    while (true) {
        if (int(r) >= playerInTeamB || r >= TeamBPlayers.size()) {
            showObject(btnStart, true);
            co_return;
        }
        co_await waitReal(0.6);
        showMember(teamBRows(), r, *TeamBPlayers[r]);
        ++r;
    }
}

// The countdown waits in game time.
TimedRoutine TDMPlayersHandlerScript::CountDown() {
    do {
        co_await waitScaled(1);
        setLabel(countDown.get(), std::to_string(counter) + " Sec.");
        --counter;
        if (SoundHandlerScript* board = SoundHandlerScript::Insatnce.get()) board->TriggerTimerSFX();
    } while (counter != 0);
    co_await waitScaled(1);
    if (MMHandler* hub = MMHandler::instance.get()) hub->TriggerGameplay();
}

void TDMPlayersHandlerScript::BtnStartOnClick() {
    if (MMHandler* hub = MMHandler::instance.get()) hub->TriggerGameplay();
}

}  // namespace fps
