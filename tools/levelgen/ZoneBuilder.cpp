/*
 * Turns a level's hint and switch zones into a JSON subtree of triggers, meshes and script
 * components. The zone list drives three independent passes: one builds the objects, one lists the
 * floor other props must keep off, one throws on a zone that is badly placed. The last two share
 * one volume for the lamp's post, so the reserved floor and the tested floor agree. Building does
 * not check placement itself.
 */
#include "ZoneBuilder.h"

#include <fmt/format.h>

namespace fps::levelgen {

namespace {

/// Hints and switches share one colour, unlike any palette's zones: yellow means "walk in here".
const Rgb kSignal{0.95, 0.76, 0.19};
const Rgb kBulbOff{0.54, 0.54, 0.5};
const Rgb kBulbOn{1.0, 0.96, 0.75};
constexpr const char* kLightColour = "#ffe6a8";
/// The lamp's bulb, in the lamp's space (its +Z leans toward the switch).
const V3 kBulb{0, 2.93, 0.82};

// The centre is half the height of 3, so the box stands on its object's origin and spans y 0 to 3.
Json trigger(double size) {
    return {{"class", "BoxCollider"}, {"isTrigger", true}, {"size", vec3(size, 3, size)}, {"center", vec3(0, 1.5, 0)}};
}

Prop ring(const std::string& name, double diameter) {
    Prop r(name, {0, 0, 0});
    r.collide = Prop::Collide::None;
    r.add("capsule", kSignal, {diameter, 0.03, diameter}, {0, 0.03, 0});
    return r;
}

}  // namespace

// Zones and palette are held by reference, so both must outlive the builder. The start position
// serves only to turn the hint boards.
ZoneBuilder::ZoneBuilder(const std::vector<LevelZone>& zones, const Palette& palette, double startX, double startZ)
    : zones_(zones), palette_(palette), startX_(startX), startZ_(startZ) {}

Prop ZoneBuilder::hint(const LevelZone& z, int n) const {
    // Its board faces the way the player comes in.
    Prop zone(fmt::format("Hint_{}", n), {z.x, 0, z.z}, tenth(yawToward(z.x, z.z, startX_, startZ_)));
    zone.collide = Prop::Collide::None;
    // The board stands at the ring's side, so it hides nothing the hint points at beyond it.
    Prop sign = ring("Sign", 3);
    const double side = 1.3;
    sign.box(palette_["dark"], {0.08, 1.3, 0.08}, {side, 0.65, 0});
    sign.box(kSignal, {0.8, 0.5, 0.05}, {side, 1.45, 0});
    // A tall bar over a small dot makes an exclamation mark. At z 0.035 and 0.02 thick, both begin
    // at 0.025, exactly the board's front face, on the +Z side that is turned to the start.
    sign.box(palette_["dark"], {0.09, 0.22, 0.02}, {side, 1.52, 0.035});
    sign.box(palette_["dark"], {0.09, 0.07, 0.02}, {side, 1.31, 0.035});
    zone.children.push_back(std::move(sign));
    zone.components.push_back(trigger(3));
    // The script sits on the zone, not on the sign it disables, and finds the sign by path, so
    // "./Sign" must match the name given to the ring above.
    zone.components.push_back(
        {{"class", "TriggerPopUpOnTriggerScript"}, {"message", z.message}, {"objToDisable", Json::array({"./Sign"})}});
    return zone;
}

Prop ZoneBuilder::lampSwitch(const LevelZone& z, int n) const {
    Prop zone(fmt::format("Switch_{}", n), {z.x, 0, z.z});
    zone.collide = Prop::Collide::None;
    // The pad hides itself as it is stepped on; the switch beside it lights the lamp.
    Prop pad("Pad", {0, 0, 0});
    pad.collide = Prop::Collide::None;
    pad.box(palette_["dark"], {1.4, 0.05, 1.4}, {0, 0.025, 0});
    pad.box(kSignal, {0.5, 0.08, 0.5}, {0, 0.07, 0});
    pad.components.push_back(trigger(2.4));
    pad.components.push_back({{"class", "DisableObjOnTriggerScript"}});
    Prop padRing = ring("Ring", 2.4);
    padRing.components.push_back({{"class", "DisableObjOnDisableScript"}});
    pad.children.push_back(std::move(padRing));
    zone.children.push_back(std::move(pad));

    // The zone has no yaw, so a plain difference gives the lamp's local place: a switch at (4, 10)
    // with its lamp at (7, 6) gives (3, 0, -4). Turning the zone would swing the lamp away from
    // the spot that is checked and reserved.
    Prop lamp("Lamp", {z.lampX - z.x, 0, z.lampZ - z.z}, tenth(yawToward(z.lampX, z.lampZ, z.x, z.z)));
    lamp.collide = Prop::Collide::PerShape;
    lamp.box(palette_["dark"], {0.14, 3.2, 0.14}, {0, 1.6, 0});
    lamp.box(palette_["dark"], {0.08, 0.08, 0.9}, {0, 3.15, 0.4});
    lamp.box(palette_["dark"], {0.42, 0.16, 0.42}, {0, 3.05, kBulb.z});
    lamp.sphere(kBulbOff, {0.26, 0.26, 0.26}, kBulb);
    Prop lit("Lit", kBulb);
    lit.active = false;
    lit.collide = Prop::Collide::None;
    // Slightly larger than the unlit bulb at the same centre (0.3 against 0.26), so it covers that
    // one, which never needs switching off.
    lit.sphere(kBulbOn, {0.3, 0.3, 0.3});
    lit.components.push_back({{"class", "Light"}, {"type", "point"}, {"intensity", 3}, {"range", 10}, {"color", kLightColour}});
    lamp.children.push_back(std::move(lit));
    zone.children.push_back(std::move(lamp));

    zone.components.push_back(trigger(2.4));
    zone.components.push_back(
        {{"class", "ObjectEnableOnTriggerScript"}, {"objectToEnable", Json::array({"./Lamp/Lit"})}, {"toSet", true}});
    return zone;
}

Json ZoneBuilder::object() const {
    Json children = Json::array();
    int hints = 0, switches = 0;
    // Each kind counts on its own: hint, lamp, hint become Hint_1, Switch_1, Hint_2.
    for (const LevelZone& z : zones_)
        children.push_back(z.kind == LevelZone::Kind::Hint ? hint(z, ++hints).toJson() : lampSwitch(z, ++switches).toJson());
    return {{"name", kContainer}, {"children", children}};
}

Box3 ZoneBuilder::post(const LevelZone& z) const { return column(z.lampX, z.lampZ, 0.3, 0.02, 3.3); }

std::vector<Box3> ZoneBuilder::room() const {
    std::vector<Box3> out;
    for (const LevelZone& z : zones_) {
        out.push_back(column(z.x, z.z, z.kind == LevelZone::Kind::Hint ? 1.6 : 1.3, 0.02, 3));
        // Grown beyond the volume that is tested, so props kept off this box leave slack around
        // the post.
        if (z.kind == LevelZone::Kind::Lamp) out.push_back(post(z).grown(0.3));
    }
    return out;
}

// Here n is the place in the whole list, from 1, not the number in the object's name: a hint
// listed third after a hint and a lamp is "zone 3" but Hint_2.
std::string ZoneBuilder::what(const LevelZone& z, int n) const {
    return z.kind == LevelZone::Kind::Hint ? fmt::format("zone {} (hint \"{}\")", n, z.message) : fmt::format("zone {} (lamp switch)", n);
}

void ZoneBuilder::check(const std::string& at, double hw, double hd, const std::function<std::string(const Box3&)>& blocking,
                        const std::vector<Box3>& keepOff) const {
    auto inside = [&](double x, double z, double margin) { return x > -hw + margin && x < hw - margin && z > -hd + margin && z < hd - margin; };
    for (size_t i = 0; i < zones_.size(); ++i) {
        const LevelZone& z = zones_[i];
        const std::string w = what(z, int(i) + 1);
        // The margin is half the hint trigger's width of 3, so the trigger's sides stay within the
        // area.
        if (!inside(z.x, z.z, 1.5)) throw GenError(fmt::format("{}: {} at ({}, {}) is outside the play area", at, w, z.x, z.z));
        // The player has to be able to walk in.
        if (std::string b = blocking(column(z.x, z.z, 0.9, 0.05, 2.0)); !b.empty())
            throw GenError(fmt::format("{}: '{}' stands in {} at ({}, {})", at, b, w, z.x, z.z));
        // Only a lamp adds something solid, so a hint may lie on floor the level keeps clear.
        if (z.kind != LevelZone::Kind::Lamp) continue;
        if (!inside(z.lampX, z.lampZ, 0.5))
            throw GenError(fmt::format("{}: the lamp of {} at ({}, {}) is outside the play area", at, w, z.lampX, z.lampZ));
        if (std::string b = blocking(post(z)); !b.empty())
            throw GenError(fmt::format("{}: '{}' stands where the lamp of {} goes ({}, {})", at, b, w, z.lampX, z.lampZ));
        for (const Box3& k : keepOff)
            if (post(z).overlaps(k))
                throw GenError(fmt::format("{}: the lamp of {} at ({}, {}) stands on floor the level keeps clear (the start, its "
                                           "way ahead, a spawn point or the ending)",
                                           at, w, z.lampX, z.lampZ));
    }
}

}  // namespace fps::levelgen
