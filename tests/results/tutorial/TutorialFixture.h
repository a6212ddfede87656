/*
 * Gives the tutorial tests a small hand-wired scene, a way to let game time pass and a one-line
 * summary to compare. build() must run first: it fills the pointers below and links the objects to
 * the handler and the zone trigger, and the other helpers use them unchecked. A test then calls
 * the handler or enterZone(), lets stepScaled() run the waits, and compares seen() with the
 * expected line.
 */
#pragma once
// The training's pieces built in code: the HUD of HudFixture with a fire button inside its control
// group, the tutorial handler with its dialogue, hints, demo enemy (with an "isTrue" animator),
// barrier and enemies, and the fire zone with its marker and board animator.
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "mission/HudFixture.h"
#include "results/TriggeringFireTutorial.h"
#include "results/TutorialHandlerScript.h"

namespace fps::test {

class TutorialFixture : public HudFixture {
protected:
    void build() {
        // The scene is empty but carries the name of the real training scene. ASSERT_TRUE requires
        // build() to return void.
        ASSERT_TRUE(loadScene(R"({"objects": []})", "WarhouseEnvironment"));
        // The button is made inside the callback because its parent, controls, is available there.
        makeHud([this](UIManagerScript& ui) {
            fireBtn = world.createObject("FireBtn", controls);
            ui.btnFire = fireBtn;
        });
        auto object = [this](const std::string& name, bool active) {
            SceneObject* o = world.createObject(name);
            o->setActive(active);
            return o;
        };
        dialogue = object("Dialogue", false);
        text = world.createObject("Text", dialogue)->addComponent<Label>();
        look = object("Look", false);
        joystick = object("Joystick", false);
        switcher = object("Switcher", false);
        demo = object("Demo", true);
        demoAnim = demo->addComponent<AnimationController>();
        demoAnim->setBool("isTrue", true);
        blocker = object("Blocker", true);
        enemies = object("Enemies", false);
        zone = object("FireZone", false);
        effect = world.createObject("Effect", zone);
        board = world.createObject("Board")->addComponent<AnimationController>();
        board->setEnabled(false);

        // The root stays inactive while the references are filled in and is switched on
        // afterwards, so whatever the handler does on becoming active finds them set.
        SceneObject* root = object("Tutorial", false);
        handler = root->addComponent<TutorialHandlerScript>();
        // Each text names its own index, so seen() tells which step wrote last: t0 look, t1
        // joystick, t2 fire, t3 weapon switch, t4 completion.
        handler->tutorialText = {"t0", "t1", "t2", "t3", "t4"};
        handler->tutorialDialogue = dialogue;
        handler->desTM = text;
        handler->btnFire = {Ref<SceneObject>(fireBtn)};
        handler->lookAreaTutorial = look;
        handler->joystickTutorial = joystick;
        handler->fireTriggerer = zone;
        handler->weaponSwitcherTutorial = switcher;
        handler->demoEnemy = demo;
        // The same object as weaponSwitcherTutorial above, so "switcher" in seen() does not tell
        // which of the two references switched it on.
        handler->SwitcherT = switcher;
        handler->blocker = blocker;
        handler->enemies = enemies;
        root->setActive(true);

        trigger = zone->addComponent<TriggeringFireTutorial>();
        trigger->effect = effect;
        trigger->fireBoardAnimator = board;
        trigger->tHandler = handler;
        walker = world.createObject("Walker");
        // Lets the first-frame work happen before the test body goes on, such as hiding the
        // controls and the fire button.
        step(1);
    }

    /// Steps `seconds` of game time at the current time scale.
    void stepScaled(double seconds) {
        // The end is measured in game time, so the time scale must let that time advance or the
        // loop never finishes. Whole frames can overshoot the end slightly, which is why tests
        // check a little before and after a due time. The 1e-9 keeps a rounding error from costing
        // an extra frame.
        const double end = world.time().time + seconds;
        while (world.time().time + 1e-9 < end) step(1);
    }
    // Calls the trigger's handler directly, without physics or movement.
    void enterZone() { trigger->onZoneEnter(*walker); }

    /// What the player sees, in one line: the dialogue and its text, the hints, the fire button.
    std::string seen() const {
        // The names come in the fixed order of the calls below, and the text follows the bar even
        // when the dialogue is closed. With only demo and blocker on and no text yet, the result
        // is "demo blocker | ", trailing space included.
        std::string s;
        auto flag = [&s](const char* name, const SceneObject* o) {
            // Reads the object's own flag, so "fire" can appear while the control group around the
            // button is hidden.
            if (o->activeSelf()) s += std::string(s.empty() ? "" : " ") + name;
        };
        flag("dialogue", dialogue);
        flag("look", look);
        flag("joystick", joystick);
        flag("zone", zone);
        flag("fire", fireBtn);
        flag("switcher", switcher);
        flag("demo", demo);
        flag("blocker", blocker);
        flag("enemies", enemies);
        return s + " | " + text->text;
    }

    SceneObject* fireBtn = nullptr;
    SceneObject* dialogue = nullptr;
    Label* text = nullptr;
    SceneObject* look = nullptr;
    SceneObject* joystick = nullptr;
    SceneObject* switcher = nullptr;
    SceneObject* demo = nullptr;
    AnimationController* demoAnim = nullptr;
    SceneObject* blocker = nullptr;
    SceneObject* enemies = nullptr;
    SceneObject* zone = nullptr;
    SceneObject* effect = nullptr;
    AnimationController* board = nullptr;
    SceneObject* walker = nullptr;
    TutorialHandlerScript* handler = nullptr;
    TriggeringFireTutorial* trigger = nullptr;
};

}  // namespace fps::test
