/*
 * Gives HUD tests a world with the game's rules and an audio service, both set up by the
 * constructor, and builders for the rest. A test calls makeSoundBoard() if it needs the HUD's cues
 * and makeHud() for the HUD itself. Both assemble an inactive tree, wire its references and switch
 * it on last, so components wake with their fields set. Tests then act through the stored pointers
 * and read results with shown(), spriteOf() and played().
 */
#pragma once
// A mission HUD built in code: three screens, a play group, controls, a popup, the fire-mode, sound
// and crosshair images, a sensitivity slider bound as the pause screen binds it, and a sound board.
// The world plays by the game's rules.
#include <memory>
#include <string>

#include "app/GameRuntime.h"
#include "audio/SoundHandlerScript.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "mission/UIManagerScript.h"
#include "platform/ProgressStore.h"
#include "support/WorldFixture.h"

namespace fps::test {

// A sprite with nothing set but its name, which is what spriteOf() compares.
inline SpriteRef namedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

// A constant, non-zero signal at 8000 samples a second; the default 0.3 s gives 2400 samples. The
// name is what played() counts by.
inline ClipRef namedClip(const std::string& name, float seconds = 0.3f) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(size_t(seconds * 8000), 0.1f);
    return c;
}

class HudFixture : public WorldFixture {
protected:
    HudFixture() {
        GameRuntime::installGameRules(world);
        audio = &world.addService(std::make_unique<AudioService>(world));
    }

    /// The sound board with the clips the HUD's cues play.
    void makeSoundBoard() {
        SceneObject* root = world.createObject("Board");
        // Kept inactive until the channels and clips are assigned, so the board does not wake half
        // wired.
        root->setActive(false);
        auto* sfx = world.createObject("Sfx", root)->addComponent<SoundChannel>();
        auto* music = world.createObject("Music", root)->addComponent<SoundChannel>();
        board = root->addComponent<SoundHandlerScript>();
        board->otherSource = sfx;
        board->bgSource = music;
        board->btnPause = namedClip("pause");
        board->ironSightSFX = namedClip("ironsight");
        board->showInventorySFX = namedClip("inventory");
        board->btnAddCoinSFX = namedClip("coinad");
        board->btnBackSFX = namedClip("back");
        board->btnForwardSFX = namedClip("forward");
        board->btnNormalSFX = namedClip("normal");
        root->setActive(true);
    }

    /// Builds the HUD; `configure` runs on it before it comes to life.
    template <class F>
    UIManagerScript* makeHud(F configure) {
        hudRoot = world.createObject("HUD");
        hudRoot->setActive(false);
        hud = hudRoot->addComponent<UIManagerScript>();
        // Screens are stored in the order they are made, so the index passed to shown() matches
        // the number in the object's name.
        for (int i = 0; i < 3; ++i) {
            SceneObject* s = world.createObject("Screen" + std::to_string(i), hudRoot);
            s->setActive(false);
            hud->Screens.emplace_back(s);
        }
        play = world.createObject("Play", hudRoot);
        hud->otherUI = {Ref<SceneObject>(play)};
        controls = world.createObject("Controls", hudRoot);
        hud->controllerUI = {Ref<SceneObject>(controls)};
        solo = world.createObject("Solo", hudRoot);
        hud->soloModeUI = {Ref<SceneObject>(solo)};
        popup = world.createObject("Popup", hudRoot);
        popup->setActive(false);
        hud->popupDialog = popup;
        popupText = world.createObject("Text", popup)->addComponent<Label>();
        hud->popupText = popupText;
        hud->popupStayTime = 2.0f;
        // Order matters in these lists: index 0 is the off, manual or plain picture, index 1 the
        // on, automatic or enemy one.
        hud->onOffSprites = {namedSprite("sound_off"), namedSprite("sound_on")};
        hud->autoFireSprites = {namedSprite("fire_manual"), namedSprite("fire_auto")};
        hud->crosshairSprites = {namedSprite("cross"), namedSprite("cross_enemy")};
        soundButton = world.createObject("Sound", hudRoot)->addComponent<Image>();
        hud->btnIsMusic = soundButton;
        fireButton = world.createObject("Fire mode", hudRoot)->addComponent<Image>();
        hud->btnAutoFireImage = fireButton;
        crossHair = world.createObject("Crosshair", hudRoot)->addComponent<Image>();
        hud->crossHair = crossHair;
        loading = world.createObject("Loading", hudRoot);
        loading->setActive(false);
        hud->loadingScreen = loading;
        bar = world.createObject("Bar", loading)->addComponent<Image>();
        hud->progressionBar = bar;
        slider = world.createObject("Sensitivity", hudRoot)->addComponent<Slider>();
        slider->setMinValue(0.5f);
        slider->setMaxValue(10.0f);
        // The handler is bound through the reflected field, as scene data would do it: object
        // path, component class, then method. The path works because hudRoot is a root object
        // named "HUD"; renaming it breaks the binding.
        Slider::staticClass().field("onValueChanged")->set(*slider, Value(ValueList{Value("/HUD:UIManagerScript.ToSetSensitivity")}));
        hud->sensitivityHandler = slider;
        configure(*hud);
        // The HUD wakes here, so anything it reads on waking has to be set above this line.
        hudRoot->setActive(true);
        return hud;
    }
    UIManagerScript* makeHud() {
        return makeHud([](UIManagerScript&) {});
    }

    // Needs makeHud() to have run, and an index from 0 to 2 unless the test added screens.
    bool shown(int screen) const { return hud->Screens[size_t(screen)]->activeSelf(); }
    // An image without a sprite gives an empty name instead of a crash.
    std::string spriteOf(const Image* image) const { return image->sprite ? image->sprite->name : ""; }
    // Counts plays since mark. A test that wants just the cues of its next action first moves mark
    // to the journal's current end.
    int played(const std::string& clip) const { return audio->count(clip, mark); }

    // These pointers don't own what they point to; the world does. Apart from audio, they stay
    // null until the builder that fills them has run.
    AudioService* audio = nullptr;
    SoundHandlerScript* board = nullptr;
    SceneObject* hudRoot = nullptr;
    UIManagerScript* hud = nullptr;
    SceneObject* play = nullptr;
    SceneObject* controls = nullptr;
    SceneObject* solo = nullptr;
    SceneObject* popup = nullptr;
    Label* popupText = nullptr;
    Image* soundButton = nullptr;
    Image* fireButton = nullptr;
    Image* crossHair = nullptr;
    SceneObject* loading = nullptr;
    Image* bar = nullptr;
    Slider* slider = nullptr;
    // Zero counts from the start of the audio journal.
    size_t mark = 0;
};

}  // namespace fps::test
