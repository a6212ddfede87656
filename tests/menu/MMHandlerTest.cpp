/*
 * Tests the menu hub against the menu scene: what it shows on load, how its buttons move between
 * screens, and how it starts other scenes. Saved values are written to the store before the scene
 * opens, and opening the menu again stands for a player returning to it. Most tests set a mark and
 * then count sounds, log lines or errors from there, so set-up must come before the mark. Scene
 * loads finish only after some steps, so flags written in the call can be checked apart from the
 * scene change. Sound board, statistics and tutorial outlive a reload, while the hub is replaced.
 */
#include "menu/MMHandler.h"

#include <gtest/gtest.h>

#include "audio/SoundHandlerScript.h"
#include "engine/ui/Slider.h"
#include "menu/EnvSelectionScript.h"
#include "platform/LiveInstance.h"
#include "menu/MenuFixture.h"
#include "menu/MMTutorial.h"
#include "platform/Application.h"
#include "platform/RoutineScheduler.h"
#include "support/SceneSwitchCounter.h"

namespace fps::test {
namespace {

using Hub = MMHandler;

// ---------------------------------------------------------------- activation

struct ActivationCase {
    const char* name;
    int coins;
    // Saved before the visit: 0 while the hint is still due, 1 once it has been shown.
    int isTDMT;
    bool hintShown;
    int isTDMTAfter;
};

class HubActivation : public MenuFixture, public ::testing::WithParamInterface<ActivationCase> {};

// The limit is strict: 1000 coins show nothing and leave the flag at 0, while 1001 show the hint
// and set it to 1. With the flag already 1, even 10000 coins bring no hint. The coin total must
// also agree in the top bar and on the profile screen.
TEST_P(HubActivation, TeamHintShowsOnceAboveAThousandCoins) {
    const ActivationCase& c = GetParam();
    openMenuWith([&](ProgressStore& s) {
        s.setInt("haveCoins", c.coins);
        s.setInt("isTDMT", c.isTDMT);
    });
    EXPECT_EQ(hub().multiModeT->activeSelf(), c.hintShown);
    EXPECT_EQ(store().getInt("isTDMT"), c.isTDMTAfter);
    EXPECT_EQ(text("/Menu/TopBar/CoinPill/Coins"), std::to_string(c.coins));
    EXPECT_EQ(text(screenPath(Hub::Profile) + "/Main/CoinsBox/Coins"), std::to_string(c.coins));
}

INSTANTIATE_TEST_SUITE_P(Coins, HubActivation,
                         ::testing::Values(ActivationCase{"exactlyAThousand", 1000, 0, false, 0},
                                           ActivationCase{"oneMore", 1001, 0, true, 1},
                                           ActivationCase{"alreadySeen", 10000, 1, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is saved beforehand, so this covers the defaults. The second visit differs only by the
// flag the first one wrote.
TEST_F(MenuFixture, FreshPlayerSeesTheHintOnTheFirstVisitOnly) {
    openMenu();
    EXPECT_TRUE(hub().multiModeT->activeSelf());
    EXPECT_EQ(store().getInt("isTDMT"), 1);
    openMenu();
    EXPECT_FALSE(hub().multiModeT->activeSelf());
}

// Uses values that differ from one another, so two labels swapped by mistake would fail. Indexes
// choose sprites by number: flag 4 must appear as flag_4 both in the top bar and on the profile.
TEST_F(MenuFixture, ActivationShowsCareerProfileAndSettingsFromTheStore) {
    openMenuWith([](ProgressStore& s) {
        s.setInt("PlayerKills", 42);
        s.setInt("PlayerHeadshots", 7);
        s.setInt("SelectedFlagID", 4);
        s.setInt("playerIconID", 6);
        s.setString("PlayerName", "Ghost");
        s.setFloat("music", 0.9f);
        s.setFloat("sound", 0.3f);
    });
    EXPECT_EQ(text("/Menu/TopBar/Kills"), "42");
    EXPECT_EQ(text("/Menu/TopBar/Headshots"), "7");
    EXPECT_EQ(text("/Menu/TopBar/PlayerName"), "Ghost");
    EXPECT_EQ(comp<Image>("/Menu/TopBar/Flag")->sprite->name, "flag_4");
    EXPECT_EQ(comp<Image>(screenPath(Hub::Profile) + "/Main/FlagBtn")->sprite->name, "flag_4");
    EXPECT_EQ(comp<Image>("/Menu/TopBar/AvatarBtn")->sprite->name, "icon_6");
    EXPECT_FLOAT_EQ(hub().musicSlider->value(), 0.9f);
    EXPECT_FLOAT_EQ(hub().sfxSlider->value(), 0.3f);
    // The sound board keeps its own music level: the menu cue sets 0.2 on every return.
    SoundHandlerScript* board = SoundHandlerScript::Insatnce.get();
    ASSERT_TRUE(board);
    EXPECT_FLOAT_EQ(board->bgSource->volume, 0.2f);
    EXPECT_FLOAT_EQ(board->otherSource->volume, 0.3f);
    EXPECT_TRUE(board->bgSource->isPlaying());
}

// A saved 0 is not applied to the slider, which stays at the scene's 0.6. Loading must not save
// that 0.6 either, or the stored 0 would be lost by just visiting the menu.
TEST_F(MenuFixture, SavedZeroVolumeKeepsTheSceneSliderAndIsNotWrittenBack) {
    openMenuWith([](ProgressStore& s) { s.setFloat("music", 0.0f); });
    EXPECT_FLOAT_EQ(hub().musicSlider->value(), 0.6f) << "the slider as the scene set it";
    EXPECT_FLOAT_EQ(store().getFloat("music"), 0.0f);
}

struct MenuSettingCase {
    const char* name;
    // Shown values are limited to the slider's range: music 3 becomes 1, sensitivity 40 becomes 10
    // and 0.1 becomes 0.5.
    float music;        ///< saved
    float sensitivity;  ///< saved
    float effects;      ///< the effects channel after the visit (sound is saved as 5)
    float musicShown;
    float sensitivityShown;
};

class MenuSettings : public MenuFixture, public ::testing::WithParamInterface<MenuSettingCase> {};

// Values outside the range are limited for display and for the effects channel, yet the store
// keeps what was saved. Setting a slider from code could trigger its save, so the stored numbers
// are compared after the visits.
TEST_P(MenuSettings, AreShownInsideTheSlidersAndLeftAsSaved) {
    const MenuSettingCase& c = GetParam();
    openMenuWith([&](ProgressStore& s) {
        s.setFloat("music", c.music);
        s.setFloat("sound", 5.0f);
        s.setFloat("sensitivity", c.sensitivity);
    });
    // A second visit reads the store again, so a limited value written back by the first would
    // surface here.
    openMenu();
    EXPECT_FLOAT_EQ(hub().musicSlider->value(), c.musicShown);
    EXPECT_FLOAT_EQ(hub().sensitivityHandler->value(), c.sensitivityShown);
    EXPECT_FLOAT_EQ(SoundHandlerScript::Insatnce->otherSource->volume, c.effects) << "never louder than the slider";
    EXPECT_FLOAT_EQ(store().getFloat("music"), c.music);
    EXPECT_FLOAT_EQ(store().getFloat("sound"), 5.0f);
    EXPECT_FLOAT_EQ(store().getFloat("sensitivity"), c.sensitivity);
    EXPECT_TRUE(world().log().hasContaining("saved 'sound' holds 5, not a float from 0 to 1; 1 is used"));
    // A warning is due exactly when the shown sensitivity had to differ from the saved one, so the
    // row with 4 must give none.
    EXPECT_EQ(world().log().hasContaining("saved 'sensitivity' holds"), c.sensitivity != c.sensitivityShown);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuSettings, ::testing::Values(
    MenuSettingCase{"InRange", 0.9f, 4.0f, 1.0f, 0.9f, 4.0f},
    MenuSettingCase{"OutOfRange", 3.0f, 40.0f, 1.0f, 1.0f, 10.0f},
    MenuSettingCase{"BelowTheSensitivitySlider", 0.5f, 0.1f, 1.0f, 0.5f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// A new player's default of 3.5 lies inside the slider's 0.5 to 10, so it must pass two visits
// unchanged, both on the slider and in the store.
TEST_F(MenuFixture, SensitivityOfANewPlayerSurvivesTheVisit) {
    openMenu();
    openMenu();
    EXPECT_FLOAT_EQ(hub().sensitivityHandler->value(), 3.5f);
    EXPECT_FLOAT_EQ(hub().sensitivityHandler->minValue(), 0.5f);
    EXPECT_FLOAT_EQ(hub().sensitivityHandler->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(store().getFloat("sensitivity"), 3.5f);
}

// A match left while paused hands over a time scale near 0, which would freeze the menu unless the
// hub restores 1. Rosters live in the statistics object that survives loading, so the hub has to
// empty them.
TEST_F(MenuFixture, ReturningFromAPausedMatchRestartsTimeAndEmptiesTheRosters) {
    openMenu();
    world().time().timeScale = 0.00001f;
    stats().TeamANames = {"Captain", "Bot"};
    stats().TeamBNames = {"Enemy"};
    // Names and flags are separate lists, here with different lengths, and all four have to be
    // emptied.
    stats().TeamAFlagSprites = {nullptr};
    stats().TeamBFlagSprites = {nullptr, nullptr};
    openMenu();
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
    EXPECT_TRUE(stats().TeamANames.empty());
    EXPECT_TRUE(stats().TeamBNames.empty());
    EXPECT_TRUE(stats().TeamAFlagSprites.empty());
    EXPECT_TRUE(stats().TeamBFlagSprites.empty());
}

// The old hub goes away during the reload, which the held reference reports by turning false. The
// static instance must then name the new hub: clearing it late, or keeping the first, would leave
// the menu without a working one.
TEST_F(MenuFixture, AfterTwoLoadsTheHubInstanceIsTheNewOne) {
    openMenu();
    Ref<MMHandler> first = MMHandler::instance;
    openMenu();
    EXPECT_FALSE(first);
    ASSERT_TRUE(MMHandler::instance);
    EXPECT_EQ(MMHandler::instance.get(), world().findLive<MMHandler>());
}

// ---------------------------------------------------------------- navigation

struct NavCase {
    // Operation name as the scene's buttons use it; the call goes by name and so checks the
    // registration too.
    const char* op;
    int target;
};

class HubNavigation : public MenuFixture, public ::testing::WithParamInterface<NavCase> {};

// Each operation must leave one screen visible, whatever was up before, with the logo on home
// alone. A repeated click on the screen already shown has to stay silent, or quick double taps
// would play the cue twice.
TEST_P(HubNavigation, ShowsOnlyTheTargetOnceWithOneAppearingCue) {
    const NavCase& c = GetParam();
    openMenu();
    // Start from another screen than the target.
    world().callOperation(hub(), c.target == Hub::Settings ? "BtnOnRankClick" : "BtnOnSettingClick");
    // Placed after the preparing click, so that the sound of that first change is not counted.
    mark();
    world().callOperation(hub(), c.op);
    EXPECT_EQ(hub().shownScreen(), c.target);
    for (int i = 0; i < Hub::kScreenCount; ++i) EXPECT_EQ(hub().screenShown(i), i == c.target) << "screen " << i;
    EXPECT_EQ(hub().logo->activeSelf(), c.target == Hub::Home);
    EXPECT_EQ(appearingCues(), 1);
    // Only home clicks first; the mode screen clicks as it preselects its mode.
    EXPECT_EQ(played("ui_click_1"), c.target == Hub::Home || c.target == Hub::ModeSelection ? 1 : 0);

    // Again, with the target already shown: nothing at all.
    mark();
    world().callOperation(hub(), c.op);
    EXPECT_EQ(hub().shownScreen(), c.target);
    EXPECT_TRUE(audio().entriesSince(audioMark).empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, HubNavigation,
                         ::testing::Values(NavCase{"BtnHomeClick", Hub::Home}, NavCase{"BtnOnMapClick", Hub::ModeSelection},
                                           NavCase{"BtnOnSettingClick", Hub::Settings},
                                           NavCase{"BtnOnWeaponStoreClick", Hub::Weapons},
                                           NavCase{"BtnOnPlayerProfileIconClick", Hub::Profile},
                                           NavCase{"BtnOnFreeCoinsClick", Hub::FreeCoinsScreen},
                                           NavCase{"BtnOnRankClick", Hub::Leaderboards}),
                         [](const auto& info) { return std::string(info.param.op); });

// ---------------------------------------------------------------- play dispatch

struct PlayCase {
    // Index of the screen that is up when play is pressed.
    int from;
    // 0 is solo, 1 squad and 2 free for all, as the log lines of the mode screen rows show.
    int mode;
    int to;          ///< screen shown afterwards
    int cues;        ///< appearing cues
    const char* log; ///< a line it must write, or ""
};

class PlayDispatch : public MenuFixture, public ::testing::WithParamInterface<PlayCase> {};

// One play button serves the whole menu, so its effect depends on screen and mode together. The
// solo path goes from mode to weapons to levels, and the squad path from mode to weapons to lobby.
// For example, weapons with mode 1 ends in the lobby, writes a line with "Reducting", plays two
// cues and takes 500 coins.
TEST_P(PlayDispatch, FollowsTheScreenAndTheMode) {
    const PlayCase& c = GetParam();
    openMenu();
    // Put the screen up as the player would have reached it, then the mode.
    for (int i = 0; i < Hub::kScreenCount; ++i) hub().screen[size_t(i)]->setActive(i == c.from);
    // Written after the screens are switched, because showing the mode screen preselects a mode
    // and could replace an earlier value.
    stats().selectedMode = c.mode;
    // Lit by hand, so the later check sees it being hidden on every path.
    hub().logo->setActive(true);
    int coins = store().getInt("haveCoins");
    mark();
    hub().OnBtnPlayClick();
    EXPECT_EQ(hub().shownScreen(), c.to);
    // Adds up the visible screens; exactly one rules out both an empty menu and two screens on top
    // of each other.
    int shownCount = 0;
    for (int i = 0; i < Hub::kScreenCount; ++i) shownCount += hub().screenShown(i);
    EXPECT_EQ(shownCount, 1);
    EXPECT_EQ(appearingCues(), c.cues);
    EXPECT_FALSE(hub().logo->activeSelf()) << "every case hides the logo";
    if (*c.log) {
        EXPECT_TRUE(loggedSinceMark(c.log)) << c.log;
    }
    // Only the way into the lobby takes a coin: the marked battlefield's fee (the first, 500).
    EXPECT_EQ(store().getInt("haveCoins"), c.to == Hub::Lobby ? coins - 500 : coins);
    // The level screen's play starts the environment's mission load.
    EXPECT_EQ(shown("/Menu/LevelLoading"), c.from == Hub::LevelSelection);
}

// Short names for the table below, where a row reads from, mode, to, cues and log.
constexpr int M = Hub::ModeSelection, L = Hub::LevelSelection, Wp = Hub::Weapons, T = Hub::TeamEnvironment,
              Lb = Hub::Lobby;

INSTANTIATE_TEST_SUITE_P(
    ScreensAndModes, PlayDispatch,
    ::testing::Values(
        PlayCase{0, 0, M, 1, ""}, PlayCase{0, 1, M, 1, ""}, PlayCase{0, 2, M, 1, ""},
        PlayCase{M, 0, Wp, 1, "Is Solo Mode Selected!"}, PlayCase{M, 1, Wp, 1, "Is Squard Mode Selected!"},
        PlayCase{M, 2, M, 0, "Is Free For All Mode Selected!"},
        PlayCase{L, 0, L, 1, "Trigger Scene"}, PlayCase{L, 1, L, 1, "Trigger Scene"}, PlayCase{L, 2, L, 1, "Trigger Scene"},
        PlayCase{3, 0, M, 1, ""}, PlayCase{3, 1, M, 1, ""}, PlayCase{3, 2, M, 1, ""},
        PlayCase{Wp, 0, L, 1, ""}, PlayCase{Wp, 1, Lb, 2, "Reducting"}, PlayCase{Wp, 2, Wp, 0, ""},
        PlayCase{T, 0, Lb, 1, "Reducting ------------"}, PlayCase{T, 1, Lb, 1, "Reducting ------------"},
        PlayCase{T, 2, Lb, 1, "Reducting ------------"},
        PlayCase{Lb, 0, M, 1, ""}, PlayCase{Lb, 1, M, 1, ""}, PlayCase{Lb, 2, M, 1, ""},
        PlayCase{9, 0, M, 1, ""}, PlayCase{9, 1, M, 1, ""}, PlayCase{9, 2, M, 1, ""}),
    [](const auto& info) {
        // Gives names such as Screen2Mode1. Each pair of screen and mode may occur only once,
        // since test names within a suite must differ.
        return "Screen" + std::to_string(info.param.from) + "Mode" + std::to_string(info.param.mode);
    });

// Trying squad mode must start from the first environment, even if another was chosen before.
// Identifier, fee and border have to change together: a border on the first card with the fee of
// the third would charge the wrong amount.
TEST_F(MenuFixture, TryingSquadModeTakesEnvironmentOneWithItsOwnFee) {
    openMenu();
    hub().BtnOnWeaponStoreClick();
    hub().OnBtnPlayClick();  // mode 0: on to the level screen; back to the weapons for the hint
    hub().BtnOnWeaponStoreClick();
    // An earlier visit left environment 3 chosen.
    hub().screen[Hub::Weapons]->setActive(false);
    hub().screen[Hub::TeamEnvironment]->setActive(true);
    // The index counts from 0, so 2 picks Env_3. The search finds live components only, which is
    // why the environment screen is switched on just before.
    world().findLive<EnvSelectionScript>()->BtnOnEnvClick(2);
    hub().screen[Hub::TeamEnvironment]->setActive(false);
    hub().screen[Hub::Weapons]->setActive(true);
    mark();
    hub().TryMultiplayerMode();
    EXPECT_EQ(hub().shownScreen(), Hub::TeamEnvironment);
    EXPECT_EQ(stats().selectedMode, 1);
    EXPECT_EQ(stats().selectedEnvID, 0);
    EXPECT_EQ(world().findLive<EnvSelectionScript>()->playAmount, 500);
    EXPECT_TRUE(shown(screenPath(Hub::TeamEnvironment) + "/Cards/Env_1/Border"));
    EXPECT_FALSE(shown(screenPath(Hub::TeamEnvironment) + "/Cards/Env_3/Border"));
    EXPECT_EQ(appearingCues(), 1);
}

// ---------------------------------------------------------------- scenes and one-time keys

TEST_F(MenuFixture, DirectStartLoadsTheFirstMissionOnlyOnItsFirstUseEver) {
    openMenu();
    // Leftovers of an earlier squad match; the direct start has to overwrite them, or the first
    // mission would run with the wrong mode and environment.
    stats().selectedMode = 1;
    stats().selectedEnvID = 4;
    hub().DirectInGameplay();
    EXPECT_EQ(store().getInt("isOnce"), 1) << "written in the call";
    EXPECT_TRUE(hub().loading());
    EXPECT_EQ(stats().selectedMode, 0);
    EXPECT_EQ(stats().selectedEnvID, 0);
    EXPECT_EQ(stats().selectedLevelID, 0);
    // The call only begins the load; the scene changes during these steps.
    step(4);
    EXPECT_EQ(world().scenes().activeSceneName(), "GamePlay_Env_1");
    openMenu();
    // The saved key outlasts the reload, so this second use must start nothing.
    hub().DirectInGameplay();
    EXPECT_FALSE(hub().loading());
}

// Mode, level and environment are filled with leftovers and must all be back at 0. The tutorial
// key is written in the call itself, before the scene changes, so it holds even if the load is cut
// short.
TEST_F(MenuFixture, TrainingStartEndsTheTutorialInTheCallAndStartsAsASoloMission) {
    openMenu();
    stats().selectedMode = 1;
    stats().selectedLevelID = 5;
    stats().selectedEnvID = 4;
    hub().BtnOnDemoEnvSelection();
    EXPECT_EQ(store().getInt("MMTutorial"), 1);
    EXPECT_EQ(stats().selectedMode, 0);
    EXPECT_EQ(stats().selectedLevelID, 0);
    EXPECT_EQ(stats().selectedEnvID, 0);
    EXPECT_TRUE(shown("/Menu/LoadingScreen"));
    step(4);
    EXPECT_EQ(world().scenes().activeSceneName(), "WarhouseEnvironment");
}

TEST_F(MenuFixture, ProfileHintRunsOnce) {
    openMenu();
    hub().TriggerMMProfileT();
    EXPECT_EQ(store().getInt("MMT"), 1);
    EXPECT_TRUE(hub().arrow->activeSelf());
    EXPECT_EQ(hub().shownScreen(), Hub::Profile);
    // Hidden by hand and sent home, so that a second run of the hint would show in both the arrow
    // and the screen.
    hub().arrow->setActive(false);
    hub().BtnHomeClick();
    hub().TriggerMMProfileT();
    EXPECT_FALSE(hub().arrow->activeSelf());
    EXPECT_EQ(hub().shownScreen(), Hub::Home);
}

// The first start wins, and the 80 calls after it must return without touching the load or the
// saved keys. Keeping the operation's reference shows that it was not replaced by a new one.
TEST_F(MenuFixture, AStormOfClicksStartsOneLoad) {
    openMenu();
    hub().BtnOnStoreClick();
    AsyncOperationRef first = hub().asyncLoadLevel;
    ASSERT_TRUE(first);
    for (int i = 0; i < 20; ++i) {
        hub().BtnOnStoreClick();
        hub().TriggerGameplay();
        hub().BtnOnDemoEnvSelection();
        hub().DirectInGameplay();
    }
    EXPECT_EQ(hub().asyncLoadLevel, first);
    // The swallowed starts used up nothing: the tutorial and the one-time start are still ahead.
    EXPECT_EQ(store().getInt("MMTutorial"), 0);
    EXPECT_EQ(store().getInt("isOnce"), 0);
    step(4);
    EXPECT_EQ(world().scenes().activeSceneName(), "WeaponSelection");
}

// A storm over the hub and the level screen, each with its own loading routine: whichever owner
// starts first wins, the other shows no loading screen and starts nothing.
struct CrossStorm {
    // Whether the level screen or the hub gets the first start in the storm.
    bool levelsFirst;
    const char* scene;  // the one scene the storm brings
};
class StormAcrossOwners : public MenuFixture, public ::testing::WithParamInterface<CrossStorm> {};

// Hub and level screen have separate loading routines, so each must notice a load begun by the
// other. The first call of the first round decides: level play brings GamePlay_Env_1, while the
// hub's store click brings WeaponSelection. Whoever comes later may show no loading screen and
// save no key.
TEST_P(StormAcrossOwners, StartsOneLoadAndUsesUpNothing) {
    openMenu();
    stats().selectedMode = 0;
    hub().BtnHomeClick();
    // The screens are switched directly, because play acts on whichever screen is up and must find
    // the level screen here.
    hub().screen[MMHandler::Home]->setActive(false);
    hub().screen[MMHandler::LevelSelection]->setActive(true);
    auto levelPlay = [&] { hub().OnBtnPlayClick(); };  // the level screen's PLAY, through the dispatch
    auto hubStarts = [&] {
        hub().BtnOnStoreClick();
        hub().TriggerGameplay();
        hub().BtnOnDemoEnvSelection();
        hub().DirectInGameplay();
    };
    // Added after the menu is open, so the menu's own load is not part of the count.
    auto& switches = SceneSwitchCounter::addTo(world());
    for (int i = 0; i < 10; ++i) {
        if (GetParam().levelsFirst) levelPlay();
        hubStarts();
        levelPlay();
    }
    EXPECT_EQ(shown("/Menu/LevelLoading"), GetParam().levelsFirst);
    EXPECT_EQ(shown("/Menu/LoadingScreen"), !GetParam().levelsFirst);
    EXPECT_EQ(store().getInt("MMTutorial"), 0) << "a refused training start must not end the tutorial";
    EXPECT_EQ(store().getInt("isOnce"), 0) << "a refused direct start must not use it up";
    // More steps than one load needs, giving a second, wrongly accepted load time to show up in
    // the count.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(world().scenes().activeSceneName(), GetParam().scene);
    EXPECT_EQ(switches.switches, 1);
}

INSTANTIATE_TEST_SUITE_P(HubAndLevelScreen, StormAcrossOwners,
                         ::testing::Values(CrossStorm{true, "GamePlay_Env_1"}, CrossStorm{false, "WeaponSelection"}),
                         [](const auto& info) { return info.param.levelsFirst ? "LevelScreenFirst" : "HubFirst"; });

// A refused name must leave the hub usable: no loading flag that would block later starts, no
// loading screen left over the menu, and one error in the log.
TEST_F(MenuFixture, AnUnknownSceneIsRefusedAndTheLoadingScreenGoesAway) {
    openMenu();
    mark();
    hub().LoadLevel("Nowhere");
    EXPECT_FALSE(shown("/Menu/LoadingScreen"));
    EXPECT_FALSE(hub().loading());
    EXPECT_EQ(errorsSinceMark(), 1);
    step(3);
    EXPECT_EQ(world().scenes().activeSceneName(), "MM");
}

// ---------------------------------------------------------------- settings and language

TEST_F(MenuFixture, SlidersSaveAndMoveTheSurvivingBoardsChannels) {
    openMenu();
    SoundHandlerScript* first = SoundHandlerScript::Insatnce.get();
    openMenu();  // this load's own sound board removes itself
    ASSERT_EQ(SoundHandlerScript::Insatnce.get(), first);
    hub().BtnOnSettingClick();
    std::string why;
    ASSERT_TRUE(hub().musicSlider->scriptSlide(0.35f, why)) << why;
    ASSERT_TRUE(hub().sfxSlider->scriptSlide(0.8f, why)) << why;
    ASSERT_TRUE(hub().sensitivityHandler->scriptSlide(7.25f, why)) << why;
    EXPECT_FLOAT_EQ(store().getFloat("music"), 0.35f);
    EXPECT_FLOAT_EQ(store().getFloat("sound"), 0.8f);
    EXPECT_FLOAT_EQ(store().getFloat("sensitivity"), 7.25f);
    EXPECT_FLOAT_EQ(first->bgSource->volume, 0.35f);
    EXPECT_FLOAT_EQ(first->otherSource->volume, 0.8f);
}

// The chosen flag grows to 1.5 and the others all go to 1.075269, so choosing again needs no
// memory of the previous flag. Mark, name and picture use the same index and have to change with
// it.
TEST_F(MenuFixture, LanguageChoiceScalesMarksAndShowsTheFlag) {
    openMenu();
    mark();
    hub().BtnOnLanguageFlagClick(2);
    EXPECT_EQ(store().getInt("languageID"), 2);
    EXPECT_EQ(hub().selectedFlagID, 2);
    EXPECT_EQ(played("ui_forward"), 1);
    for (size_t i = 0; i < hub().btnFlags.size(); ++i) {
        float want = i == 2 ? 1.5f : 1.075269f;
        EXPECT_FLOAT_EQ(hub().btnFlags[i]->localScale().x, want) << i;
        EXPECT_FLOAT_EQ(hub().btnFlags[i]->localScale().z, want) << i;
        EXPECT_EQ(hub().selectedImage[i]->activeSelf(), i == 2) << i;
    }
    EXPECT_EQ(hub().flagNameT->text, hub().flagsName[2]);
    EXPECT_EQ(hub().mmFlagImage->overrideSprite, hub().flagsSprites_[2]);
}

// Valid indexes are 0 to 3. Scales still at 1 prove that no choice was applied at all, since any
// choice would have set the other flags to 1.075269. The stored 9 stays as it was.
TEST_F(MenuFixture, ADamagedLanguageIsReportedNotShownAndNotSavedOver) {
    openMenuWith([](ProgressStore& s) { s.setInt("languageID", 9); });
    EXPECT_EQ(store().getInt("languageID"), 9);
    EXPECT_TRUE(world().log().hasContaining("language 9 is outside the 4 language flags"));
    for (auto& f : hub().btnFlags) EXPECT_FLOAT_EQ(f->localScale().x, 1.0f);
    EXPECT_FALSE(hub().mmFlagImage->overrideSprite);
}

// Covers both ends: 99 lies above the flags' 0 to 15, and -1 below the avatars' 0 to 7. Each is
// reported and neither is replaced in the store.
TEST_F(MenuFixture, DamagedFlagAndAvatarIndexesAreReportedAndKept) {
    openMenuWith([](ProgressStore& s) {
        s.setInt("SelectedFlagID", 99);
        s.setInt("playerIconID", -1);
    });
    EXPECT_TRUE(world().log().hasContaining("saved SelectedFlagID 99 is outside the 16 flags"));
    EXPECT_TRUE(world().log().hasContaining("saved playerIconID -1 is outside the 8 avatars"));
    EXPECT_EQ(store().getInt("SelectedFlagID"), 99);
    EXPECT_EQ(store().getInt("playerIconID"), -1);
}

// The address is the configured link followed directly by the application's identifier, so the
// link must already end where the identifier belongs.
TEST_F(MenuFixture, RateUsOpensTheStorePageOfThisApplication) {
    openMenu();
    hub().BtnOnRateUSClick();
    EXPECT_TRUE(world().log().hasContaining(hub().rateUsLink + world().app().identifier));
}

// ---------------------------------------------------------------- calls to later screens

/// Stands in for a later subsystem's single live instance, reached by class and operation name.
class LiveCallProbe : public Component {
    FPS_COMPONENT(LiveCallProbe)
public:
    int calls = 0;
    // Starts at -1, a value the test never passes, so a missing Take call can be told from one
    // that was made.
    int last = -1;
    void Hit() { ++calls; }
    void Take(int v) { last = v; }
};
// Operations are found by these texts at run time, so they must match the names used in the calls.
FPS_DEFINE_COMPONENT(LiveCallProbe)
void LiveCallProbe::reflect(ClassBuilder<LiveCallProbe>& c) { c.op("Hit", &LiveCallProbe::Hit).op("Take", &LiveCallProbe::Take); }

TEST_F(MenuFixture, CallsToLaterScreensReachTheirLiveInstanceAndAreSkippedWithoutOne) {
    openMenu();
    // Names the class while no instance exists: the first refusal then concerns the missing
    // instance, and NoSuchClass covers the unknown name.
    LiveCallProbe::staticClass();
    mark();
    EXPECT_FALSE(callOnLive(world(), "LiveCallProbe", "Hit"));
    EXPECT_FALSE(callOnLive(world(), "NoSuchClass", "Hit"));
    hub().TriggerAds(2);
    hub().gameplayAd();
    hub().FreeCoins();
    EXPECT_EQ(errorsSinceMark(), 0) << "no ad manager in this build: the calls are skipped quietly";
    SceneObject* holder = world().createObject("Later");
    auto* probe = holder->addComponent<LiveCallProbe>();
    EXPECT_TRUE(callOnLive(world(), "LiveCallProbe", "Hit"));
    EXPECT_TRUE(callOnLive(world(), "LiveCallProbe", "Take", Value(4)));
    EXPECT_EQ(probe->calls, 1);
    EXPECT_EQ(probe->last, 4);
    // The object still exists but is inactive, which has to count the same as having no instance.
    // The counter staying at 1 confirms that nothing arrived.
    holder->setActive(false);
    EXPECT_FALSE(callOnLive(world(), "LiveCallProbe", "Hit")) << "a hidden screen's component is not live";
    EXPECT_EQ(probe->calls, 1);
}

// ---------------------------------------------------------------- many returns to the menu

int countObjects(const std::vector<SceneObject*>& roots) {
    // Counts each object plus everything below it, inactive children included as far as the lists
    // hold them; an empty list gives 0.
    int n = 0;
    for (SceneObject* o : roots) n += 1 + countObjects(o->children());
    return n;
}

TEST_F(MenuFixture, AHundredReloadsLeaveOneOfEachSurvivorAndNoGrowth) {
    openMenu();
    // The first load also brings in the survivors, so the baseline is taken after a second one,
    // when a further load should only replace what it removes.
    openMenu();
    int objects = countObjects(world().roots());
    size_t routines = world().pendingRoutineCount();
    for (int i = 0; i < 100; ++i) {
        // Puts something in the roster before each return, so a load that failed to empty it would
        // leave names behind.
        stats().TeamANames.push_back("Bot");
        openMenu();
    }
    EXPECT_EQ(world().findAllLive<MMStats>().size(), 1u);
    EXPECT_EQ(world().findAllLive<SoundHandlerScript>().size(), 1u);
    EXPECT_EQ(world().findAllLive<MMTutorial>().size(), 1u);
    EXPECT_TRUE(MMTutorial::Instance);
    EXPECT_TRUE(stats().TeamANames.empty());
    // Equal counts after a hundred loads mean that nothing piles up: even one extra object or
    // waiting routine per load would add 100.
    EXPECT_EQ(countObjects(world().roots()), objects);
    EXPECT_EQ(world().pendingRoutineCount(), routines);
}

}  // namespace
}  // namespace fps::test
