#pragma once
// The leaderboards screen: two boards (kills, headshots) built from the records the leaderboard
// provider delivers, each with at most 100 rows and badges for places 1 to 3, and below each the
// player's own standing. Refreshing clears both boards and asks the provider again; offline, or
// when the provider fails, the error panel says why.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "kits/leaderboard/LeaderboardEntry.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "ranking/OwnStanding.h"
#include "ranking/PlayerRankInfo.h"

namespace fps {

class RankSystemHandler : public Component {
    FPS_COMPONENT(RankSystemHandler)
public:
    static Ref<RankSystemHandler> Instance;

    std::vector<std::shared_ptr<PlayerRankInfo>> PlayerKillsRank;
    Ref<ScrollView> scrollViewKillsRank;
    Ref<SceneObject> scrollContentKillsRank;
    TemplateRef scrollItemTemplateKillsRank;
    Ref<SceneObject> killsRankHolder;
    Ref<SceneObject> loadingKill;

    std::vector<std::shared_ptr<PlayerRankInfo>> PlayerHeadshotRank;
    Ref<ScrollView> scrollViewHeadshotRank;
    Ref<SceneObject> scrollContentHeadshotRank;
    TemplateRef scrollItemTemplateHeadshotRank;
    Ref<SceneObject> HeadshotRankHolder;
    Ref<SceneObject> loadingHeadshot;

    Ref<SceneObject> networkUnAvailablePanel;
    Ref<Label> errorPanelText;
    std::vector<std::string> errorMessages;

    Ref<Label> headshotName;
    Ref<Label> headshotCount;
    Ref<Image> headshotFlag;
    Ref<Label> rankID;
    Ref<SceneObject> headshotPlayerDataHolder;
    std::vector<Ref<SceneObject>> headshotRanks;
    Ref<SceneObject> headshotFlair;

    Ref<Label> killsName;
    Ref<Label> killsCount;
    Ref<Image> killsFlag;
    Ref<Label> killRankID;
    Ref<SceneObject> killPlayerDataHolder;
    std::vector<Ref<SceneObject>> killRanks;
    Ref<SceneObject> killFlair;

    Ref<Button> btnRefresh;
    int killLimit = 0;
    int headshotLimit = 0;

    /// The flag images by flag id: the hub's flags when the scene leaves this empty.
    std::vector<SpriteRef> flages;

    void onCreated() override;
    void onActivated() override;
    void onDestroyed() override;

    void BtnRefreshUserRanks();
    void SetUserFetchedDataInScroll();
    void GenerateKillsRankItem(int itemNumber, const std::string& playerName, int playerFlagID, int playerKills, int limit);
    void GenerateHeadshotRankItem(int itemNumber, const std::string& playerName, int playerFlagID, int playerKills, int limit);
    void EnableBtnRefresh();
    void TriggerNetworkUnAvaiablePanel();

    /// What the provider answered (main thread): records build the boards, a failure shows the panel.
    void receive(LeaderboardAnswer answer);

private:
    /// Rows are made while fewer than this many plus one exist: 100 rows a board.
    static constexpr int kLastRow = 99;

    TimedRoutine KillsRoutine();
    TimedRoutine HeadshotsRoutine();
    bool online() const;
    void showOffline();
    void requestRecords();
    /// One place on a board: a row while the board has room, the own rank saved when the record is
    /// the player's. True when it is.
    bool placeKills(ranking::OwnStanding& own, int place, const std::string& name, int flagID, int count, int limit);
    bool placeHeadshots(ranking::OwnStanding& own, int place, const std::string& name, int flagID, int count,
                        int limit);
    /// After each headshots row: the own rows, or the no-data message while the kills board is short.
    void showOwnRowsOrNoData();
    SpriteRef flag(int flagID, const char* field);
    void refreshOwnKillsRow(const ranking::OwnStanding& own);
    void refreshOwnHeadshotsRow(const ranking::OwnStanding& own);
    std::string errorMessage(size_t index) const;
    SceneObject* makeRow(const TemplateRef& tmpl, const Ref<SceneObject>& content, int place, const std::string& name,
                         int flagID, int count, int index);

    RoutineHandle killsBuild_, headshotsBuild_;
    bool buildOnShow_ = false;
    bool flagErrorLogged_ = false;
};

}  // namespace fps
