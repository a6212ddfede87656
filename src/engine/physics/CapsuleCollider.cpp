/*
 * Turns the configured capsule, or one derived from a view Shape, into a Bullet shape for the
 * physics world and into triangles for the navigation mesh. The stored fields keep the raw
 * configuration, and the effective values are worked out again on each call. Both outputs take
 * their dimensions from scaled(), so they agree on size for the same scale. The setters report a
 * change only when the stored value really differs.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/PrimitiveMesh.h"
#include "engine/view/Shape.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(CapsuleCollider)

// Data keys: isTrigger (false), center ([0,0,0]), radius (0 = from the view Shape, else 0.5),
// height (0 = from the view Shape, else 2), direction (1: 0 = X, 1 = Y, 2 = Z).
void CapsuleCollider::reflect(ClassBuilder<CapsuleCollider>& c) {
    reflectCollider(c);
    c.property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .property<int>("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
        .range(0, 2);
}

void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // Clamping keeps direction_ a valid index for scaled(). It comes before the comparison, so
    // setting 7 on a Z capsule changes nothing.
    axis = std::clamp(axis, 0, 2);
    if (axis == direction_) return;
    direction_ = axis;
    shapeChanged();
}

namespace {
// A Shape of another kind counts as none, so next to a box the defaults apply.
const Shape* capsuleShape(const Shape* s) { return s && s->kind() == Shape::Kind::Capsule ? s : nullptr; }
}  // namespace

float CapsuleCollider::effectiveRadius() const {
    if (radius_ > 0.0f) return radius_;
    // Shape size multiplies a capsule of radius 0.5 and height 2: size (2, 1, 0.6) gives radius 1,
    // from the wider of X and Z.
    if (const Shape* s = capsuleShape(viewShape())) return 0.5f * std::max(std::abs(s->size.x), std::abs(s->size.z));
    return 0.5f;
}

float CapsuleCollider::effectiveHeight() const {
    if (height_ > 0.0f) return height_;
    if (const Shape* s = capsuleShape(viewShape())) return 2.0f * std::abs(s->size.y);
    return 2.0f;
}

Vec3 CapsuleCollider::autoCenter() const {
    // One derived dimension is enough to take the Shape's centre as well; only a fully configured
    // capsule ignores it.
    if (radius_ > 0.0f && height_ > 0.0f) return Vec3(0);
    const Shape* s = capsuleShape(viewShape());
    return s ? s->center : Vec3(0);
}

Vec3 CapsuleCollider::shapeOffset(const Vec3& scale) const { return (center() + autoCenter()) * scale; }

void CapsuleCollider::scaled(const Vec3& scale, float& radius, float& height) const {
    Vec3 s = glm::abs(scale);
    float along = s[direction_];
    // The two axes other than direction_, wrapping round: for Z (2) they are 0 and 1. The larger
    // scale wins because a capsule's cross-section must stay circular.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    radius = std::max(0.005f, effectiveRadius() * across);
    // Height never drops below the two caps. With radius 0.5, height 2 and scale (4, 1, 4) on Y,
    // the radius is 2 and the height max(4, 2) = 4, a sphere.
    height = std::max(2.0f * radius, effectiveHeight() * along);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const Vec3& scale) const {
    float r, h;
    scaled(scale, r, h);
    // Bullet wants the length between the cap centres, not the total: radius 0.5 and height 2
    // leave 1. scaled() ensures this is not negative.
    float straight = h - 2.0f * r;
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

void CapsuleCollider::appendTriangles(TriangleSoup& out) const {
    const SceneObject& o = gameObject();
    float r, h;
    scaled(o.lossyScale(), r, h);
    // Only the centre goes through the full world matrix. The matrix passed to appendCapsule holds
    // just translation and rotation, because r and h already contain the scale.
    Vec3 c = Vec3(o.worldMatrix() * Vec4(center() + autoCenter(), 1.0f));
    // The unit capsule stands on Y; turn it onto the chosen axis.
    Quat axis(1, 0, 0, 0);
    if (direction_ == 0) axis = glm::angleAxis(glm::radians(-90.0f), kForward);
    if (direction_ == 2) axis = glm::angleAxis(glm::radians(90.0f), kRight);
    // The axis turn applies first, in the object's own space, and the object's rotation after it.
    appendCapsule(out, glm::translate(Mat4(1.0f), c) * glm::mat4_cast(o.rotation() * axis), r, h);
}

}  // namespace fps
