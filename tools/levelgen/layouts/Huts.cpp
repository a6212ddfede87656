// Snow base: a fenced research station of huts in rows, fuel tanks, a radio mast and pines under
// snow, white mountains all round. Close quarters between the huts.
#include "../LayoutBuilder.h"
#include "../PropKit.h"

namespace fps::levelgen {

namespace {

// Generates a fenced snow station, with this helper supplying the huts that layoutHuts sets out in
// a jittered grid. The layout first lays paths and the fence, then places huts, tanks, trees and
// the mast through b.place, and finishes with mountains and far pines through b.scenery. The
// helper and the layout draw from the same b.rng, so a change to a hut's draws also shifts
// everything generated later.
Prop hut(LayoutBuilder& b, V3 at, double yaw) {
    const Palette& p = b.pal;
    V3 size{b.rng.real(6, 8), b.rng.real(2.8, 3.4), b.rng.real(4.5, 5.5)};
    const Rgb walls = p.accents[size_t(b.rng.range(0, int(p.accents.size())))];
    Prop h = kit::building(b.nextName("Hut"), at, yaw, size, walls, p["roof"], p["dark"]);
    // The snow is added to the building's first child, which must therefore exist. It overhangs
    // the walls by 0.2 on each side and takes its height from the drawn size.
    h.children[0].box(p["snow"], {size.x + 0.4, 0.35, size.z + 0.4}, {0, size.y + 0.45, 0});  // snow on the roof
    return h;
}

}  // namespace

void layoutHuts(LayoutBuilder& b) {
    const Palette& p = b.pal;
    b.floor(p["ground"], 1.0, 100);
    for (int i = 0; i < 5; ++i)
        b.decal(b.nextName("Path"), b.rng.real(-b.hw, b.hw) * 0.6, b.rng.real(-b.hd, b.hd) * 0.5, 2.2, b.desc.depth * 0.6, p["path"],
                b.rng.real(-40, 40));

    // The fence: posts and panels, with snow banked against it.
    b.perimeter(p["fence"], 2.6, 0.15);
    for (double x = -b.hw; x <= b.hw + 0.1; x += 6)
        for (double z : {-b.hd - 0.1, b.hd + 0.1}) {
            Prop post(b.nextName("Post"), {x, 0, z});
            // At 2.9 the posts stand 0.3 above the fence panels.
            post.box(p["steel"], {0.2, 2.9, 0.2}, {0, 1.45, 0});
            post.collide = Prop::Collide::None;
            b.scenery(post);
        }
    for (int i = 0; i < 30; ++i) {
        // Even banks lie along the two z sides and odd ones along the x sides, 15 each; a coin
        // toss then picks which of the pair.
        const bool ns = i % 2 == 0;
        Prop bank(b.nextName("Snowbank"), {ns ? b.rng.real(-b.hw, b.hw) : (b.rng.chance(0.5) ? -b.hw - 1 : b.hw + 1), 0,
                                           ns ? (b.rng.chance(0.5) ? -b.hd - 1 : b.hd + 1) : b.rng.real(-b.hd, b.hd)});
        // The sphere is centred at ground level, so only its upper half shows.
        bank.sphere(p["snow"], {b.rng.real(4, 8), b.rng.real(1.2, 2.2), b.rng.real(3, 5)});
        b.scenery(bank);
    }

    // Huts in rows along the streets of the station.
    for (int col = -1; col <= 1; ++col)
        for (int row = 0; row < 4; ++row) {
            const double x = col * b.hw * 0.55 + b.rng.real(-1.5, 1.5);
            // Rows fall at -0.62, -0.20, 0.22 and 0.64 of b.hd before the jitter of up to 1.5
            // either way.
            const double z = -b.hd * 0.62 + row * b.hd * 0.42 + b.rng.real(-1.5, 1.5);
            b.place(hut(b, {x, 0, z}, b.rng.chance(0.5) ? 0 : 90));
        }
    for (int i = 0; i < 3; ++i) {
        Prop tank(b.nextName("Fuel tank"), {b.rng.real(-b.hw, b.hw) * 0.8, 0, b.rng.real(-b.hd, b.hd) * 0.8}, b.rng.real(0, 180));
        Prop body("Body", {0, 1.3, 0});
        // Turning the capsule about x lays it along the tank's z axis, the direction of the
        // cradle.
        body.rotation = {90, 0, 0};
        body.capsule(p.accents[0].shade(1.3), 2.2, 6.0);
        body.collide = Prop::Collide::None;
        tank.box(p["steel"], {2.0, 0.4, 5.2}, {0, 0.2, 0});
        tank.collide = Prop::Collide::None;
        // Both visible parts have collision off, so this box stands in for them; it reaches 2.4,
        // the top of the drum (1.3 + 1.1).
        tank.solid({2.2, 2.4, 6.0}, {0, 1.2, 0});  // the lying drum
        tank.children.push_back(body);
        b.place(tank);
    }
    for (int i = 0; i < 16; ++i) b.place(kit::tree(b.nextName("Pine"), b.anywhere(3), b.rng, p["bark"], p["leaves"], "pine", p["snow"], true));
    for (int i = 0; i < 8; ++i) b.place(kit::crate(b.nextName("Crate"), b.anywhere(3), b.rng.real(0, 90), p["wood"]));
    Prop mast(b.nextName("Radio mast"), {b.hw * 0.8, 0, b.hd * 0.85});
    mast.box(p["steel"], {0.6, 22, 0.6}, {0, 11, 0});
    Prop beacon("Beacon", {}, 0);
    beacon.collide = Prop::Collide::None;
    beacon.sphere(p["beacon"], {0.8, 0.8, 0.8}, {0, 22.4, 0});
    // The crossbars shorten upwards: 2.1, 1.6 and 1.1 long at heights 5.5, 11 and 16.5.
    for (int i = 1; i < 4; ++i) beacon.box(p["beacon"], {2.6 - i * 0.5, 0.15, 0.15}, {0, i * 5.5, 0});
    mast.children.push_back(beacon);
    b.place(mast);

    // Mountains and a forest edge beyond the fence.
    for (int i = 0; i < 12; ++i) {
        const double a = rad(i * 30 + b.rng.real(-10, 10));
        const double r = b.rng.real(180, 260);
        Prop m(b.nextName("Mountain"), {std::sin(a) * r, -2, std::cos(a) * r});
        const double w = b.rng.real(90, 150), h = b.rng.real(50, 110);
        m.sphere(p["mountain"], {w, h * 2, w * 0.8});
        // The cap reaches 1.12 h against the rock's h, so snow covers the summit.
        m.sphere(p["snow"], {w * 0.5, h * 0.8, w * 0.42}, {0, h * 0.72, 0});
        b.scenery(m);
    }
    for (int i = 0; i < 26; ++i) {
        const double a = rad(i * 360.0 / 26 + b.rng.real(-5, 5));
        const double r = b.rng.real(70, 95);
        Prop t = kit::tree(b.nextName("Far pine"), {std::sin(a) * r, 0, std::cos(a) * r}, b.rng, p["bark"], p["leaves"], "pine", p["snow"], true);
        // Sizes and centres grow by the same factor; scaling sizes alone would leave the parts
        // bunched together at their old heights.
        for (ShapePart& s : t.children[0].shapes) s.size = s.size * 2.2, s.center = s.center * 2.2;
        b.scenery(t);
    }
}

}  // namespace fps::levelgen
