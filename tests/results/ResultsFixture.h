#pragma once
// A mission scene built in code for the result screens: the run's selection (MMStats with the seven
// mission scenes), the sound board with the coin tick and the win and loss music, the director
// (whose totals the screens read), the mission clock, and the HUD of HudFixture whose screens 1 and
// 2 carry the two result handlers with their labels, Next button, reward popup and the objects each
// switches off.
#include <string>
#include <vector>

#include "foundation/MMStats.h"
#include "mission/GameManagerScript.h"
#include "mission/HudFixture.h"
#include "mission/TimeCalculatorScript.h"
#include "platform/Time.h"
#include "results/MissionCompleteHandlerScript.h"
#include "results/MissionFailedHandlerScript.h"

namespace fps::test {

class ResultsFixture : public HudFixture {
protected:
    /// The whole scene, under the scene name `sceneName` (the mission scene of environment 3 unless
    /// a test plays another).
    void build(const std::string& sceneName = "GamePlay_Env_3") {
        ASSERT_TRUE(loadScene(R"({"objects": []})", sceneName));
        makeSoundBoard();
        board->coinSFX = namedClip("coin");
        board->missionCompleteFailedClips = {namedClip("win"), namedClip("lose")};
        stats = world.createObject("Stats")->addComponent<MMStats>();
        for (int e = 1; e <= 7; ++e) stats->envSceneName.push_back("GamePlay_Env_" + std::to_string(e));
        // Mode 2 while the director starts: it switches on no content, so it needs none.
        stats->selectedMode = 2;
        director = world.createObject("Director")->addComponent<GameManagerScript>();
        SceneObject* clockObj = world.createObject("Clock");
        clockObj->setActive(false);
        clock = clockObj->addComponent<TimeCalculatorScript>();
        clock->timerText = clockObj->addComponent<Label>();
        clockObj->setActive(true);
        completeOff = world.createObject("SoloOnly");
        failedOff = world.createObject("FailedOff");
        makeHud([this](UIManagerScript& ui) {
            complete = addComplete(*ui.Screens[1]);
            failed = addFailed(*ui.Screens[2]);
        });
        select(0, 2, 4);
        world.store().setInt("haveCoins", 10000);
    }

    void select(int mode, int env, int level) {
        stats->selectedMode = mode;
        stats->selectedEnvID = env;
        stats->selectedLevelID = level;
    }
    void tally(int kills, int headshots) {
        director->totalKilledEnemies = kills;
        director->totalHeadshot = headshots;
    }
    /// The screen comes up as the HUD brings it up: time all but stopped, then the screen on.
    void show(int screen) {
        world.time().timeScale = UIManagerScript::kPausedTimeScale;
        hud->Screens[size_t(screen)]->setActive(true);
    }
    Label* label(int screen, const std::string& name) const {
        return hud->Screens[size_t(screen)]->find(name)->getComponent<Label>();
    }
    Label* coins(int screen) const { return label(screen, "Coins"); }
    /// Label values seen at each change while stepping `seconds` of real time.
    std::vector<std::string> watch(Label* l, double seconds) {
        std::vector<std::string> seen;
        std::string last = l->text;
        const double end = world.time().realtimeSinceStartup + seconds;
        while (world.time().realtimeSinceStartup < end) {
            step(1);
            if (l->text != last) seen.push_back(last = l->text);
        }
        return seen;
    }
    int store(const std::string& key) { return world.store().getInt(key); }

    MMStats* stats = nullptr;
    GameManagerScript* director = nullptr;
    TimeCalculatorScript* clock = nullptr;
    SceneObject* completeOff = nullptr;
    SceneObject* failedOff = nullptr;
    MissionCompleteHandlerScript* complete = nullptr;
    MissionFailedHandlerScript* failed = nullptr;
    Image* rewardIcon = nullptr;
    Label* rewardText = nullptr;
    SceneObject* rewardPopup = nullptr;
    SceneObject* nextButton = nullptr;

private:
    Label* addLabel(SceneObject& screen, const std::string& name, const std::string& text) {
        Label* l = world.createObject(name, &screen)->addComponent<Label>();
        l->text = text;
        return l;
    }
    MissionCompleteHandlerScript* addComplete(SceneObject& screen) {
        auto* c = screen.addComponent<MissionCompleteHandlerScript>();
        c->headshotTM = addLabel(screen, "Headshots", "0");
        c->totalKillTM = addLabel(screen, "Kills", "0");
        c->achievedCoinsTM = addLabel(screen, "Coins", "0");
        c->TimeTag = addLabel(screen, "Time", "0 : 0");
        nextButton = world.createObject("Next", &screen);
        c->btnNext = nextButton;
        c->objToDisableOnStart = {Ref<SceneObject>(completeOff)};
        c->rewardedLevelCount = {4, 9};
        c->rewardType = {1, 0};
        rewardPopup = world.createObject("Reward", &screen);
        rewardPopup->setActive(false);
        c->RewardedScreen = rewardPopup;
        c->icons = {namedSprite("grenade"), namedSprite("health_kit")};
        rewardIcon = world.createObject("Icon", rewardPopup)->addComponent<Image>();
        rewardIcon->sprite = namedSprite("configured");
        c->iconImage = rewardIcon;
        rewardText = addLabel(*rewardPopup, "Text", "configured");
        c->rewardeditemText = rewardText;
        return c;
    }
    MissionFailedHandlerScript* addFailed(SceneObject& screen) {
        auto* f = screen.addComponent<MissionFailedHandlerScript>();
        f->headshotTM = addLabel(screen, "Headshots", "0");
        f->totalKillTM = addLabel(screen, "Kills", "0");
        f->achievedCoinsTM = addLabel(screen, "Coins", "0");
        f->timerTag = addLabel(screen, "Time", "0 : 0");
        f->objDisableOnStart = {Ref<SceneObject>(failedOff)};
        return f;
    }
};

}  // namespace fps::test
