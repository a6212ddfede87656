/*
 * Turns a prop into two things: boxes in world space for the clearance checks, and the JSON object
 * written to the scene. Both read the same collide mode, solids and children, so a collider rule
 * changed in one must change in the other, or the checks test boxes the scene does not have.
 */
#include "Prop.h"

namespace fps::levelgen {

namespace {

Box3 shapeBox(const ShapePart& s) {
    // The engine's unit primitives: box 1, sphere 1 across, capsule 1 across and 2 tall, plane 10×10.
    V3 extent = s.size;
    if (s.kind == "capsule") extent.y *= 2;
    // The height is fixed at 0.01, whatever size.y says, so a plane still has a box with some
    // thickness.
    if (s.kind == "plane") extent = {s.size.x * 10, 0.01, s.size.z * 10};
    return {s.center - extent * 0.5, s.center + extent * 0.5};
}

bool isZero(const V3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Leaves out what equals the default: the box kind, a size of 1 and a centre at the origin. The
// size is compared after mm, so a value mm turns into 1 is left out too.
Json shapeJson(const ShapePart& s) {
    Json j = {{"class", "Shape"}};
    if (s.kind != "box") j["shape"] = s.kind;
    j["color"] = s.color.hex();
    if (!(mm(s.size.x) == 1 && mm(s.size.y) == 1 && mm(s.size.z) == 1)) j["size"] = vec3(s.size.x, s.size.y, s.size.z);
    if (!isZero(s.center)) j["center"] = vec3(s.center.x, s.center.y, s.center.z);
    return j;
}

Json colliderJson(const ShapePart& s) {
    if (s.kind == "sphere")
        return {{"class", "SphereCollider"}, {"radius", mm(s.size.x / 2)}, {"center", vec3(s.center.x, s.center.y, s.center.z)}};
    // The radius comes from x alone, and y is doubled as in shapeBox: a size.y of 0.475 gives a
    // height of 0.95.
    if (s.kind == "capsule")
        return {{"class", "CapsuleCollider"}, {"radius", mm(s.size.x / 2)}, {"height", mm(s.size.y * 2)},
                {"center", vec3(s.center.x, s.center.y, s.center.z)}};
    Box3 b = shapeBox(s);
    V3 e = b.extent();
    return {{"class", "BoxCollider"}, {"size", vec3(e.x, e.y, e.z)}, {"center", vec3(s.center.x, s.center.y, s.center.z)}};
}

}  // namespace

Box3 Prop::localBounds() const {
    Box3 b;
    for (const ShapePart& s : shapes) b.add(shapeBox(s));
    return b;
}

void Prop::solidBoxes(std::vector<Box3>& out, std::vector<std::string>* names, const V3& parentAt,
                      const V3& parentEuler) const {
    // Children of rotated parents are rare in the layouts; their boxes are taken at the parent's
    // rotation plus their own, which is exact for yaw-only parents.
    const V3 at = parentAt + rotate(parentEuler, position);
    const V3 euler = parentEuler + rotation;
    if (collide == Collide::Bounds && !shapes.empty()) {
        Box3 lb = localBounds();
        out.push_back(Box3::placed(lb.centre(), lb.extent(), euler, at));
    } else if (collide == Collide::PerShape) {
        for (const ShapePart& s : shapes) {
            Box3 sb = shapeBox(s);
            out.push_back(Box3::placed(sb.centre(), sb.extent(), euler, at));
        }
    }
    // These are added whatever the collide mode, so a prop set to None can still stop a walker.
    for (const auto& [centre, size] : solids) out.push_back(Box3::placed(centre, size, euler, at));
    // Gives this prop's name to the boxes just added. It must run before the children add theirs,
    // and both lists must be equally long on entry, or older boxes would take this name.
    if (names) names->resize(out.size(), name);
    for (const Prop& c : children) c.solidBoxes(out, names, at, euler);
}

Json Prop::toJson() const {
    Json j = {{"name", name}};
    // A templated prop writes only its name, template and pose. Tag, layer, active flag,
    // components and children set on it do not reach the scene.
    if (!templateName.empty()) {
        j["template"] = templateName;
        if (!isZero(position)) j["position"] = Json::array({cm(position.x), cm(position.y), cm(position.z)});
        if (!isZero(rotation)) j["rotation"] = Json::array({tenth(rotation.x), tenth(rotation.y), tenth(rotation.z)});
        return j;
    }
    if (!tag.empty()) j["tag"] = tag;
    if (layer >= 0) j["layer"] = layer;
    if (!active) j["active"] = false;
    if (!isZero(position)) j["position"] = Json::array({cm(position.x), cm(position.y), cm(position.z)});
    if (!isZero(rotation)) j["rotation"] = Json::array({tenth(rotation.x), tenth(rotation.y), tenth(rotation.z)});
    Json comps = Json::array();
    for (const ShapePart& s : shapes) comps.push_back(shapeJson(s));
    if (collide == Collide::Bounds && !shapes.empty()) {
        Box3 b = localBounds();
        V3 c = b.centre(), e = b.extent();
        comps.push_back({{"class", "BoxCollider"}, {"size", vec3(e.x, e.y, e.z)}, {"center", vec3(c.x, c.y, c.z)}});
    } else if (collide == Collide::PerShape) {
        for (const ShapePart& s : shapes) comps.push_back(colliderJson(s));
    }
    // The pair holds the centre first and the size second, the reverse of the argument order of
    // solid().
    for (const auto& [c, s] : solids)
        comps.push_back({{"class", "BoxCollider"}, {"size", vec3(s.x, s.y, s.z)}, {"center", vec3(c.x, c.y, c.z)}});
    for (const Json& c : components) comps.push_back(c);
    if (!comps.empty()) j["components"] = comps;
    if (!children.empty()) {
        Json kids = Json::array();
        for (const Prop& c : children) kids.push_back(c.toJson());
        j["children"] = kids;
    }
    return j;
}

}  // namespace fps::levelgen
