/*
 * Runs a team match: it builds both rosters, tags the player's weapons with a member id, keeps the
 * scores and brings fallen fighters back. Member ids double as positions in the record and
 * template lists, which ties kills, names, flags and respawns together. Personal counters live in
 * the records and are separate from the team totals; only the totals decide when the result screen
 * opens. Respawns run as delayed routines, and the player's return goes through the game and UI
 * managers.
 */
#include "teammatch/DTMManagerScript.h"

#include <climits>

#include "audio/SoundHandlerScript.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/GrenadeThrower.h"
#include "kits/fpweapons/ThrownGrenade.h"
#include "kits/fpweapons/RemoteBomb.h"
#include "kits/fpweapons/ShotCaster.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/GameManagerScript.h"
#include "mission/UIManagerScript.h"
#include "mission/playercontroller.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "teammatch/PlayerCompanionHandlerScript.h"
#include "teammatch/TDMGamePlayHnadlerScript.h"
#include "teammatch/TDM_EnemyController.h"

namespace fps {

FPS_DEFINE_COMPONENT(DTMManagerScript)

Ref<DTMManagerScript> DTMManagerScript::Instance;

// Data keys, in this order: OwnPlayer (the first-person player, with its playercontroller),
// playerHealth (100), healthDivider (10), objToDisable, objToEnable, msh (found), TDMEnemies (team B
// templates by member id), teamAplayersData, teamAPos (copied at start), TeamAKills,
// teamBplayersData, teamBPos (copied at start), companionMembers (team A templates by member id),
// TeamBKills, teamAT, teamBT (labels of the totals), healthIncrementAmount (10),
// TDMCompletaionScreen (the result screen).
void DTMManagerScript::reflect(ClassBuilder<DTMManagerScript>& c) {
    using M = DTMManagerScript;
    c.field("OwnPlayer", &M::OwnPlayer)
        .field("playerHealth", &M::playerHealth)
        .field("healthDivider", &M::healthDivider)
        .field("objToDisable", &M::objToDisable)
        .field("objToEnable", &M::objToEnable)
        .field("msh", &M::msh)
        .field("TDMEnemies", &M::TDMEnemies)
        .field("teamAplayersData", &M::teamAplayersData)
        .field("teamAPos", &M::teamAPos)
        .field("TeamAKills", &M::TeamAKills)
        .field("teamBplayersData", &M::teamBplayersData)
        .field("teamBPos", &M::teamBPos)
        .field("companionMembers", &M::companionMembers)
        .field("TeamBKills", &M::TeamBKills)
        .field("teamAT", &M::teamAT)
        .field("teamBT", &M::teamBT)
        .field("healthIncrementAmount", &M::healthIncrementAmount)
        .field("TDMCompletaionScreen", &M::TDMCompletaionScreen);
    // EnableResultScreen and RePosMainPlayer are also queued by these names through invoke(), so
    // the strings must stay in step.
    c.op("IncreamntInTeamAKillsCounter", &M::IncreamntInTeamAKillsCounter)
        .op("IncreamntInTeamADeathsCounter", &M::IncreamntInTeamADeathsCounter)
        .op("IncreamntInTeamBKillsCounter", &M::IncreamntInTeamBKillsCounter)
        .op("IncreamntInTeamBDeathsCounter", &M::IncreamntInTeamBDeathsCounter)
        .op("DoIncrementInTeamAKills", &M::DoIncrementInTeamAKills)
        .op("DoIncrementInTeamBKills", &M::DoIncrementInTeamBKills)
        .op("SpawnTeamACompanion", &M::SpawnTeamACompanion)
        .op("SpawnTeamBCompanion", &M::SpawnTeamBCompanion)
        .op("RespawnPlayer", &M::RespawnPlayer)
        .op("RePosMainPlayer", &M::RePosMainPlayer)
        .op("EnableResultScreen", &M::EnableResultScreen);
}

namespace {
// Stops at INT_MAX, because adding one more to a signed int there is undefined behaviour.
int plusOne(int n) { return n == INT_MAX ? n : n + 1; }
void showTotal(const Ref<Label>& label, int total) {
    if (label) label->text = std::to_string(total);
}
}  // namespace

void DTMManagerScript::onCreated() { Instance = this; }

void DTMManagerScript::errorOnce(const std::string& key, const std::string& text) {
    // insert() reports true only the first time a key is added, so a problem that recurs on every
    // respawn is logged once per key, even if the text differs.
    if (errorsLogged_.insert(key).second) logError(describe() + ": " + text);
}

// ---------------------------------------------------------------- match start

void DTMManagerScript::onFirstFrame() {
    // 1.
    store().setInt("isTDMT", 1);
    // A reference set in the scene wins, then the static instance, then a search of the world.
    if (!msh) msh.reset(MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>());
    // Respawns wait in scaled time, so a scale left at 0 by an earlier screen would hold them
    // forever.
    time().timeScale = 1.0f;
    if (!msh) errorOnce("msh", "no live MMStats; the match has no rosters");
    // 2., 4.
    static const std::vector<std::string> kNoNames;
    static const std::vector<SpriteRef> kNoFlags;
    buildRecords(teamAplayersData, msh ? msh->TeamANames : kNoNames, msh ? msh->TeamAFlagSprites : kNoFlags,
                 "TeamAFlagSprites");
    // 3. Every weapon of the player reports the Captain's record.
    armPlayer();
    buildRecords(teamBplayersData, msh ? msh->TeamBNames : kNoNames, msh ? msh->TeamBFlagSprites : kNoFlags,
                 "TeamBFlagSprites");
    // 5.
    if (auto* placement = world().findLive<TDMGamePlayHnadlerScript>()) {
        // Replaces whatever spawn points the scene had set; the respawn code reads only these
        // copies.
        teamAPos = placement->teamAPlayerPos;
        teamBPos = placement->teamBPlayerPos;
    } else {
        errorOnce("placement", "no live TDMGamePlayHnadlerScript; the spawn points stay as the scene set them");
    }
    // 6.
    for (auto& o : objToDisable)
        if (o) o->setActive(false);
    // Runs after the disabling loop, so an object in both lists ends up on.
    for (auto& o : objToEnable)
        if (o) o->setActive(true);
    showTotal(teamAT, TeamAKills);
    showTotal(teamBT, TeamBKills);
    // 7.
    if (playercontroller* pc = OwnPlayer ? OwnPlayer->getComponentInChildren<playercontroller>(true) : nullptr) {
        // Current and maximum health are set together so the match starts at full health;
        // RePosMainPlayer() repeats this on each return.
        pc->hitpoints = pc->maxhitpoints = playerHealth;
        pc->playerHealthDiveder = healthDivider;
    } else {
        errorOnce("OwnPlayer", "OwnPlayer carries no playercontroller; the player's health is not set");
    }
}

void DTMManagerScript::buildRecords(std::vector<std::shared_ptr<PlayerInfo>>& records,
                                    const std::vector<std::string>& names, const std::vector<SpriteRef>& flags,
                                    const char* flagsField) {
    // Records the scene put in the list stay ahead of the new ones; positions 0 up to the number of
    // names are overwritten, so ids stay positions.
    for (size_t i = 0; i < names.size(); ++i) {
        // One record is added per name, so position i exists by the time it is filled. With one
        // scene record and three names the list ends at four: positions 0 to 2 are filled and the
        // last stays as created.
        records.push_back(std::make_shared<PlayerInfo>());
        SpriteRef flag;
        if (i < flags.size()) flag = flags[i];
        else errorOnce(flagsField, std::string("MMStats.") + flagsField + " has " + std::to_string(flags.size()) +
                                       " entries for " + std::to_string(names.size()) + " names; the rest show no flag");
        // A slot that the scene left null gets its own record before it is filled.
        if (!records[i]) records[i] = std::make_shared<PlayerInfo>();
        records[i]->FillInfo(int(i), names[i], flag, 0, 0);
    }
}

// Stamps kPlayerMemberID on everything of the player's that can score. The inventory's weapons are
// walked through their references, as they need not be children of OwnPlayer; the sweeps after
// that cover the player's own hierarchy. A gun found twice simply gets the same id again.
void DTMManagerScript::armPlayer() {
    if (!OwnPlayer) return;
    std::vector<WeaponInventory*> inventories;
    OwnPlayer->getComponentsInChildren(inventories, true);
    for (WeaponInventory* inventory : inventories)
        for (const Ref<SceneObject>& weapon : inventory->weapons) {
            if (!weapon) continue;
            std::vector<ShotCaster*> guns;
            weapon->getComponentsInChildren(guns, true);
            for (ShotCaster* gun : guns) gun->playerID = kPlayerMemberID;
            std::vector<RemoteBomb*> bombs;
            weapon->getComponentsInChildren(bombs, true);
            for (RemoteBomb* bomb : bombs) bomb->playerID = kPlayerMemberID;
        }
    // The guns outside the inventory (the controller's rFire) and the grenades.
    std::vector<ShotCaster*> guns;
    OwnPlayer->getComponentsInChildren(guns, true);
    for (ShotCaster* gun : guns) gun->playerID = kPlayerMemberID;
    std::vector<GrenadeThrower*> throwers;
    OwnPlayer->getComponentsInChildren(throwers, true);
    for (GrenadeThrower* thrower : throwers) thrower->throwerID = kPlayerMemberID;
    std::vector<RemoteBomb*> bombs;
    OwnPlayer->getComponentsInChildren(bombs, true);
    for (RemoteBomb* bomb : bombs) bomb->playerID = kPlayerMemberID;
    // rFire is a reference that may point outside the hierarchy searched above, so it is set on
    // its own.
    if (auto* pc = OwnPlayer->getComponentInChildren<playercontroller>(true); pc && pc->rFire)
        pc->rFire->playerID = kPlayerMemberID;
}

// ---------------------------------------------------------------- counters

PlayerInfo* DTMManagerScript::recordAt(int team, int position, const char* what) {
    // Team 0 is team A; any other value selects team B.
    auto& records = team == 0 ? teamAplayersData : teamBplayersData;
    const char* field = team == 0 ? "teamAplayersData" : "teamBplayersData";
    if (position >= 0 && size_t(position) < records.size() && records[size_t(position)])
        return records[size_t(position)].get();
    // The key joins the list name and the purpose, so each use of a list gets one log of its own;
    // the position is not part of it.
    errorOnce(std::string(field) + what, std::string(field) + " has no record at position " + std::to_string(position) +
                                             " (" + what + ")");
    return nullptr;
}

// Finds the record by playerID rather than by position and stops at the first match, so one event
// counts once. An id that no record carries is ignored without a log.
void DTMManagerScript::countOn(std::vector<std::shared_ptr<PlayerInfo>>& records, int id, bool kills) {
    for (auto& r : records)
        if (r && r->playerID == id) {
            int& n = kills ? r->playerKills : r->playerDeaths;
            n = plusOne(n);
            return;
        }
}

// These four change a single member's record and leave the team totals alone; a kill that should
// move the score also needs DoIncrementInTeamAKills() or its team B twin.
void DTMManagerScript::IncreamntInTeamAKillsCounter(int id) { countOn(teamAplayersData, id, true); }
void DTMManagerScript::IncreamntInTeamADeathsCounter(int id) { countOn(teamAplayersData, id, false); }
void DTMManagerScript::IncreamntInTeamBKillsCounter(int id) { countOn(teamBplayersData, id, true); }
void DTMManagerScript::IncreamntInTeamBDeathsCounter(int id) { countOn(teamBplayersData, id, false); }

void DTMManagerScript::DoIncrementInTeamAKills() {
    // Read before the increment, since only a kill that breaks a tie changes the lead: 4-4 to 5-4
    // plays the voice line, while 5-4 to 6-4 and 4-5 to 5-5 do not. The first kill at 0-0 counts
    // too.
    const bool wasLevel = TeamAKills == TeamBKills;
    TeamAKills = plusOne(TeamAKills);
    showTotal(teamAT, TeamAKills);
    // The comparison is strict, so the match ends on kill number kKillsToEnd + 1. Further kills
    // during the delay queue the call again, which just activates the same screen.
    if (TeamAKills > kKillsToEnd) {
        logInfo("Team B Kills");
        invoke("EnableResultScreen", kResultDelay);
    }
    if (wasLevel)
        if (SoundHandlerScript* board = SoundHandlerScript::Insatnce.get()) board->TriggerTakingLeadVO();
}

void DTMManagerScript::DoIncrementInTeamBKills() {
    const bool wasLevel = TeamAKills == TeamBKills;
    TeamBKills = plusOne(TeamBKills);
    showTotal(teamBT, TeamBKills);
    if (TeamBKills > kKillsToEnd) {
        logInfo("Team 1 Kills");
        invoke("EnableResultScreen", kResultDelay);
    }
    // The announcer speaks for team A, the player's side, so team B breaking a tie is a lost lead.
    if (wasLevel)
        if (SoundHandlerScript* board = SoundHandlerScript::Insatnce.get()) board->TriggerLosingLeadVO();
}

// ---------------------------------------------------------------- respawns

SceneObject* DTMManagerScript::randomPose(const std::vector<Ref<SceneObject>>& poses, const char* field) {
    // Null entries are dropped before the draw, so it cannot land on an empty slot: from {a, null,
    // c} it picks a or c.
    std::vector<SceneObject*> usable;
    for (const auto& p : poses)
        if (p) usable.push_back(p.get());
    if (usable.empty()) {
        errorOnce(field, std::string(field) + " holds no spawn point");
        return nullptr;
    }
    return usable[size_t(random().range(0, int(usable.size())))];
}

void DTMManagerScript::SpawnTeamACompanion(int companionID) {
    // The death is counted first, so it stands even if the member has no template or spawn point
    // and does not come back.
    IncreamntInTeamADeathsCounter(companionID);
    if (companionID < 0 || size_t(companionID) >= companionMembers.size() || !companionMembers[size_t(companionID)]) {
        errorOnce("companionMembers", "companionMembers has no template for member " + std::to_string(companionID) +
                                          "; that companion does not come back");
        return;
    }
    SceneObject* pose = randomPose(teamAPos, "teamAPos");
    if (!pose) return;
    // The pose is chosen now but used after the delay; passing its position and rotation means the
    // spawn point itself need not exist by then.
    startRoutine(SpawnObject(companionMembers[size_t(companionID)], pose->position(), pose->rotation(), 0, companionID));
}

void DTMManagerScript::SpawnTeamBCompanion(int companionID) {
    // Mirrors the team A path with the other side's lists: TDMEnemies holds team B's templates,
    // and team id 1 selects the health bonus in SpawnObject().
    IncreamntInTeamBDeathsCounter(companionID);
    if (companionID < 0 || size_t(companionID) >= TDMEnemies.size() || !TDMEnemies[size_t(companionID)]) {
        errorOnce("TDMEnemies", "TDMEnemies has no template for member " + std::to_string(companionID) +
                                    "; that soldier does not come back");
        return;
    }
    SceneObject* pose = randomPose(teamBPos, "teamBPos");
    if (!pose) return;
    startRoutine(SpawnObject(TDMEnemies[size_t(companionID)], pose->position(), pose->rotation(), 1, companionID));
}

// Picks how much the team B bonus grows per respawn. Only the exact counts 3, 5, 7 and 9 raise it;
// 4 or 10 matches give the default 10, not the step of the count below.
float DTMManagerScript::healthStep(int matchesPlayed) {
    switch (matchesPlayed) {
        case 3: return 20.0f;
        case 5: return 30.0f;
        case 7: return 40.0f;
        case 9: return 50.0f;
        default: return 10.0f;
    }
}

// Parameters are taken by value because the routine suspends at once: references to the caller's
// arguments could dangle by the time it resumes.
TimedRoutine DTMManagerScript::SpawnObject(TemplateRef tmpl, Vec3 position, Quat rotation, int teamID, int companionID) {
    co_await waitScaled(kRespawnDelay);
    SceneObject* soldier = world().instantiate(tmpl, position, rotation);
    // The template may yield no object; there is then nothing to set up and the member stays out.
    if (!soldier) co_return;
    if (teamID == 1) {
        if (auto* enemy = soldier->getComponent<TDM_EnemyController>()) {
            // The bonus is applied before it grows, so each soldier gets the amount reached so
            // far. Starting from 10 with a step of 10, respawns add 10, 20, 30; after three
            // matches played the step is 20 and they add 10, 30, 50. The amount is shared by the
            // whole team, not kept per member.
            if (auto* health = soldier->getComponentInChildren<AiHealth>(true)) health->health += healthIncrementAmount;
            enemy->SetCompanionID(companionID);
            healthIncrementAmount += healthStep(store().getInt("isTDMPlayed"));
        }
        // A soldier without the companion component is finished here; the rest of the routine sets
        // only companion data.
        if (!soldier->getComponent<PlayerCompanionHandlerScript>()) co_return;
    }
    if (teamID == 0) logInfo("Spawn Team A Member!");
    if (auto* companion = soldier->getComponent<PlayerCompanionHandlerScript>()) {
        companion->SetCompanionID(companionID);
        // The member id is used as a list position, which holds because buildRecords() gives each
        // record its index as id. Without a record the companion still keeps its id, but its flag
        // and name are not set.
        if (PlayerInfo* record = recordAt(0, companionID, "a respawned companion's name and flag")) {
            companion->ToSetCompanionFlag(record->playerFlagSprite);
            companion->ToSetCompanionName(record->playerName);
        }
    }
}

// ---------------------------------------------------------------- the player

void DTMManagerScript::RespawnPlayer() {
    // The player's death scores for team B at once and can end the match; the player's return
    // waits for kPlayerReturnDelay. No member record is changed here.
    DoIncrementInTeamBKills();
    invoke("RePosMainPlayer", kPlayerReturnDelay);
}

void DTMManagerScript::RePosMainPlayer() {
    // Clears away the object tagged DeadPlayer, if one is found, before the live player takes over
    // again.
    if (SceneObject* body = world().findWithTag("DeadPlayer")) world().destroy(body);
    if (playercontroller* pc = OwnPlayer ? OwnPlayer->getComponentInChildren<playercontroller>(true) : nullptr) {
        pc->hitpoints = pc->maxhitpoints = playerHealth;
        pc->playerHealthDiveder = healthDivider;
    }
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->ToSetTDMPlayerUI(true);
    GameManagerScript* gm = GameManagerScript::Instance.get();
    // Health and UI are already restored at this point; only the placement and the switch back to
    // the first-person controller need the manager.
    if (!gm) {
        errorOnce("director", "no live GameManagerScript; the player cannot be placed");
        return;
    }
    // The move comes before the switch, so the player's view does not open at the place of death.
    // With no spawn point the switch still happens, and the player returns without being moved.
    if (SceneObject* pose = randomPose(teamAPos, "teamAPos")) gm->ResetPlayerFPSPosition(pose);
    gm->SwitchToFPSController();
}

// Safe to reach more than once, as several late kills can each have queued it; it only sets the
// screen active.
void DTMManagerScript::EnableResultScreen() {
    if (TDMCompletaionScreen) TDMCompletaionScreen->setActive(true);
    else errorOnce("TDMCompletaionScreen", "no TDMCompletaionScreen; the match has no result screen");
}

}  // namespace fps
