// Desert outpost: a walled compound in the dunes with watchtowers at the corners, flat-roofed
// buildings, tents, sandbag emplacements, a water tower and palms; long open lines of sight.
#include "../LayoutBuilder.h"
#include "../PropKit.h"

namespace fps::levelgen {

// Fills the builder for one walled desert level, working from the ground inside the walls out to
// the horizon. The corner towers go straight into b.out.edge, things standing in the yard pass
// through b.place, and the far landscape through b.scenery. Positions scale with b.hw and b.hd,
// the half extents, while object sizes stay in fixed units. Random values come from the shared
// b.rng in sequence, so adding, removing or reordering a draw changes what is generated after it.
void layoutCompound(LayoutBuilder& b) {
    const Palette& p = b.pal;
    b.floor(p["ground"], 1.0, 120);
    for (int i = 0; i < 6; ++i)
        b.decal(b.nextName("Tracks"), b.rng.real(-b.hw, b.hw) * 0.7, 0, 0.9, b.desc.depth * 0.9, p["ground"].shade(0.9), b.rng.real(-25, 25));
    b.perimeter(p["wall"], 3.6, 1.2);
    for (double sx : {-1.0, 1.0})
        for (double sz : {-1.0, 1.0})
            b.out.edge.push_back(kit::watchtower(b.nextName("Tower"), {sx * (b.hw - 2.4), 0, sz * (b.hd - 2.4)}, 0, p["wood"], p["roof"], 5.5));

    // Buildings near the corners, tents in rows, emplacements between.
    const V3 spots[] = {{-0.62, 0, -0.62}, {0.6, 0, -0.58}, {-0.6, 0, 0.6}, {0.62, 0, 0.62}, {0.0, 0, 0.78}, {-0.8, 0, 0.0}};
    // The spots are fractions of the half extents: with b.hw at 30, -0.62 puts a building at x =
    // -18.6.
    for (const V3& s : spots) {
        V3 size{b.rng.real(7, 11), b.rng.real(3.2, 4.6), b.rng.real(6, 9)};
        b.place(kit::building(b.nextName("Building"), {s.x * b.hw, 0, s.z * b.hd}, b.rng.chance(0.5) ? 0 : 90, size, p["building"],
                              p["roof"], p["dark"]));
    }
    for (int i = 0; i < 5; ++i) b.place(kit::tent(b.nextName("Tent"), {b.hw * 0.55, 0, -8.0 + i * 5.0}, 90, p["canvas"]));
    for (int i = 0; i < 10; ++i) {
        V3 at = b.anywhere(5);
        b.place(kit::sandbags(b.nextName("Sandbags"), at, b.rng.real(0, 180), p["cloth"], b.rng.real(2.4, 4.0)));
    }
    // The index relies on range leaving out its upper bound and on the palette having at least one
    // accent.
    for (int i = 0; i < 8; ++i) b.place(kit::drum(b.nextName("Drum"), b.anywhere(3), p.accents[size_t(b.rng.range(0, int(p.accents.size())))]));
    for (int i = 0; i < 8; ++i) b.place(kit::tree(b.nextName("Palm"), b.anywhere(4), b.rng, p["bark"], p["leaves"], "palm"));

    Prop tower(b.nextName("Water tower"), {-b.hw * 0.3, 0, b.hd * 0.25});
    // i % 2 picks the x side and i < 2 the z side, giving one leg per corner; centred at 3.5, a 7
    // high leg stands on the ground.
    for (int i = 0; i < 4; ++i) tower.box(p["steel"], {0.3, 7, 0.3}, {(i % 2 ? 1.4 : -1.4), 3.5, (i < 2 ? 1.4 : -1.4)});
    tower.collide = Prop::Collide::PerShape;
    Prop tank("Tank", {}, 0);
    tank.collide = Prop::Collide::None;
    tank.capsule(p["steel"].shade(1.2), 4.2, 4.6, {0, 9.2, 0});
    // push_back stores a copy, so the tank must be finished before this line and the tower before
    // b.place.
    tower.children.push_back(tank);
    b.place(tower);

    // Dunes and mesas beyond the walls.
    for (int i = 0; i < 14; ++i) {
        const double a = rad(i * 360.0 / 14 + b.rng.real(-8, 8));
        const double r = b.rng.real(75, 140);
        Prop dune(b.nextName("Dune"), {std::sin(a) * r, -1, std::cos(a) * r});
        dune.sphere(p["dune"].shade(b.rng.real(0.92, 1.05)), {b.rng.real(40, 80), b.rng.real(8, 16), b.rng.real(30, 60)});
        b.scenery(dune);
    }
    for (int i = 0; i < 4; ++i) {
        Prop mesa(b.nextName("Mesa"), {b.rng.real(-250, 250), 0, b.rng.real(200, 280)});
        mesa.box(p["mesa"], {b.rng.real(40, 90), b.rng.real(20, 40), 30}, {0, 10, 0});
        b.scenery(mesa);
    }
}

}  // namespace fps::levelgen
