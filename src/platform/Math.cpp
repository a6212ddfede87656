/*
 * Rotation, stepping, smoothing and noise helpers on glm types. Euler angles are in degrees and
 * combine as yaw * pitch * roll; eulerFromQuat takes the matrix apart in that same order, so it
 * and quatFromEuler must change together. smoothDamp carries its state between steps in the
 * caller's velocity, which must be kept and passed back in. perlinNoise draws on a table shuffled
 * once from a fixed seed, so equal inputs give equal values.
 */
#include "platform/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace fps {

Quat quatFromEuler(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    Quat yaw = glm::angleAxis(r.y, kUp);
    Quat pitch = glm::angleAxis(r.x, kRight);
    Quat roll = glm::angleAxis(r.z, kForward);
    return yaw * pitch * roll;
}

namespace {
float wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to 360 itself, so values this close to a
    // full turn become 0; -30 simply becomes 330.
    if (w >= 360.0f - 1e-4f) w = 0.0f;
    return w;
}
}  // namespace

Vec3 eulerFromQuat(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of yaw * pitch * roll (Y, X, Z): m[2][1] = -sin(pitch) in column-major terms.
    Mat4 m = glm::mat4_cast(q);
    float sinPitch = -m[2][1];
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinPitch = glm::clamp(sinPitch, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        // At pitch 90 only the difference of yaw and roll can be recovered: yaw 50 with roll 20
        // comes back as yaw 30, roll 0.
        roll = 0.0f;
    }
    return {wrap360(glm::degrees(pitch)), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    // Negated so that a NaN length, like a zero one, gives the identity rotation.
    if (!(len > 1e-6f)) return Quat(1, 0, 0, 0);
    Vec3 f = forward / len;
    Vec3 u = glm::length(up) > 1e-6f ? glm::normalize(up) : kUp;
    // Straight along the up axis the roll is undefined: lean on the forward axis instead.
    if (std::abs(glm::dot(f, u)) > 0.9999f) u = std::abs(f.z) < 0.9f ? kForward : kRight;
    Vec3 right = glm::normalize(glm::cross(u, f));
    Vec3 trueUp = glm::cross(f, right);
    glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(glm::normalize(a), glm::normalize(b), clamp01(t)));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // q and -q are the same rotation, so flipping b makes the blend take the shorter way round.
    Quat to = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quat(a.w + (to.w - a.w) * t, a.x + (to.x - a.x) * t, a.y + (to.y - a.y) * t,
                               a.z + (to.z - a.z) * t));
}

float angleBetween(const Quat& a, const Quat& b) {
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    // Keeps the division below away from zero; past this point, a 90 degree gap with maxDegrees 30
    // gives t = 1/3.
    if (angle <= 1e-4f) return glm::normalize(to);
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

// Shortest signed turn from a to b, in (-180, 180]: from 350 to 10, fmod gives -340 and adding 360
// makes 20. An exact half turn comes out as +180.
float deltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The damped spring of Game Programming Gems 4, 1.10: an exact critically damped response with the
// exponential approximated by a Padé-like polynomial, stable for any dt.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float goal = target;
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Capping the distance caps the speed; target then shifts to match, while goal keeps the real
    // one for the overshoot test.
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    // With current 0, target 10, velocity 0, smoothTime 0.5, dt 0.1 and the cap not reached, omega
    // is 4, decay about 0.670 and temp -4, so velocity becomes about 10.7 and out about 0.62.
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never step past the goal.
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        velocity = 0.0f;
    }
    return out;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    if (dt <= 0.0f) return current;
    smoothTime = std::max(1e-4f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    if (len > maxChange) change *= maxChange / len;
    Vec3 shifted = current - change;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec3 out = shifted + (change + temp) * decay;
    // A positive dot means out lies beyond target as seen from current.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = Vec3(0);
    }
    return out;
}

namespace {

/// A fixed shuffle of 0..255, doubled so lattice lookups need no wrap.
const std::array<std::uint8_t, 512>& permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[size_t(i)] = std::uint8_t(i);
        std::uint32_t state = 0x2545F491u;  // any fixed seed: the noise only has to repeat
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            // The low bits of a generator that wraps at 2^32 cycle quickly, so the shift discards
            // them before the index is taken.
            int j = int((state >> 8) % std::uint32_t(i + 1));
            std::swap(p[size_t(i)], p[size_t(j)]);
        }
        std::array<std::uint8_t, 512> out{};
        for (int i = 0; i < 512; ++i) out[size_t(i)] = p[size_t(i & 255)];
        return out;
    }();
    return table;
}

// Rises from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a crease.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}

}  // namespace

float perlinNoise(float x, float y) {
    const auto& p = permutation();
    float fx = std::floor(x), fy = std::floor(y);
    // Masking repeats the noise every 256 units and works below zero too: x = -0.25 gives cell 255
    // with dx 0.75.
    int xi = int(std::int64_t(fx) & 255), yi = int(std::int64_t(fy) & 255);
    float dx = x - fx, dy = y - fy;
    float u = fade(dx), v = fade(dy);
    std::uint8_t aa = p[size_t(p[size_t(xi)] + yi)];
    std::uint8_t ab = p[size_t(p[size_t(xi)] + yi + 1)];
    std::uint8_t ba = p[size_t(p[size_t(xi + 1)] + yi)];
    // The largest index possible here, 255 + 255 + 1 = 511, is the last entry of the doubled
    // table.
    std::uint8_t bb = p[size_t(p[size_t(xi + 1)] + yi + 1)];
    float x1 = lerpUnclamped(gradient(aa, dx, dy), gradient(ba, dx - 1.0f, dy), u);
    float x2 = lerpUnclamped(gradient(ab, dx, dy - 1.0f), gradient(bb, dx - 1.0f, dy - 1.0f), u);
    float n = lerpUnclamped(x1, x2, v);  // within about [-1, 1]
    return clamp01(0.5f + 0.5f * n);
}

}  // namespace fps
