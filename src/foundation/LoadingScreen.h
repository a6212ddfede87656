#pragma once
// The loading routine every scene-changing screen shares: show the loading screen, load the scene
// asynchronously, and fill an optional bar with progress / 0.9 until the new scene replaces it.
#include <string>

#include "engine/ui/Image.h"
#include "platform/SceneManager.h"
#include "platform/TimedRoutine.h"

namespace fps {

class Component;
class SceneObject;

/// The owner runs it as one of its routines; the pending load is stored in `asyncLoadLevel`.
TimedRoutine LoadLevelRoutine(Component& owner, Ref<SceneObject> loadingScreen, Ref<Image> bar,
                              std::string sceneName, AsyncOperationRef& asyncLoadLevel);

}  // namespace fps
