// Jungle camp: a rebel camp in a clearing ringed by dense trees: tents and huts, crates, fallen
// logs, rocks and trees inside, the canopy walling it in.
#include "../LayoutBuilder.h"
#include "../PropKit.h"

namespace fps::levelgen {

// The fixed steps and the random ones run in one sequence over the shared b.rng, so adding,
// removing or reordering a draw changes what the later steps place.
void layoutClearing(LayoutBuilder& b) {
    const Palette& p = b.pal;
    b.floor(p["ground"], 1.0, 60);
    for (int i = 0; i < 7; ++i)
        b.decal(b.nextName("Dirt"), b.rng.real(-b.hw, b.hw) * 0.7, b.rng.real(-b.hd, b.hd) * 0.7, b.rng.real(3, 7), b.rng.real(6, 16),
                p["dirt"], b.rng.real(0, 180));

    // A hedge of undergrowth on the edge, big trees behind it.
    b.perimeter(p["hedge"], 2.8, 2.0);
    for (int i = 0; i < 44; ++i) {
        const double t = i / 44.0;
        V3 at;
        // The loop walks the rectangle once, with one unit of perim per side and 11 trees on each.
        // At i = 5 perim is about 0.45, so x is about -0.09 * hw on the +Z side; i = 11 gives
        // exactly 1 and starts the +X side at its corner.
        const double perim = t * 4;
        if (perim < 1) at = {-b.hw + perim * 2 * b.hw, 0, b.hd + 3};
        else if (perim < 2) at = {b.hw + 3, 0, b.hd - (perim - 1) * 2 * b.hd};
        else if (perim < 3) at = {b.hw - (perim - 2) * 2 * b.hw, 0, -b.hd - 3};
        else at = {-b.hw - 3, 0, -b.hd + (perim - 3) * 2 * b.hd};
        Prop t2 = kit::tree(b.nextName("Edge tree"), at, b.rng, p["bark"], p["leaves"], "broadleaf");
        // Centres grow with sizes so the parts keep their arrangement. The next line needs the
        // tree to have at least one child.
        for (ShapePart& s : t2.shapes) s.size = s.size * 1.6, s.center = s.center * 1.6;
        for (ShapePart& s : t2.children[0].shapes) s.size = s.size * 1.7, s.center = s.center * 1.7;
        b.scenery(t2);
    }
    for (int i = 0; i < 36; ++i) {
        Prop bush(b.nextName("Bush"), {b.rng.real(-b.hw, b.hw), 0, b.rng.chance(0.5) ? -b.hd + 0.2 : b.hd - 0.2});
        // Odd bushes move to the X sides, even ones stay on the Z sides. The position drawn above
        // is discarded, but its draws still advance b.rng.
        if (i % 2) bush.position = {b.rng.chance(0.5) ? -b.hw + 0.2 : b.hw - 0.2, 0, b.rng.real(-b.hd, b.hd)};
        bush.sphere(p["leaves"].shade(b.rng.real(0.8, 1.1)), {b.rng.real(2, 3.5), b.rng.real(1.6, 2.6), b.rng.real(2, 3.5)}, {0, 0.8, 0});
        b.scenery(bush);
    }

    // The camp.
    for (int i = 0; i < 6; ++i) {
        // Angles run 15, 75 up to 315 degrees, on an ellipse when hw and hd differ. The first tent
        // stands near 0.11 * hw, 0.41 * hd, turned to 105 degrees.
        const double a = rad(i * 60 + 15);
        b.place(kit::tent(b.nextName("Tent"), {std::sin(a) * b.hw * 0.42, 0, std::cos(a) * b.hd * 0.42}, deg(a) + 90, p["canvas"],
                          {3.4, 2.4, 4.6}));
    }
    for (int i = 0; i < 3; ++i) {
        V3 at{b.rng.real(-b.hw, b.hw) * 0.7, 0, b.rng.real(-b.hd, b.hd) * 0.7};
        Prop hut = kit::building(b.nextName("Hut"), at, b.rng.real(0, 90), {6, 3, 5}, p["wood"], p["thatch"], p["dark"]);
        b.place(hut);
    }
    b.place(kit::watchtower(b.nextName("Watchtower"), {b.hw * 0.6, 0, -b.hd * 0.65}, 20, p["wood"], p["thatch"], 6));
    for (int i = 0; i < 10; ++i) b.place(kit::crate(b.nextName("Crate"), b.anywhere(4), b.rng.real(0, 90), p["wood"]));
    for (int i = 0; i < 8; ++i) {
        Prop log(b.nextName("Log"), b.anywhere(4), b.rng.real(0, 180));
        // Half the 0.7 thickness as centre height rests the log on the floor.
        log.box(p["bark"], {0.7, 0.7, b.rng.real(3.5, 6)}, {0, 0.35, 0});
        b.place(log);
    }
    for (int i = 0; i < 10; ++i) b.place(kit::rock(b.nextName("Rock"), b.anywhere(3), b.rng, p["stone"], b.rng.real(1.0, 2.2)));
    for (int i = 0; i < 14; ++i) b.place(kit::tree(b.nextName("Tree"), b.anywhere(5), b.rng, p["bark"], p["leaves"], "broadleaf"));

    for (int i = 0; i < 18; ++i) {
        // Steps of 20 degrees with at most 6 of jitter keep neighbours at least 8 degrees apart,
        // so the ring closes without bunching.
        const double a = rad(i * 20 + b.rng.real(-6, 6));
        const double r = b.rng.real(70, 110);
        Prop hill(b.nextName("Canopy"), {std::sin(a) * r, 0, std::cos(a) * r});
        hill.sphere(p["leaves"].shade(b.rng.real(0.7, 0.95)), {b.rng.real(40, 70), b.rng.real(36, 60), b.rng.real(40, 70)});
        b.scenery(hill);
    }
}

}  // namespace fps::levelgen
