#pragma once
// The squad lobby (hub screen 8): makes up both teams from the bot pool with the player as team A's
// second member, reveals the rows one by one in real time, counts five seconds down in game time
// and starts the match through the hub. The rosters it writes into MMStats are what the match
// builds its teams from.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "teammatch/PlayerInfo.h"

namespace fps {

class TDMPlayersHandlerScript : public Component {
    FPS_COMPONENT(TDMPlayersHandlerScript)
public:
    static constexpr int kOwnPlayerID = 56;
    static constexpr int kCountdownSeconds = 5;

    /// The flag images by flag id: the hub's flags when the scene leaves this empty.
    std::vector<SpriteRef> flages;
    std::string ownPlayerName;
    SpriteRef ownPlayerFlagSprite;
    std::vector<std::shared_ptr<PlayerInfo>> BOTS;
    std::vector<std::shared_ptr<PlayerInfo>> TeamAPlayers;
    /// The highest row index of team A: team A has playerInTeamA + 1 members.
    int playerInTeamA = 0;
    std::vector<std::shared_ptr<PlayerInfo>> TeamBPlayers;
    int playerInTeamB = 4;
    std::vector<Ref<SceneObject>> teamAPlayerDataHolder;
    std::vector<Ref<Image>> teamAPlayerFlags;
    std::vector<Ref<Label>> teamAPlayersName;
    std::vector<Ref<Label>> teamAPlayersKills;
    std::vector<Ref<Label>> teamAPlayersDeaths;
    std::vector<Ref<SceneObject>> teamBPlayerDataHolder;
    std::vector<Ref<Image>> teamBPlayerFlags;
    std::vector<Ref<Label>> teamBPlayersName;
    std::vector<Ref<Label>> teamBPlayersKills;
    std::vector<Ref<Label>> teamBPlayersDeaths;
    Ref<SceneObject> btnStart;
    Ref<Label> countDown;
    /// Seconds left on the countdown.
    int counter = kCountdownSeconds;
    Ref<MMStats> msh;

    void onActivated() override;

    void BtnStartOnClick();

private:
    /// The widgets of one team's rows, by the field names a scene error should name.
    struct Rows {
        const char* team;
        std::vector<Ref<SceneObject>>& holders;
        std::vector<Ref<Image>>& flags;
        std::vector<Ref<Label>>& names;
        std::vector<Ref<Label>>& kills;
        std::vector<Ref<Label>>& deaths;
        bool teamA;
    };
    Rows teamARows();
    Rows teamBRows();

    void setUp();
    void resetLobby();
    void makeRosters(const std::vector<std::shared_ptr<PlayerInfo>>& pool);
    std::vector<std::shared_ptr<PlayerInfo>> usablePool() const;
    SpriteRef ownFlag();
    void showMember(Rows rows, size_t r, const PlayerInfo& member);

    TimedRoutine FillTeamA();
    TimedRoutine FillTeamB();
    TimedRoutine CountDown();

    bool rowErrorLogged_ = false;
};

}  // namespace fps
