#include "weapons/InGameINventoryHandler.h"

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(InGameINventoryHandler)

// Data keys: resetPos (the object whose position a closed panel returns to; may be empty), isOnce
// (false), btns (the panel's buttons).
void InGameINventoryHandler::reflect(ClassBuilder<InGameINventoryHandler>& c) {
    using H = InGameINventoryHandler;
    c.field("resetPos", &H::resetPos)
        .field("isOnce", &H::isOnce)
        .field("btns", &H::btns)
        .op("EnableScreen", &H::EnableScreen)
        .op("DisableScreen", &H::DisableScreen)
        .op("SetButtonStats", &H::SetButtonStats)
        .op("SetIsOnce", &H::SetIsOnce);
}

void InGameINventoryHandler::EnableScreen() {
    gameObject().setActive(true);
    if (isOnce) isOnce = false;
    else SetButtonStats(false);
}

void InGameINventoryHandler::SetButtonStats(bool toSet) {
    for (const Ref<Button>& b : btns)
        if (b) b->interactable = toSet;
}

void InGameINventoryHandler::DisableScreen() {
    gameObject().setActive(false);
    SetButtonStats(true);
}

void InGameINventoryHandler::SetIsOnce(bool toSet) {
    isOnce = toSet;
    logInfo("SET");
}

void InGameINventoryHandler::onDeactivated() {
    if (resetPos) gameObject().setPosition(resetPos->position());
    // Closing a parent leaves this panel's own flag on; the next opening starts from closed.
    if (gameObject().activeSelf()) gameObject().setActive(false);
}

}  // namespace fps
