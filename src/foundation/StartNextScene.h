#pragma once
// The splash: waits a number of seconds of scaled time, then opens the main menu.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class StartNextScene : public Component {
    FPS_COMPONENT(StartNextScene)
public:
    /// Not used by the routine: the next scene is always "MM".
    int mNextScene = 1;
    float mPlaySceneInSeconds = 6.0f;

    void onFirstFrame() override;

private:
    TimedRoutine Boot();
};

}  // namespace fps
