#pragma once
// Where the game's geometry may be: within 100 km of the origin along every axis. Floats still place
// things to the centimetre there; far beyond it Bullet's broadphase and Recast's voxel grid break
// down (a wall at 1e30 crashed the navigation build). Physics and navigation leave out, and report,
// whatever lies outside.
#include <cmath>

#include "platform/Math.h"

namespace fps {

constexpr float kWorldLimit = 100000.0f;

/// Within ±kWorldLimit on every axis; NaN is outside.
inline bool insideWorld(const Vec3& p) {
    return std::abs(p.x) <= kWorldLimit && std::abs(p.y) <= kWorldLimit && std::abs(p.z) <= kWorldLimit;
}

}  // namespace fps
