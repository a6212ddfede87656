#include "engine/render/PrimitiveMesh.h"

#include <cmath>

namespace fps {

namespace {


// Our world is left-handed (+X right, +Y up, +Z forward), so a triangle that reads
// counter-clockwise on screen from outside has cross(b - a, c - a) pointing inward.
void addTriangle(PrimitiveMesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = m.vertices[a].position;
    Vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    Vec3 cr = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    if (glm::dot(cr, n) > 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A latitude/longitude grid: rows of (slices + 1) vertices from the bottom pole up.
void addGrid(PrimitiveMesh& m, std::uint32_t first, int rows, int slices) {
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < slices; ++s) {
            std::uint32_t i0 = first + std::uint32_t(r * (slices + 1) + s);
            std::uint32_t i1 = i0 + 1;
            std::uint32_t i2 = i0 + std::uint32_t(slices + 1);
            std::uint32_t i3 = i2 + 1;
            // Degenerate triangles at the poles are dropped.
            if (m.vertices[i0].position != m.vertices[i1].position) addTriangle(m, i0, i1, i3);
            if (m.vertices[i2].position != m.vertices[i3].position) addTriangle(m, i0, i3, i2);
        }
}

// One ring of a body of revolution around Y at latitude `lat` (radians, -pi/2 bottom).
void addRing(PrimitiveMesh& m, float radius, float lat, float yOffset, int slices) {
    float y = std::sin(lat), r = std::cos(lat);
    if (std::abs(r) < 1e-6f) {
        // Exactly on the pole, so the grid drops its degenerate triangles there.
        r = 0.0f;
        y = y > 0 ? 1.0f : -1.0f;
    }
    for (int s = 0; s <= slices; ++s) {
        float lon = 2.0f * kPi * float(s) / float(slices);
        Vec3 n{r * std::cos(lon), y, r * std::sin(lon)};
        m.vertices.push_back({n * radius + Vec3(0, yOffset, 0), n});
    }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::build(Shape::Kind kind, int detail) {
    // Software rasterisers pay per vertex: far spheres and capsules get a few dozen triangles.
    static constexpr int kSlices[kDetailLevels] = {24, 12, 8};
    static constexpr int kStacks[kDetailLevels] = {16, 8, 6};
    static constexpr int kCapStacks[kDetailLevels] = {6, 3, 2};
    int d = detail < 0 ? 0 : detail >= kDetailLevels ? kDetailLevels - 1 : detail;
    switch (kind) {
        case Shape::Kind::Sphere: return sphere(kSlices[d], kStacks[d]);
        case Shape::Kind::Capsule: return capsule(kSlices[d], kCapStacks[d]);
        case Shape::Kind::Plane: return plane();
        case Shape::Kind::Box: break;
    }
    return box();
}

float PrimitiveMesh::boundingRadius(Shape::Kind kind) {
    switch (kind) {
        case Shape::Kind::Sphere: return 0.5f;
        case Shape::Kind::Capsule: return 1.0f;
        case Shape::Kind::Plane: return 5.0f * std::sqrt(2.0f);
        case Shape::Kind::Box: break;
    }
    return 0.5f * std::sqrt(3.0f);
}

PrimitiveMesh PrimitiveMesh::box() {
    PrimitiveMesh m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 v = glm::cross(n, u);
        auto first = std::uint32_t(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
            float sv = (k >= 2) ? 0.5f : -0.5f;
            m.vertices.push_back({n * 0.5f + u * su + v * sv, n});
        }
        addTriangle(m, first, first + 1, first + 2);
        addTriangle(m, first, first + 2, first + 3);
    }
    return m;
}

PrimitiveMesh PrimitiveMesh::sphere(int slices, int stacks) {
    PrimitiveMesh m;
    for (int t = 0; t <= stacks; ++t) addRing(m, 0.5f, -kPi / 2 + kPi * float(t) / float(stacks), 0.0f, slices);
    addGrid(m, 0, stacks + 1, slices);
    return m;
}

PrimitiveMesh PrimitiveMesh::capsule(int slices, int capStacks) {
    // Radius 0.5, hemispheres centred at y = ±0.5: 2 tall in all.
    PrimitiveMesh m;
    for (int t = 0; t <= capStacks; ++t) addRing(m, 0.5f, -kPi / 2 + (kPi / 2) * float(t) / float(capStacks), -0.5f, slices);
    for (int t = 0; t <= capStacks; ++t) addRing(m, 0.5f, (kPi / 2) * float(t) / float(capStacks), 0.5f, slices);
    addGrid(m, 0, 2 * (capStacks + 1), slices);
    return m;
}

PrimitiveMesh PrimitiveMesh::plane() {
    PrimitiveMesh m;
    const Vec3 up{0, 1, 0};
    m.vertices = {{{-5, 0, -5}, up}, {{5, 0, -5}, up}, {{5, 0, 5}, up}, {{-5, 0, 5}, up}};
    addTriangle(m, 0, 1, 2);
    addTriangle(m, 0, 2, 3);
    return m;
}

}  // namespace fps
