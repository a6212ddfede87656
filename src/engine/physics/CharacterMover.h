#pragma once
// The capsule character mover: an upright capsule moved only by move(delta), which slides along
// walls, steps up ledges no higher than stepOffset, climbs slopes up to slopeLimit and follows the
// ground down steps while grounded. Gravity is the caller's: add it to the delta. The capsule
// ignores the object's rotation and scale; `center` is its centre relative to the object's origin
// and height, radius and center may change at any time (crouching).
#include "engine/physics/Collider.h"

namespace fps {

/// Which sides the last move touched something on.
enum MoverFlags : unsigned { kMoverNone = 0, kMoverSides = 1, kMoverAbove = 2, kMoverBelow = 4 };

class CharacterMover : public Collider {
    FPS_COMPONENT(CharacterMover)
public:
    /// Tallest ledge walked onto without jumping.
    float stepOffset = 0.3f;
    /// Steepest walkable slope, degrees.
    float slopeLimit = 45.0f;
    /// Gap kept between the capsule and what it touches.
    float skinWidth = 0.02f;

    /// The least capsule a mover has: files and scripts are refused below it, code is raised to it.
    static constexpr float kLeastHeight = 0.02f;
    static constexpr float kLeastRadius = 0.01f;
    float height() const { return height_; }
    void setHeight(float h);
    float radius() const { return radius_; }
    void setRadius(float r);

    /// Moves the object by delta (world units) as far as the world allows; returns MoverFlags.
    unsigned move(const Vec3& delta);
    /// The last move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    /// What the last move achieved, per second of the frame's scaled time.
    Vec3 velocity() const { return velocity_; }
    unsigned collisionFlags() const { return flags_; }

    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
    Vec3 shapeOffset(const Vec3& scale) const override;
    bool canJoinBody() const override { return false; }
    void appendTriangles(TriangleSoup& out) const override;

private:
    float height_ = 2.0f;
    float radius_ = 0.5f;
    bool grounded_ = false;
    bool warnedInactive_ = false;
    Vec3 velocity_{0, 0, 0};
    unsigned flags_ = kMoverNone;
};

}  // namespace fps
