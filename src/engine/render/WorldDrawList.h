#pragma once
// What one frame of the 3D world looks like, gathered from the components without touching OpenGL:
// the main camera's matrices, the sky, the lights and every visible Shape as an instance of its
// unit primitive, in one batch per primitive kind and level of detail. Shapes wholly outside the
// view are left out; round shapes small on screen use coarser meshes.
#include <array>
#include <vector>

#include "engine/render/PrimitiveMesh.h"
#include "engine/view/Shape.h"
#include "platform/Math.h"

namespace fps {

class World;

struct ShapeInstance {
    Mat4 model;
    glm::mat3 normalMatrix;  ///< inverse transpose of the model's 3×3, for non-uniform scales
    Vec4 color;
};

struct DirectionalLightData {
    Vec3 direction;  ///< the way the light travels (the Light object's forward)
    Vec3 radiance;   ///< colour × intensity
};

struct PointLightData {
    Vec3 position;
    Vec3 radiance;
    float range;
};

struct WorldDrawList {
    static constexpr int kKinds = 4;
    static constexpr int kBatches = kKinds * PrimitiveMesh::kDetailLevels;
    static constexpr size_t kMaxDirectional = 4;
    static constexpr size_t kMaxPoint = 8;
    /// Light used when a scene has no enabled Light at all, so untouched scenes are still readable.
    static constexpr float kDefaultSunIntensity = 0.9f;
    static constexpr float kDefaultAmbient = 0.35f;
    /// Screen coverage (bounding radius over half the view height) below which a coarser mesh serves.
    static constexpr float kDetailThresholds[PrimitiveMesh::kDetailLevels - 1] = {0.2f, 0.07f};

    static int batchIndex(Shape::Kind kind, int detail) { return int(kind) * PrimitiveMesh::kDetailLevels + detail; }
    static Shape::Kind batchKind(int batch) { return Shape::Kind(batch / PrimitiveMesh::kDetailLevels); }
    static int batchDetail(int batch) { return batch % PrimitiveMesh::kDetailLevels; }

    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0, 0, 0};
    Color sky{0, 0, 0, 1};
    Vec3 ambient{kDefaultAmbient};
    std::vector<DirectionalLightData> directional;
    std::vector<PointLightData> points;
    /// Instances by batch; transparent ones (alpha < 1) sorted far to near.
    std::array<std::vector<ShapeInstance>, kBatches> opaque;
    std::array<std::vector<ShapeInstance>, kBatches> transparent;
    /// Shapes on the camera's view-model layer, drawn last over a cleared depth buffer.
    std::array<std::vector<ShapeInstance>, kBatches> viewModel;
    std::array<std::vector<ShapeInstance>, kBatches> viewModelTransparent;
    /// Shapes left out this frame because they were outside the view.
    size_t culled = 0;

    /// Refills the list from the world for a viewport of this aspect ratio (keeps capacity).
    void gather(World& world, float aspect);
    size_t instanceCount() const;
};

}  // namespace fps
