#pragma once
// A capsule collider along one of the object's axes (0 = X, 1 = Y, 2 = Z). Height is the total
// length, caps included. A radius or height of 0 takes it from a view capsule Shape on the same
// object (else 0.5 and 2).
#include "engine/physics/Collider.h"

namespace fps {

class CapsuleCollider : public Collider {
    FPS_COMPONENT(CapsuleCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

    float effectiveRadius() const;
    float effectiveHeight() const;

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeOffset(const Vec3& scale) const override;
    void appendTriangles(TriangleSoup& out) const override;

private:
    Vec3 autoCenter() const;
    /// Scaled radius and height for the object's scale.
    void scaled(const Vec3& scale, float& radius, float& height) const;
    float radius_ = 0.0f;
    float height_ = 0.0f;
    int direction_ = 1;
};

}  // namespace fps
