#pragma once
// Pieces built from primitives that the layouts and the level cover share: each returns a prop
// standing on the ground at `at` (its origin at floor level), turned by `yaw` degrees.
#include <string>

#include "Prop.h"
#include "Rng.h"

namespace fps::levelgen {
struct Palette;
}

namespace fps::levelgen::kit {

Prop crate(const std::string& name, V3 at, double yaw, const Rgb& wood, double size = 1.2);
/// A fuel drum standing upright.
Prop drum(const std::string& name, V3 at, const Rgb& paint);
/// A chest-high wall of sandbags `length` long.
Prop sandbags(const std::string& name, V3 at, double yaw, const Rgb& cloth, double length = 2.4);
/// A shipping container (6.1 × 2.6 × 2.44) stacked `levels` high, long side along z before the yaw.
Prop containerStack(const std::string& name, V3 at, double yaw, Rng& rng, const std::vector<Rgb>& paints, int levels);
/// A tree: trunk and canopy (broadleaf round, pine stacked, palm flat); only the trunk collides.
Prop tree(const std::string& name, V3 at, Rng& rng, const Rgb& bark, const Rgb& leaves, const std::string& kind,
          const Rgb& snow = {}, bool snowy = false);
Prop rock(const std::string& name, V3 at, Rng& rng, const Rgb& stone, double size);
/// A small building with a flat roof, a door and window bands on its faces.
Prop building(const std::string& name, V3 at, double yaw, V3 size, const Rgb& wall, const Rgb& roof, const Rgb& dark);
/// A tent with a pitched roof.
Prop tent(const std::string& name, V3 at, double yaw, const Rgb& canvas, V3 size = {3.2, 2.2, 4.2});
/// A burnt-out car.
Prop carWreck(const std::string& name, V3 at, double yaw, const Rgb& body, const Rgb& dark);
/// A lamp post (no collider above the pole) whose bulb is a flickering point light.
Prop lamp(const std::string& name, V3 at, const Rgb& metal, const Rgb& light);
/// A watchtower: four legs, a platform and a roof; only the legs collide.
Prop watchtower(const std::string& name, V3 at, double yaw, const Rgb& wood, const Rgb& roof, double height = 6);
/// A straight wall from a to b (on the ground), `height` tall and `thickness` thick.
Prop wall(const std::string& name, double ax, double az, double bx, double bz, double height, double thickness, const Rgb& c);
/// Chest-high level cover of a kind ("crates", "sandbags", "barrels", "logs", "rubble", "steel", "stone"),
/// the same piece every time (the levels place copies of one template).
Prop cover(const std::string& kind, const std::string& name, V3 at, double yaw, const Palette& palette);
inline constexpr const char* kCoverKinds = "crates, sandbags, barrels, logs, rubble, steel, stone";
bool isCoverKind(const std::string& kind);
/// An explosive barrel: one red drum with yellow bands and a dark lid (never the cover's colours,
/// so it reads apart from inert barrels), tagged for the shots, bursting into levels/Explosion.
Prop explosiveBarrel(const std::string& name, V3 at, const Palette& palette);
/// The template an explosive barrel's burst makes.
inline constexpr const char* kExplosionTemplate = "levels/Explosion";

}  // namespace fps::levelgen::kit
