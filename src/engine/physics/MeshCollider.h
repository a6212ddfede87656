#pragma once
// A static triangle-mesh collider. Its triangles come from the view Shapes on its object and the
// object's active children (boxes, spheres, capsules, planes), or from code through setTriangles.
// The mesh is built when the collider comes to life; call rebuild() after changing the Shapes.
// It never joins a moving body: on an object with a RigidBody it stays static and follows the object.
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveMesh.h"

namespace fps {

class MeshCollider : public Collider {
    FPS_COMPONENT(MeshCollider)
public:
    /// Takes the triangles from Shapes (the default) or, once set, from code: vertices in the
    /// object's space before its scale.
    void setTriangles(TriangleSoup local);
    /// Re-reads the Shapes (or the code triangles) and rebuilds the collision mesh.
    void rebuild() { shapeChanged(); }
    /// The triangles in the collider's frame (object pose without scale), as last built.
    TriangleSoup localTriangles(const Vec3& scale) const;

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    bool canJoinBody() const override { return false; }
    void appendTriangles(TriangleSoup& out) const override;

private:
    TriangleSoup custom_;
    bool hasCustom_ = false;
};

}  // namespace fps
