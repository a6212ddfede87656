// Harbour docks: a concrete pier in open water, container stacks in blocks with lanes between,
// gantry cranes at the quay, a warehouse closing the landward side.
#include "../LayoutBuilder.h"
#include "../PropKit.h"

namespace fps::levelgen {

void layoutDocks(LayoutBuilder& b) {
    const Palette& p = b.pal;
    b.floor(p["ground"], 3.0);
    for (double x : {-9.0, 9.0}) b.decal(b.nextName("Lane line"), x, 0, 0.25, b.desc.depth - 4, p["marking"]);
    for (double z = -b.hd + 6; z < b.hd - 4; z += 12) b.decal(b.nextName("Bay mark"), 0, z, 6, 0.25, p["marking"]);

    // The quay edge on three sides (a chest-high kerb and bollards), the warehouse on the fourth.
    const Rgb kerb = p["trim"];
    b.out.edge.push_back(kit::wall("Quay E", b.hw + 0.3, -b.hd, b.hw + 0.3, b.hd, 1.1, 0.6, kerb));
    b.out.edge.push_back(kit::wall("Quay W", -b.hw - 0.3, -b.hd, -b.hw - 0.3, b.hd, 1.1, 0.6, kerb));
    b.out.edge.push_back(kit::wall("Quay N", -b.hw - 0.6, b.hd + 0.3, b.hw + 0.6, b.hd + 0.3, 1.1, 0.6, kerb));
    Prop warehouse = kit::building("Warehouse", {0, 0, -b.hd - 2}, 0, {b.desc.width + 2, 10, 4}, p["wall"], p["roof"], p["dark"]);
    for (double x = -b.hw + 6; x < b.hw - 3; x += 10)
        warehouse.children[0].box(p["door"], {5, 5.5, 0.08}, {x, 2.75, 2.04});  // roller doors facing the pier
    b.out.edge.push_back(warehouse);
    for (double z = -b.hd + 4; z < b.hd; z += 8)
        for (double side : {-1.0, 1.0}) {
            Prop bollard(b.nextName("Bollard"), {side * (b.hw - 0.6), 0, z});
            bollard.capsule(p["dark"], 0.4, 0.9, {0, 0.45, 0});
            b.place(bollard);
        }

    // Container blocks either side of the central lane.
    for (double x : {-21.0, -13.5, 13.5, 21.0})
        for (double z = -b.hd + 12; z < b.hd - 6; z += 11) {
            if (!b.rng.chance(0.8)) continue;
            const int levels = b.rng.range(1, 4);
            b.place(kit::containerStack(b.nextName("Containers"), {x + b.rng.real(-0.6, 0.6), 0, z + b.rng.real(-1, 1)},
                                        b.rng.chance(0.2) ? 90 : 0, b.rng, p.accents, levels));
        }
    // Loose cargo in the lanes.
    for (int i = 0; i < 14; ++i) {
        V3 at = b.anywhere(3);
        if (b.rng.chance(0.5)) b.place(kit::crate(b.nextName("Crate"), at, b.rng.real(0, 90), p["wood"]));
        else b.place(kit::drum(b.nextName("Drum"), at, p.accents[size_t(b.rng.range(0, int(p.accents.size())))]));
    }
    for (double z = -b.hd + 10; z < b.hd; z += 18) b.place(kit::lamp(b.nextName("Lamp"), {b.hw - 1.5, 0, z}, p["dark"], p["light"]));

    // Gantry cranes straddling the quay (their legs stand in the play area).
    for (double z : {-b.hd * 0.35, b.hd * 0.45}) {
        Prop crane(b.nextName("Crane"), {b.hw - 4, 0, z});
        for (int i = 0; i < 4; ++i) crane.box(p["crane"], {0.8, 18, 0.8}, {(i % 2 ? 2.6 : -2.6), 9, (i < 2 ? 3.0 : -3.0)});
        crane.collide = Prop::Collide::PerShape;
        Prop top("Boom", {}, 0);
        top.collide = Prop::Collide::None;
        top.box(p["crane"], {26, 1.4, 1.4}, {-6, 18.5, 3});
        top.box(p["crane"], {26, 1.4, 1.4}, {-6, 18.5, -3});
        top.box(p["crane"].shade(0.8), {3, 2.2, 7.4}, {0, 17.0, 0});
        crane.children.push_back(top);
        b.place(crane);
    }

    // Water to the horizon, ships and the far shore.
    Prop water("Water", {0, -1.2, 0});
    water.add("plane", p["water"], {40, 1, 40}, {});
    b.scenery(water);
    for (int i = 0; i < 3; ++i) {
        Prop ship(b.nextName("Ship"), {(i % 2 ? 1 : -1) * b.rng.real(90, 140), -1.2, b.rng.real(-60, 120)}, b.rng.real(-20, 20));
        ship.box(p["hull"], {14, 6, 70}, {0, 2, 0});
        ship.box(p["trim"], {12, 6, 12}, {0, 8, -26});
        for (int c = 0; c < 6; ++c) ship.box(p.accents[size_t(c) % p.accents.size()], {10, 2.6, 8}, {0, 6.3, -14 + c * 9.5});
        b.scenery(ship);
    }
    Prop shore("Far shore", {0, -1.2, 260});
    shore.box(p["shore"], {600, 14, 40}, {0, 4, 0});
    b.scenery(shore);
}

}  // namespace fps::levelgen
