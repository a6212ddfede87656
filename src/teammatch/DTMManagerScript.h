#pragma once
// The match manager, one per match scene: builds a score record per member from the lobby's
// rosters, counts kills and deaths per member and per team, cues who takes the lead, respawns
// fallen soldiers (team B ever tougher) and the player, and opens the result screen once a team
// has passed 44 kills.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "teammatch/PlayerInfo.h"

namespace fps {

class DTMManagerScript : public Component {
    FPS_COMPONENT(DTMManagerScript)
public:
    static Ref<DTMManagerScript> Instance;

    /// The player's own record, the Captain's: every weapon of the player carries this id.
    static constexpr int kPlayerMemberID = 1;
    /// A team that passes this many kills ends the match.
    static constexpr int kKillsToEnd = 44;
    static constexpr double kResultDelay = 2.0;
    static constexpr double kRespawnDelay = 10.0;
    static constexpr double kPlayerReturnDelay = 5.0;

    Ref<SceneObject> OwnPlayer;
    float playerHealth = 100.0f;
    float healthDivider = 10.0f;
    std::vector<Ref<SceneObject>> objToDisable;
    std::vector<Ref<SceneObject>> objToEnable;
    Ref<MMStats> msh;
    std::vector<TemplateRef> TDMEnemies;
    std::vector<std::shared_ptr<PlayerInfo>> teamAplayersData;
    std::vector<Ref<SceneObject>> teamAPos;
    int TeamAKills = 0;
    std::vector<std::shared_ptr<PlayerInfo>> teamBplayersData;
    std::vector<Ref<SceneObject>> teamBPos;
    std::vector<TemplateRef> companionMembers;
    int TeamBKills = 0;
    Ref<Label> teamAT;
    Ref<Label> teamBT;
    float healthIncrementAmount = 10.0f;
    Ref<SceneObject> TDMCompletaionScreen;

    void onCreated() override;
    void onFirstFrame() override;

    void IncreamntInTeamAKillsCounter(int id);
    void IncreamntInTeamADeathsCounter(int id);
    void IncreamntInTeamBKillsCounter(int id);
    void IncreamntInTeamBDeathsCounter(int id);
    void DoIncrementInTeamAKills();
    void DoIncrementInTeamBKills();
    void SpawnTeamACompanion(int companionID);
    void SpawnTeamBCompanion(int companionID);
    /// Waits 10 s of game time, then creates the soldier at the pose and gives it its id (team 0:
    /// name and flag too; team 1: the growing extra health).
    TimedRoutine SpawnObject(TemplateRef tmpl, Vec3 position, Quat rotation, int teamID, int companionID);
    void RespawnPlayer();
    void RePosMainPlayer();
    void EnableResultScreen();

    /// What each further team B respawn adds to the extra health, by finished matches.
    static float healthStep(int matchesPlayed);
    /// The record at a member's position in team 0 (A) or 1 (B); null (and one logged error naming
    /// the list and `what`) when there is none.
    PlayerInfo* recordAt(int team, int position, const char* what);
    /// The player's id as the match start wrote it into the player's weapons.
    int playerMemberID() const { return kPlayerMemberID; }

private:
    void buildRecords(std::vector<std::shared_ptr<PlayerInfo>>& records, const std::vector<std::string>& names,
                      const std::vector<SpriteRef>& flags, const char* flagsField);
    void armPlayer();
    void placePlayer(const char* when);
    /// A random entry of the spawn list; null (and one logged error naming the field) when empty.
    SceneObject* randomPose(const std::vector<Ref<SceneObject>>& poses, const char* field);
    void countOn(std::vector<std::shared_ptr<PlayerInfo>>& records, int id, bool kills);
    void errorOnce(const std::string& key, const std::string& text);

    std::set<std::string> errorsLogged_;
};

}  // namespace fps
