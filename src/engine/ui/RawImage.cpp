#include "engine/ui/RawImage.h"

namespace fps {

FPS_DEFINE_COMPONENT(RawImage)

// Data keys: texture (a sprite name), color (white).
void RawImage::reflect(ClassBuilder<RawImage>& c) { c.field("texture", &RawImage::texture).field("color", &RawImage::color); }

}  // namespace fps
