/*
 * Draws one framing set at random and stores it in the camera's selectedViewHolder. With no camera
 * or no sets it logs and changes nothing.
 */
#include "results/dance/PlayerDanceManagerScript.h"

#include "platform/Random.h"

namespace fps {

FPS_DEFINE_COMPONENT(PlayerDanceManagerScript)

void PlayerDanceManagerScript::reflect(ClassBuilder<PlayerDanceManagerScript>& c) {
    c.field("viewHolder", &PlayerDanceManagerScript::viewHolder)
        .field("cameraHandler", &PlayerDanceManagerScript::cameraHandler);
}

void PlayerDanceManagerScript::onCreated() {
    if (!cameraHandler) {
        logError(describe() + ": cameraHandler is not set; no framing set is chosen");
        return;
    }
    if (viewHolder.empty()) {
        logError(describe() + ": viewHolder is empty; the camera keeps its framing set");
        return;
    }
    // Must happen at creation: the camera reads the set's timings once, on its first frame, and a
    // later choice would miss them.
    cameraHandler->selectedViewHolder = viewHolder[size_t(random().range(0, int(viewHolder.size())))];
}

}  // namespace fps
