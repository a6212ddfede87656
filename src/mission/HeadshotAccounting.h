#pragma once
// The game's rules inside a shot of the weapon kit: a headshot counts for the mission and the
// player's career and shows a critical number; a body hit shows a plain number.
namespace fps {

class ShotCaster;
struct ShotHit;

class HeadshotAccounting {
public:
    /// Puts the rules into the weapon kit's shot hooks (once, at start-up).
    static void install();
    static void onHeadshot(ShotCaster& caster, ShotHit& hit);
    static void onBodyHit(ShotCaster& caster, ShotHit& hit);
};

}  // namespace fps
