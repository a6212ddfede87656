#pragma once
// A small mission (one kill-base level) with a HUD of three screens and a play group, for the victory
// dance and the end zone: the director decides whether the mission is lost, the HUD brings up the
// screens, the sound board's music channel carries the dance tunes.
#include <string>
#include <vector>

#include "mission/MissionFixture.h"
#include "mission/UIManagerScript.h"

namespace fps::test {

class DanceFixture : public MissionFixture {
protected:
    DanceFixture() {
        select(0, 0, 0);
        EXPECT_TRUE(load(missionScene(1, {2}, {true})));
        SceneObject* hud = world.createObject("Screens");
        hud->setActive(false);
        ui = hud->addComponent<UIManagerScript>();
        for (const char* name : {"Pause", "Complete", "Failed"}) {
            SceneObject* screen = world.createObject(name, hud);
            screen->setActive(false);
            ui->Screens.emplace_back(screen);
        }
        SceneObject* play = world.createObject("Play", hud);
        ui->otherUI = {play};
        hud->setActive(true);
        step(1);
    }

    SceneObject* screen(int id) { return ui->Screens[size_t(id)].get(); }
    /// Shows the failed screen as the player's death does.
    void loseMission() {
        ui->TriggerScreen(UIManagerScript::kFailedScreen, 0.0f);
        step(1);
        ASSERT_TRUE(ui->screenShown(UIManagerScript::kFailedScreen));
    }
    int errorsContaining(const std::string& text) const {
        int n = 0;
        for (const LogLine& l : world.log().captured())
            n += l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
        return n;
    }

    UIManagerScript* ui = nullptr;
};

}  // namespace fps::test
