#pragma once
// Flickers the light on its own object between two intensities, driven by smooth noise over game
// time. Each light draws its own seed, so two lights in one room never flicker in step.
#include "engine/view/Light.h"
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class Lightflicker : public Component {
    FPS_COMPONENT(Lightflicker)
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;
    /// The light on the same object, looked up every frame (it may be added or removed later).
    Ref<Light> mylight;
    /// Where in the noise field this light reads, drawn once in [0, 6].
    float randomintensity = 0.0f;

    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace fps
