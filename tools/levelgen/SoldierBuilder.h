#pragma once
// The soldier templates (content/templates/mission/Soldier_*.json) from content/levels/Soldiers.json:
// one figure of primitives, head, torso, limbs and a gun in both hands, dressed per kind (colours,
// headgear, gear, gun, size). The figure carries the AI kit's health, the game's wrapper with its
// health bar, "HitBox" body and limb colliders and a "Headshot" head collider on the enemy layer,
// and a trigger capsule on the root so the guns' rays meet the parts, not the capsule. It fights
// with the AI kit's brain (its kind's weapon), walks with a navigation agent, is a target of team B
// and fires on its own sound channel. A team match's soldiers are the same figures in their team's
// colours: team A's on the "Ally" layer with a name tag, team B's on the enemy layer, both with their
// member id and a body that is removed a few seconds after death.
#include <string>
#include <vector>

#include "Color.h"
#include "Json.h"
#include "SoldierWeapon.h"

namespace fps::levelgen {

struct SoldierKind {
    std::string templateName;  ///< "mission/Soldier_Pistol"
    std::string label;         ///< shown on its health bar
    Rgb uniform, trousers, boots, gear, headgear, skin, metal, wood;
    std::string headgearKind;  ///< cap, helmet, beret, hood, bandana
    std::string gun;           ///< pistol, shotgun, assault, lmg, sniper
    std::vector<std::string> extras;  ///< vest, pack, pads, goggles, mask, holster, pouches
    double scale = 1;
    double health = 400;
    /// How its brain fights.
    SoldierWeapon weapon;
    /// Components added to the root as written (the AI's brain and agent, say): the set's shared
    /// ones, then the kind's own.
    Json components = Json::array();
};

/// A soldier of a team match: a kind's figure and weapon in the team's colours, with its member id.
struct TeamMember {
    SoldierKind kind;
    int enemyId = 0;      ///< the kind it fights as (AiBrain.weaponKind)
    int companionID = 0;  ///< its position in its team's roster
};

/// The two sides of a team match.
enum class Side { TeamA, TeamB };

struct SoldierSet {
    std::vector<SoldierKind> kinds;  ///< by enemy id
    /// Team A's companions (every roster position but the player's) and team B's soldiers, in the
    /// order the first placement creates them.
    std::vector<TeamMember> teamA, teamB;
    /// Seconds a team soldier's body lies before it is removed (which starts its respawn).
    double bodyLifetime = 4;
};

/// Team A's roster position of the player ("Captain"): no companion takes it.
inline constexpr int kPlayerMemberId = 1;
/// Roster positions per team.
inline constexpr int kTeamSize = 4;

SoldierSet parseSoldiers(const std::string& file, const std::string& text);
/// The template file's text for one kind.
std::string buildSoldierTemplate(const SoldierKind& kind, int enemyId);
/// The template file's text for one team member.
std::string buildTeamSoldierTemplate(const TeamMember& member, Side side, double bodyLifetime);

}  // namespace fps::levelgen
