#pragma once
// The team match's result screen. Each time it comes up it stops time, counts the finished match,
// lists both teams by kills (ties in member order) with their kills and deaths, shows the totals
// and a win, loss or draw banner, pays the coins, and 30 real seconds later loads the next match in
// the next environment.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/SavedSetting.h"
#include "platform/Component.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "teammatch/DTMManagerScript.h"
#include "teammatch/PlayerInfo.h"

namespace fps {

class TDMVictoryDefeatScript : public Component {
    FPS_COMPONENT(TDMVictoryDefeatScript)
public:
    enum Result { Win = 0, Loss = 1, Draw = 2 };
    static constexpr int kWinCoins = 5000;
    static constexpr int kLossCoins = 2500;
    static constexpr int kDrawCoins = 3500;
    static constexpr int kCountdownSteps = 10;
    static constexpr double kStepSeconds = 3.0;
    static constexpr const char* kMatchScene = "MultiPlayer";

    Ref<Image> taG;
    /// 0 win, 1 loss, 2 draw.
    std::vector<SpriteRef> tagsSprites;
    Ref<DTMManagerScript> dtmManager;
    std::vector<Ref<SceneObject>> TeamAListHolder;
    std::vector<Ref<SceneObject>> TeamBListHolder;
    Ref<Label> teamAtotalKills;
    Ref<Label> teamBtotalKills;
    std::vector<std::shared_ptr<PlayerInfo>> TeamAPlayers;
    std::vector<std::shared_ptr<PlayerInfo>> TeamBPlayers;
    std::vector<Ref<Label>> teamAPlayersName;
    std::vector<Ref<Label>> teamAPlayerskill;
    std::vector<Ref<Label>> teamAPlayersDeaths;
    std::vector<Ref<Image>> TeamAPlayerFlags;
    std::vector<Ref<Label>> teamBPlayersName;
    std::vector<Ref<Label>> teamBPlayerskill;
    std::vector<Ref<Label>> teamBPlayersDeaths;
    std::vector<Ref<Image>> TeamBPlayerFlags;
    std::vector<Ref<SceneObject>> objToDisable;
    Ref<Label> timer;
    /// Countdown steps left.
    int counter = kCountdownSteps;
    Ref<SceneObject> loadingScreen;
    Ref<Image> loadingBar;
    AsyncOperationRef asyncLoadLevel;

    void onActivated() override;

    void BtnNextTDMMatch();
    void TriggerAdsByID(int adsID);
    void TriggerTDMSlam();
    void TriggerTDMSlide();

    /// The next environment after `env`: 6 goes back to 1, 0 to 5 go up by one, others stay.
    static int nextEnvironment(int env);
    /// The records by kills, most first; equal kills keep their order.
    static std::vector<std::shared_ptr<PlayerInfo>> byKills(std::vector<std::shared_ptr<PlayerInfo>> records);

private:
    /// The widgets of one team's rows, with the field names an error names.
    struct Rows {
        const char* team;
        std::vector<Ref<SceneObject>>& holders;
        std::vector<Ref<Label>>& names;
        std::vector<Ref<Label>>& kills;
        std::vector<Ref<Label>>& deaths;
        std::vector<Ref<Image>>& flags;
    };
    void showRows(const Rows& rows, const std::vector<std::shared_ptr<PlayerInfo>>& records);
    std::vector<std::shared_ptr<PlayerInfo>> managerRecords(const char* field, bool teamA);
    void readTotals(int& teamA, int& teamB);
    void decide(int teamA, int teamB);
    void showBanner(Result result);
    void payCoins(int amount);
    TimedRoutine NextMatchCountdown();

    LogOnce errors_;
};

}  // namespace fps
