#pragma once
// A light: directional (sun) or point, with intensity, colour and range.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class Light : public Component {
    FPS_COMPONENT(Light)
public:
    /// "directional" shines along the object's forward axis; "point" from its position.
    std::string type = "directional";
    float intensity = 1.0f;
    Color color{1, 1, 1, 1};
    float range = 10.0f;
};

}  // namespace fps
