/*
 * Assembles level props from boxes, capsules and spheres, each given as a colour, a size and a
 * centre measured from the prop's origin on the floor. A centre at half the height therefore rests
 * a shape at y = 0. Parts that must not block anyone go into child props set to Collide::None.
 * Chance enters only through the caller's Rng, so the same seed and the same order of calls give
 * the same props. SceneBuilder tests the solid boxes of the cover and barrels made here before it
 * places them.
 */
#include "PropKit.h"

#include <cmath>

#include "Description.h"

namespace fps::levelgen::kit {

Prop crate(const std::string& name, V3 at, double yaw, const Rgb& wood, double s) {
    Prop p(name, at, yaw);
    p.box(wood, {s, s, s}, {0, s / 2, 0});
    // Darker battens across the faces read as planks at a distance.
    const Rgb batten = wood.shade(0.7);
    // The extra 0.04 puts each batten 0.02 proud of the faces; at equal size the surfaces would
    // coincide and flicker.
    p.box(batten, {s + 0.04, 0.12, s + 0.04}, {0, s * 0.85, 0});
    p.box(batten, {s + 0.04, 0.12, s + 0.04}, {0, s * 0.15, 0});
    p.collide = Prop::Collide::Bounds;
    return p;
}

Prop drum(const std::string& name, V3 at, const Rgb& paint) {
    Prop p(name, at);
    p.capsule(paint, 0.62, 0.95, {0, 0.475, 0});
    // Rolling hoops: flat capsules are discs.
    p.add("capsule", paint.shade(0.65), {0.66, 0.025, 0.66}, {0, 0.62, 0});
    p.add("capsule", paint.shade(0.65), {0.66, 0.025, 0.66}, {0, 0.3, 0});
    return p;
}

Prop sandbags(const std::string& name, V3 at, double yaw, const Rgb& cloth, double length) {
    Prop p(name, at, yaw);
    // Three courses, each a little shorter and set back, with the bag ends showing at the sides.
    for (int row = 0; row < 3; ++row) {
        // With length 2.4 the courses are 2.4, 2.15 and 1.9 long, centred at 0.17, 0.48 and 0.79.
        // The step of 0.31 against a height of 0.3 leaves a 0.01 gap between courses.
        const double y = 0.17 + row * 0.31, l = length - row * 0.25;
        p.box(cloth.shade(row % 2 ? 0.9 : 1.0), {l, 0.3, 0.55 - row * 0.05}, {row % 2 ? 0.08 : 0.0, y, row * 0.03});
    }
    // These strips sit over the gaps between courses, at about 0.325 and 0.635, so nobody sees
    // through the wall. They depend on the course heights above.
    p.box(cloth.shade(0.8), {length + 0.06, 0.05, 0.5}, {0, 0.33, 0});
    p.box(cloth.shade(0.8), {length - 0.2, 0.05, 0.45}, {0, 0.64, 0.03});
    p.collide = Prop::Collide::Bounds;
    return p;
}

Prop containerStack(const std::string& name, V3 at, double yaw, Rng& rng, const std::vector<Rgb>& paints, int levels) {
    Prop p(name, at, yaw);
    for (int l = 0; l < levels; ++l) {
        // Needs at least one paint: range(0, 0) returns 0, which would index an empty vector.
        const Rgb paint = paints[size_t(rng.range(0, int(paints.size())))];
        const double y = 1.3 + l * 2.6;
        // This is a sideways shift, not a turn, and the same value moves the box along x and z.
        // The bottom container draws no number for it, so a stack of 3 takes 3 paint draws and 2
        // shifts from rng.
        const double twist = l > 0 ? rng.real(-0.25, 0.25) : 0;  // stacks are never quite square
        p.box(paint, {2.44, 2.6, 6.1}, {twist, y, twist});
        // Corrugation ribs and the door end.
        p.box(paint.shade(0.75), {2.5, 0.18, 6.16}, {twist, y + 1.1, twist});
        p.box(paint.shade(0.75), {2.5, 0.18, 6.16}, {twist, y - 1.1, twist});
        p.box(paint.shade(0.6), {2.3, 2.4, 0.08}, {twist, y, twist + 3.06});
    }
    p.collide = Prop::Collide::Bounds;
    return p;
}

// Every tree draws its height factor h, and a palm draws four more numbers, so changing a tree's
// kind also changes whatever is drawn after it from the same rng. A kind other than "pine" or
// "palm" becomes a broadleaf, and only pines use the snow.
Prop tree(const std::string& name, V3 at, Rng& rng, const Rgb& bark, const Rgb& leaves, const std::string& kind,
          const Rgb& snow, bool snowy) {
    Prop p(name, at);
    const double h = rng.real(0.85, 1.25);
    Prop canopy("Canopy", {}, 0);
    canopy.collide = Prop::Collide::None;
    if (kind == "pine") {
        p.capsule(bark, 0.4, 3.0 * h, {0, 1.5 * h, 0});
        for (int i = 0; i < 3; ++i) {
            // At h = 1 the tiers are 3.2, 2.3 and 1.4 wide, centred at 2.2, 3.8 and 5.4, so they
            // overlap into a cone.
            const double r = (3.2 - i * 0.9) * h, y = (2.2 + i * 1.6) * h;
            canopy.sphere(leaves.shade(1.0 - i * 0.08), {r, 2.0 * h, r}, {0, y, 0});
            if (snowy) canopy.sphere(snow, {r * 0.7, 0.6 * h, r * 0.7}, {0, y + 0.75 * h, 0});
        }
    } else if (kind == "palm") {
        p.capsule(bark, 0.35, 6.0 * h, {0, 3.0 * h, 0});
        for (int i = 0; i < 4; ++i) {
            // The jitter of up to 20 degrees either way keeps neighbouring fronds at least 50
            // degrees apart. The angle only moves the centre round the trunk; each frond keeps its
            // long side along x.
            const double a = rad(i * 90 + rng.real(-20, 20));
            canopy.sphere(leaves, {2.6, 0.35, 1.0}, {std::sin(a) * 1.1, 6.0 * h, std::cos(a) * 1.1});
        }
        canopy.sphere(leaves.shade(0.8), {1.2, 0.8, 1.2}, {0, 6.1 * h, 0});
    } else {  // broadleaf
        p.capsule(bark, 0.55, 5.0 * h, {0, 2.5 * h, 0});
        canopy.sphere(leaves, {5.0 * h, 3.6 * h, 5.0 * h}, {0, 5.6 * h, 0});
        canopy.sphere(leaves.shade(0.85), {3.4 * h, 2.6 * h, 3.4 * h}, {1.2 * h, 4.8 * h, 0.6 * h});
    }
    p.collide = Prop::Collide::Bounds;  // the trunk only: the canopy is a child that does not collide
    p.children.push_back(canopy);
    return p;
}

Prop rock(const std::string& name, V3 at, Rng& rng, const Rgb& stone, double s) {
    Prop p(name, at, rng.real(0, 360));
    // Braces evaluate their items left to right, so the width is drawn before the height with
    // every compiler. As plain function arguments the two draws could swap and change the rock.
    p.sphere(stone, {s * rng.real(1.0, 1.4), s * rng.real(0.6, 0.9), s}, {0, s * 0.3, 0});
    p.sphere(stone.shade(0.85), {s * 0.7, s * 0.5, s * 0.8}, {s * 0.35, s * 0.2, s * 0.2});
    p.collide = Prop::Collide::Bounds;
    return p;
}

Prop building(const std::string& name, V3 at, double yaw, V3 size, const Rgb& wall, const Rgb& roof, const Rgb& dark) {
    Prop p(name, at, yaw);
    p.box(wall, size, {0, size.y / 2, 0});
    p.box(roof, {size.x + 0.3, 0.3, size.z + 0.3}, {0, size.y + 0.15, 0});
    Prop detail("Detail", {}, 0);
    detail.collide = Prop::Collide::None;
    // Half the 0.06 thickness is added to the wall's position, so the panel's back lies on the
    // wall and its front stands clear. The window bands do the same.
    detail.box(dark, {1.3, 2.1, 0.06}, {0, 1.05, size.z / 2 + 0.03});  // door
    // A height of 7 gives 2 floors, with bands centred at 1.9 and 5.1; anything under 6.4 counts
    // as one floor.
    const int floors = std::max(1, int(size.y / 3.2));
    for (int f = 0; f < floors; ++f) {
        const double y = 1.9 + f * 3.2;
        // Stops a band from rising past the wall top. Only buildings lower than 2.4 get here, and
        // they have no windows at all.
        if (y + 0.5 > size.y) break;
        // Window bands on all four faces.
        detail.box(dark, {size.x * 0.7, 0.8, 0.06}, {0, y, -size.z / 2 - 0.03});
        detail.box(dark, {0.06, 0.8, size.z * 0.7}, {size.x / 2 + 0.03, y, 0});
        detail.box(dark, {0.06, 0.8, size.z * 0.7}, {-size.x / 2 - 0.03, y, 0});
        // The ground floor has no front band, because at 1.5 to 2.3 it would cut across the door,
        // which is 2.1 high.
        if (f > 0) detail.box(dark, {size.x * 0.7, 0.8, 0.06}, {0, y, size.z / 2 + 0.03});
    }
    p.children.push_back(detail);
    return p;
}

Prop tent(const std::string& name, V3 at, double yaw, const Rgb& canvas, V3 size) {
    Prop p(name, at, yaw);
    p.box(canvas.shade(0.85), {size.x * 0.96, size.y * 0.45, size.z}, {0, size.y * 0.225, 0});
    p.collide = Prop::Collide::Bounds;
    // The two roof slopes lean on each other along the ridge.
    const double slope = std::sqrt(size.x * size.x / 4 + size.y * size.y * 0.3);
    const double tilt = deg(std::atan2(size.y * 0.55, size.x / 2));
    // The centre is halfway along the slope: a quarter of the width out, and half the rise above
    // the 0.45 where the body ends. A positive turn about z lifts the inner edge to the ridge, so
    // the right side takes the negative one.
    Prop left("RoofL", {-size.x / 4, size.y * 0.45 + size.y * 0.275, 0});
    left.rotation = {0, 0, tilt};
    left.box(canvas, {slope, 0.08, size.z + 0.2});
    left.collide = Prop::Collide::None;
    Prop right("RoofR", {size.x / 4, size.y * 0.45 + size.y * 0.275, 0});
    right.rotation = {0, 0, -tilt};
    right.box(canvas, {slope, 0.08, size.z + 0.2});
    right.collide = Prop::Collide::None;
    p.children.push_back(left);
    p.children.push_back(right);
    return p;
}

Prop carWreck(const std::string& name, V3 at, double yaw, const Rgb& body, const Rgb& dark) {
    Prop p(name, at, yaw);
    p.box(body, {1.8, 0.8, 4.2}, {0, 0.65, 0});
    p.box(body.shade(0.8), {1.6, 0.6, 2.0}, {0, 1.35, -0.3});
    // Wider than the cabin by 0.01 a side but shorter and lower, so the dark shows only on the
    // flanks.
    p.box(dark, {1.62, 0.45, 1.9}, {0, 1.38, -0.3});  // empty window frames
    // The remainder picks the side and i < 2 the end: i = 1 is the wheel at x 0.82, z 1.3.
    for (int i = 0; i < 4; ++i)
        p.box(dark, {0.3, 0.6, 0.6}, {(i % 2 ? 0.82 : -0.82), 0.3, (i < 2 ? 1.3 : -1.3)});
    p.collide = Prop::Collide::Bounds;
    return p;
}

Prop lamp(const std::string& name, V3 at, const Rgb& metal, const Rgb& light) {
    Prop p(name, at);
    p.box(metal, {0.16, 5.0, 0.16}, {0, 2.5, 0});
    p.collide = Prop::Collide::Bounds;
    Prop head("Head", {}, 0);
    // The arm reaches 1.1 out from the post, so it stays a child without collision; otherwise it
    // would widen the post's bounds.
    head.collide = Prop::Collide::None;
    head.box(metal, {0.14, 0.14, 1.2}, {0, 5.0, 0.5});
    head.box(light, {0.4, 0.12, 0.5}, {0, 4.9, 1.0});
    // The bulb is a real light that flickers a little, each lamp on its own seed.
    Prop bulb("Bulb", {0, 4.7, 1.0}, 0);
    bulb.collide = Prop::Collide::None;
    bulb.components.push_back(Json::object({{"class", "Light"}, {"type", "point"}, {"intensity", 1.2},
                                            {"color", light.hex()}, {"range", 9}}));
    bulb.components.push_back(Json::object({{"class", "Lightflicker"}, {"minFlickerIntensity", 0.8},
                                            {"maxFlickerIntensity", 1.6}}));
    head.children.push_back(bulb);
    p.children.push_back(head);
    return p;
}

Prop watchtower(const std::string& name, V3 at, double yaw, const Rgb& wood, const Rgb& roof, double h) {
    Prop p(name, at, yaw);
    for (int i = 0; i < 4; ++i) p.box(wood, {0.3, h, 0.3}, {(i % 2 ? 1.4 : -1.4), h / 2, (i < 2 ? 1.4 : -1.4)});
    // Each leg is solid by itself, which leaves the space between them open; a single box round
    // all four would fill it.
    p.collide = Prop::Collide::PerShape;
    Prop top("Platform", {}, 0);
    top.collide = Prop::Collide::None;
    top.box(wood.shade(0.9), {3.6, 0.25, 3.6}, {0, h, 0});
    // The rails start at h + 0.1, just below the platform's top at h + 0.125, so no gap shows, and
    // their outer faces end flush with its edge at 1.8.
    top.box(wood.shade(0.8), {3.6, 1.0, 0.12}, {0, h + 0.6, 1.74});
    top.box(wood.shade(0.8), {3.6, 1.0, 0.12}, {0, h + 0.6, -1.74});
    top.box(wood.shade(0.8), {0.12, 1.0, 3.6}, {1.74, h + 0.6, 0});
    top.box(wood.shade(0.8), {0.12, 1.0, 3.6}, {-1.74, h + 0.6, 0});
    for (int i = 0; i < 4; ++i) top.box(wood, {0.15, 1.8, 0.15}, {(i % 2 ? 1.6 : -1.6), h + 1.0, (i < 2 ? 1.6 : -1.6)});
    top.box(roof, {4.2, 0.3, 4.2}, {0, h + 2.0, 0});
    p.children.push_back(top);
    return p;
}

Prop wall(const std::string& name, double ax, double az, double bx, double bz, double height, double thickness, const Rgb& c) {
    const double len = length2d(bx - ax, bz - az);
    // The origin is the midpoint and the yaw turns local z from a towards b, which is why the
    // length goes into z and the thickness into x.
    Prop p(name, {(ax + bx) / 2, 0, (az + bz) / 2}, yawToward(ax, az, bx, bz));
    p.box(c, {thickness, height, len}, {0, height / 2, 0});
    p.collide = Prop::Collide::Bounds;
    return p;
}

// Takes no Rng on purpose: SceneBuilder checks the fit with one call and writes the shared
// template with another, so both must yield the same shapes. A new kind needs a branch here, an
// entry in isCoverKind and its name in kCoverKinds.
Prop cover(const std::string& kind, const std::string& name, V3 at, double yaw, const Palette& pal) {
    if (kind == "crates") {
        Prop p = crate(name, at, yaw, pal["wood"], 1.15);
        p.box(pal["wood"].shade(0.9), {1.0, 1.0, 1.0}, {1.12, 0.5, 0.12});
        return p;
    }
    if (kind == "sandbags") return sandbags(name, at, yaw, pal["cloth"], 2.6);
    if (kind == "barrels") {
        Prop p(name, at, yaw);
        // The accents repeat when there are fewer than three, but there must be one, since the
        // remainder divides by their count.
        for (int i = 0; i < 3; ++i)
            p.capsule(pal.accents[size_t(i) % pal.accents.size()], 0.62, 0.95, {-0.7 + i * 0.7, 0.475, i == 1 ? 0.08 : -0.05});
        p.box(pal["wood"], {1.0, 1.0, 1.0}, {1.5, 0.5, 0});
        p.collide = Prop::Collide::Bounds;
        return p;
    }
    if (kind == "logs") {
        Prop p(name, at, yaw);
        p.collide = Prop::Collide::Bounds;
        p.box(pal["bark"], {2.6, 0.42, 0.42}, {0, 0.21, -0.22});
        p.box(pal["bark"], {2.6, 0.42, 0.42}, {0, 0.21, 0.22});
        // Each upper log sinks slightly into the ones below: this one starts at 0.41 while the
        // lower pair ends at 0.42.
        p.box(pal["bark"].shade(0.85), {2.5, 0.42, 0.42}, {0.05, 0.62, 0});
        p.box(pal["bark"].shade(0.8), {2.3, 0.38, 0.38}, {0, 0.98, 0.05});
        return p;
    }
    if (kind == "rubble") {
        Prop p(name, at, yaw);
        p.collide = Prop::Collide::Bounds;
        p.box(pal["concrete"], {2.4, 0.95, 0.6}, {0, 0.475, 0});        // a jersey barrier
        p.box(pal["concrete"].shade(0.9), {2.4, 0.25, 0.9}, {0, 0.125, 0});
        p.box(pal["concrete"].shade(0.8), {0.8, 0.6, 0.7}, {1.4, 0.3, 0.3});
        return p;
    }
    if (kind == "steel") {
        Prop p(name, at, yaw);
        p.collide = Prop::Collide::Bounds;
        p.box(pal["steel"], {2.4, 1.1, 1.2}, {0, 0.55, 0});
        p.box(pal["steel"].shade(0.7), {2.46, 0.12, 1.26}, {0, 1.0, 0});
        p.box(pal.accents[0], {0.5, 0.5, 0.02}, {0.6, 0.6, 0.61});       // a hazard plate
        return p;
    }
    if (kind == "stone") {
        Prop p(name, at, yaw);
        p.collide = Prop::Collide::Bounds;
        p.box(pal["stone"], {2.6, 1.1, 0.8}, {0, 0.55, 0});
        p.box(pal["stone"].shade(0.85), {0.8, 0.35, 0.8}, {-0.6, 1.27, 0});
        p.box(pal["stone"].shade(0.9), {0.7, 0.3, 0.8}, {0.5, 1.25, 0});
        return p;
    }
    // An unknown kind fails with the list of valid names instead of giving an empty prop that
    // would take up no room.
    throw GenError("unknown cover kind '" + kind + "' (" + kCoverKinds + ")");
}

bool isCoverKind(const std::string& kind) {
    // The match is exact, including case.
    for (const char* k : {"crates", "sandbags", "barrels", "logs", "rubble", "steel", "stone"})
        if (kind == k) return true;
    return false;
}

Prop explosiveBarrel(const std::string& name, V3 at, const Palette&) {
    Prop p(name, at);
    p.tag = "Barrel";
    p.collide = Prop::Collide::Bounds;
    // The colours are fixed and the palette is ignored, so the barrel looks the same in every
    // environment.
    const Rgb red{0.78, 0.16, 0.12}, yellow{0.95, 0.78, 0.1}, lid{0.12, 0.12, 0.12};
    p.capsule(red, 0.64, 1.0, {0, 0.5, 0});
    p.capsule(yellow, 0.68, 0.12, {0, 0.3, 0});
    p.capsule(yellow, 0.68, 0.12, {0, 0.72, 0});
    p.box(lid, {0.4, 0.04, 0.4}, {0, 1.0, 0});
    p.components.push_back({{"class", "BarrelExplotionHandlerScript"}, {"explosion", kExplosionTemplate}});
    return p;
}

}  // namespace fps::levelgen::kit
