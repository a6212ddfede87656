#pragma once
// Vectors and rotations on GLM. +Y up, +Z forward, +X right; Euler angles in degrees with
// x = pitch, y = yaw, z = roll, applied roll, then pitch, then yaw.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fps {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

/// Rotation from Euler degrees (pitch, yaw, roll): roll first, then pitch, then yaw.
Quat quatFromEuler(const Vec3& degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);

}  // namespace fps
