/*
 * Builds a Bullet triangle mesh from triangles set by code or gathered from the view Shapes under
 * the object. Both sources end in one frame, the object's position and rotation plus the
 * collider's offset, with scale already baked into the vertices. createShape hands that mesh to
 * the physics world, and appendTriangles carries the same triangles back to world space.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/view/Shape.h"
#include "platform/SceneObject.h"

namespace fps {

FPS_DEFINE_COMPONENT(MeshCollider)

// Data keys: isTrigger (false; a trigger mesh only notices what touches its surface), center.
void MeshCollider::reflect(ClassBuilder<MeshCollider>& c) { reflectCollider(c); }

namespace {

/// A BVH mesh shape that owns its triangles (Bullet's shape only points at them).
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // The base class is initialised first, so mesh.get() is read before the pointer moves into
    // mesh_. The triangles then live as long as the shape that points at them.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

void appendShape(TriangleSoup& out, const Shape& s, const Mat4& toLocal) {
    Mat4 m = toLocal * s.modelMatrix();
    switch (s.kind()) {
        case Shape::Kind::Box: appendBox(out, m); break;
        case Shape::Kind::Sphere: appendSphere(out, m); break;
        case Shape::Kind::Capsule: appendCapsule(out, m, 0.5f, 2.0f); break;
        case Shape::Kind::Plane: appendPlane(out, m); break;
    }
}

}  // namespace

void MeshCollider::setTriangles(TriangleSoup local) {
    custom_ = std::move(local);
    // Stays set, so even an empty soup keeps the Shapes from being read.
    hasCustom_ = true;
    shapeChanged();
}

TriangleSoup MeshCollider::localTriangles(const Vec3& scale) const {
    TriangleSoup out;
    if (hasCustom_) {
        // Code triangles are stored unscaled, so the scale is applied here; the offset comes later
        // with the frame.
        out.append(custom_, glm::scale(Mat4(1.0f), scale));
        return out;
    }
    // Into the frame the physics world places the mesh in: the object's pose, the offset, no scale.
    const SceneObject& o = gameObject();
    // A Shape's matrix already holds its world scale, so only pose and offset are undone. With the
    // object at x = 10 and no offset, a Shape at x = 12 lands at x = 2.
    Mat4 frame = glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation()) *
                 glm::translate(Mat4(1.0f), shapeOffset(scale));
    Mat4 toLocal = glm::inverse(frame);
    std::vector<Shape*> shapes;
    o.getComponentsInChildren<Shape>(shapes);
    for (const Shape* s : shapes) appendShape(out, *s, toLocal);
    return out;
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) const {
    TriangleSoup t = localTriangles(scale);
    // No triangles means no shape: the physics world then warns and makes no proxy.
    if (t.triangleCount() == 0) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>();
    // An incomplete triple at the end of the indices is left out.
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const Vec3& a = t.vertices[size_t(t.indices[i])];
        const Vec3& b = t.vertices[size_t(t.indices[i + 1])];
        const Vec3& c = t.vertices[size_t(t.indices[i + 2])];
        mesh->addTriangle(btVector3(a.x, a.y, a.z), btVector3(b.x, b.y, b.z), btVector3(c.x, c.y, c.z), true);
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

void MeshCollider::appendTriangles(TriangleSoup& out) const {
    const SceneObject& o = gameObject();
    Vec3 scale = glm::abs(o.lossyScale());
    // The same frame that localTriangles inverts, so Shape triangles return to their world places.
    Mat4 frame = glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation()) *
                 glm::translate(Mat4(1.0f), shapeOffset(scale));
    out.append(localTriangles(scale), frame);
}

}  // namespace fps
