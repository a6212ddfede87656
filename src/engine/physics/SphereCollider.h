#pragma once
// A sphere collider. The radius is scaled by the object's largest scale axis; a radius of 0 takes
// it from a view Shape on the same object, or 0.5 without one.
#include "engine/physics/Collider.h"

namespace fps {

class SphereCollider : public Collider {
    FPS_COMPONENT(SphereCollider)
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    /// The radius in use before scale.
    float effectiveRadius() const;

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeOffset(const Vec3& scale) const override;
    void appendTriangles(TriangleSoup& out) const override;

private:
    Vec3 autoCenter() const;
    float radius_ = 0.0f;
};

}  // namespace fps
