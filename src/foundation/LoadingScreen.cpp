#include "foundation/LoadingScreen.h"

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

TimedRoutine LoadLevelRoutine(Component& owner, Ref<SceneObject> loadingScreen, Ref<Image> bar,
                              std::string sceneName, AsyncOperationRef& asyncLoadLevel) {
    // Another screen's load is on its way: a second switch would replace the scene it brings.
    if (owner.world().scenes().loadPending()) co_return;
    if (loadingScreen) loadingScreen->setActive(true);
    asyncLoadLevel = owner.world().scenes().loadSceneAsync(sceneName);
    AsyncOperationRef op = asyncLoadLevel;
    // A load that arrives is never hidden here: the new scene replaces the screen. One that fails
    // (a damaged scene file) takes its screen down, so the player is not left behind it for good.
    while (true) {
        if (op->isDone()) co_return;
        if (op->failed()) {
            if (loadingScreen) loadingScreen->setActive(false);
            co_return;
        }
        if (bar) bar->setFillAmount(op->progress() / 0.9f);
        co_await nextFrame();
    }
}

}  // namespace fps
