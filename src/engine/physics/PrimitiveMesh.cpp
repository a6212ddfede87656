#include "engine/physics/PrimitiveMesh.h"

#include <cmath>
#include <utility>

namespace fps {

namespace {


/// Appends already transformed points; a mirroring transform turns the winding, so flip it back.
void appendTransformed(TriangleSoup& out, const TriangleSoup& local, const Mat4& transform) {
    int base = int(out.vertices.size());
    for (const Vec3& v : local.vertices) out.vertices.push_back(Vec3(transform * Vec4(v, 1.0f)));
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i + 2 < local.indices.size(); i += 3) {
        int a = base + local.indices[i], b = base + local.indices[i + 1], c = base + local.indices[i + 2];
        if (mirrored) std::swap(b, c);
        out.indices.insert(out.indices.end(), {a, b, c});
    }
}

/// A quad from centre c with edge half-vectors u and v, facing cross(u, v).
void quad(TriangleSoup& s, const Vec3& c, const Vec3& u, const Vec3& v) {
    int base = int(s.vertices.size());
    s.vertices.insert(s.vertices.end(), {c - u - v, c + u - v, c + u + v, c - u + v});
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A surface of revolution around Y from a profile of (radius, height) rows, top to bottom.
/// `halfCylinder` is the half length of a capsule's straight part (0 for a sphere); it tells
/// which way is out.
void lathe(TriangleSoup& s, const std::vector<std::pair<float, float>>& profile, int segments, float halfCylinder) {
    int base = int(s.vertices.size());
    for (auto [r, y] : profile)
        for (int j = 0; j < segments; ++j) {
            float phi = 2.0f * kPi * float(j) / float(segments);
            s.vertices.push_back(Vec3(r * std::cos(phi), y, r * std::sin(phi)));
        }
    auto at = [&](int row, int seg) { return base + row * segments + (seg % segments); };
    auto add = [&](int a, int b, int c) {
        const Vec3 &pa = s.vertices[size_t(a)], &pb = s.vertices[size_t(b)], &pc = s.vertices[size_t(c)];
        Vec3 n = glm::cross(pb - pa, pc - pa);
        if (glm::dot(n, n) < 1e-14f) return;  // a pole's zero-area sliver
        Vec3 centroid = (pa + pb + pc) / 3.0f;
        Vec3 out = centroid - Vec3(0, glm::clamp(centroid.y, -halfCylinder, halfCylinder), 0);
        if (glm::dot(n, out) < 0.0f) std::swap(b, c);
        s.indices.insert(s.indices.end(), {a, b, c});
    };
    for (int k = 0; k + 1 < int(profile.size()); ++k)
        for (int j = 0; j < segments; ++j) {
            add(at(k, j), at(k, j + 1), at(k + 1, j + 1));
            add(at(k, j), at(k + 1, j + 1), at(k + 1, j));
        }
}

}  // namespace

void TriangleSoup::append(const TriangleSoup& other, const Mat4& transform) { appendTransformed(*this, other, transform); }

void appendBox(TriangleSoup& out, const Mat4& transform) {
    TriangleSoup s;
    const Vec3 X(0.5f, 0, 0), Y(0, 0.5f, 0), Z(0, 0, 0.5f);
    quad(s, X, Y, Z);    // +X: y × z
    quad(s, -X, Z, Y);   // -X
    quad(s, Y, Z, X);    // +Y: z × x
    quad(s, -Y, X, Z);   // -Y
    quad(s, Z, X, Y);    // +Z: x × y
    quad(s, -Z, Y, X);   // -Z
    appendTransformed(out, s, transform);
}

void appendSphere(TriangleSoup& out, const Mat4& transform, int segments, int rings) {
    TriangleSoup s;
    std::vector<std::pair<float, float>> profile;
    for (int k = 0; k <= rings; ++k) {
        float theta = kPi * float(k) / float(rings);
        profile.push_back({0.5f * std::sin(theta), 0.5f * std::cos(theta)});
    }
    lathe(s, profile, segments, 0.0f);
    appendTransformed(out, s, transform);
}

void appendCapsule(TriangleSoup& out, const Mat4& transform, float radius, float height, int segments, int ringsPerCap) {
    TriangleSoup s;
    float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<std::pair<float, float>> profile;
    for (int k = 0; k <= ringsPerCap; ++k) {
        float theta = 0.5f * kPi * float(k) / float(ringsPerCap);
        profile.push_back({radius * std::sin(theta), half + radius * std::cos(theta)});
    }
    for (int k = 0; k <= ringsPerCap; ++k) {
        float theta = 0.5f * kPi + 0.5f * kPi * float(k) / float(ringsPerCap);
        profile.push_back({radius * std::sin(theta), -half + radius * std::cos(theta)});
    }
    lathe(s, profile, segments, half);
    appendTransformed(out, s, transform);
}

void appendPlane(TriangleSoup& out, const Mat4& transform) {
    TriangleSoup s;
    quad(s, Vec3(0), Vec3(0, 0, 5), Vec3(5, 0, 0));
    appendTransformed(out, s, transform);
}

}  // namespace fps
