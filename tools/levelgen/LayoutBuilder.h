#pragma once
// Builds the static world an environment's 20 levels share, from its layout kind: the floor, the
// edge that keeps the player in, the structures inside and the backdrop beyond. Structures that
// would stand on a level's start pose, its path ahead or a spawn point are left out (and listed),
// so every description's points stay clear whatever the layout puts around them.
#include <string>
#include <vector>

#include "Description.h"
#include "Prop.h"
#include "Rng.h"

namespace fps::levelgen {

struct Layout {
    std::vector<Prop> ground;      ///< what is walked on
    std::vector<Prop> edge;        ///< keeps the player in; never left out
    std::vector<Prop> structures;  ///< inside the play area
    std::vector<Prop> backdrop;    ///< beyond the edge, seen only
    std::vector<std::string> leftOut;
};

class LayoutBuilder {
public:
    LayoutBuilder(const EnvDescription& desc, std::vector<Box3> keepClear);
    Layout build();

    // ---- for the layout kinds ----
    const EnvDescription& desc;
    const Palette& pal;
    Rng rng;
    double hw, hd;  ///< half width (x) and half depth (z) of the play area
    Layout out;

    /// Adds a structure unless it would block a kept-clear area; returns whether it went in.
    bool place(Prop p);
    /// Whether a structure's solid boxes stay off the kept-clear areas and inside the play area.
    bool fits(const Prop& p) const;
    /// The floor: a slab `thickness` deep whose top is at y = 0.
    void floor(const Rgb& c, double thickness = 1.0, double margin = 0);
    /// Walls on all four sides, just outside the play area.
    void perimeter(const Rgb& c, double height, double thickness);
    /// A mark on the floor (no collider).
    void decal(const std::string& name, double x, double z, double sx, double sz, const Rgb& c, double yaw = 0);
    /// Something far away to look at.
    void scenery(Prop p);
    /// A uniform point inside the play area, `margin` from the edge.
    V3 anywhere(double margin);
    std::string nextName(const std::string& base);

private:
    std::vector<Box3> keepClear_;
    int counter_ = 0;
};

// The layout kinds, one file each.
void layoutDocks(LayoutBuilder& b);
void layoutCompound(LayoutBuilder& b);
void layoutHuts(LayoutBuilder& b);
void layoutClearing(LayoutBuilder& b);
void layoutStreets(LayoutBuilder& b);
void layoutDeck(LayoutBuilder& b);
void layoutFort(LayoutBuilder& b);

}  // namespace fps::levelgen
