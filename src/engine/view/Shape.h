#pragma once
// A visible primitive: box, sphere, capsule or plane with a colour, sized by the object's scale.
// Unit sizes: box 1×1×1, sphere diameter 1, capsule 1 wide and 2 tall, plane 10×10 on XZ.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflection.h"

namespace fps {

class Shape : public Component {
    FPS_COMPONENT(Shape)
public:
    enum class Kind { Box, Sphere, Capsule, Plane };

    std::string shape = "box";
    Color color{0.8f, 0.8f, 0.8f, 1.0f};
    /// Extra size on top of the object's scale.
    Vec3 size{1, 1, 1};
    /// Offset from the object's origin, in the object's space.
    Vec3 center{0, 0, 0};

    Kind kind() const;
    /// World matrix of the unit primitive.
    Mat4 modelMatrix() const;
};

}  // namespace fps
