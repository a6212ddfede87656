/*
 * Supplies the two calls for the victory tag's animation: one plays the slam sound through the
 * sound board, the other closes the dance with the result screen. The second does nothing once the
 * mission is lost.
 */
#include "results/dance/VictorySoloTagHandlerScript.h"

#include "audio/SoundHandlerScript.h"
#include "mission/GameManagerScript.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(VictorySoloTagHandlerScript)

void VictorySoloTagHandlerScript::reflect(ClassBuilder<VictorySoloTagHandlerScript>& c) {
    using V = VictorySoloTagHandlerScript;
    c.field("missionCompleteScreen", &V::missionCompleteScreen).field("playerAnimator", &V::playerAnimator);
    c.op("TriggerSlam", &V::TriggerSlam).op("TriggerMCScreen", &V::TriggerMCScreen);
}

void VictorySoloTagHandlerScript::TriggerSlam() {
    SoundHandlerScript* board = SoundHandlerScript::Insatnce.get();
    if (!board) board = world().findLive<SoundHandlerScript>();
    // Without a sound board the tag lands silently and the sequence goes on.
    if (board) board->TriggerWinSlam();
}

void VictorySoloTagHandlerScript::TriggerMCScreen() {
    // One result per mission: a loss (the failed screen, a dead player) stands.
    if (const GameManagerScript* gm = GameManagerScript::Instance.get(); gm && gm->missionLost()) return;
    if (missionCompleteScreen)
        missionCompleteScreen->setActive(true);
    else
        logError(describe() + ": missionCompleteScreen is not set; no complete screen opens");
    // Done even when no screen is set, so the dancer stops either way; after a loss the return
    // above leaves it running.
    if (playerAnimator) playerAnimator->setEnabled(false);
}

}  // namespace fps
