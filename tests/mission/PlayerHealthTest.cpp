/*
 * Steps a player through frames of a sixtieth of a second and checks its health display,
 * regeneration, damage, cries and death, and separately the head bob. Tests either set the hit
 * points directly or call Damage, and step the world where the effect belongs to a frame. The
 * death tests first build the sound board, HUD, stats and dead-player templates that the player
 * uses when it dies. Sounds are checked by taking a journal mark before the action and counting
 * the clips played since.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "foundation/MMStats.h"
#include "mission/Headbobber.h"
#include "mission/PlayerDyingHandlerScript.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

// The player is made slightly above the ground and settled, so each test begins with a player at
// rest.
class Health : public PlayerFixture {
protected:
    Health() {
        makePlayer(Vec3(0, 0.05f, 0));
        settle();
    }
};

// ---------------------------------------------------------------- display and regeneration

struct HealthCase {
    // Raw points, where 1000 is full health and is shown as 100.
    float hitpoints;
    const char* shows;
    float fill;
};
class HealthDisplay : public Health, public ::testing::WithParamInterface<HealthCase> {};

// The points are divided by 10 and rounded to a whole number, with ties going to the even
// neighbour: 985 gives 98.5 and shows 98, 995 gives 99.5 and shows 100. The bar uses the rounded
// number, so 984.9 fills 0.98, and values below 0 show 0.
TEST_P(HealthDisplay, ShowsTenthsRoundedHalfToEven) {
    auto [hp, shows, fill] = GetParam();
    // Without this the step would add points before they are shown and push a value off its tie.
    player->regen = 0.0f;
    player->hitpoints = hp;
    step(1);
    EXPECT_EQ(healthLabel->text, shows);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), fill);
}

INSTANTIATE_TEST_SUITE_P(Player, HealthDisplay,
                         ::testing::Values(HealthCase{1000, "100", 1.0f}, HealthCase{985, "98", 0.98f},
                                           HealthCase{995, "100", 1.0f}, HealthCase{975, "98", 0.98f},
                                           HealthCase{984.9f, "98", 0.98f}, HealthCase{986, "99", 0.99f},
                                           HealthCase{5, "0", 0.0f}, HealthCase{15, "2", 0.02f},
                                           HealthCase{-4900, "0", 0.0f}));

// Full health shows 100, and 100 / 200 fills half the bar.
TEST_F(Health, TheBarDividesByItsDivider) {
    player->playerHealthDiveder = 200.0f;
    step(1);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.5f);
}

// The rate is 100 points a second, so the missing 500 take 300 frames; after 299 frames about
// 998.3 points are reached.
TEST_F(Health, RegeneratesFromHalfToFullInFiveSecondsOfGameTime) {
    player->hitpoints = 500.0f;
    step(299);
    EXPECT_LT(player->hitpoints, 1000.0f);
    step(1);
    EXPECT_GE(player->hitpoints, 1000.0f);
    // The last addition is not cut off at 1000. One frame adds 100 / 60, about 1.67 points, which
    // bounds the excess.
    EXPECT_LT(player->hitpoints, 1000.0f + 100.0f / 60.0f) << "passes the maximum by less than a frame";
    float full = player->hitpoints;
    step(10);
    EXPECT_FLOAT_EQ(player->hitpoints, full) << "no regeneration at or above the maximum";
}

// Ten seconds at normal speed would add 1000 points. To stay within 0.05 the paused scale can be
// at most 0.00005.
TEST_F(Health, RegenerationHoldsWhilePaused) {
    player->hitpoints = 500.0f;
    world.time().timeScale = UIManagerScript::kPausedTimeScale;
    stepSeconds(10.0);
    EXPECT_NEAR(player->hitpoints, 500.0f, 0.05f) << "a paused game barely moves";
}

// ---------------------------------------------------------------- damage

TEST_F(Health, DamageKicksTheViewByAThird) {
    player->Damage(30.0f);
    EXPECT_EQ(recoil->count, 1);
    EXPECT_FLOAT_EQ(recoil->last, 10.0f);
    EXPECT_FLOAT_EQ(player->hitpoints, 970.0f);
}

TEST_F(Health, DamageArrivesAsAMessage) {
    world.sendMessage(mover->gameObject(), "Damage", Value(12.5f));
    EXPECT_FLOAT_EQ(player->hitpoints, 987.5f);
}

TEST_F(Health, PainCriesNeverRepeatTheLastOne) {
    player->hurtsounds = {namedClip("hurt_a"), namedClip("hurt_b")};
    mark = audio->journalMark();
    std::vector<std::string> cries;
    for (int i = 0; i < 4; ++i) {
        // A fresh mark for each hit ties the cries found to that hit.
        size_t before = audio->journalMark();
        player->Damage(1.0f);
        for (const auto& e : audio->entriesSince(before)) cries.push_back(e.clip);
    }
    // With two clips, leaving out the last one forces them to alternate. The first cry passes over
    // the first clip, so the order starts with hurt_b.
    EXPECT_EQ(cries, (std::vector<std::string>{"hurt_b", "hurt_a", "hurt_b", "hurt_a"}));
    EXPECT_GE(shots->pitch, 0.9f);
    EXPECT_LE(shots->pitch, 1.0f);
}

TEST_F(Health, NoCryOverAMovementLoopOrBelowZero) {
    input->setAxis("Vertical", 1.0f);
    step(5);
    // The check that follows means nothing unless the walk loop is really playing.
    ASSERT_TRUE(loops->isPlaying());
    mark = audio->journalMark();
    player->Damage(10.0f);
    EXPECT_EQ(played(""), 0) << "a cry never cuts into the walk loop";
    // Ends the walk loop, so that the second half tests the rule for hit points below 0 alone.
    input->setAxis("Vertical", 0.0f);
    step(5);
    player->hitpoints = -1.0f;
    player->Damage(10.0f);
    EXPECT_EQ(played(""), 0);
    EXPECT_FLOAT_EQ(player->hitpoints, -11.0f) << "still takes the damage";
}

// A single clip leaves no other to choose once the last one is excluded, so the cry is skipped but
// the damage still counts.
TEST_F(Health, AShortCryListPlaysNothing) {
    player->hurtsounds = {namedClip("only")};
    mark = audio->journalMark();
    player->Damage(10.0f);
    EXPECT_EQ(played(""), 0);
    EXPECT_FLOAT_EQ(player->hitpoints, 990.0f);
}

// ---------------------------------------------------------------- death

class Death : public PlayerFixture {
protected:
    Death() {
        makeSoundBoard();
        board->playerDeadSound = namedClip("dead");
        board->dieSFX = {namedClip("die")};
        board->gameplayBG = {namedClip("mission", 5.0f)};
        // Starts the mission music, so that the solo death has something to stop.
        board->TriggerGameplay(0);
        makeHud();
        hud->TDMPlayerUI = {Ref<SceneObject>(world.createObject("SquadHud", hudRoot))};
        stats = world.createObject("Stats")->addComponent<MMStats>();
        // The templates are registered before makePlayer, because its callback looks them up by
        // name.
        world.scenes().addTemplateFromText("DeadTest", R"({"object": {"name": "Dead player",
            "components": [{"class": "PlayerDyingHandlerScript"}]}})");
        world.scenes().addTemplateFromText("SquadDeadTest", R"({"object": {"name": "Squad dead player"}})");
        makePlayer(Vec3(3, 0.05f, 4), [&](playercontroller& p) {
            p.Deadplayer = world.scenes().templateByName("DeadTest");
            p.TDM_Deadplayer = world.scenes().templateByName("SquadDeadTest");
        });
        settle();
        // The turn lets the solo test see that the dead player takes over the heading as well as
        // the position.
        mover->gameObject().setEulerAngles(Vec3(0, 30, 0));
    }
    MMStats* stats = nullptr;
};

TEST_F(Death, SoloDeathLeavesADeadPlayerThatBringsTheFailedScreen) {
    // The reference turns false once the object is destroyed, so it can still be tested after the
    // death, when a plain pointer would dangle.
    Ref<SceneObject> body(&mover->gameObject());
    // The position is copied now because the body no longer exists when it is compared.
    Vec3 at = body->position();
    mark = audio->journalMark();
    player->Damage(2000.0f);
    step(1);
    EXPECT_TRUE(logged("Solo Die!"));
    EXPECT_FALSE(body) << "the player object is gone at the end of the frame";
    EXPECT_EQ(played("die"), 1);
    SceneObject* dead = world.findObject("/Dead player");
    ASSERT_NE(dead, nullptr);
    EXPECT_NEAR(glm::distance(dead->position(), at), 0.0f, 1e-4f);
    EXPECT_NEAR(dead->eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(played("dead"), 1);
    EXPECT_FALSE(board->bgSource->enabled()) << "the music stops";
    EXPECT_FALSE(solo->activeSelf()) << "the solo HUD is hidden";

    auto* dying = dead->getComponent<PlayerDyingHandlerScript>();
    // The template sets no fields, so the handler must have found the HUD by itself.
    EXPECT_EQ(dying->UIM.get(), hud);
    dying->HideOtherUI();
    EXPECT_FALSE(play->activeSelf());
    dying->TriggerMissionFailedScreen();
    step(1);
    EXPECT_TRUE(shown(2));
    EXPECT_FLOAT_EQ(world.time().timeScale, UIManagerScript::kPausedTimeScale);
}

// The mode changes after the solo death, which shows that it is read when the screen is asked for
// and not when the player dies.
TEST_F(Death, TheFailedScreenIsOnlyForSoloMissions) {
    player->Damage(2000.0f);
    step(1);
    stats->selectedMode = 2;
    world.findObject("/Dead player")->getComponent<PlayerDyingHandlerScript>()->TriggerMissionFailedScreen();
    step(2);
    EXPECT_FALSE(shown(2));
}

// In mode 1 the body is kept but switched off, the squad HUD is hidden and the squad template is
// placed instead of the solo one.
TEST_F(Death, SquadDeathSwitchesThePlayerOffForTheRespawn) {
    stats->selectedMode = 1;
    Ref<SceneObject> body(&mover->gameObject());
    player->Damage(2000.0f);
    step(1);
    EXPECT_TRUE(logged("TDM Die!"));
    EXPECT_FALSE(logged("Solo Die!"));
    ASSERT_TRUE(body) << "kept for the match manager to place again";
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(hud->TDMPlayerUI[0]->activeSelf());
    EXPECT_NE(world.findObject("/Squad dead player"), nullptr);
    EXPECT_EQ(world.findObject("/Dead player"), nullptr);
}

// ---------------------------------------------------------------- head bob

class HeadBob : public HudFixture {
protected:
    // The holder is switched on last, when its height, sound channel and clips are in place,
    // because the bob swings about the height it starts from.
    HeadBob() {
        SceneObject* holder = world.createObject("Holder");
        holder->setActive(false);
        holder->setLocalPosition(Vec3(0.3f, 2.0f, -0.1f));
        holder->addComponent<SoundChannel>();
        bob = holder->addComponent<Headbobber>();
        bob->footsteps = {namedClip("step_1"), namedClip("step_2")};
        holder->setActive(true);
    }
    Headbobber* bob = nullptr;
};

TEST_F(HeadBob, StandsStillAtTheMidpointWithoutMotion) {
    step(60);
    EXPECT_FLOAT_EQ(bob->gameObject().localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(bob->timer, 0.0f);
    EXPECT_FALSE(loggedContaining("F steps"));
}

TEST_F(HeadBob, BobsByItsAmountWithAFootstepEveryCycle) {
    bob->h = 1.0f;
    // Both start outside the reachable heights, so the first frame replaces them.
    float low = 10, high = -10;
    mark = audio->journalMark();
    int steps = 0;
    while (steps < 350) {
        step(1);
        // Converts frames of 1/60 second into physics steps of 0.02 seconds, rounded to the
        // nearest: 12 frames are 0.2 seconds or 10 steps. The loop therefore ends at frame 420,
        // after 7 seconds.
        steps = int(world.time().frameCount * (1.0 / 60.0) / 0.02 + 0.5);
        float y = bob->gameObject().localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
        EXPECT_FLOAT_EQ(bob->gameObject().localPosition().x, 0.3f);
        EXPECT_FLOAT_EQ(bob->gameObject().localPosition().z, -0.1f);
    }
    // The midpoint is 2.0 and the bob reaches 0.2 to either side of it.
    EXPECT_NEAR(high, 2.2f, 0.01f);
    EXPECT_NEAR(low, 1.8f, 0.01f);
    int footsteps = played("step_1") + played("step_2");
    // 350 steps at about 35 a cycle make 10 footsteps; 9 are allowed because the last cycle may
    // not be complete.
    EXPECT_GE(footsteps, 9) << "one about every 35 physics steps";
    EXPECT_LE(footsteps, 10);
}

}  // namespace
}  // namespace fps::test
