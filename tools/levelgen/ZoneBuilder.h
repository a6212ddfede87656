#pragma once
// A level's hint and switch zones as scene objects, under the level's "Zones" child:
//
// - "Hint_N": a trigger with TriggerPopUpOnTriggerScript; its sign (a ring on the floor and a yellow
//   board on a post at the ring's side, "./Sign") goes when the text pops up. It faces the start.
// - "Switch_N": a trigger with ObjectEnableOnTriggerScript that switches "./Lamp/Lit" (a point light
//   and a glowing bulb, off at the start) on; the pad ("./Pad", a self-hiding zone of its own) goes
//   as it is stepped on, its ring (which stays hidden should the pad ever be shown again) with it.
//   The lamp's post stands for good, so the baked navigation mesh holds it.
//
// Nothing that is switched holds a solid collider: the navigation mesh is baked with what a level
// holds when it loads (SwitchCheck refuses anything else).
#include <functional>
#include <string>
#include <vector>

#include "Description.h"
#include "Geometry.h"
#include "Json.h"
#include "Prop.h"

namespace fps::levelgen {

class ZoneBuilder {
public:
    /// The name of the level's child the zones stand under.
    static constexpr const char* kContainer = "Zones";

    ZoneBuilder(const std::vector<LevelZone>& zones, const Palette& palette, double startX, double startZ);

    /// The "Zones" object; call only when there are zones.
    Json object() const;
    /// Floor the level's cover and barrels and the layout keep off: each zone's ring and lamp.
    std::vector<Box3> room() const;
    /// Refuses a zone outside the play area (half width `hw`, half depth `hd`) or with something in
    /// the way (`blocking` names the first solid in a box, empty when none), and a lamp standing on
    /// floor the level keeps clear (`keepOff`: the start, its way ahead, the spawn points, the
    /// ending's floor). `at` leads the messages ("Env_2.json:40: level 5").
    void check(const std::string& at, double hw, double hd, const std::function<std::string(const Box3&)>& blocking,
               const std::vector<Box3>& keepOff) const;

private:
    Prop hint(const LevelZone& z, int n) const;
    Prop lampSwitch(const LevelZone& z, int n) const;
    /// The lamp's post, in the level's space.
    Box3 post(const LevelZone& z) const;
    std::string what(const LevelZone& z, int n) const;

    const std::vector<LevelZone>& zones_;
    const Palette& palette_;
    double startX_, startZ_;
};

}  // namespace fps::levelgen
