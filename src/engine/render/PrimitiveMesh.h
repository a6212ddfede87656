#pragma once
// The unit primitives a Shape draws, as triangle lists: box 1×1×1 centred, sphere of diameter 1,
// capsule 1 wide and 2 tall, plane 10×10 on XZ facing +Y. Built once on the CPU, then uploaded.
#include <cstdint>
#include <vector>

#include "engine/view/Shape.h"
#include "platform/Math.h"

namespace fps {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Levels of detail of the round kinds: 0 the finest, for shapes large on screen.
    static constexpr int kDetailLevels = 3;

    /// The unit mesh of a Shape kind at a level of detail (boxes and planes have only one).
    /// Triangles wind counter-clockwise on screen seen from outside.
    static PrimitiveMesh build(Shape::Kind kind, int detail = 0);
    static PrimitiveMesh box();
    static PrimitiveMesh sphere(int slices = 24, int stacks = 16);
    static PrimitiveMesh capsule(int slices = 24, int capStacks = 6);
    static PrimitiveMesh plane();
    /// Radius of the unit mesh's bounding sphere about its origin.
    static float boundingRadius(Shape::Kind kind);
    /// Whether a kind has coarser levels at all.
    static bool hasDetailLevels(Shape::Kind kind) { return kind == Shape::Kind::Sphere || kind == Shape::Kind::Capsule; }
};

}  // namespace fps
