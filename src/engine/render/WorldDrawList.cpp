/*
 * Turns the world into the lists a frame is drawn from: camera matrices, lights, and shape
 * instances grouped by mesh kind and detail level. gather() refills everything in place, taking
 * sky and ambient first, then the camera, whose matrices give the frustum planes used to cull both
 * shapes and transient effects. Surviving instances are split by opacity and by whether they
 * belong to the view model layer, then sorted by distance from the eye. Without a camera it stops
 * early with empty lists, and view, projection and eye keep their former values, so readers must
 * check hasCamera first.
 */
#include "engine/render/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/view/Camera.h"
#include "engine/view/Light.h"
#include "engine/view/TransientShapes.h"
#include "platform/SceneManager.h"
#include "platform/World.h"

namespace fps {

namespace {

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

const Color* settingColor(const SceneSettings& settings, const char* key) {
    auto it = settings.find(key);
    return it == settings.end() ? nullptr : it->second.as<Color>();
}

// The six planes of the view volume (x·p + w >= 0 inside), normalised so distances are metres.
std::array<Vec4, 6> frustumPlanes(const Mat4& viewProj) {
    // A visible point has -w <= x <= w in clip space, and likewise for y and z. The left plane is
    // therefore row 3 plus row 0 and the right one row 3 minus row 0; glm indexes columns, hence
    // the transpose.
    glm::mat4 m = glm::transpose(viewProj);  // rows of viewProj as columns
    std::array<Vec4, 6> planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

// Errs towards keeping: a sphere near a corner may pass although it is out of view, but one that
// touches the volume is never dropped. With radius 2, a centre 1.5 m behind a plane stays and one
// 2.5 m behind goes.
bool sphereOutside(const std::array<Vec4, 6>& planes, const Vec3& c, float r) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return true;
    return false;
}

}  // namespace

void WorldDrawList::gather(World& world, float aspect) {
    // The inner vectors are emptied rather than replaced, so their memory is reused from frame to
    // frame.
    for (auto& v : opaque) v.clear();
    for (auto& v : transparent) v.clear();
    for (auto& v : viewModel) v.clear();
    for (auto& v : viewModelTransparent) v.clear();
    directional.clear();
    points.clear();
    culled = 0;

    const SceneSettings& settings = world.scenes().settings();
    Camera* cam = Camera::main(world);
    hasCamera = cam != nullptr;
    // The scene's setting wins over the camera's background, and black is used when there is
    // neither.
    if (const Color* s = settingColor(settings, "sky")) sky = *s;
    else if (cam) sky = cam->background;
    else sky = Color{0, 0, 0, 1};
    ambient = Vec3(kDefaultAmbient);
    if (const Color* a = settingColor(settings, "ambient")) ambient = rgb(*a);
    if (!cam) return;

    view = cam->viewMatrix();
    projection = cam->projectionMatrix(aspect > 0 ? aspect : 1.0f);
    eye = cam->gameObject().position();
    const auto planes = frustumPlanes(projection * view);
    const float focal = projection[1][1];  // 1 / tan(fov / 2)

    bool anyLight = false;
    for (Light* light : world.findAllLive<Light>()) {
        // Disabled lights do not count, so a scene with nothing but those still gets the default
        // sun below.
        if (!light->enabled()) continue;
        anyLight = true;  // a scene lit at intensity 0 is dark on purpose
        if (light->intensity <= 0) continue;
        Vec3 radiance = rgb(light->color) * light->intensity;
        if (light->type == "point") {
            // Lights beyond the limit are dropped in the order they are found, not by distance or
            // brightness. Any type other than "point" is treated as directional.
            if (points.size() < kMaxPoint && light->range > 0)
                points.push_back({light->gameObject().position(), radiance, light->range});
        } else if (directional.size() < kMaxDirectional) {
            directional.push_back({glm::normalize(light->gameObject().forward()), radiance});
        }
    }
    if (!anyLight)
        directional.push_back({glm::normalize(Vec3(-0.35f, -1.0f, 0.5f)), Vec3(kDefaultSunIntensity)});

    for (Shape* shape : world.findAllLive<Shape>()) {
        if (!shape->enabled() || shape->color.a <= 0.0f) continue;
        ShapeInstance inst;
        inst.model = shape->modelMatrix();
        glm::mat3 linear(inst.model);
        // A zero scale has no inverse; such a shape is invisible anyway.
        if (std::abs(glm::determinant(linear)) < 1e-12f) continue;
        Shape::Kind kind = shape->kind();
        Vec3 centre(inst.model[3]);
        // The longest axis scales the bounding sphere so that it still encloses an unevenly
        // stretched shape: scales 1, 3 and 2 give 3.
        float stretch = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
        float radius = PrimitiveMesh::boundingRadius(kind) * stretch;
        if (sphereOutside(planes, centre, radius)) {
            ++culled;
            continue;
        }
        int detail = 0;
        if (PrimitiveMesh::hasDetailLevels(kind)) {
            // Measured to the near side of the sphere; the floor avoids a zero or negative depth
            // when the eye is inside it.
            float depth = std::max(glm::distance(centre, eye) - radius, 1e-3f);
            // Approximate radius on screen as a share of half the view height. Radius 0.5 at depth
            // 5 with a 60° field of view (focal 1.73) gives about 0.17; each threshold this falls
            // below moves the shape one detail level on.
            float coverage = radius * focal / depth;
            while (detail < PrimitiveMesh::kDetailLevels - 1 && coverage < kDetailThresholds[detail]) ++detail;
        }
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling, where the model matrix itself would tilt them.
        inst.normalMatrix = glm::transpose(glm::inverse(linear));
        inst.color = {shape->color.r, shape->color.g, shape->color.b, shape->color.a};
        bool held = shape->gameObject().layer() == Camera::kViewModelLayer;
        auto& lists = held ? (inst.color.a < 1.0f ? viewModelTransparent : viewModel)
                           : (inst.color.a < 1.0f ? transparent : opaque);
        lists[size_t(batchIndex(kind, detail))].push_back(inst);
    }
    if (const TransientShapes* effects = world.service<TransientShapes>())
        effects->forEachLive(world.time().time, [&](Shape::Kind kind, const Mat4& model, const Color& c) {
            glm::mat3 linear(model);
            float stretch = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
            if (sphereOutside(planes, Vec3(model[3]), PrimitiveMesh::boundingRadius(kind) * stretch)) {
                ++culled;
                return;
            }
            if (std::abs(glm::determinant(linear)) < 1e-12f) return;
            ShapeInstance inst{model, glm::transpose(glm::inverse(linear)), {c.r, c.g, c.b, c.a}};
            // Effects go to the transparent lists even at full alpha, and use the fixed detail
            // level 1 where the mesh has levels.
            transparent[size_t(batchIndex(kind, PrimitiveMesh::hasDetailLevels(kind) ? 1 : 0))].push_back(inst);
        });
    // Near to far, so the depth test spares a software rasteriser most of the hidden pixels.
    auto nearFirst = [this](const ShapeInstance& a, const ShapeInstance& b) {
        return glm::distance(Vec3(a.model[3]), eye) < glm::distance(Vec3(b.model[3]), eye);
    };
    for (auto& list : opaque) std::sort(list.begin(), list.end(), nearFirst);
    // Far to near, so that each blended surface is laid over what lies behind it. The order holds
    // within one batch, not between batches.
    for (auto* group : {&transparent, &viewModelTransparent})
        for (auto& list : *group)
            std::sort(list.begin(), list.end(), [this](const ShapeInstance& a, const ShapeInstance& b) {
                return glm::distance(Vec3(a.model[3]), eye) > glm::distance(Vec3(b.model[3]), eye);
            });
}

// Counts what is left to draw after culling, view model included.
size_t WorldDrawList::instanceCount() const {
    size_t n = 0;
    for (int b = 0; b < kBatches; ++b)
        n += opaque[size_t(b)].size() + transparent[size_t(b)].size() + viewModel[size_t(b)].size() +
             viewModelTransparent[size_t(b)].size();
    return n;
}

}  // namespace fps
