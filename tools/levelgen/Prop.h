#pragma once
// One object of a generated scene built from primitives: its pose, its view shapes (in metres, the
// object itself unscaled), how it collides, and child props. Props know their world box, so the
// generator can keep start poses and spawn points clear.
#include <string>
#include <vector>

#include "Color.h"
#include "Geometry.h"
#include "Json.h"

namespace fps::levelgen {

struct ShapePart {
    std::string kind = "box";  ///< box, sphere, capsule, plane (the engine's unit sizes)
    Rgb color;
    V3 size{1, 1, 1};
    V3 center;
};

struct Prop {
    /// None: seen only. Bounds: one box around every shape. PerShape: a collider for each shape.
    enum class Collide { None, Bounds, PerShape };

    std::string name;
    V3 position;
    V3 rotation;  ///< Euler degrees
    std::vector<ShapePart> shapes;
    Collide collide = Collide::Bounds;
    std::string tag;
    int layer = -1;
    bool active = true;
    /// Extra box colliders (centre, size) in object space, beside what `collide` gives.
    std::vector<std::pair<V3, V3>> solids;
    std::vector<Json> components;  ///< written after the shapes and colliders
    std::vector<Prop> children;
    /// When set, the scene writes a copy of this template at the pose instead of the shapes (which
    /// the generator keeps to check clearances: they must be the template's).
    std::string templateName;

    Prop() = default;
    Prop(std::string n, V3 at, double yaw = 0) : name(std::move(n)), position(at), rotation{0, yaw, 0} {}

    Prop& box(const Rgb& c, V3 size, V3 centre = {}) { return add("box", c, size, centre); }
    Prop& sphere(const Rgb& c, V3 size, V3 centre = {}) { return add("sphere", c, size, centre); }
    /// A capsule `diameter` wide and `height` tall (caps included), upright.
    Prop& capsule(const Rgb& c, double diameter, double height, V3 centre = {}) {
        return add("capsule", c, {diameter, height / 2, diameter}, centre);
    }
    Prop& solid(V3 size, V3 centre) {
        solids.emplace_back(centre, size);
        return *this;
    }
    Prop& add(const char* kind, const Rgb& c, V3 size, V3 centre) {
        shapes.push_back({kind, c, size, centre});
        return *this;
    }

    /// Object-space box around the shapes (without children).
    Box3 localBounds() const;
    /// World boxes of what stops a walker: this prop's colliders and its children's, under `parentAt`.
    /// `names`, when given, gets the prop's name for each box.
    void solidBoxes(std::vector<Box3>& out, std::vector<std::string>* names = nullptr, const V3& parentAt = {},
                    const V3& parentEuler = {}) const;
    /// The scene-file object.
    Json toJson() const;
};

}  // namespace fps::levelgen
