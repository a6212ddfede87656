/*
 * Draws one row per action from InputBindings and passes the screen's buttons on to that service.
 * The service owns the keys and the wait for a new one; this component remembers only the revision
 * and the capture it last drew. Every path ends in refresh(), which redraws when either of the two
 * differs from the service.
 */
#include "menu/ControlsScreen.h"

#include "audio/SoundHandlerScript.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Label.h"
#include "platform/InputBindings.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(ControlsScreen)

namespace {

const Color kKeyColour{1, 1, 1, 1};
const Color kWaitingColour{1.0f, 0.78f, 0.2f, 1};
const Color kConflictColour{0.95f, 0.35f, 0.3f, 1};

// Gives null when the child or its Label is missing, so a row absent from the scene is skipped.
Label* labelAt(SceneObject& root, const std::string& path) {
    SceneObject* o = root.find(path);
    return o ? o->getComponent<Label>() : nullptr;
}

}  // namespace

// No data keys: the rows are children named as the actions (Panel/Rows/<Action>/Key/Text and /Note).
void ControlsScreen::reflect(ClassBuilder<ControlsScreen>& c) {
    c.op("Rebind", &ControlsScreen::Rebind)
        .op("ResetAll", &ControlsScreen::ResetAll)
        .op("ClickSound", &ControlsScreen::ClickSound)
        .op("BackSound", &ControlsScreen::BackSound);
}

void ControlsScreen::onActivated() {
    // Forgets the drawn revision, so that reopening the screen redraws the rows even when no
    // binding changed.
    shownRevision_ = -1;
    refresh();
}

// A captured key arrives after Rebind() has returned, so the rows have to be polled.
void ControlsScreen::onFrame() { refresh(); }

void ControlsScreen::Rebind(std::string action) {
    auto* bindings = world().service<InputBindings>();
    if (!bindings) return;
    // Checked before the capture starts: no row would show the wait for an unknown name.
    if (!InputBindings::action(action)) {
        world().log().warning(describe() + ": no action named " + action);
        return;
    }
    bindings->beginCapture(action);
    refresh();
}

void ControlsScreen::ResetAll() {
    if (auto* bindings = world().service<InputBindings>()) bindings->resetAll();
    refresh();
}

void ControlsScreen::ClickSound() {
    if (SoundHandlerScript* sound = world().findLive<SoundHandlerScript>()) sound->TriggerBtnNormalSFX();
}

void ControlsScreen::BackSound() {
    if (SoundHandlerScript* sound = world().findLive<SoundHandlerScript>()) sound->TriggerBackSFX();
}

void ControlsScreen::refresh() {
    auto* bindings = world().service<InputBindings>();
    if (!bindings) return;
    // The capture is compared as well as the revision, so the start or end of a wait redraws even
    // if no key changed.
    if (bindings->revision() == shownRevision_ && bindings->capturing() == shownCapture_) return;
    shownRevision_ = bindings->revision();
    shownCapture_ = bindings->capturing();
    for (const InputAction& a : InputBindings::actions()) {
        const std::string row = std::string("Panel/Rows/") + a.name;
        if (Label* key = labelAt(gameObject(), row + "/Key/Text")) {
            const bool waiting = bindings->capturing() == a.name;
            std::string text = waiting ? tr(world(), "PRESS_A_KEY", "PRESS A KEY") : bindings->key(a.name);
            // The first character is read directly, so secondKey must point to a string; an empty
            // one adds nothing. Keys W and UP show as "W / UP".
            if (!waiting && *a.secondKey) text += " / " + std::string(a.secondKey);
            key->text = text;
            key->color = waiting ? kWaitingColour : kKeyColour;
        }
        if (Label* note = labelAt(gameObject(), row + "/Note")) {
            std::string others;
            for (const std::string& o : bindings->conflicts(a.name)) {
                const InputAction* other = InputBindings::action(o);
                others += (others.empty() ? "" : ", ") + trText(world(), other ? other->label : o.c_str());
            }
            // Without conflicts the text is emptied, which clears an earlier note. Untranslated,
            // two conflicts labelled JUMP and RELOAD give "ALSO JUMP, RELOAD".
            note->text = others.empty() ? "" : tr(world(), "ALSO_N", "ALSO {}", others);
            note->color = kConflictColour;
        }
    }
}

}  // namespace fps
