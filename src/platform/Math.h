#pragma once
// Vectors and rotations on GLM. +Y up, +Z forward, +X right; Euler angles in degrees with
// x = pitch, y = yaw, z = roll, applied roll, then pitch, then yaw.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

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

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kRadToDeg = 57.2957795f;

// ---- rotations ----

/// Rotation from Euler degrees (pitch, yaw, roll): roll first, then pitch, then yaw.
Quat quatFromEuler(const Vec3& degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerFromQuat(const Quat& q);
/// Rotation whose forward axis is `forward` and whose up axis leans towards `up`; identity for a
/// zero forward, and a stand-in up when forward is parallel to up.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
/// Normalised linear interpolation along the shorter arc (cheaper than slerp, not constant speed).
Quat nlerp(const Quat& a, const Quat& b, float t);
/// Angle in degrees between two rotations, in [0, 180].
float angleBetween(const Quat& a, const Quat& b);
/// Turns from `from` towards `to` by at most maxDegrees (never past `to`).
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// ---- scalars and vectors ----

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
/// Linear interpolation; t is clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
/// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// The vector on the ground plane (y dropped).
inline Vec3 flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }
/// Shortest signed difference b - a between two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);

/// Critically damped approach of target: reaches it in about smoothTime seconds without
/// overshooting. `velocity` carries state between calls (start it at 0).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = std::numeric_limits<float>::infinity());

/// Two-dimensional gradient noise in [0, 1]; smooth, repeatable, 0.5 on the integer lattice.
float perlinNoise(float x, float y);

}  // namespace fps
