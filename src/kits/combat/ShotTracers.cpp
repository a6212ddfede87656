/*
 * Turns each reported shot into short-lived shapes and a numbered entry in a fixed ring. The
 * report is stamped and stored first, so even a miss without a tracer reaches listeners that read
 * the ring by serial. Drawing then stops early for a miss, and after the spark for a fighter.
 */
#include "kits/combat/ShotTracers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/view/TransientShapes.h"
#include "platform/World.h"

namespace fps {

namespace {

const Color kTracerColor{2.6f, 2.1f, 0.9f, 0.9f};  // over-bright: it glows whatever the light
const Color kSparkColor{2.4f, 1.8f, 0.8f, 0.95f};
const Color kBloodColor{0.9f, 0.08f, 0.06f, 0.9f};
const Color kMarkColor{0.06f, 0.05f, 0.05f, 0.85f};

}  // namespace

ShotTracers& ShotTracers::of(World& world) {
    if (ShotTracers* s = world.service<ShotTracers>()) return *s;
    return world.addService(std::make_unique<ShotTracers>());
}

void ShotTracers::report(World& world, ShotReport shot) {
    const double now = world.time().time;
    shot.time = now;
    shot.serial = ++serial_;
    // With 32 slots, serial 33 lands in slot 1 and replaces report 1.
    kept_[size_t(shot.serial) % kKept] = shot;

    TransientShapes& fx = TransientShapes::of(world);
    if (shot.tracer) fx.addStreak(TransientShapes::Tracers, shot.from, shot.to, 0.018f, kTracerLength, kTracerColor, now, kTracerLife);
    if (!shot.struck) return;
    // Normalizing a zero-length normal would give NaNs, so such a hit is treated as lying on level
    // ground.
    Vec3 n = glm::length(shot.normal) > 1e-4f ? glm::normalize(shot.normal) : kUp;
    Mat4 spark = glm::scale(glm::translate(Mat4(1.0f), shot.to + n * 0.02f), Vec3(0.09f));
    fx.add(TransientShapes::Sparks, Shape::Kind::Sphere, spark, shot.targetIsFighter ? kBloodColor : kSparkColor, now,
           kSparkLife, kSparkLife * 0.5f);
    if (shot.targetIsFighter) return;
    // A thin dark square lying on the surface, lifted off it enough not to flicker.
    Quat onSurface = lookRotation(n, std::abs(n.y) < 0.99f ? kUp : kForward);
    // Applied right to left: flatten the box along z, turn z onto the normal, then move it to the
    // hit.
    Mat4 mark = glm::translate(Mat4(1.0f), shot.to + n * 0.006f) * glm::mat4_cast(onSurface) *
                glm::scale(Mat4(1.0f), Vec3(0.16f, 0.16f, 0.004f));
    fx.add(TransientShapes::Marks, Shape::Kind::Box, mark, kMarkColor, now, kMarkLife, kMarkFade);
}

}  // namespace fps
