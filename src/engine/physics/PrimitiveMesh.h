#pragma once
// Triangles of the primitive solids, for triangle-mesh colliders and the navigation mesh. Every
// triangle winds so that cross(b - a, c - a) points out of the solid (up for a floor's top face).
#include <vector>

#include "platform/Math.h"

namespace fps {

struct TriangleSoup {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  ///< three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    /// Appends another soup, transformed.
    void append(const TriangleSoup& other, const Mat4& transform);
};

/// The unit box (1×1×1, centred), transformed.
void appendBox(TriangleSoup& out, const Mat4& transform);
/// A sphere of diameter 1 (centred), transformed.
void appendSphere(TriangleSoup& out, const Mat4& transform, int segments = 16, int rings = 8);
/// An upright capsule of the given radius and total height (centred), transformed.
void appendCapsule(TriangleSoup& out, const Mat4& transform, float radius, float height, int segments = 16,
                   int ringsPerCap = 4);
/// A 10×10 plane on XZ facing +Y (centred), transformed.
void appendPlane(TriangleSoup& out, const Mat4& transform);

}  // namespace fps
