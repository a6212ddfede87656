#include "app/AutoplayBot.h"

#include <ostream>

#include "engine/ui/Button.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

namespace {

/// The mode cards: the bot picks the one of its mode.
const char* const kSoloCard = "/Menu/Screens/ModeSelection/Modes/SOLO";
const char* const kSquadCard = "/Menu/Screens/ModeSelection/Modes/SQUAD";

}  // namespace

AutoplayBot::AutoplayBot(World& world, std::ostream& out, AutoplayMode mode)
    : world_(world),
      out_(out),
      pilot_(world, &out),
      watch_(world),
      rules_{
          // The boot gates.
          {"/Consent/Dialog/YesBtn", ""},
          {"/PrivacyGate/Panel/ContinueBtn", ""},
          // The menu's first-run prompts: a country, a language, then back from the profile.
          {"/Menu/CountryScreen/Flag_11", ""},
          {"/Menu/LanguageScreen/Panel/LanguageContinueBtn", ""},
          {"/Menu/Screens/Profile/BackBtn", ""},
          // A new recruit's battle button, or the normal one; the bot's mode; weapons; level 1 (solo).
          {"/Menu/Screens/Home/HomeMenu/TutorialPlayBtn", ""},
          // The tutorial: its weapon screen leads home to the training, which returns to the menu.
          {"/Menu/Screens/Weapons/TutorialNextBtn", ""},
          {"/Menu/Screens/Home/TrainingCard/StartTrainingBtn", ""},
          {"/Menu/Screens/Home/HomeMenu/PlayBtn", ""},
          {mode == AutoplayMode::Squad ? kSquadCard : kSoloCard,
           std::string(mode == AutoplayMode::Squad ? kSquadCard : kSoloCard) + "/Selected"},
          {"/Menu/Screens/ModeSelection/PlayBtn", ""},
          {"/Menu/Screens/Weapons/NextBtn", ""},
          {"/Menu/Screens/LevelSelection/PlayBtn", ""},
          // The training's weapon switch: the in-match shop, the pistol a new player owns, out of the
          // shop again; the training's complete screen has no NEXT and leads to the menu.
          {"/HUD/Shop/Panel/Pages/Pistols/W0", "", "/TutorialUI/SwitcherHint"},
          {"/HUD/Play/WeaponButtons/ShopBtn", "", "/TutorialUI/SwitcherHint"},
          {"/HUD/Shop/Panel/ExitBtn", ""},
          {"/HUD/Screens/Complete/Panel/MenuBtn", "/HUD/Screens/Complete/Panel/NextBtn"},
          // A mission's result screens: on to the next level, or try again; out of a pause.
          {"/HUD/Screens/Complete/Panel/NextBtn", ""},
          {"/HUD/Screens/Failed/Panel/RestartBtn", ""},
          {"/HUD/Screens/Pause/Panel/ResumeBtn", ""},
      } {
    // Squad mode: the battlefield the environment screen has marked, when that screen stays up
    // (a refused fee keeps it up with its message, and the bot waits there). The lobby then fills
    // and counts down by itself, and a result screen counts down into the next match.
    if (mode == AutoplayMode::Squad)
        rules_.emplace_back("/Menu/Screens/TeamEnvironment/PlayBtn", "/Menu/Screens/TeamEnvironment/NotEnoughCoins");
}

bool AutoplayBot::pressSomething() {
    std::vector<Button*> buttons = world_.findAllLive<Button>();
    for (const Rule& rule : rules_) {
        if (!rule.unlessShown.empty()) {
            SceneObject* mark = world_.findObject(rule.unlessShown);
            if (mark && mark->activeInHierarchy()) continue;
        }
        if (!rule.onlyShown.empty()) {
            SceneObject* mark = world_.findObject(rule.onlyShown);
            if (!mark || !mark->activeInHierarchy()) continue;
        }
        for (Button* b : buttons) {
            if (b->gameObject().path() != rule.button) continue;
            std::string why;
            if (b->scriptClick(why)) {
                out_ << "autoplay: pressed " << rule.button << "\n";
                return true;
            }
        }
    }
    return false;
}

void AutoplayBot::frame(double frameDt) {
    // A pause between presses, as a player reads the screen first.
    constexpr double kReadSeconds = 1.5;
    world_.step(frameDt);
    const std::string& scene = world_.scenes().activeSceneName();
    if (scene != lastScene_) {
        out_ << "autoplay: scene " << scene << " at " << formatNumber(float(world_.time().time)) << " s\n";
        lastScene_ = scene;
        nextPress_ = world_.time().realtimeSinceStartup + kReadSeconds;
    }
    if (auto finished = watch_.observe()) out_ << "autoplay: " << TeamMatchWatch::line(*finished) << "\n";
    // In a mission the pilot has the controls; buttons are for the screens around it.
    const bool playing = pilot_.think();
    if (!playing && world_.time().realtimeSinceStartup >= nextPress_) {
        if (pressSomething()) nextPress_ = world_.time().realtimeSinceStartup + kReadSeconds;
        else nextPress_ = world_.time().realtimeSinceStartup + 0.25;
    }
}

int AutoplayBot::run(double minutes, double frameDt, int matches) {
    const double end = minutes * 60.0;
    while (world_.time().time < end && !world_.app().quitRequested()) {
        frame(frameDt);
        if (matches > 0 && int(watch_.finished().size()) >= matches) break;
        // With time stopped by a screen nothing advances game time; real time bounds the run too.
        if (world_.time().realtimeSinceStartup > end * 4 + 60) break;
    }
    pilot_.letGo();
    out_ << "autoplay: finished in scene " << world_.scenes().activeSceneName() << " after "
         << formatNumber(float(world_.time().time)) << " s of game time\n";
    return 0;
}

}  // namespace fps
