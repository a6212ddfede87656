#pragma once
// A picture shown whole from a texture (an image made at run time, such as an ad's icon, or any
// named sprite), tinted by its colour.
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class RawImage : public Component {
    FPS_COMPONENT(RawImage)
public:
    SpriteRef texture;
    Color color{1, 1, 1, 1};
};

}  // namespace fps
