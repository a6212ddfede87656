/*
 * Carries a solo death through to its screens: creation finds the live HUD, has the death sound
 * played and hides the solo group, and later calls open the failed screen or hide more of the HUD.
 * Creation has to run first, since the later calls use the HUD reference it stores.
 */
#include "mission/PlayerDyingHandlerScript.h"

#include "audio/SoundHandlerScript.h"
#include "foundation/MMStats.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(PlayerDyingHandlerScript)

// Data keys: none; UIM is the live HUD, found at creation. The object's animation calls
// TriggerMissionFailedScreen and HideOtherUI.
void PlayerDyingHandlerScript::reflect(ClassBuilder<PlayerDyingHandlerScript>& c) {
    c.field("UIM", &PlayerDyingHandlerScript::UIM);
    c.op("TriggerMissionFailedScreen", &PlayerDyingHandlerScript::TriggerMissionFailedScreen)
        .op("HideOtherUI", &PlayerDyingHandlerScript::HideOtherUI);
}

void PlayerDyingHandlerScript::onCreated() {
    UIM = world().findLive<UIManagerScript>();
    if (SoundHandlerScript* board = world().findLive<SoundHandlerScript>()) board->TriggerPlayerDeadSFX();
    if (UIM) UIM->DisableSoloModeOtherUI();
}

void PlayerDyingHandlerScript::TriggerMissionFailedScreen() {
    MMStats* stats = world().findLive<MMStats>();
    // With no live stats the mode counts as 0, so the failed screen still opens; a mode other than
    // 0 leaves it closed.
    int mode = stats ? stats->selectedMode : 0;
    if (mode == 0 && UIM) UIM->TriggerScreen(UIManagerScript::kFailedScreen, 0.0f);
}

void PlayerDyingHandlerScript::HideOtherUI() {
    if (UIM) UIM->ToSetOtherUI(false);
}

}  // namespace fps
