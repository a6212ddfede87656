#pragma once
// A box collider. Its size is in the object's space (the object's scale applies on top); a size of
// [0, 0, 0] takes the size and centre of a view Shape on the same object, or 1×1×1 without one.
#include "engine/physics/Collider.h"

namespace fps {

class BoxCollider : public Collider {
    FPS_COMPONENT(BoxCollider)
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s);
    /// The size in use before scale: configured, or taken from the view Shape.
    Vec3 effectiveSize() const;

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeOffset(const Vec3& scale) const override;
    void appendTriangles(TriangleSoup& out) const override;

private:
    /// The view Shape's centre when the size comes from it.
    Vec3 autoCenter() const;
    Vec3 size_{0, 0, 0};
};

}  // namespace fps
