#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/PrimitiveMesh.h"
#include "engine/view/Shape.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(BoxCollider)

// Data keys: isTrigger (false), center ([0,0,0]), size ([0,0,0] = from the view Shape, else 1×1×1).
void BoxCollider::reflect(ClassBuilder<BoxCollider>& c) {
    reflectCollider(c);
    c.property<Vec3>("size", &BoxCollider::size, &BoxCollider::setSize);
}

void BoxCollider::setSize(const Vec3& s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

Vec3 BoxCollider::effectiveSize() const {
    if (size_ != Vec3(0)) return glm::abs(size_);
    if (const Shape* s = viewShape()) {
        // A plane is a 10×10 sheet; give it a thin slab so it has an inside.
        if (s->kind() == Shape::Kind::Plane) return Vec3(10.0f * std::abs(s->size.x), 0.02f, 10.0f * std::abs(s->size.z));
        return glm::abs(s->size);
    }
    return Vec3(1);
}

Vec3 BoxCollider::autoCenter() const {
    if (size_ != Vec3(0)) return Vec3(0);
    const Shape* s = viewShape();
    return s ? s->center : Vec3(0);
}

Vec3 BoxCollider::shapeOffset(const Vec3& scale) const { return (center() + autoCenter()) * scale; }

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const Vec3& scale) const {
    Vec3 half = glm::max(effectiveSize() * scale * 0.5f, Vec3(0.005f));
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet keeps the margin inside the extents: thin boxes need a thin margin.
    box->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
    return box;
}

void BoxCollider::appendTriangles(TriangleSoup& out) const {
    Mat4 m = gameObject().worldMatrix() * glm::translate(Mat4(1.0f), center() + autoCenter()) *
             glm::scale(Mat4(1.0f), effectiveSize());
    appendBox(out, m);
}

}  // namespace fps
