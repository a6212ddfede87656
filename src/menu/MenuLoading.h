#pragma once
// The menu screens' way into the shared loading routine: one load at a time across every screen, and a scene
// that does not exist is refused with an error instead of leaving the loading screen up for ever.
#include <string>

#include "engine/ui/Image.h"
#include "platform/SceneManager.h"

namespace fps {

class Component;
class SceneObject;

/// Starts LoadLevelRoutine on `owner` unless its load `pending` or any other scene load is still
/// on its way (the request is ignored) or `sceneName` is no scene of the build (logged; the loading screen is hidden).
/// Returns whether a load started.
bool startMenuLoad(Component& owner, Ref<SceneObject> loadingScreen, Ref<Image> bar, const std::string& sceneName,
                   AsyncOperationRef& pending);

}  // namespace fps
