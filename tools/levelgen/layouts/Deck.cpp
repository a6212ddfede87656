// Oil rig: a steel deck far out at sea behind yellow railings: the drilling derrick, tanks, pipe
// racks, process modules and a helipad; the sea and a sister platform on the horizon.
#include <cmath>

#include "../LayoutBuilder.h"
#include "../PropKit.h"

namespace fps::levelgen {

// Builds an offshore deck in layers: floor markings, railings, the large fixed structures,
// randomly placed modules and drums, and then the sea and distant platform. Playable obstacles go
// through b.place, while the helipad goes directly to b.out.ground and the surroundings to
// b.scenery. Structures with open frames use PerShape collision on the parent and hang their
// decorative parts on a child with collision off. Random draws share b.rng, so their order decides
// the result.
void layoutDeck(LayoutBuilder& b) {
    const Palette& p = b.pal;
    b.floor(p["ground"], 2.0);
    for (double x = -b.hw + 4; x < b.hw - 2; x += 8) b.decal(b.nextName("Deck seam"), x, 0, 0.12, b.desc.depth, p["ground"].shade(0.8));
    for (double z : {-b.hd + 1, b.hd - 1}) b.decal(b.nextName("Safety line"), 0, z, b.desc.width - 1, 0.35, p["marking"]);
    for (double x : {-b.hw + 1, b.hw - 1}) b.decal(b.nextName("Safety line"), x, 0, 0.35, b.desc.depth - 1, p["marking"]);

    // Railings: a solid rail the player cannot pass, posts for the look.
    b.perimeter(p["rail"], 1.15, 0.12);
    // The extra 0.1 keeps a last post that lands on the edge despite rounding. On a deck 40 wide
    // the posts run from -20 to 19.
    for (double x = -b.hw; x <= b.hw + 0.1; x += 3)
        for (double z : {-b.hd - 0.06, b.hd + 0.06}) {
            Prop post(b.nextName("Rail post"), {x, 0, z});
            post.box(p["rail"], {0.12, 1.15, 0.12}, {0, 0.575, 0});
            b.scenery(post);
        }

    // The derrick: four legs, braces and a crown block.
    Prop derrick(b.nextName("Derrick"), {0, 0, b.hd * 0.55});
    for (int i = 0; i < 4; ++i) derrick.box(p["derrick"], {0.5, 26, 0.5}, {(i % 2 ? 3.5 : -3.5), 13, (i < 2 ? 3.5 : -3.5)});
    derrick.collide = Prop::Collide::PerShape;
    Prop braces("Braces", {}, 0);
    braces.collide = Prop::Collide::None;
    // Five rings of braces, at heights 4.5 to 22.5, join the legs at 3.5 either side of the
    // centre.
    for (int k = 1; k < 6; ++k) {
        const double y = k * 4.5;
        braces.box(p["derrick"], {7.4, 0.25, 0.25}, {0, y, 3.5});
        braces.box(p["derrick"], {7.4, 0.25, 0.25}, {0, y, -3.5});
        braces.box(p["derrick"], {0.25, 0.25, 7.4}, {3.5, y, 0});
        braces.box(p["derrick"], {0.25, 0.25, 7.4}, {-3.5, y, 0});
    }
    // The crown spans 25.5 to 28.5, so it overlaps the leg tops at 26 and leaves no gap.
    braces.box(p["derrick"].shade(0.8), {3, 3, 3}, {0, 27, 0});
    derrick.children.push_back(braces);
    b.place(derrick);

    // Tank clusters, pipe racks and modules.
    for (int i = 0; i < 3; ++i) {
        V3 base{b.rng.real(-b.hw, b.hw) * 0.65, 0, b.rng.real(-b.hd, b.hd) * 0.6};
        for (int k = 0; k < 3; ++k) {
            // The offsets for k = 0, 1, 2 are (0, 0), (4.6, 0) and (0, 4.6), an L of tanks 4.0
            // wide with 0.6 between neighbours.
            Prop tank(b.nextName("Tank"), {base.x + (k % 2) * 4.6, 0, base.z + (k / 2) * 4.6});
            tank.capsule(p["tank"], 4.0, 7.0, {0, 3.5, 0});
            tank.box(p["rail"], {4.2, 0.2, 4.2}, {0, 6.2, 0});
            b.place(tank);
        }
    }
    for (double x : {-b.hw * 0.72, b.hw * 0.72}) {
        Prop rack(b.nextName("Pipe rack"), {x, 0, -b.hd * 0.05});
        for (double z = -12; z <= 12; z += 6) rack.box(p["steel"], {2.6, 3.2, 0.3}, {0, 1.6, z});
        rack.collide = Prop::Collide::PerShape;
        Prop pipes("Pipes", {0, 2.6, 0});
        // Capsules stand upright by default; the quarter turn about x lays them along z, where 26
        // of length overhangs the outer frames at -12 and 12.
        pipes.rotation = {90, 0, 0};
        pipes.collide = Prop::Collide::None;
        // The modulo reuses colours when the palette has fewer than three accents, but it still
        // needs one.
        for (int k = 0; k < 3; ++k) pipes.capsule(p.accents[size_t(k) % p.accents.size()], 0.5, 26, {-0.8 + k * 0.8, 0, 0});
        rack.children.push_back(pipes);
        b.place(rack);
    }
    for (int i = 0; i < 5; ++i) {
        V3 at = b.anywhere(6);
        b.place(kit::building(b.nextName("Module"), at, b.rng.chance(0.5) ? 0 : 90, {b.rng.real(5, 8), 3.2, b.rng.real(4, 6)},
                              p.accents[size_t(b.rng.range(0, int(p.accents.size())))], p["steel"], p["dark"]));
    }
    for (int i = 0; i < 8; ++i) b.place(kit::drum(b.nextName("Drum"), b.anywhere(2), p.accents[size_t(b.rng.range(0, int(p.accents.size())))]));
    // The helipad: a raised disc a step high with its H.
    Prop pad(b.nextName("Helipad"), {-b.hw * 0.55, 0, -b.hd * 0.65});
    pad.collide = Prop::Collide::None;
    pad.add("capsule", p["pad"], {12, 0.05, 12}, {0, 0, 0});
    // The uprights' inner faces lie at -1.0 and 1.0, so the 2.0 wide crossbar below meets both
    // exactly.
    pad.box(p["marking"], {0.8, 0.03, 5}, {-1.4, 0.05, 0});
    pad.box(p["marking"], {0.8, 0.03, 5}, {1.4, 0.05, 0});
    pad.box(p["marking"], {2.0, 0.03, 0.8}, {0, 0.05, 0});
    b.out.ground.push_back(pad);

    // Sea, legs, the flare boom and a sister platform.
    Prop sea("Sea", {0, -22, 0});
    sea.add("plane", p["water"], {60, 1, 60}, {});
    b.scenery(sea);
    for (double sx : {-1.0, 1.0})
        for (double sz : {-1.0, 1.0}) {
            Prop leg(b.nextName("Leg"), {sx * (b.hw - 4), -2, sz * (b.hd - 4)});
            // With the prop at -2 the leg reaches from -2 down to -24, two below the sea plane at
            // -22.
            leg.box(p["steel"].shade(0.7), {3, 22, 3}, {0, -11, 0});
            b.scenery(leg);
        }
    Prop boom(b.nextName("Flare boom"), {b.hw + 10, 12, b.hd * 0.3});
    boom.rotation = {0, 0, -20};
    boom.box(p["steel"], {24, 0.8, 0.8});
    // The flame is a shape of the boom itself, so it turns with it and stays just past the end at
    // 12.
    boom.sphere(p["flame"], {3, 4, 3}, {12.5, 0.5, 0});
    b.scenery(boom);
    Prop sister(b.nextName("Sister platform"), {-160, -20, 210});
    sister.box(p["steel"].shade(0.6), {40, 22, 40}, {0, 11, 0});
    // Centred at 42 and 40 high, the tower starts at 22, the top of the block beneath it.
    sister.box(p["steel"].shade(0.5), {6, 40, 6}, {8, 42, 4});
    b.scenery(sister);
}

}  // namespace fps::levelgen
