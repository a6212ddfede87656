/*
 * Checks the profile, country and tutorial parts of the menu by clicking the real buttons and
 * typing into the real name field. Profile edits are followed from the input through the store to
 * the pictures and labels on the hub, including what is saved at once and what waits until the
 * screen is left. The country tests cover the first-run prompt and where a chosen flag leads. The
 * tutorial tests combine a saved key with the step held by an object that survives reloads, so
 * both are set before the load that reads them.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "menu/CountrySelectionScreenHandler.h"
#include "menu/MMTutorial.h"
#include "menu/MenuFixture.h"
#include "menu/ProfileScreenHandler.h"

namespace fps::test {
namespace {

using Hub = MMHandler;

class Profile : public MenuFixture {
protected:
    // Looked up by path on each call, because a reload of the menu replaces the screen and a kept
    // reference would go stale.
    ProfileScreenHandler& profile() { return *comp<ProfileScreenHandler>(screenPath(Hub::Profile)); }
    InputField& field() { return *profile().playerNameIF; }
    std::string counter() { return profile().IFLengthCounter->text; }
    // Going home is just one way out; what matters is that the profile closes, which is when the
    // name is saved and the hub's avatar refreshed.
    void leave() { hub().BtnHomeClick(); }
};

TEST_F(Profile, OpensOnTheSavedAvatarAndName) {
    openMenuWith([](ProgressStore& s) {
        s.setInt("playerIconID", 6);
        s.setString("PlayerName", "Ghost");
    });
    hub().BtnOnPlayerProfileIconClick();
    for (size_t i = 0; i < profile().isSelectedPlayerIcon.size(); ++i)
        EXPECT_EQ(profile().isSelectedPlayerIcon[i]->activeSelf(), i == 6) << i;
    EXPECT_EQ(field().text(), "Ghost");
    // "Ghost" has five letters, so the counter must already be filled from the saved name, without
    // any typing.
    EXPECT_EQ(counter(), "5/20");
    EXPECT_EQ(comp<Image>(screenPath(Hub::Profile) + "/Main/AvatarBtn")->sprite->name, "icon_6");
}

TEST_F(Profile, AnAvatarTapIsSavedBeforeAnyConfirmation) {
    openMenu();
    hub().BtnOnPlayerProfileIconClick();
    click(screenPath(Hub::Profile) + "/Main/AvatarBtn");
    EXPECT_TRUE(profile().avatarScreen->activeSelf());
    EXPECT_FALSE(profile().profileScreen->activeSelf());
    click(screenPath(Hub::Profile) + "/AvatarPicker/Avatar_5");
    // The tap itself writes the key. The hub's picture still shows the old icon_3 afterwards, so
    // store and display differ until the player confirms or leaves.
    EXPECT_EQ(store().getInt("playerIconID"), 5);
    EXPECT_EQ(comp<Image>("/Menu/TopBar/AvatarBtn")->sprite->name, "icon_3") << "shown only once confirmed or left";
    leave();
    EXPECT_EQ(comp<Image>("/Menu/TopBar/AvatarBtn")->sprite->name, "icon_5");
    hub().BtnOnPlayerProfileIconClick();
    EXPECT_TRUE(profile().profileScreen->activeSelf()) << "the next visit opens on the main panel";
    EXPECT_FALSE(profile().avatarScreen->activeSelf());
}

TEST_F(Profile, ConfirmingShowsTheAvatarOnHubAndProfile) {
    openMenu();
    hub().BtnOnPlayerProfileIconClick();
    click(screenPath(Hub::Profile) + "/Main/AvatarBtn");
    click(screenPath(Hub::Profile) + "/AvatarPicker/Avatar_1");
    click(screenPath(Hub::Profile) + "/AvatarPicker/ConfirmBtn");
    // Confirming closes the picker and refreshes both pictures straight away, without leaving the
    // profile.
    EXPECT_FALSE(profile().avatarScreen->activeSelf());
    EXPECT_TRUE(profile().profileScreen->activeSelf());
    EXPECT_EQ(comp<Image>("/Menu/TopBar/AvatarBtn")->sprite->name, "icon_1");
    EXPECT_EQ(comp<Image>(screenPath(Hub::Profile) + "/Main/AvatarBtn")->sprite->name, "icon_1");
}

TEST_F(Profile, TheNameIsSavedAsTypedWheneverTheProfileIsLeftEvenEmpty) {
    openMenu();
    hub().BtnOnPlayerProfileIconClick();
    std::string why;
    ASSERT_TRUE(field().scriptType("", why)) << why;
    leave();
    EXPECT_EQ(store().getString("PlayerName"), "");
    // An empty name reads the same as a missing one through getString, so hasKey is what proves
    // that the empty text was really saved.
    EXPECT_TRUE(store().hasKey("PlayerName"));
    EXPECT_EQ(text("/Menu/TopBar/PlayerName"), "");
    hub().BtnOnPlayerProfileIconClick();
    ASSERT_TRUE(field().scriptType("Nomad", why)) << why;
    hub().BtnOnSettingClick();  // any way out
    EXPECT_EQ(store().getString("PlayerName"), "Nomad");
}

TEST_F(Profile, TheCounterCountsCharactersAndKeepsTheLastCountWhenEmptied) {
    openMenu();
    hub().BtnOnPlayerProfileIconClick();
    std::string why;
    // Counts characters, not bytes: the last letter takes two bytes in UTF-8, so a byte count
    // would give 4 instead of 3.
    ASSERT_TRUE(field().scriptType("Zoë", why));
    EXPECT_EQ(counter(), "3/20");
    // Typing through the script replaces the old text and does not append to it, hence 12 and not
    // 15.
    ASSERT_TRUE(field().scriptType("TwelveLetter", why));
    EXPECT_EQ(counter(), "12/20");
    for (int i = 0; i < 12; ++i) field().deleteBackward();
    EXPECT_EQ(field().text(), "");
    // The counter follows each deletion from 12 down to 1, but the change to an empty text does
    // not update it, so the last count stays.
    EXPECT_EQ(counter(), "1/20");
    // The text has 29 characters; the field keeps 20 and the counter shows the limit.
    ASSERT_TRUE(field().scriptType("A name far longer than twenty", why));
    EXPECT_EQ(counter(), "20/20");
}

TEST_F(Profile, ADamagedAvatarIndexMarksNothingAndIsKept) {
    openMenuWith([](ProgressStore& s) { s.setInt("playerIconID", 42); });
    mark();
    hub().BtnOnPlayerProfileIconClick();
    EXPECT_EQ(store().getInt("playerIconID"), 42);
    // At least one error, since the number of places that report the bad index is not what this
    // test fixes.
    EXPECT_GE(errorsSinceMark(), 1);
    for (auto& m : profile().isSelectedPlayerIcon) EXPECT_FALSE(m->activeSelf());
}

// ---------------------------------------------------------------- country

struct CountryCase {
    int mmt;
    // Whether the language screen follows the flag choice: it does while the profile hint has not
    // yet run (0), and not afterwards (1).
    bool languageOpens;
};

class Country : public MenuFixture, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(Country, AFlagSavesGoesHomeAndOnAFirstRunOpensTheLanguages) {
    openMenuWith([&](ProgressStore& s) { s.setInt("MMT", GetParam().mmt); });
    // Moves away from home first, so ending up there after the flag click is a real change of
    // screen.
    hub().BtnOnSettingClick();
    // The prompt opens by itself only while MMT is 0; opening it here lets both cases click the
    // same flag.
    obj("/Menu/CountryScreen")->setActive(true);
    mark();
    click("/Menu/CountryScreen/Flag_7");
    EXPECT_EQ(store().getInt("SelectedFlagID"), 7);
    EXPECT_EQ(comp<Image>("/Menu/TopBar/Flag")->sprite->name, "flag_7");
    EXPECT_EQ(comp<Image>(screenPath(Hub::Profile) + "/Main/FlagBtn")->sprite->name, "flag_7");
    EXPECT_FALSE(shown("/Menu/CountryScreen"));
    EXPECT_EQ(hub().shownScreen(), Hub::Home);
    EXPECT_EQ(played("ui_yes"), 1);
    EXPECT_EQ(shown("/Menu/LanguageScreen"), GetParam().languageOpens);
}

INSTANTIATE_TEST_SUITE_P(ProfileHint, Country, ::testing::Values(CountryCase{0, true}, CountryCase{1, false}),
                         [](const auto& info) { return "MMT" + std::to_string(info.param.mmt); });

TEST_F(MenuFixture, TheCountryPromptOpensOnlyUntilTheProfileHintRan) {
    openMenu();
    EXPECT_TRUE(shown("/Menu/CountryScreen"));
    // Running the profile hint writes MMT as 1, which is the key that keeps the country prompt
    // closed on the next load.
    hub().TriggerMMProfileT();
    openMenu();
    EXPECT_FALSE(shown("/Menu/CountryScreen"));
    click("/Menu/TopBar/AvatarBtn");
    click(screenPath(Hub::Profile) + "/Main/FlagBtn");
    EXPECT_TRUE(shown("/Menu/CountryScreen")) << "the profile's flag opens it again";
}

TEST_F(MenuFixture, AFlagOutsideTheListIsRefused) {
    openMenu();
    mark();
    // The sixteen flags are numbered 0 to 15, so 16 is the first index past the end. The saved
    // flag stays at 11 and, unlike after a valid choice, the screen remains open.
    world().findLive<CountrySelectionScreenHandler>()->OnFlagClick(16);
    EXPECT_EQ(store().getInt("SelectedFlagID"), 11);
    EXPECT_EQ(errorsSinceMark(), 1);
    EXPECT_TRUE(shown("/Menu/CountryScreen"));
}

// ---------------------------------------------------------------- tutorial

struct TutorialCase {
    int key;      ///< "MMTutorial"
    // Only has an effect while the saved key is 0; once the tutorial is over, any step gives the
    // normal menu.
    int sceneID;  ///< the surviving MMTutorial's step
    bool tutorialButtons, normalButtons, homeMenu, trainingCard, weaponBack;
};

class Tutorial : public MenuFixture, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(Tutorial, GatesTheMenuByTheSavedKeyAndTheStep) {
    const TutorialCase& c = GetParam();
    openMenu();
    // The step lives on the surviving object, so it can be set between the two loads; the second
    // load then reads it together with the key.
    if (MMTutorial::Instance) MMTutorial::Instance->sceneID = c.sceneID;
    store().setInt("MMTutorial", c.key);
    openMenu();
    const std::string home = screenPath(Hub::Home);
    EXPECT_EQ(shown(home + "/HomeMenu/TutorialPlayBtn"), c.tutorialButtons && c.homeMenu);
    // activeSelf reads the button's own switch, while shown() above also needs its parents to be
    // active. The pair tells a hidden button from one inside a hidden menu.
    EXPECT_EQ(obj(home + "/HomeMenu/TutorialPlayBtn")->activeSelf(), c.tutorialButtons);
    EXPECT_EQ(obj(home + "/HomeMenu/TutorialHint")->activeSelf(), c.tutorialButtons);
    EXPECT_EQ(obj(home + "/HomeMenu/StoreBtn")->activeSelf(), c.normalButtons);
    EXPECT_EQ(obj(home + "/HomeMenu/PlayBtn")->activeSelf(), c.normalButtons);
    EXPECT_EQ(obj(home + "/HomeMenu")->activeSelf(), c.homeMenu);
    EXPECT_EQ(obj(home + "/TrainingCard")->activeSelf(), c.trainingCard);
    hub().BtnOnWeaponStoreClick();
    EXPECT_EQ(shown(screenPath(Hub::Weapons) + "/BackBtn"), c.weaponBack);
    // At the first step the only way on is the tutorial's own NEXT.
    EXPECT_EQ(shown(screenPath(Hub::Weapons) + "/NextBtn"), !c.tutorialButtons);
    EXPECT_EQ(shown(screenPath(Hub::Weapons) + "/TutorialNextBtn"), c.tutorialButtons);
}

// With key 0, step 0 shows the tutorial buttons and step 1 swaps the home menu for the training
// card. The two rows with key 1 are equal, since a finished tutorial ignores the step.
INSTANTIATE_TEST_SUITE_P(KeyAndStep, Tutorial,
                         ::testing::Values(TutorialCase{0, 0, true, false, true, false, false},
                                           TutorialCase{0, 1, false, true, false, true, true},
                                           TutorialCase{1, 0, false, true, true, false, true},
                                           TutorialCase{1, 1, false, true, true, false, true}),
                         [](const auto& info) {
                             return "Key" + std::to_string(info.param.key) + "Step" + std::to_string(info.param.sceneID);
                         });

TEST_F(MenuFixture, TheTutorialsNextLeadsHomeWhereTheTrainingCardWaits) {
    openMenu();
    const std::string home = screenPath(Hub::Home);
    click(home + "/HomeMenu/TutorialPlayBtn");
    ASSERT_EQ(hub().shownScreen(), Hub::Weapons);
    // Set after the first click, so the forward cue counted below comes from the tutorial's NEXT
    // alone.
    mark();
    click(screenPath(Hub::Weapons) + "/TutorialNextBtn");
    EXPECT_EQ(MMTutorial::Instance->sceneID, 1);
    EXPECT_EQ(hub().shownScreen(), Hub::Home) << "not on to the fronts";
    EXPECT_TRUE(hub().logo->activeSelf());
    EXPECT_FALSE(shown(home + "/HomeMenu"));
    EXPECT_TRUE(shown(home + "/TrainingCard"));
    EXPECT_FALSE(hub().loading());
    EXPECT_EQ(played("ui_forward"), 1);
    EXPECT_EQ(errorsSinceMark(), 0);
    // The card's start ends the tutorial and opens the training ground.
    click(home + "/TrainingCard/StartTrainingBtn");
    EXPECT_EQ(store().getInt("MMTutorial"), 1);
    step(4);
    EXPECT_EQ(world().scenes().activeSceneName(), "WarhouseEnvironment");
}

TEST_F(MenuFixture, TheTutorialStepSurvivesReloadsUntilTheTrainingStarts) {
    openMenu();
    Ref<MMTutorial> first = MMTutorial::Instance;
    ASSERT_TRUE(first);
    // Its scene id is the survivors' one and not that of "MM", which is why loading the menu again
    // does not destroy it.
    EXPECT_EQ(first->gameObject().sceneId(), World::kSurvivorScene);
    hub().BtnOnWeaponStoreClick();
    click(screenPath(Hub::Weapons) + "/TutorialNextBtn");
    EXPECT_EQ(first->sceneID, 1);
    // Each load brings another tutorial object, and none of them may take over the registration or
    // set the step back to 0.
    for (int i = 0; i < 3; ++i) openMenu();
    EXPECT_EQ(MMTutorial::Instance.get(), first.get());
    EXPECT_EQ(first->sceneID, 1);
    EXPECT_TRUE(shown(screenPath(Hub::Home) + "/TrainingCard"));
    click(screenPath(Hub::Home) + "/TrainingCard/StartTrainingBtn");
    step(4);
    openMenu();
    EXPECT_TRUE(first) << "the registered instance lives on, without effect";
    EXPECT_EQ(MMTutorial::Instance.get(), first.get());
    // The count is 2 because, once the key is 1, the copy that comes with the menu no longer
    // removes itself, while the registered one is still alive.
    EXPECT_EQ(world().findAllLive<MMTutorial>().size(), 2u) << "this load's copy stays an ordinary object";
    EXPECT_TRUE(shown(screenPath(Hub::Home) + "/HomeMenu/StoreBtn"));
}

}  // namespace
}  // namespace fps::test
