/*
 * Starts a routine on the first frame that waits, then loads the scene named MM.
 */
#include "foundation/StartNextScene.h"

#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(StartNextScene)

// Data keys: mNextScene (1, unused), mPlaySceneInSeconds (6).
void StartNextScene::reflect(ClassBuilder<StartNextScene>& c) {
    c.field("mNextScene", &StartNextScene::mNextScene).field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
}

void StartNextScene::onFirstFrame() { startRoutine(Boot()); }

TimedRoutine StartNextScene::Boot() {
    // At a time scale of 0.5 the default 6 seconds take 12 real ones.
    co_await waitScaled(mPlaySceneInSeconds);
    world().scenes().loadScene("MM");
}

}  // namespace fps
