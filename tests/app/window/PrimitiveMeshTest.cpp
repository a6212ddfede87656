#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/PrimitiveMesh.h"

namespace fps::test {
namespace {

struct MeshCase {
    const char* name;
    Shape::Kind kind;
    int detail;
    Vec3 halfExtent;  ///< of the unit primitive
    float volume;     ///< of the ideal solid; 0 for the open plane
    float tolerance;  ///< of the tessellated volume, relative
};
void PrintTo(const MeshCase& c, std::ostream* os) { *os << c.name; }

const MeshCase kMeshes[] = {
    {"box", Shape::Kind::Box, 0, {0.5f, 0.5f, 0.5f}, 1.0f, 1e-5f},
    {"sphere fine", Shape::Kind::Sphere, 0, {0.5f, 0.5f, 0.5f}, 3.14159265f / 6.0f, 0.05f},
    {"sphere coarse", Shape::Kind::Sphere, 2, {0.5f, 0.5f, 0.5f}, 3.14159265f / 6.0f, 0.25f},
    {"capsule fine", Shape::Kind::Capsule, 0, {0.5f, 1.0f, 0.5f}, 3.14159265f * (0.25f + 0.5f / 3.0f), 0.05f},
    {"capsule coarse", Shape::Kind::Capsule, 2, {0.5f, 1.0f, 0.5f}, 3.14159265f * (0.25f + 0.5f / 3.0f), 0.25f},
    {"plane", Shape::Kind::Plane, 0, {5.0f, 0.0f, 5.0f}, 0.0f, 0.0f},
};

class PrimitiveMeshes : public ::testing::TestWithParam<MeshCase> {};

// Sizes match what Shape promises (box 1, sphere diameter 1, capsule 1×2, plane 10×10), and the
// bounding radius the culler uses really bounds the mesh.
TEST_P(PrimitiveMeshes, SpanTheUnitSizeInsideTheirBoundingRadius) {
    const MeshCase& c = GetParam();
    PrimitiveMesh m = PrimitiveMesh::build(c.kind, c.detail);
    ASSERT_FALSE(m.vertices.empty());
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_LE(glm::length(v.position), PrimitiveMesh::boundingRadius(c.kind) + 1e-4f);
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4f) << "axis " << a;
    }
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    EXPECT_EQ(m.indices.size() % 3, 0u);
}

// Every triangle faces out the same way, and closed solids enclose their volume: a flipped or
// missing triangle changes the signed sum. In our left-handed space, counter-clockwise on screen
// means cross(b - a, c - a) points inward, so the signed volume comes out negative.
TEST_P(PrimitiveMeshes, WindConsistentlyAndCloseAroundTheirVolume) {
    const MeshCase& c = GetParam();
    PrimitiveMesh m = PrimitiveMesh::build(c.kind, c.detail);
    double signedVolume = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& d = m.vertices[m.indices[t + 2]];
        Vec3 cr = glm::cross(b.position - a.position, d.position - a.position);
        Vec3 outward = a.normal + b.normal + d.normal;
        EXPECT_LT(glm::dot(cr, outward), 0.0f) << "triangle " << t / 3;
        signedVolume += glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
    }
    if (c.volume > 0) {
        EXPECT_NEAR(-signedVolume, c.volume, c.volume * c.tolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrimitiveMeshes, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST(PrimitiveMeshDetail, CoarserLevelsHaveFewerTriangles) {
    for (Shape::Kind kind : {Shape::Kind::Sphere, Shape::Kind::Capsule}) {
        size_t previous = SIZE_MAX;
        for (int d = 0; d < PrimitiveMesh::kDetailLevels; ++d) {
            size_t n = PrimitiveMesh::build(kind, d).indices.size();
            EXPECT_LT(n, previous) << "kind " << int(kind) << " level " << d;
            previous = n;
        }
    }
}

}  // namespace
}  // namespace fps::test
