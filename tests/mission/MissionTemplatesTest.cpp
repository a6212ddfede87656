// The HUD, player and dead-player templates as the mission scenes use them, on the real content:
// the demo yard instantiates them after a director, as every mission scene does.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameRuntime.h"
#include "engine/animation/AnimationController.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "foundation/MMStats.h"
#include "kits/fpweapons/LookRotator.h"
#include "kits/fpweapons/WeaponInventory.h"
#include "mission/TimeCalculatorScript.h"
#include "mission/TimeManagerScript.h"
#include "mission/UIManagerScript.h"
#include "mission/playercontroller.h"
#include "platform/ProgressStore.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

// The fixture boots a whole headless runtime for each test, since gtest builds a new fixture
// object per test. hud and player are plain pointers into the loaded scene, so they must not be
// used once a test has killed the player or left the scene.
class MissionTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        RuntimeOptions o = RuntimeOptions::headlessThrowaway(7);
        game = std::make_unique<GameRuntime>(o);
        ASSERT_FALSE(game->start().has_value());
        world().log().enableCapture(true);
        // The settings go into the store before the scene loads, because the scripts are expected
        // to come up with them: 3.5 on the slider and in the look, weapon 24 in the hand.
        world().store().setFloat("sensitivity", 3.5f);
        world().store().setFloat("music", 0.6f);
        world().store().setFloat("sound", 0.5f);
        world().store().setInt("EquipedWeaponID", 24);
        ASSERT_TRUE(world().scenes().loadSceneNow("MissionHudDemo"));
        hud = world().findLive<UIManagerScript>();
        player = world().findLive<playercontroller>();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(player, nullptr);
    }
    World& world() { return game->world(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world().step(1.0 / 60.0);
    }
    // The limit runs on the world's real-time clock, so it still ends the loop when the time scale
    // is near zero. done is tested before each step, which means no frame is spent if it already
    // holds, and once more at the end so that the last step counts.
    template <class F> bool stepUntil(F done, double realSeconds) {
        double end = world().time().realtimeSinceStartup + realSeconds;
        while (!done() && world().time().realtimeSinceStartup < end) step();
        return done();
    }
    std::vector<std::string> errors() { return world().log().capturedTexts(LogLevel::Error); }
    // Gives false for an unknown path, for an object without a Button and for a click the button
    // refuses, so one ASSERT_TRUE covers all three.
    bool click(const char* path) {
        SceneObject* o = world().findObject(path);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        std::string why;
        return b && b->scriptClick(why);
    }

    std::unique_ptr<GameRuntime> game;
    UIManagerScript* hud = nullptr;
    playercontroller* player = nullptr;
};

TEST_F(MissionTemplates, LoadWithoutErrorsAndEveryReferenceFound) {
    step(2);
    // Comparing with an empty list instead of testing empty() makes a failure print the logged
    // texts.
    EXPECT_EQ(errors(), std::vector<std::string>{});
    // The order matters as much as the count: screenShown takes these indexes, 0 for the pause
    // screen and 2 for the failed one.
    ASSERT_EQ(hud->Screens.size(), 3u);
    for (const auto& s : hud->Screens) {
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->activeSelf()) << s->name();
    }
    EXPECT_EQ(hud->Screens[0]->name(), "Pause");
    EXPECT_EQ(hud->Screens[1]->name(), "Complete");
    EXPECT_EQ(hud->Screens[2]->name(), "Failed");
    ASSERT_TRUE(hud->loadingScreen);
    EXPECT_FALSE(hud->loadingScreen->activeSelf()) << "the loading screen starts hidden";
    ASSERT_FALSE(hud->otherUI.empty());
    EXPECT_NE(hud->otherUI[0]->find("PauseBtn"), nullptr) << "the play group holds the pause button";
    for (const Ref<SceneObject>* r : {&hud->popupDialog, &hud->btnFire})
        EXPECT_TRUE(*r);
    EXPECT_TRUE(hud->popupText && hud->crossHair && hud->progressionBar && hud->btnIsMusic && hud->btnAutoFireImage);
    EXPECT_EQ(hud->onOffSprites.size(), 2u);
    EXPECT_EQ(hud->autoFireSprites.size(), 2u);
    EXPECT_EQ(hud->crosshairSprites.size(), 2u);
    for (const SpriteRef& s : hud->onOffSprites) EXPECT_GT(s->width, 0) << s->name;

    EXPECT_TRUE(player->controller && player->rotatescript && player->inventory && player->rFire);
    EXPECT_TRUE(player->healthtext && player->healthBar && player->crossHair && player->Deadplayer && player->TDM_Deadplayer);
    EXPECT_TRUE(player->weaponanimator && player->headanimator && player->myAudioSource && player->myAudioSource2);
    EXPECT_GE(player->hurtsounds.size(), 2u);
    EXPECT_EQ(player->inventory->currentWeapon(), 24) << "the carbine to start with";

    TimeManagerScript* slowMotion = world().findLive<TimeManagerScript>();
    ASSERT_NE(slowMotion, nullptr);
    // Compares identities, not just non-null: the time manager has to be bound to this scene's own
    // HUD and player object.
    EXPECT_EQ(slowMotion->UIM.get(), hud);
    EXPECT_EQ(slowMotion->player.get(), &player->gameObject());
    EXPECT_NE(world().findLive<TimeCalculatorScript>()->timerText.get(), nullptr);
}

TEST_F(MissionTemplates, PauseScreenSlidersReachTheirSettings) {
    Slider* sensitivity = hud->sensitivityHandler.get();
    ASSERT_NE(sensitivity, nullptr);
    EXPECT_FLOAT_EQ(sensitivity->minValue(), 0.5f);
    EXPECT_FLOAT_EQ(sensitivity->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(sensitivity->value(), 3.5f);
    EXPECT_FLOAT_EQ(player->rotatescript->sensitivity, 3.5f);
    // The three sliders sit on the pause panel, so the pause screen is opened first and given two
    // frames to show.
    ASSERT_TRUE(click("/HUD/Play/PauseBtn"));
    step(2);
    ASSERT_TRUE(hud->screenShown(0));
    std::string why;
    // why is captured by reference, so the message of a failed assertion carries the text left by
    // the call that just ran.
    auto slide = [&](const char* path, float v) {
        Slider* s = world().findObject(path)->getComponent<Slider>();
        return s->scriptSlide(v, why);
    };
    ASSERT_TRUE(slide("/HUD/Screens/Pause/Panel/SensitivitySlider", 7.0f)) << why;
    // No frame is stepped between the slide and this check: the new value has to reach the look
    // within the call, even while the game is paused.
    EXPECT_FLOAT_EQ(player->rotatescript->sensitivity, 7.0f);
    ASSERT_TRUE(slide("/HUD/Screens/Pause/Panel/MusicSlider", 0.25f)) << why;
    EXPECT_FLOAT_EQ(world().store().getFloat("music"), 0.25f);
    ASSERT_TRUE(slide("/HUD/Screens/Pause/Panel/EffectsSlider", 0.75f)) << why;
    EXPECT_FLOAT_EQ(world().store().getFloat("sound"), 0.75f);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(MissionTemplates, ButtonsPauseResumeMuteAndLeave) {
    ASSERT_TRUE(click("/HUD/Play/PauseBtn"));
    step(2);
    EXPECT_FLOAT_EQ(world().time().timeScale, UIManagerScript::kPausedTimeScale);
    ASSERT_TRUE(click("/HUD/Screens/Pause/Panel/SoundBtn"));
    // The stored flag runs opposite to its name: 1 goes with a disabled listener, that is, with
    // sound off.
    EXPECT_EQ(world().store().getInt("isSound"), 1);
    EXPECT_FALSE(world().service<AudioService>()->listenerEnabled());
    ASSERT_TRUE(click("/HUD/Screens/Pause/Panel/ResumeBtn"));
    // The click itself restores the scale, as no step lies between the two lines.
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
    EXPECT_TRUE(hud->otherUI[0]->activeSelf());
    ASSERT_TRUE(click("/HUD/Play/FireModeBtn"));
    // The flag starts unset, so one click takes it to 1, and the same click must also reach the
    // gun in the player's hands.
    EXPECT_EQ(world().store().getInt("isAutoFire"), 1);
    EXPECT_TRUE(player->rFire->isAutoFire);
    ASSERT_TRUE(click("/HUD/Play/PauseBtn"));
    // The menu button is on the pause panel too, so the game is paused a second time before
    // leaving.
    step(2);
    ASSERT_TRUE(click("/HUD/Screens/Pause/Panel/MenuBtn"));
    EXPECT_TRUE(hud->loadingScreen->activeSelf());
    // The loading screen is up right after the click, but the scene change takes frames, so the
    // test waits up to ten real seconds. After it, hud and player belong to a scene that has been
    // left.
    ASSERT_TRUE(stepUntil([&] { return world().scenes().activeSceneName() == "MM"; }, 10.0));
    EXPECT_TRUE(world().service<AudioService>()->listenerEnabled()) << "the menu is not left silent";
}

TEST_F(MissionTemplates, TheDeadPlayerBringsTheFailedScreenWithinThirtySeconds) {
    step(5);
    // The mode is set before the damage because the way the player dies depends on it: mode 1
    // would take the squad path, which keeps the player object.
    world().findLive<MMStats>()->selectedMode = 0;  // the failed screen is for solo missions
    player->Damage(5000.0f);
    // The player object is removed at the end of the frame, so this step is what makes findLive
    // come back empty. From here on the player member is stale.
    step(1);
    EXPECT_NE(world().findObject("/DeadPlayer"), nullptr);
    EXPECT_EQ(world().findLive<playercontroller>(), nullptr);
    EXPECT_FALSE(world().findObject("/HUD/Play/Solo")->activeSelf()) << "the solo HUD goes with the player";
    // At 0.05 the thirty real seconds allowed below hold only 1.5 seconds of game time, so the
    // screen cannot hang on a longer wait counted in game time.
    world().time().timeScale = 0.05f;  // even in slow motion
    ASSERT_TRUE(stepUntil([&] { return hud->screenShown(2); }, 30.0));
    EXPECT_FALSE(hud->otherUI[0]->activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale, UIManagerScript::kPausedTimeScale);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(MissionTemplates, TheCrosshairTurnsRedOverTheDummy) {
    step(3);
    EXPECT_EQ(hud->crossHair->sprite->name, "crosshair");
    // Sets an absolute yaw of 3 degrees. The two steps after it give the aim ray and then the
    // crosshair sprite time to follow.
    player->gameObject().setEulerAngles(Vec3(0, 3, 0));  // the dummy's head under the crosshair
    step(2);
    EXPECT_EQ(hud->crossHair->sprite->name, "crosshair_target");
}

}  // namespace
}  // namespace fps::test
