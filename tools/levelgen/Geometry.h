#pragma once
// Plain geometry for laying levels out: vectors, the engine's Euler convention (degrees; roll, then
// pitch, then yaw; +Y up, +Z forward) and axis-aligned boxes for the clearance checks.
#include <algorithm>
#include <array>
#include <cmath>

namespace fps::levelgen {

struct V3 {
    double x = 0, y = 0, z = 0;
    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const V3&) const = default;
};

inline constexpr double kPi = 3.14159265358979323846;
inline double rad(double deg) { return deg * kPi / 180.0; }
inline double deg(double r) { return r * 180.0 / kPi; }
inline double length2d(double x, double z) { return std::sqrt(x * x + z * z); }
/// The yaw (degrees) that faces from one ground point toward another.
inline double yawToward(double fx, double fz, double tx, double tz) { return deg(std::atan2(tx - fx, tz - fz)); }

/// Rotates a vector by Euler degrees the way the engine does (roll about Z, pitch about X, yaw about Y).
inline V3 rotate(const V3& euler, V3 v) {
    double c = std::cos(rad(euler.z)), s = std::sin(rad(euler.z));
    v = {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    c = std::cos(rad(euler.x)), s = std::sin(rad(euler.x));
    v = {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
    c = std::cos(rad(euler.y)), s = std::sin(rad(euler.y));
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

struct Box3 {
    V3 min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
    bool empty() const { return min.x > max.x; }
    void add(const V3& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    void add(const Box3& b) {
        if (b.empty()) return;
        add(b.min);
        add(b.max);
    }
    Box3 grown(double by) const { return {min - V3{by, by, by}, max + V3{by, by, by}}; }
    bool overlaps(const Box3& o) const {
        return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y && min.z < o.max.z &&
               max.z > o.min.z;
    }
    V3 centre() const { return (min + max) * 0.5; }
    V3 extent() const { return max - min; }
    /// The box of an object-space box (centre, size) under a rotation and a translation.
    static Box3 placed(const V3& centre, const V3& size, const V3& euler, const V3& at) {
        Box3 b;
        for (int i = 0; i < 8; ++i) {
            V3 corner{centre.x + size.x * ((i & 1) ? 0.5 : -0.5), centre.y + size.y * ((i & 2) ? 0.5 : -0.5),
                      centre.z + size.z * ((i & 4) ? 0.5 : -0.5)};
            b.add(rotate(euler, corner) + at);
        }
        return b;
    }
};

/// An upright square column of half-width `half` from height y0 to y1, centred on (x, z).
inline Box3 column(double x, double z, double half, double y0, double y1) {
    return {{x - half, y0, z - half}, {x + half, y1, z + half}};
}

/// A vertical cylinder of free space on the ground (a start pose, a spawn point).
struct Clearance {
    double x = 0, z = 0, radius = 0, height = 0;
    Box3 box() const { return {{x - radius, 0.02, z - radius}, {x + radius, height, z + radius}}; }
};

}  // namespace fps::levelgen
