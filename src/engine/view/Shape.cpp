/*
 * Turns a primitive's data fields into a kind and a world matrix for its unit form.
 */
#include "engine/view/Shape.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(Shape)

// Data keys: shape ("box" | "sphere" | "capsule" | "plane"), color, size ([1,1,1]), center ([0,0,0]).
void Shape::reflect(ClassBuilder<Shape>& c) {
    c.field("shape", &Shape::shape).oneOf({"box", "sphere", "capsule", "plane"})
        .field("color", &Shape::color).field("size", &Shape::size).field("center", &Shape::center);
}

Shape::Kind Shape::kind() const {
    if (shape == "sphere") return Kind::Sphere;
    if (shape == "capsule") return Kind::Capsule;
    if (shape == "plane") return Kind::Plane;
    // Takes "box" and also any unknown or differently cased name.
    return Kind::Box;
}

Mat4 Shape::modelMatrix() const {
    // Applied right to left: size scales the unit form first, then center shifts it, so center is
    // not multiplied by size.
    return gameObject().worldMatrix() * glm::translate(Mat4(1.0f), center) * glm::scale(Mat4(1.0f), size);
}

}  // namespace fps
