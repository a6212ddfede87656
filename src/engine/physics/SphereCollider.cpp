/*
 * Builds the Bullet sphere and the matching triangle mesh from one radius and one centre. Both
 * come from the collider's own data or, while radius_ is 0 or less, from the view Shape, so the
 * two outputs describe the same ball.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/PrimitiveMesh.h"
#include "engine/view/Shape.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(SphereCollider)

namespace {
// Absolute values, so a mirrored (negative) scale still gives a positive radius.
float maxAxis(const Vec3& v) { return std::max(std::abs(v.x), std::max(std::abs(v.y), std::abs(v.z))); }
}  // namespace

// Data keys: isTrigger (false), center ([0,0,0]), radius (0 = from the view Shape, else 0.5).
void SphereCollider::reflect(ClassBuilder<SphereCollider>& c) {
    reflectCollider(c);
    c.property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

float SphereCollider::effectiveRadius() const {
    if (radius_ > 0.0f) return radius_;
    // Half the largest side: a Shape of size (1, 2, 1) gives radius 1, and an object scale of (1,
    // 3, 1) then makes it 3.
    if (const Shape* s = viewShape()) return 0.5f * maxAxis(s->size);
    return 0.5f;
}

Vec3 SphereCollider::autoCenter() const {
    // An explicit radius detaches the collider from the Shape, centre included.
    if (radius_ > 0.0f) return Vec3(0);
    const Shape* s = viewShape();
    return s ? s->center : Vec3(0);
}

Vec3 SphereCollider::shapeOffset(const Vec3& scale) const { return (center() + autoCenter()) * scale; }

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(std::max(0.005f, effectiveRadius() * maxAxis(scale)));
}

void SphereCollider::appendTriangles(TriangleSoup& out) const {
    const SceneObject& o = gameObject();
    Vec3 c = Vec3(o.worldMatrix() * Vec4(center() + autoCenter(), 1.0f));
    float d = 2.0f * effectiveRadius() * maxAxis(o.lossyScale());
    // The matrix is rebuilt with one uniform scale, the diameter; the object's own matrix would
    // squash the ball under an uneven scale.
    appendSphere(out, glm::translate(Mat4(1.0f), c) * glm::mat4_cast(o.rotation()) * glm::scale(Mat4(1.0f), Vec3(d)));
}

}  // namespace fps
