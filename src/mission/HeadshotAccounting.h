#pragma once
// The game's rules inside a shot of the weapon kit: a headshot counts for the mission and the
// player's career and shows a critical number; a body hit shows a plain number. Either hit on a
// soldier notes the shooter's id as the one that hit it last, so a kill by the head is credited
// like one by the body.
#include <vector>

#include "platform/HookList.h"

namespace fps {

class ShotCaster;
struct ShotHit;
class World;

class HeadshotAccounting {
public:
    /// Subscribes the rules to the world's shot hooks; `keep` holds the subscriptions.
    static void install(World& world, std::vector<HookConnection>& keep);
    static void onHeadshot(ShotCaster& caster, ShotHit& hit);
    static void onBodyHit(ShotCaster& caster, ShotHit& hit);
    /// The soldier hit (head or body) records the caster's player id as its last hitter.
    static void recordShooter(ShotCaster& caster, ShotHit& hit);
};

}  // namespace fps
