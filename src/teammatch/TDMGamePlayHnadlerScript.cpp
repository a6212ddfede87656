/*
 * Sets up a team match in two stages. The first frame reads the roster sizes, switches the start
 * objects, puts the player on a random team A point and starts PlaceTeams. That routine waits,
 * then creates the companions and team B's soldiers from their template lists. The stages share
 * companionTeamA, teamBBots and playerPose_, which must be set before the routine resumes.
 */
#include "teammatch/TDMGamePlayHnadlerScript.h"

#include "audio/SoundHandlerScript.h"
#include "mission/GameManagerScript.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "teammatch/PlayerCompanionHandlerScript.h"

namespace fps {

FPS_DEFINE_COMPONENT(TDMGamePlayHnadlerScript)

// Data keys: teamAPlayerPos (spawn points of the player and the companions), playerCompanion
// (companion templates for the first placement, each carrying its member id), companionTeamA (set
// at start), teamBPlayerPos, teamBCompanion (team B templates in order), teamBBots (set at start),
// objDisableOnStart, objEnableOnStart, msh (found).
void TDMGamePlayHnadlerScript::reflect(ClassBuilder<TDMGamePlayHnadlerScript>& c) {
    using M = TDMGamePlayHnadlerScript;
    c.field("teamAPlayerPos", &M::teamAPlayerPos)
        .field("playerCompanion", &M::playerCompanion)
        .field("companionTeamA", &M::companionTeamA)
        .field("teamBPlayerPos", &M::teamBPlayerPos)
        .field("teamBCompanion", &M::teamBCompanion)
        .field("teamBBots", &M::teamBBots)
        .field("objDisableOnStart", &M::objDisableOnStart)
        .field("objEnableOnStart", &M::objEnableOnStart)
        .field("msh", &M::msh);
}

// Draws from the non-null points other than `avoid`. With points P1, P2, P3 and `avoid` P2, the
// draw is between P1 and P3. Draws are independent, so several soldiers can get the same point.
SceneObject* TDMGamePlayHnadlerScript::randomPose(const std::vector<Ref<SceneObject>>& poses, const char* field,
                                                  const SceneObject* avoid) {
    std::vector<SceneObject*> usable;
    for (const auto& p : poses)
        if (p && p.get() != avoid) usable.push_back(p.get());
    // If the avoided point is the only one there is, sharing it is preferred to placing nobody.
    if (usable.empty() && avoid)
        for (const auto& p : poses)
            if (p) usable.push_back(p.get());
    if (usable.empty()) {
        logError(describe() + ": " + field + " holds no spawn point");
        return nullptr;
    }
    return usable[size_t(random().range(0, int(usable.size())))];
}

void TDMGamePlayHnadlerScript::onFirstFrame() {
    // 1.
    if (!msh) msh.reset(MMStats::Instance ? MMStats::Instance.get() : world().findLive<MMStats>());
    // Without an MMStats both counts are 0, and PlaceTeams then creates no soldiers.
    companionTeamA = msh ? int(msh->TeamANames.size()) : 0;
    teamBBots = msh ? int(msh->TeamBNames.size()) : 0;
    // 2.
    for (auto& o : objDisableOnStart)
        if (o) o->setActive(false);
    // Enabling runs second, so an object in both lists ends up active.
    for (auto& o : objEnableOnStart)
        if (o) o->setActive(true);
    // 3.
    if (GameManagerScript* gm = GameManagerScript::Instance.get()) {
        gm->SwitchToFPSController();
        if (SceneObject* pose = randomPose(teamAPlayerPos, "teamAPlayerPos")) {
            gm->ResetPlayerFPSPosition(pose);
            // Remembered so that PlaceTeams can keep companions off this point. If it stays null,
            // no point is excluded.
            playerPose_.reset(pose);
        }
    } else {
        logError(describe() + ": no live GameManagerScript; the player is not placed");
    }
    // 5. The voice comes at once; 4. the soldiers after the routine's wait.
    if (SoundHandlerScript* board = SoundHandlerScript::Insatnce.get()) board->TriggerAtStartVO();
    startRoutine(PlaceTeams());
}

TimedRoutine TDMGamePlayHnadlerScript::PlaceTeams() {
    co_await waitScaled(kPlacementDelay);
    // The player fills one of team A's places.
    const int companions = companionTeamA - 1;
    // A roster of 5 names needs 4 companion templates. An empty roster gives -1, which neither
    // logs here nor enters the loop. The casts to int keep that comparison signed.
    if (companions > int(playerCompanion.size()))
        logError(describe() + ": playerCompanion has " + std::to_string(playerCompanion.size()) + " templates for " +
                 std::to_string(companions) + " companions; the rest are not placed");
    for (int i = 0; i < companions && size_t(i) < playerCompanion.size(); ++i) {
        if (!playerCompanion[size_t(i)]) continue;
        // Companions may share a point with each other, but one placed on the player's point would
        // stand inside him, in his face.
        SceneObject* pose = randomPose(teamAPlayerPos, "teamAPlayerPos", playerPose_.get());
        // A null pose means the list has no usable point at all, so further rounds would only log
        // the same error again.
        if (!pose) break;
        SceneObject* soldier = world().instantiate(playerCompanion[size_t(i)], pose->position(), pose->rotation());
        auto* companion = soldier ? soldier->getComponent<PlayerCompanionHandlerScript>() : nullptr;
        // The soldier stays in the match even when it cannot be given a name and flag.
        if (!companion || !msh) continue;
        const int id = companion->companionID;
        // The id carried by the template, not the loop index, selects the name and flag. The two
        // lists are checked separately because their lengths may differ.
        if (id >= 0 && size_t(id) < msh->TeamANames.size()) companion->ToSetCompanionName(msh->TeamANames[size_t(id)]);
        else logError(companion->describe() + ": companionID " + std::to_string(id) + " has no entry in TeamANames");
        if (id >= 0 && size_t(id) < msh->TeamAFlagSprites.size())
            companion->ToSetCompanionFlag(msh->TeamAFlagSprites[size_t(id)]);
        else logError(companion->describe() + ": companionID " + std::to_string(id) + " has no entry in TeamAFlagSprites");
    }
    if (teamBBots > int(teamBCompanion.size()))
        logError(describe() + ": teamBCompanion has " + std::to_string(teamBCompanion.size()) + " templates for " +
                 std::to_string(teamBBots) + " members; the rest are not placed");
    // Team B soldiers are created as their templates stand, with no name, flag or id set here. An
    // empty template slot is skipped and its member is not placed.
    for (int i = 0; i < teamBBots && size_t(i) < teamBCompanion.size(); ++i) {
        if (!teamBCompanion[size_t(i)]) continue;
        SceneObject* pose = randomPose(teamBPlayerPos, "teamBPlayerPos");
        if (!pose) break;
        world().instantiate(teamBCompanion[size_t(i)], pose->position(), pose->rotation());
    }
}

}  // namespace fps
