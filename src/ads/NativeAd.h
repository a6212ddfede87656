#pragma once
// Hooks a native ad's icon into this object's raw image: asks the ad manager for one when it starts.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace fps {

class AdCalls;

class NativeAd : public Component {
    FPS_COMPONENT(NativeAd)
public:
    Ref<AdCalls> _ads;
    /// Shown once an ad is in place.
    Ref<SceneObject> AdsText;

    void onFirstFrame() override;
};

}  // namespace fps
