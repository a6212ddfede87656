/*
 * Breaks an object into a burst of box pieces, through a service the world makes on first request.
 * shatter() disables the object's shapes and colliders, gathers their bounds, cuts that box into a
 * grid and throws one body per cell outward from the middle, so the pieces fill the box rather
 * than the real outline. Two handle lists, pruned before use there, remember which objects are
 * already broken and how many pieces still count against the live limit.
 */
#include "kits/shatter/MeshShatter.h"

#include <algorithm>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/view/Shape.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

struct Bounds {
    // Starts inside out, so the first point added sets both corners and a box without points
    // reports empty.
    Vec3 min{1e30f};
    Vec3 max{-1e30f};
    bool empty() const { return min.x > max.x; }
    void add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

void addShape(Bounds& b, const Shape& s) {
    const Mat4 m = s.modelMatrix();
    // Sphere, capsule and plane are bounded by their box well enough for flying pieces.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        // The capsule's box is two units tall before the model matrix, against one for the other
        // kinds.
        if (s.kind() == Shape::Kind::Capsule) corner.y *= 2.0f;
        b.add(Vec3(m * glm::vec4(corner, 1.0f)));
    }
}

/// Grid cells along each axis for at most `most` pieces, more along the longer sides.
glm::ivec3 gridFor(const Vec3& size, int most) {
    // For size (2, 1, 1) and most 8 the grid grows to (2, 1, 1), (3, 1, 1) and (3, 2, 1); the next
    // split would make 12 cells, so it stops at 6 pieces.
    glm::ivec3 n(1);
    while (n.x * n.y * n.z < most) {
        // Split the axis whose cells are longest, if that still fits.
        Vec3 cell = size / Vec3(n);
        int axis = cell.x >= cell.y && cell.x >= cell.z ? 0 : (cell.y >= cell.z ? 1 : 2);
        glm::ivec3 next = n;
        next[axis] += 1;
        if (next.x * next.y * next.z > most) break;
        n = next;
    }
    return n;
}

}  // namespace

MeshShatter& MeshShatter::of(World& world) {
    if (auto* s = world.service<MeshShatter>()) return *s;
    return world.addService(std::make_unique<MeshShatter>(world));
}

bool MeshShatter::shattered(const SceneObject& object) const {
    for (const Ref<SceneObject>& o : shattered_)
        if (o.get() == &object) return true;
    return false;
}

void MeshShatter::prune() {
    // An object marked destroyed may still be reachable through its handle, so both cases count as
    // gone.
    auto gone = [](const Ref<SceneObject>& o) { return !o || o->destroyed(); };
    fragments_.erase(std::remove_if(fragments_.begin(), fragments_.end(), gone), fragments_.end());
    shattered_.erase(std::remove_if(shattered_.begin(), shattered_.end(), gone), shattered_.end());
}

int MeshShatter::liveFragments() {
    prune();
    return int(fragments_.size());
}

int MeshShatter::shatter(SceneObject& object) {
    prune();
    if (shattered(object)) return 0;
    // Marked before the early returns below, so an object that yields no pieces is still not
    // shattered twice.
    shattered_.emplace_back(&object);

    std::vector<Shape*> shapes;
    object.getComponentsInChildren<Shape>(shapes);
    std::vector<Collider*> colliders;
    object.getComponentsInChildren<Collider>(colliders);
    Bounds bounds;
    std::vector<Color> colors;
    for (Shape* s : shapes) {
        if (!s->enabled()) continue;
        addShape(bounds, *s);
        colors.push_back(s->color);
        s->setEnabled(false);
    }
    for (Collider* c : colliders) {
        Vec3 lo, hi;
        // Collider bounds stand in only when the object has no shapes at all, and are read before
        // the collider is disabled.
        if (shapes.empty() && c->worldBounds(lo, hi)) {
            bounds.add(lo);
            bounds.add(hi);
        }
        c->setEnabled(false);
    }
    if (bounds.empty()) return 0;
    if (colors.empty()) colors.push_back(Color{0.5f, 0.5f, 0.5f, 1.0f});

    // With a limit of 200 and 190 pieces alive, at most 10 more are made; with no room the object
    // just disappears.
    const int room = std::max(0, settings.maxLiveFragments - int(fragments_.size()));
    const int most = std::min(settings.maxFragmentsPerObject, room);
    if (most <= 0) return 0;
    // Keeps a flat object, such as a plane, from producing pieces of zero thickness.
    const Vec3 size = glm::max(bounds.max - bounds.min, Vec3(0.05f));
    const glm::ivec3 n = gridFor(size, most);
    const Vec3 cell = size / Vec3(n);
    const Vec3 middle = (bounds.min + bounds.max) * 0.5f;
    const int count = n.x * n.y * n.z;
    // The mass is shared equally, but the floor for each piece can push the total above
    // settings.mass.
    const float pieceMass = std::max(settings.mass / float(count), RigidBody::kLeastMass);
    Random& rng = world_.random();
    int thrown = 0;
    for (int ix = 0; ix < n.x; ++ix)
        for (int iy = 0; iy < n.y; ++iy)
            for (int iz = 0; iz < n.z; ++iz) {
                const Vec3 at = bounds.min + cell * (Vec3(ix, iy, iz) + 0.5f);
                SceneObject* piece = world_.createObject("Fragment");
                piece->setLayer(object.layer());
                piece->setPosition(at);
                // A little smaller than its cell, so neighbours do not start inside each other.
                piece->setLocalScale(cell * 0.85f);
                auto* shape = piece->addComponent<Shape>();
                shape->color = colors[size_t(thrown) % colors.size()];
                piece->addComponent<BoxCollider>();
                auto* body = piece->addComponent<RigidBody>();
                body->setMass(pieceMass);
                Vec3 out = at - middle;
                float len = glm::length(out);
                // A piece at the very middle has no outward direction to normalize, so it goes
                // straight up.
                out = len > 1e-4f ? out / len : Vec3(0, 1, 0);
                body->setVelocity(out * (settings.burstSpeed * (1.0f + rng.value())) + Vec3(0, settings.lift, 0));
                body->setAngularVelocity(Vec3(rng.range(-6.0f, 6.0f), rng.range(-6.0f, 6.0f), rng.range(-6.0f, 6.0f)));
                world_.destroyAfter(piece, settings.fragmentLifetime);
                fragments_.emplace_back(piece);
                ++thrown;
            }
    return thrown;
}

}  // namespace fps
