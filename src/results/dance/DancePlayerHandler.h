#pragma once
// The dancing character: its animation calls ToSetWeapon() to start the dance (the weapon goes on
// the back, the dance tune comes up on the music channel) and again to end it (the weapon back in
// hand, the camera to its last speed, the tune fading), then ShowVictoryTag().
#include <vector>

#include "audio/SoundHandlerScript.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class SoundChannel;

class DancePlayerHandler : public Component {
    FPS_COMPONENT(DancePlayerHandler)
public:
    static constexpr float kRampStep = 0.1f;
    static constexpr int kRampSteps = 8;
    /// Real seconds between the volume steps of the rise and of the fall.
    static constexpr double kRiseInterval = 1.5;
    static constexpr double kFallInterval = 0.5;

    Ref<SceneObject> handweapon;
    Ref<SceneObject> backDemoweapon;
    int rnd = 0;
    std::vector<ClipRef> danceSFX;
    Ref<SceneObject> victoryTagHolder;

    void ToSetWeapon();
    void ShowVictoryTag();

private:
    /// The sound board's music channel, or null (and a logged error).
    SoundChannel* music() const;
    void startDance();
    void endDance();
    TimedRoutine VolumeRise();
    TimedRoutine VolumeFall();
};

}  // namespace fps
