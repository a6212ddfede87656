// Ruined city: a grid of shelled blocks with streets between them, rubble, burnt-out cars and
// barriers in the streets, a ring of tall facades closing the district, a smoking skyline beyond.
#include <cmath>

#include "../LayoutBuilder.h"
#include "../PropKit.h"

namespace fps::levelgen {

namespace {

/// A block's building, whole or with a corner blown away and rubble at its foot.
Prop ruin(LayoutBuilder& b, V3 at, double size) {
    const Palette& p = b.pal;
    const double h = b.rng.real(5, 15);
    const Rgb wall = p.accents[size_t(b.rng.range(0, int(p.accents.size())))];
    Prop r = kit::building(b.nextName("Block"), at, 0, {size, h, size}, wall, p["roof"], p["dark"]);
    if (b.rng.chance(0.6)) {
        // A missing corner: the main box becomes an L of two boxes, the roof goes.
        const double cut = size * b.rng.real(0.35, 0.5);
        const double low = h * b.rng.real(0.3, 0.6);
        r.shapes.clear();
        r.box(wall, {size, low, size}, {0, low / 2, 0});
        r.box(wall, {size - cut, h - low, size}, {-cut / 2, low + (h - low) / 2, 0});
        r.box(wall.shade(0.8), {cut, (h - low) * 0.4, 0.4}, {(size - cut) / 2, low + (h - low) * 0.2, size / 2 - 0.2});
        Prop heap(b.nextName("Rubble"), {size / 2 + 1.2, 0, size / 2 - 1.5});
        heap.collide = Prop::Collide::None;
        heap.sphere(p["concrete"], {3.0, 1.2, 2.4}, {0, 0.1, 0});
        heap.sphere(wall.shade(0.7), {1.6, 0.9, 1.4}, {0.8, 0.3, 0.6});
        r.children.push_back(heap);
    }
    return r;
}

}  // namespace

void layoutStreets(LayoutBuilder& b) {
    const Palette& p = b.pal;
    b.floor(p["ground"], 1.0, 40);
    const double blockSize = 12, pitch = 19;
    const int n = int(std::floor((b.desc.width - 6) / pitch));
    const double first = -(n - 1) * pitch / 2;
    // Kerbs and centre lines mark the streets between the blocks.
    for (int i = 0; i <= n; ++i) {
        const double c = first - pitch / 2 + i * pitch;
        b.decal(b.nextName("Centre line"), c, 0, 0.2, b.desc.depth - 2, p["marking"]);
        b.decal(b.nextName("Centre line"), 0, c, b.desc.width - 2, 0.2, p["marking"]);
    }
    for (int ix = 0; ix < n; ++ix)
        for (int iz = 0; iz < n; ++iz) {
            const double x = first + ix * pitch, z = first + iz * pitch;
            b.decal(b.nextName("Pavement"), x, z, blockSize + 2.4, blockSize + 2.4, p["pavement"]);
            if (b.rng.chance(0.22)) {  // a square or a car park instead of a building
                for (int c = 0; c < 2; ++c)
                    b.place(kit::carWreck(b.nextName("Wreck"), {x + b.rng.real(-4, 4), 0, z + b.rng.real(-4, 4)}, b.rng.real(0, 180),
                                          p["car"], p["dark"]));
                continue;
            }
            b.place(ruin(b, {x, 0, z}, blockSize));
        }
    for (int i = 0; i < 12; ++i)
        b.place(kit::carWreck(b.nextName("Wreck"), b.anywhere(3), b.rng.chance(0.5) ? b.rng.real(-15, 15) : 90 + b.rng.real(-15, 15),
                              p["car"], p["dark"]));
    for (int i = 0; i < 10; ++i) {
        V3 at = b.anywhere(3);
        Prop barrier(b.nextName("Barrier"), at, b.rng.chance(0.5) ? 0 : 90);
        barrier.box(p["concrete"], {0.6, 0.95, 2.4}, {0, 0.475, 0});
        barrier.box(p["concrete"].shade(0.9), {0.9, 0.25, 2.4}, {0, 0.125, 0});
        b.place(barrier);
    }
    for (int i = 0; i < 8; ++i) b.place(kit::lamp(b.nextName("Lamp"), b.anywhere(2), p["dark"], p["light"]));

    // Tall facades around the district.
    for (int side = 0; side < 4; ++side) {
        const double along = side < 2 ? b.desc.width : b.desc.depth;
        for (double s = -along / 2; s < along / 2 - 0.1; s += 10) {
            const double h = b.rng.real(12, 24);
            const double mid = s + 5;
            // Shallow fronts: only the street side is seen, and depth would only widen the navigation mesh.
            V3 at = side == 0 ? V3{mid, 0, b.hd + 1.5} : side == 1 ? V3{mid, 0, -b.hd - 1.5} : side == 2 ? V3{b.hw + 1.5, 0, mid} : V3{-b.hw - 1.5, 0, mid};
            b.out.edge.push_back(kit::building(b.nextName("Facade"), at, side < 2 ? 0 : 90, {10.05, h, 3}, p.accents[size_t(side) % p.accents.size()].shade(0.9),
                                               p["roof"], p["dark"]));
        }
    }
    // The skyline and smoke.
    for (int i = 0; i < 30; ++i) {
        const double a = rad(i * 12 + b.rng.real(-4, 4));
        const double r = b.rng.real(90, 160);
        Prop tower(b.nextName("Skyline"), {std::sin(a) * r, 0, std::cos(a) * r}, b.rng.real(0, 90));
        const double h = b.rng.real(25, 70);
        tower.box(p["skyline"].shade(b.rng.real(0.85, 1.1)), {b.rng.real(12, 24), h, b.rng.real(12, 24)}, {0, h / 2, 0});
        b.scenery(tower);
    }
    for (int i = 0; i < 4; ++i) {
        Prop smoke(b.nextName("Smoke"), {b.rng.real(-120, 120), 0, b.rng.real(60, 150)});
        for (int k = 0; k < 5; ++k) {
            Rgb c = p["smoke"];
            smoke.sphere(c, {8.0 + k * 5, 10, 8.0 + k * 5}, {k * 3.0, 20.0 + k * 9, k * 1.5});
        }
        b.scenery(smoke);
    }
}

}  // namespace fps::levelgen
