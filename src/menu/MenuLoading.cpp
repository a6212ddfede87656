#include "menu/MenuLoading.h"

#include "foundation/LoadingScreen.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

bool startMenuLoad(Component& owner, Ref<SceneObject> loadingScreen, Ref<Image> bar, const std::string& sceneName,
                   AsyncOperationRef& pending) {
    // A second tap while a load runs, on this screen or another, would start a second switch.
    SceneManager& scenes = owner.world().scenes();
    if ((pending && pending->inFlight()) || scenes.loadPending()) return false;
    if (scenes.buildIndexOf(sceneName) < 0 || !scenes.hasScene(sceneName)) {
        owner.logError(owner.describe() + ": cannot load scene '" + sceneName + "': it is not in the build list");
        if (loadingScreen) loadingScreen->setActive(false);
        return false;
    }
    owner.startRoutine(LoadLevelRoutine(owner, std::move(loadingScreen), std::move(bar), sceneName, pending));
    return true;
}

}  // namespace fps
