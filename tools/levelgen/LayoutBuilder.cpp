/*
 * Builds the physical layout of one environment: ground, edge walls, structures and backdrop.
 * build() picks the layout function by name, and that function receives this builder to fill the
 * shared result. Structures added through place() are tested against the play area and the
 * keep-clear boxes, while ground, edge and scenery are added untested. Random positions come from
 * one generator seeded by the description, so the order of draws affects the result.
 */
#include "LayoutBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "PropKit.h"

namespace fps::levelgen {

// hw and hd are half the width and depth: the play area is centred on the origin and runs from -hw
// to hw and -hd to hd.
LayoutBuilder::LayoutBuilder(const EnvDescription& d, std::vector<Box3> keepClear)
    : desc(d), pal(d.palette), rng(d.seed), hw(d.width / 2), hd(d.depth / 2), keepClear_(std::move(keepClear)) {}

Layout LayoutBuilder::build() {
    struct Kind {
        const char* name;
        void (*build)(LayoutBuilder&);
    };
    static const Kind kinds[] = {{"docks", layoutDocks},     {"compound", layoutCompound}, {"huts", layoutHuts},
                                 {"clearing", layoutClearing}, {"streets", layoutStreets},  {"deck", layoutDeck},
                                 {"fort", layoutFort}};
    for (const Kind& k : kinds)
        if (desc.layout == k.name) {
            k.build(*this);
            // Moves the result out, so a builder is good for one build() only.
            return std::move(out);
        }
    throw GenError(fmt::format("{}: unknown layout kind '{}' (docks, compound, huts, clearing, streets, deck, fort)",
                               desc.file, desc.layout));
}

// Touching the border or a keep-clear box is allowed, since the comparisons are strict. Structures
// placed earlier are not considered, so two props may overlap.
bool LayoutBuilder::fits(const Prop& p) const {
    std::vector<Box3> boxes;
    p.solidBoxes(boxes);
    for (const Box3& b : boxes) {
        if (b.min.x < -hw || b.max.x > hw || b.min.z < -hd || b.max.z > hd) return false;
        for (const Box3& k : keepClear_)
            if (b.overlaps(k)) return false;
    }
    return true;
}

bool LayoutBuilder::place(Prop p) {
    if (!fits(p)) {
        // A prop that does not fit is recorded by name and skipped, and the layout goes on; the
        // result tells the caller which happened.
        out.leftOut.push_back(p.name);
        return false;
    }
    out.structures.push_back(std::move(p));
    return true;
}

void LayoutBuilder::floor(const Rgb& c, double thickness, double margin) {
    Prop g("Ground", {0, -thickness / 2, 0});
    g.box(c, {desc.width + 2 * margin, thickness, desc.depth + 2 * margin});
    // Only the play area and a strip beyond the edge collide: the navigation mesh is built over
    // everything that collides, and the land out to the horizon would make it many times larger.
    g.collide = Prop::Collide::None;
    // With a 60 by 80 area and a margin of 10, the visible ground is 80 by 100 but the solid part
    // is 66 by 86.
    g.solid({desc.width + 2 * std::min(margin, 3.0), thickness, desc.depth + 2 * std::min(margin, 3.0)}, {});
    out.ground.push_back(g);
}

// The wall lines run half a thickness outside the play area. North and south are longer by one
// thickness at each end to close the corners: with hw 30 and thickness 1 they span -31 to 31, and
// the east wall stands at x 30.5.
void LayoutBuilder::perimeter(const Rgb& c, double height, double thickness) {
    const double t = thickness / 2;
    out.edge.push_back(kit::wall("Edge N", -hw - thickness, hd + t, hw + thickness, hd + t, height, thickness, c));
    out.edge.push_back(kit::wall("Edge S", -hw - thickness, -hd - t, hw + thickness, -hd - t, height, thickness, c));
    out.edge.push_back(kit::wall("Edge E", hw + t, -hd, hw + t, hd, height, thickness, c));
    out.edge.push_back(kit::wall("Edge W", -hw - t, -hd, -hw - t, hd, height, thickness, c));
}

void LayoutBuilder::decal(const std::string& name, double x, double z, double sx, double sz, const Rgb& c, double yaw) {
    Prop d(name, {x, 0, z}, yaw);
    d.box(c, {sx, 0.05, sz}, {0, 0.025, 0});  // thick enough not to flicker against the floor far off
    d.collide = Prop::Collide::None;
    out.ground.push_back(d);
}

// Overrides whatever collision the prop came with, so backdrop stays out of the navigation mesh.
void LayoutBuilder::scenery(Prop p) {
    p.collide = Prop::Collide::None;
    out.backdrop.push_back(std::move(p));
}

// Braces evaluate left to right, so x is drawn before z on every compiler and a seed gives the
// same points. The margin must stay below both half sizes, or the ranges turn round.
V3 LayoutBuilder::anywhere(double margin) { return {rng.real(-hw + margin, hw - margin), 0, rng.real(-hd + margin, hd - margin)}; }

// One counter serves all base names, so "Crate 4" may be followed by "Barrel 5".
std::string LayoutBuilder::nextName(const std::string& base) { return fmt::format("{} {}", base, ++counter_); }

}  // namespace fps::levelgen
