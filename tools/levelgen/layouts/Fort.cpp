// Mountain fort: the enemy's stronghold high above the clouds: stone curtain walls with
// battlements and corner towers, the keep, barracks, palisades and boulders; peaks all round and
// a sea of cloud below.
#include <cmath>

#include "../LayoutBuilder.h"
#include "../PropKit.h"

namespace fps::levelgen {

// Lays out a walled mountain stronghold: ground and snow, the curtain wall with its battlements
// and corner towers, the buildings and clutter of the yard, then peaks and clouds far outside.
// Corner towers are added to b.out.edge, yard objects go through b.place, and battlements and
// landscape through b.scenery. Wall dimensions are repeated as plain numbers in the battlements,
// so the two must change together. The sequence of b.rng draws fixes the scattered parts.
void layoutFort(LayoutBuilder& b) {
    const Palette& p = b.pal;
    b.floor(p["ground"], 1.0, 30);
    for (int i = 0; i < 12; ++i)
        b.decal(b.nextName("Snow patch"), b.rng.real(-b.hw, b.hw), b.rng.real(-b.hd, b.hd), b.rng.real(3, 8), b.rng.real(3, 8), p["snow"],
                b.rng.real(0, 90));

    // Curtain walls with merlons, towers at the corners.
    b.perimeter(p["wall"], 5.0, 1.6);
    // Sides 0 and 1 run along x and sides 2 and 3 along z. Each side is one prop at the origin, so
    // its merlon centres are level coordinates.
    for (int side = 0; side < 4; ++side) {
        const double along = side < 2 ? b.desc.width : b.desc.depth;
        Prop merlons(b.nextName("Battlements"), {});
        merlons.collide = Prop::Collide::None;
        for (double s = -along / 2; s <= along / 2; s += 2.4) {
            // The values follow the wall: 5.5 rests a merlon 1.0 high on its 5.0 top, and 0.8 is
            // half its 1.6 thickness.
            V3 at = side == 0 ? V3{s, 5.5, b.hd + 0.8} : side == 1 ? V3{s, 5.5, -b.hd - 0.8} : side == 2 ? V3{b.hw + 0.8, 5.5, s} : V3{-b.hw - 0.8, 5.5, s};
            merlons.box(p["wall"].shade(0.92), {1.2, 1.0, 1.2}, at);
        }
        b.scenery(merlons);
    }
    for (double sx : {-1.0, 1.0})
        for (double sz : {-1.0, 1.0}) {
            Prop tower(b.nextName("Tower"), {sx * (b.hw + 1), 0, sz * (b.hd + 1)});
            tower.box(p["wall"].shade(0.9), {7, 9, 7}, {0, 4.5, 0});
            tower.box(p["roof"], {7.6, 0.8, 7.6}, {0, 9.4, 0});
            tower.box(p["roof"].shade(0.85), {4, 3, 4}, {0, 11, 0});
            b.out.edge.push_back(tower);
        }

    // The keep, barracks and yard.
    b.place(kit::building(b.nextName("Keep"), {0, 0, b.hd * 0.62}, 0, {16, 10, 11}, p["wall"].shade(0.95), p["roof"], p["dark"]));
    for (double sx : {-1.0, 1.0})
        b.place(kit::building(b.nextName("Barracks"), {sx * b.hw * 0.68, 0, b.rng.real(-5, 5)}, 90, {18, 3.6, 6}, p["building"], p["roof"],
                              p["dark"]));
    for (int i = 0; i < 8; ++i) {
        V3 at = b.anywhere(6);
        Prop pal(b.nextName("Palisade"), at, b.rng.real(0, 180));
        // Stakes 0.4 thick stand 0.6 apart, leaving gaps of 0.2, and k % 3 cycles through three
        // shades.
        for (int k = 0; k < 7; ++k) pal.capsule(p["wood"].shade(0.9 + 0.03 * (k % 3)), 0.4, b.rng.real(1.8, 2.3), {-1.8 + k * 0.6, 1.0, 0});
        b.place(pal);
    }
    for (int i = 0; i < 14; ++i) b.place(kit::rock(b.nextName("Boulder"), b.anywhere(3), b.rng, p["stone"], b.rng.real(1.2, 2.6)));
    for (int i = 0; i < 8; ++i) b.place(kit::crate(b.nextName("Crate"), b.anywhere(3), b.rng.real(0, 90), p["wood"]));
    for (int i = 0; i < 6; ++i) {
        Prop banner(b.nextName("Banner"), b.anywhere(4));
        banner.box(p["wood"], {0.15, 5, 0.15}, {0, 2.5, 0});
        Prop cloth("Cloth", {}, 0);
        // Only the pole blocks movement; the cloth hangs from it without a collider.
        cloth.collide = Prop::Collide::None;
        cloth.box(p["banner"], {0.05, 1.6, 1.1}, {0, 4.0, 0.6});
        banner.children.push_back(cloth);
        b.place(banner);
    }

    // Peaks all round, a sea of cloud below.
    for (int i = 0; i < 14; ++i) {
        const double a = rad(i * 360.0 / 14 + b.rng.real(-8, 8));
        const double r = b.rng.real(170, 260);
        const double w = b.rng.real(70, 130), h = b.rng.real(80, 160);
        Prop peak(b.nextName("Peak"), {std::sin(a) * r, -60, std::cos(a) * r});
        peak.sphere(p["mountain"], {w, h * 2, w});
        // The snow cap must rise above the rock to show. For h = 100 the rock peaks at 40 and the
        // cap at 50, since both are measured from -60.
        peak.sphere(p["snow"], {w * 0.45, h * 0.7, w * 0.45}, {0, h * 0.75, 0});
        b.scenery(peak);
    }
    for (int i = 0; i < 16; ++i) {
        const double a = rad(i * 22.5 + b.rng.real(-6, 6));
        const double r = b.rng.real(60, 140);
        Prop cloud(b.nextName("Cloud"), {std::sin(a) * r, -14, std::cos(a) * r});
        // A cloud 8 thick centred at -14 tops out at -10, below the fort's ground.
        cloud.sphere(p["cloud"], {b.rng.real(40, 70), 8, b.rng.real(30, 50)});
        b.scenery(cloud);
    }
}

}  // namespace fps::levelgen
