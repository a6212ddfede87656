/*
 * Runs a hold-to-fill pickup. Zone callbacks count the player's colliders in inside_ and show or
 * hide the bar, while onFrame turns the "PickUp" key into the same OnButtonDown and OnButtonUp
 * calls the reflected button operations make. While isPress holds, onFrame starts a
 * ManagingProgressBar routine per frame, and the routine that brings the bar to 1 calls takeItem.
 * isComplete then stops the remaining routines and keeps the bar from showing again.
 */
#include "mission/PlayerPickUpItemScript.h"

#include "mission/LevelPlacemenetManager.h"
#include "mission/UIManagerScript.h"
#include "platform/SceneObject.h"
#include "platform/TouchInput.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(PlayerPickUpItemScript)

// Data keys: objToPick, filler, btnPressButton, effect, bombIcon, messageOnPickup; isComplete,
// isPress and isTap are state (false).
void PlayerPickUpItemScript::reflect(ClassBuilder<PlayerPickUpItemScript>& c) {
    using P = PlayerPickUpItemScript;
    c.field("objToPick", &P::objToPick)
        .field("isComplete", &P::isComplete)
        .field("isPress", &P::isPress)
        .field("isTap", &P::isTap)
        .field("filler", &P::filler)
        .field("btnPressButton", &P::btnPressButton)
        .field("effect", &P::effect)
        .field("bombIcon", &P::bombIcon)
        .field("messageOnPickup", &P::messageOnPickup)
        .readOnly<bool>("playerInside", &P::playerInside)
        .op("OnButtonDown", &P::OnButtonDown)
        .op("OnButtonUp", &P::OnButtonUp)
        .op("ManagingProgressBar", &P::ManagingProgressBar);
}

void PlayerPickUpItemScript::setBar(bool shown) {
    if (btnPressButton) btnPressButton->setActive(shown);
    if (filler) filler->gameObject().setActive(shown);
    if (effect) effect->setActive(!shown);
}

void PlayerPickUpItemScript::onZoneEnter(SceneObject& other) {
    if (!other.compareTag("Player")) return;
    // The count rises even when nothing is shown, so it stays paired with onZoneExit; with two
    // colliders, only the first entry shows the bar and only the second exit hides it.
    if (inside_++ > 0 || isComplete) return;
    setBar(true);
}

void PlayerPickUpItemScript::onZoneExit(SceneObject& other) {
    if (!other.compareTag("Player") || inside_ == 0) return;
    if (--inside_ > 0 || isComplete) return;
    if (filler) filler->setFillAmount(0.0f);
    setBar(false);
    // The button is gone: a hold that was on it ends here, not when the pointer comes up.
    isPress = false;
}

void PlayerPickUpItemScript::onFrame() {
    if (auto* in = world().service<TouchInput>()) {
        // Presence and completion are part of held, so walking out with the key still down counts
        // as a release.
        bool held = in->getButton("PickUp") && inside_ > 0 && !isComplete;
        if (held && !keyHeld_) OnButtonDown();
        else if (!held && keyHeld_) OnButtonUp();
        keyHeld_ = held;
    }
    // isTap outlasts isPress until the next frame, which gives the bar a single reset to 0 after a
    // release instead of one every idle frame.
    if (!isTap) return;
    if (isPress) {
        logInfo("Is Press!");
        startRoutine(ManagingProgressBar());
    } else {
        isTap = false;
        if (filler) filler->setFillAmount(0.0f);
    }
}

void PlayerPickUpItemScript::OnButtonDown() {
    logInfo("On Mouse Down");
    isPress = true;
    isTap = true;
}

void PlayerPickUpItemScript::OnButtonUp() {
    logInfo("On Mouse Up");
    isPress = false;
}

// At 60 frames a second about 60t routines run after t seconds, each adding 0.001 every 0.15 s, so
// the fill is roughly 0.2 times t squared and completes in a little over two seconds.
TimedRoutine PlayerPickUpItemScript::ManagingProgressBar() {
    for (;;) {
        co_await waitScaled(kStepSeconds);
        // Tested after the wait, so a release or a finished pickup during those 0.15 s adds
        // nothing more.
        if (!isPress || !filler || isComplete) co_return;
        filler->setFillAmount(filler->fillAmount() + kFillStep);  // clamped at 1
        if (filler->fillAmount() == 1.0f) {
            takeItem();
            co_return;
        }
    }
}

void PlayerPickUpItemScript::takeItem() {
    if (objToPick) objToPick->setActive(true);
    if (LevelPlacemenetManager* lpm = LevelPlacemenetManager::Instance.get()) lpm->SetKIllBAseInLevel(kKillBaseLevel);
    if (objToPick) objToPick->setActive(false);
    if (btnPressButton) btnPressButton->setActive(false);
    if (filler) filler->gameObject().setActive(false);
    if (bombIcon) bombIcon->setActive(true);
    if (UIManagerScript* ui = UIManagerScript::Insatnce.get()) ui->TriggerPopUpMessage(messageOnPickup);
    isComplete = true;
    isPress = false;
    // Last: hiding the zone's own object ends every routine of it, this one included.
    gameObject().setActive(false);
}

}  // namespace fps
