#include "props/Lightflicker.h"

#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace fps {

FPS_DEFINE_COMPONENT(Lightflicker)

// Data keys: minFlickerIntensity (0.5), maxFlickerIntensity (2.5). mylight and randomintensity are
// state (the light found each frame, the seed drawn on the first frame), readable by scripts.
void Lightflicker::reflect(ClassBuilder<Lightflicker>& c) {
    c.field("minFlickerIntensity", &Lightflicker::minFlickerIntensity)
        .field("maxFlickerIntensity", &Lightflicker::maxFlickerIntensity)
        .field("mylight", &Lightflicker::mylight)
        .field("randomintensity", &Lightflicker::randomintensity);
}

void Lightflicker::onFirstFrame() { randomintensity = random().range(0.0f, 6.0f); }

void Lightflicker::onFrame() {
    Light* light = gameObject().getComponent<Light>();
    mylight.reset(light);
    if (!light) return;
    float sample = perlinNoise(randomintensity, float(time().time));
    light->intensity = lerp(minFlickerIntensity, maxFlickerIntensity, sample);
}

}  // namespace fps
