/*
 * Turns a gathered draw list into OpenGL calls. init compiles one shader source twice, with and
 * without point lights, and records each batch's mesh and attribute layout in a vertex array, so
 * it has to succeed before draw. draw picks one of the two programs, uploads camera and lights,
 * then sends the opaque batches, the blended ones and finally the view model. These passes share
 * drawBatch, which streams the instances and relies on the program, blend state and depth mask set
 * before it. The GL context has to be current throughout, destruction included.
 */
#include "engine/render/WorldRenderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace fps {

namespace {

// Sun and ambient light are summed per vertex: exact for the flat faces of boxes and planes, smooth
// enough on spheres. Without point lights the fragment stage only passes the colour on, which keeps
// a software rasteriser's per-pixel work (and interpolants) to a minimum; with them a second
// program lights per pixel, since they fall off across a surface.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uAmbient;
uniform int uDirCount;
uniform vec3 uDirDirection[4];
uniform vec3 uDirRadiance[4];
#ifdef POINT_LIGHTS
out vec3 vWorldPos;
out vec3 vNormal;
out vec3 vLight;
#endif
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < uDirCount; ++i)
        light += uDirRadiance[i] * max(dot(n, -uDirDirection[i]), 0.0);
#ifdef POINT_LIGHTS
    vWorldPos = world.xyz;
    vNormal = n;
    vLight = light;
    vColor = iColor;
#else
    vColor = vec4(iColor.rgb * light, iColor.a);
#endif
    gl_Position = uViewProj * world;
}
)";

// Point lights fade with the square of the remaining range: at distance 5 from a light of range
// 10, fall is 0.5 and a quarter of the radiance arrives; from the range outwards the clamp gives
// none. The max on d avoids dividing by zero when a fragment lies exactly at the light. The normal
// is normalised again because interpolation between vertices can shorten it.
const char* kFragmentShader = R"(
#ifdef POINT_LIGHTS
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vLight;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointRadiance[8];
uniform float uPointRange[8];
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef POINT_LIGHTS
    vec3 n = normalize(vNormal);
    vec3 light = vLight;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i] - vWorldPos;
        float d = length(toLight);
        float fall = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        light += uPointRadiance[i] * fall * fall * max(dot(n, toLight / max(d, 1e-4)), 0.0);
    }
    fragColor = vec4(vColor.rgb * light, vColor.a);
#else
    fragColor = vColor;
#endif
}
)";

// These must match the layout qualifiers in the vertex shader. A matrix attribute takes one
// location per column, so the model fills 2 to 5 and the normal matrix 6 to 8, which leaves 9 for
// the colour.
constexpr GLuint kModelLocation = 2, kNormalLocation = 6, kColorLocation = 9;

}  // namespace

// Batches that init skipped still hold zero names and are passed over.
WorldRenderer::~WorldRenderer() {
    for (KindBuffers& kb : kinds_) {
        if (kb.vao) glDeleteVertexArrays(1, &kb.vao);
        GLuint buffers[] = {kb.vertices, kb.indices, kb.instances};
        for (GLuint b : buffers)
            if (b) glDeleteBuffers(1, &b);
    }
}

bool WorldRenderer::Lighting::build(bool pointLights, std::string& error) {
    // GLSL wants the version directive first, so the header goes in front of both stages; giving
    // both the same define keeps vertex outputs and fragment inputs matched.
    std::string header = std::string("#version 330 core\n") + (pointLights ? "#define POINT_LIGHTS 1\n" : "");
    if (!program.build((header + kVertexShader).c_str(), (header + kFragmentShader).c_str(), error)) return false;
    viewProj = program.uniform("uViewProj");
    ambient = program.uniform("uAmbient");
    dirCount = program.uniform("uDirCount");
    dirDirection = program.uniform("uDirDirection");
    dirRadiance = program.uniform("uDirRadiance");
    // The sun-only program has no point-light uniforms; draw sets these only after choosing the
    // other program.
    pointCount = program.uniform("uPointCount");
    pointPosition = program.uniform("uPointPosition");
    pointRadiance = program.uniform("uPointRadiance");
    pointRange = program.uniform("uPointRange");
    return true;
}

bool WorldRenderer::init(std::string& error) {
    if (!sunOnly_.build(false, error) || !withPoints_.build(true, error)) return false;
    for (int b = 0; b < WorldDrawList::kBatches; ++b) {
        Shape::Kind kind = WorldDrawList::batchKind(b);
        int detail = WorldDrawList::batchDetail(b);
        if (detail > 0 && !PrimitiveMesh::hasDetailLevels(kind)) continue;  // never filled
        PrimitiveMesh mesh = PrimitiveMesh::build(kind, detail);
        KindBuffers& kb = kinds_[size_t(b)];
        glGenVertexArrays(1, &kb.vao);
        glBindVertexArray(kb.vao);
        glGenBuffers(1, &kb.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, kb.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &kb.indices);
        // The element buffer binding is part of the vertex array's state, so it is made while the
        // array is bound; drawBatch then gets the indices just by binding the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kb.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
        kb.indexCount = GLsizei(mesh.indices.size());

        glGenBuffers(1, &kb.instances);
        // glVertexAttribPointer captures the buffer bound to GL_ARRAY_BUFFER at the call.
        // Rebinding here points the attributes below at the instances, while 0 and 1 stay with the
        // vertices. Storage is allocated later, in drawBatch.
        glBindBuffer(GL_ARRAY_BUFFER, kb.instances);
        const auto stride = GLsizei(sizeof(ShapeInstance));
        for (GLuint col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(kModelLocation + col);
            // Column 2 of the model, for example, goes to location 4 and is read 32 bytes past the
            // start of model.
            glVertexAttribPointer(kModelLocation + col, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(ShapeInstance, model) + col * sizeof(Vec4)));
            // A divisor of 1 advances the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(kModelLocation + col, 1);
        }
        for (GLuint col = 0; col < 3; ++col) {
            glEnableVertexAttribArray(kNormalLocation + col);
            glVertexAttribPointer(kNormalLocation + col, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(ShapeInstance, normalMatrix) + col * sizeof(Vec3)));
            glVertexAttribDivisor(kNormalLocation + col, 1);
        }
        glEnableVertexAttribArray(kColorLocation);
        glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ShapeInstance, color)));
        glVertexAttribDivisor(kColorLocation, 1);
    }
    glBindVertexArray(0);
    return true;
}

// Leaves the vertex array bound; draw unbinds it at the end. A batch without a vertex array is
// skipped, as init makes none for the unused detail levels.
void WorldRenderer::drawBatch(KindBuffers& kb, const std::vector<ShapeInstance>& instances) {
    if (instances.empty() || !kb.vao) return;
    glBindVertexArray(kb.vao);
    glBindBuffer(GL_ARRAY_BUFFER, kb.instances);
    size_t bytes = instances.size() * sizeof(ShapeInstance);
    // Capacity counts instances and grows to twice the need: 100 instances in an empty buffer
    // reserve 200, and later frames of up to 200 only overwrite. Reallocating keeps the buffer's
    // name, so the attribute pointers in the vertex array stay valid.
    if (instances.size() > kb.instanceCapacity) {
        kb.instanceCapacity = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kb.instanceCapacity * sizeof(ShapeInstance)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, kb.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
}

void WorldRenderer::drawViewModel(const WorldDrawList& list) {
    bool any = false;
    for (int b = 0; b < WorldDrawList::kBatches; ++b)
        any = any || !list.viewModel[size_t(b)].empty() || !list.viewModelTransparent[size_t(b)].empty();
    if (!any) return;
    // The held gun keeps its own depth: the world's is cleared, so a wall a hand's width away
    // never cuts into it.
    glClear(GL_DEPTH_BUFFER_BIT);
    for (int b = 0; b < WorldDrawList::kBatches; ++b) drawBatch(kinds_[size_t(b)], list.viewModel[size_t(b)]);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (int b = 0; b < WorldDrawList::kBatches; ++b)
        drawBatch(kinds_[size_t(b)], list.viewModelTransparent[size_t(b)]);
    // Depth writes have to be on again when this returns: the next draw clears the depth buffer
    // before it sets the mask, and glClear leaves depth untouched while the mask is false.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::draw(const WorldDrawList& list, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(list.sky.r, list.sky.g, list.sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.hasCamera) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    const Lighting& L = list.points.empty() ? sunOnly_ : withPoints_;
    L.program.use();
    Mat4 viewProj = list.projection * list.view;
    glUniformMatrix4fv(L.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(L.ambient, 1, glm::value_ptr(list.ambient));
    // The arrays are as long as the shader's uniform arrays, so the list may hold at most
    // kMaxDirectional lights.
    Vec3 dirDirection[WorldDrawList::kMaxDirectional], dirRadiance[WorldDrawList::kMaxDirectional];
    for (size_t i = 0; i < list.directional.size(); ++i) {
        dirDirection[i] = list.directional[i].direction;
        dirRadiance[i] = list.directional[i].radiance;
    }
    // Sent even when zero: a uniform keeps its value between frames, so the shader would otherwise
    // go on adding lights from an earlier list.
    glUniform1i(L.dirCount, GLint(list.directional.size()));
    if (!list.directional.empty()) {
        glUniform3fv(L.dirDirection, GLsizei(list.directional.size()), glm::value_ptr(dirDirection[0]));
        glUniform3fv(L.dirRadiance, GLsizei(list.directional.size()), glm::value_ptr(dirRadiance[0]));
    }
    if (!list.points.empty()) {
        Vec3 pointPosition[WorldDrawList::kMaxPoint], pointRadiance[WorldDrawList::kMaxPoint];
        float pointRange[WorldDrawList::kMaxPoint];
        for (size_t i = 0; i < list.points.size(); ++i) {
            pointPosition[i] = list.points[i].position;
            pointRadiance[i] = list.points[i].radiance;
            pointRange[i] = list.points[i].range;
        }
        glUniform1i(L.pointCount, GLint(list.points.size()));
        glUniform3fv(L.pointPosition, GLsizei(list.points.size()), glm::value_ptr(pointPosition[0]));
        glUniform3fv(L.pointRadiance, GLsizei(list.points.size()), glm::value_ptr(pointRadiance[0]));
        glUniform1fv(L.pointRange, GLsizei(list.points.size()), pointRange);
    }

    for (int b = 0; b < WorldDrawList::kBatches; ++b) drawBatch(kinds_[size_t(b)], list.opaque[size_t(b)]);

    // Transparent shapes: blended, depth-tested against the opaque ones but not writing depth.
    glEnable(GL_BLEND);
    // An alpha of 0.25 mixes a quarter of the shape's colour with three quarters of what is
    // already drawn. drawViewModel relies on this function too.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (int b = 0; b < WorldDrawList::kBatches; ++b) drawBatch(kinds_[size_t(b)], list.transparent[size_t(b)]);
    // Has to come before drawViewModel, whose depth clear would do nothing with the mask still
    // off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawViewModel(list);
    glBindVertexArray(0);
}

}  // namespace fps
