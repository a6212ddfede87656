#include "menu/CountrySelectionScreenHandler.h"

#include "menu/MMHandler.h"
#include "platform/ProgressStore.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(CountrySelectionScreenHandler)

// No data keys: the flag buttons pass their index into MMHandler.flagsSprites.
void CountrySelectionScreenHandler::reflect(ClassBuilder<CountrySelectionScreenHandler>& c) {
    c.op("OnFlagClick", &CountrySelectionScreenHandler::OnFlagClick);
}

void CountrySelectionScreenHandler::OnFlagClick(int flagID) {
    MMHandler* hub = MMHandler::instance.get();
    if (hub) hub->BtnYesSFX();
    if (flagID < 0 || (hub && size_t(flagID) >= hub->flagsSprites.size())) {
        // Saving it would leave a flag no screen can show.
        logError(describe() + ": flag " + std::to_string(flagID) + " is outside the " +
                 std::to_string(hub ? hub->flagsSprites.size() : 0) + " flags");
        return;
    }
    store().setInt("SelectedFlagID", flagID);
    if (hub) hub->UpdatedMMPlayerFlag();
    gameObject().setActive(false);
    if (hub) hub->BtnHomeClick();
    if (store().getInt("MMT") == 0 && hub && hub->languageSelectionScreen) hub->languageSelectionScreen->setActive(true);
}

}  // namespace fps
