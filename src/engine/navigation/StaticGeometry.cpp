/*
 * Collects the triangles of the colliders that count as level into one soup, and reduces a soup
 * plus the mesh settings to a 64-bit hash. Each accepted collider appends its own world-space
 * triangles, so the soup's order follows the scene's roots and the colliders found under them. The
 * hash depends on that order: the same geometry visited in another sequence gives another value.
 * It is built by chaining, each fnv1a call starting from the result of the one before.
 */
#include "engine/navigation/StaticGeometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldBounds.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

namespace {

/// Colliders of a walking thing (an agent or a character, with whatever it carries) are no floor.
bool underWalker(const SceneObject& o) {
    // Starts at the object itself and climbs to the root, so a collider several levels below an
    // agent is caught too.
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->getComponent<NavAgent>() || p->getComponent<CharacterMover>()) return true;
    return false;
}

}  // namespace

StaticGeometry gatherStaticGeometry(World& world, const NavMeshSettings& settings, const std::string& sceneName) {
    StaticGeometry out;
    TriangleSoup& soup = out.soup;
    std::vector<Collider*> found;
    for (SceneObject* root : world.roots()) root->getComponentsInChildren<Collider>(found);
    for (Collider* c : found) {
        const SceneObject& o = c->gameObject();
        if (!c->isActiveAndEnabled() || c->isTrigger() || dynamic_cast<CharacterMover*>(c)) continue;
        // Bodies, agents and characters (their limbs and guns too) move: they are not the level.
        if (o.getComponent<RigidBody>() || underWalker(o)) continue;
        // Bit n of the mask stands for layer n: with layers = 0b101, layers 0 and 2 pass and layer
        // 1 is skipped.
        if (!((settings.layers >> o.layer()) & 1u)) continue;
        // The collider writes straight into the shared soup, so the sizes before it are the point
        // to roll back to.
        const size_t vertices = soup.vertices.size(), indices = soup.indices.size();
        c->appendTriangles(soup);
        // Only the vertices just added are searched; the earlier ones have already passed.
        auto outside = std::find_if(soup.vertices.begin() + long(vertices), soup.vertices.end(),
                                    [](const Vec3& v) { return !insideWorld(v); });
        if (outside != soup.vertices.end()) {
            world.log().error(fmt::format(
                "navigation: {} reaches ({}, {}, {}), outside the world (±{} km): it is left out of the navigation "
                "mesh of scene {}",
                c->describe(), outside->x, outside->y, outside->z, kWorldLimit / 1000.0f, sceneName));
            // Both arrays are cut back together, or leftover indices would point at removed
            // vertices. The message has to come first, since shrinking the array invalidates
            // `outside`.
            soup.vertices.resize(vertices);
            soup.indices.resize(indices);
            continue;
        }
        ++out.colliders;
    }
    return out;
}

std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t hash) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Xor first, then multiply, wrapping modulo 2^64. A size of 0 returns `hash` unchanged.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
    return hash;
}

std::uint64_t geometryHash(const TriangleSoup& soup, const NavMeshSettings& s) {
    // Field by field, so padding never enters the hash.
    const float numbers[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    // Hashing the counts first fixes where vertices end and indices begin in the byte stream.
    const std::uint32_t counts[] = {std::uint32_t(soup.vertices.size()), std::uint32_t(soup.indices.size()),
                                    std::uint32_t(s.layers)};
    std::uint64_t h = fnv1a(numbers, sizeof numbers);
    h = fnv1a(counts, sizeof counts, h);
    for (const Vec3& v : soup.vertices) {
        // Bytes are hashed, not values, so 0.0 and -0.0 give different results.
        const float xyz[3] = {v.x, v.y, v.z};
        h = fnv1a(xyz, sizeof xyz, h);
    }
    return fnv1a(soup.indices.data(), soup.indices.size() * sizeof(int), h);
}

}  // namespace fps
