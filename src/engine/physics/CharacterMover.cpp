#include "engine/physics/CharacterMover.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveMesh.h"
#include "engine/physics/RaycastHit.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(CharacterMover)

// Data keys: center ([0,0,0]), height (2), radius (0.5), stepOffset (0.3), slopeLimit (45 degrees),
// skinWidth (0.02).
void CharacterMover::reflect(ClassBuilder<CharacterMover>& c) {
    c.property<Vec3>("center", &Collider::center, &Collider::setCenter)
        .property<float>("height", &CharacterMover::height, &CharacterMover::setHeight)
        .range(CharacterMover::kLeastHeight)
        .property<float>("radius", &CharacterMover::radius, &CharacterMover::setRadius)
        .range(CharacterMover::kLeastRadius)
        .field("stepOffset", &CharacterMover::stepOffset)
        .field("slopeLimit", &CharacterMover::slopeLimit)
        .field("skinWidth", &CharacterMover::skinWidth);
}

void CharacterMover::setHeight(float h) {
    h = std::max(h, kLeastHeight);
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CharacterMover::setRadius(float r) {
    r = std::max(r, kLeastRadius);
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterMover::createShape(const Vec3&) const {
    return std::make_unique<btCapsuleShape>(radius_, std::max(0.0f, height_ - 2.0f * radius_));
}

Vec3 CharacterMover::shapeOffset(const Vec3&) const { return center(); }

void CharacterMover::appendTriangles(TriangleSoup& out) const {
    appendCapsule(out, glm::translate(Mat4(1.0f), gameObject().position() + center()), radius_, height_);
}

namespace {

/// One move's collide-and-slide against the physics world.
struct Slide {
    const PhysicsWorld& physics;
    const CharacterMover& mover;
    float skin;
    float cosSlope;

    /// What one attempt achieved.
    struct Result {
        Vec3 centre{0, 0, 0};
        unsigned flags = kMoverNone;
        bool grounded = false;
        bool landed = false;     ///< the down sweep found something
        bool steepLanding = false;
        float landingHeight = 0.0f;  ///< where the down sweep touched
    };

    /// Goes along d until something is within the skin; returns whether it was stopped.
    bool advance(Vec3& c, const Vec3& d, SweepHit& hit) const {
        float len = glm::length(d);
        if (len < 1e-7f) return false;
        if (!physics.sweepMover(mover, c, d, hit)) {
            c += d;
            return false;
        }
        c += d / len * std::max(0.0f, hit.distance - skin);
        return true;
    }

    bool walkable(const Vec3& n) const { return n.y >= cosSlope - 1e-4f; }

    /// Walkable ground within a step below the bottom of the capsule, once it has come down by `go`.
    bool groundUnderAxis(const Vec3& c, float go) const {
        Vec3 bottom(c.x, c.y - go - mover.height() * 0.5f - skin * 0.5f, c.z);
        RaycastHit hit;
        return physics.raycast(bottom, -kUp, hit, std::max(mover.stepOffset, 0.0f) + skin,
                               physics.layers().maskFor(mover.gameObject().layer())) &&
               walkable(hit.normal);
    }

    static Vec3 flat(const Vec3& v) {
        Vec3 f(v.x, 0, v.z);
        float len = glm::length(f);
        return len > 1e-6f ? f / len : Vec3(0);
    }

    /// Up (the rise, plus stepUp), across (sliding), down (the fall, the step back, and
    /// `snap` more to keep to the ground).
    Result run(Vec3 c, const Vec3& delta, float stepUp, float snap) const {
        Result r;
        Vec3 across(delta.x, 0, delta.z);
        float rise = std::max(delta.y, 0.0f);
        float fall = std::max(-delta.y, 0.0f);

        float raised = 0.0f;
        if (rise + stepUp > 0.0f) {
            SweepHit hit;
            float before = c.y;
            bool stopped = advance(c, kUp * (rise + stepUp), hit);
            raised = c.y - before;
            if (stopped && raised < rise) r.flags |= kMoverAbove;
        }
        float stepped = std::max(0.0f, raised - rise);

        Vec3 wanted = flat(across);
        Vec3 remaining = across;
        for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
            SweepHit hit;
            float len = glm::length(remaining);
            if (!advance(c, remaining, hit)) break;
            Vec3 rest = remaining * (1.0f - std::max(0.0f, hit.distance - skin) / len);
            const Vec3& n = hit.normal;
            if (walkable(n)) {
                rest -= n * glm::dot(rest, n);  // up the slope
            } else {
                r.flags |= n.y < -0.3f ? kMoverAbove : kMoverSides;
                Vec3 wall = flat(n);
                if (glm::length(wall) < 0.5f) break;
                rest -= wall * glm::dot(rest, wall);
                rest.y = 0.0f;
            }
            if (glm::dot(rest, wanted) <= 1e-6f) break;  // pushed back: stuck in a corner
            remaining = rest;
        }

        float mandatory = stepped + fall;
        float reach = mandatory + snap;
        if (reach > 0.0f) {
            SweepHit hit;
            if (physics.sweepMover(mover, c, -kUp * reach, hit)) {
                float go = std::max(0.0f, hit.distance - skin);
                r.landed = true;
                r.landingHeight = hit.point.y;
                if (walkable(hit.normal) || groundUnderAxis(c, go)) {
                    // On walkable ground, or on an edge with ground right under the capsule's axis
                    // (walking down a step): standing either way.
                    c.y -= go;
                    r.grounded = true;
                    r.flags |= kMoverBelow;
                } else {
                    // Too steep to stand on: come down as far as the fall goes, then slide down its face.
                    r.steepLanding = true;
                    float down = std::min(go, mandatory);
                    c.y -= down;
                    Vec3 slide = -kUp * (mandatory - down);
                    slide -= hit.normal * glm::dot(slide, hit.normal);
                    SweepHit again;
                    advance(c, slide, again);
                    r.flags |= kMoverSides;
                }
            } else {
                c.y -= mandatory;
            }
        }
        r.centre = c;
        return r;
    }
};

}  // namespace

unsigned CharacterMover::move(const Vec3& delta) {
    SceneObject& o = gameObject();
    float dt = time().deltaTime;
    PhysicsWorld* p = physics();
    if (!p) {
        // No physics installed (tools, bare tests): nothing to collide with.
        o.translate(delta);
        velocity_ = dt > 0.0f ? delta / dt : Vec3(0);
        grounded_ = false;
        flags_ = kMoverNone;
        return flags_;
    }
    if (!inSimulation()) {
        if (!warnedInactive_) logWarning(describe() + ": move() while the mover is disabled or its object inactive");
        warnedInactive_ = true;
        return kMoverNone;
    }

    Vec3 start = o.position();
    Vec3 c = p->depenetrateMover(*this, start + center());
    Slide s{*p, *this, std::max(skinWidth, 1e-4f), std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f)))};
    bool walking = delta.x * delta.x + delta.z * delta.z > 1e-12f;
    float stepUp = grounded_ && walking ? std::max(stepOffset, 0.0f) : 0.0f;
    float snap = grounded_ && delta.y <= 0.0f ? std::max(stepOffset, 0.0f) : 0.0f;
    Slide::Result r = s.run(c, delta, stepUp, snap);
    if (stepUp > 0.0f && r.landed) {
        // A step is only a step if it lands on walkable ground no higher than the step offset;
        // otherwise the capsule's round end was riding up an edge: walk it again without stepping.
        float feet = c.y - height_ * 0.5f;
        if (r.steepLanding || r.landingHeight > feet + stepOffset + 0.01f) r = s.run(c, delta, 0.0f, snap);
    }

    o.setPosition(r.centre - center());
    p->moverMoved(*this);
    grounded_ = r.grounded;
    flags_ = r.flags;
    velocity_ = dt > 0.0f ? (o.position() - start) / dt : Vec3(0);
    return flags_;
}

}  // namespace fps
