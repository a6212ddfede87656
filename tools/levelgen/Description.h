#pragma once
// The compact description of one environment (content/levels/Env_N.json): its look, its layout kind
// and the 20 levels with their start poses, spawner groups and endings. A spawner group is one line:
//
//     "<count> <kind> <x>,<z> [t<seconds>] [k<kills>] [hp<health>] [patrol|wander|search]"
//
// kind is pistol, shotgun, assault, boss, rifle or random; t is the spawner's wait, k makes the
// group wait for that many mission kills, hp a fixed health (else the spawner rolls one). An ending
// is "killbase", "endzone <x>,<z>" or "bomb <x>,<z>". "barrels": n (0) stands n explosive barrels
// near the level's soldier groups. "handout": [x, z] is where a bomb level hands the player the
// bomb (a bomb level needs one); "objective": [x, z] is a hold-to-pick objective, only on level 7
// (the one its pick turns into a kill-base level), which then ends by kills only after the pick.
// "zones": hint and switch zones (LevelZone.h).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Color.h"
#include "Geometry.h"
#include "Json.h"
#include "LevelZone.h"

namespace fps::levelgen {

struct SpawnGroup {
    std::string text;  ///< as written, for messages
    int count = 1;
    std::string kind;
    double x = 0, z = 0;
    double time = 0;
    int afterKills = -1;  ///< -1: released with the level
    double health = 0;    ///< 0: the spawner's default (rolled)
    std::string idle = "search";
};

struct Ending {
    std::string kind = "killbase";  ///< killbase, endzone, bomb
    double x = 0, z = 0;
};

/// A point on the floor a level may give (a hand-out, an objective).
struct FloorSpot {
    bool given = false;
    double x = 0, z = 0;
};

struct LevelDescription {
    int line = 0;  ///< where the level starts in its file, for messages
    double x = 0, z = 0, yaw = 0;
    bool hasYaw = false;
    double enemiesDelay = 4;
    /// False: the level's spawners wait under Enemies/Spawners/Wave, switched off, until something in
    /// the scene (a tutorial) turns them on.
    bool enemiesActive = true;
    std::vector<SpawnGroup> groups;
    Ending ending;
    /// Explosive barrels the generator stands beside the soldier groups.
    int barrels = 0;
    FloorSpot handout;
    FloorSpot objective;
    /// Hint and switch zones (LevelZone.h).
    std::vector<LevelZone> zones;
};

/// A spawn point of a team match: where a member appears, facing the other team.
struct TeamSpawn {
    int line = 0;
    double x = 0, z = 0;
};

/// The team match's arena of one environment: the front's layout with each team's spawn points.
struct TeamArena {
    bool given = false;
    std::vector<TeamSpawn> teamA, teamB;
    /// "screen": the palette colour of the walls standing in front of each team's spawn points,
    /// which hide them from the other team's; empty: no walls.
    std::string screen;
    int screenLine = 0;
};

struct Palette {
    std::map<std::string, Rgb> colors;
    std::vector<Rgb> accents;
    /// A named colour; a missing one is an error naming the file.
    Rgb operator[](const std::string& name) const;
    std::string file;
};

struct EnvDescription {
    std::string file;
    /// The description's own name ("Env_3", "Training"): it names the cover template.
    std::string source;
    std::string scene;
    int env = 0;
    std::string title;
    std::uint64_t seed = 1;
    Rgb sky, ambient;
    V3 sunRotation{50, -30, 0};
    Rgb sunColor{1, 1, 1};
    double sunIntensity = 1;
    Palette palette;
    std::string layout;
    double width = 60, depth = 80;
    std::string cover;
    /// Scene settings of this environment over the shared ones (a coarser navigation mesh, say).
    Json settings = Json::object();
    std::vector<LevelDescription> levels;
    /// A HUD template in place of the frame's "mission/HUD" (empty: the frame's).
    std::string hud;
    /// Objects of this scene alone, after the frame's and the levels (a tutorial, its hints).
    Json objects = Json::array();
    /// "teamMatch": the environment's arena in the team match scene (absent: no arena).
    TeamArena arena;
};

/// Below this a spawner rolls its soldier's health (250 to 399) instead of taking the one given.
inline constexpr double kMinSpawnerHealth = 200;
/// The most health a soldier may have: what one full load (magazine and reserve) of the player's
/// least-loaded weapon takes down, the launchers' 1 + 8 rounds of 300 damage (the weapons of
/// content/templates/mission/Player.json; a test keeps them in step). More, and a kill-base level
/// could outlast what the player carries.
inline constexpr double kMaxSoldierHealth = 2700;
/// Soldiers one level may hold (the shipped ones hold up to 13): every spawn point is checked
/// against every piece of the layout and its cover, so thousands would take minutes to generate.
inline constexpr int kMaxSoldiersPerLevel = 100;
/// Turns (start yaw, sun rotation) are degrees within one turn either way.
inline constexpr double kMaxTurn = 360;
/// The sun's intensity: far brighter than any scene needs, never negative.
inline constexpr double kMaxSunIntensity = 100;

/// Explosive barrels one level may ask for (each wants its own clear spot near a group).
inline constexpr int kMaxBarrelsPerLevel = 6;
/// The level (1-based) a hold-to-pick objective's pick turns into a kill-base level.
inline constexpr int kObjectiveLevel = 7;
/// Levels every environment has.
inline constexpr int kLevelsPerEnv = 20;
/// The soldier kinds by enemy id (the director's Enemies order).
inline const char* const kKinds[] = {"pistol", "shotgun", "assault", "boss", "rifle"};

/// Spawn points each team needs in an arena: a full team of four can appear at once.
inline constexpr int kMinTeamSpawns = 4;
/// More would only slow the checks that look at every pair of them.
inline constexpr int kMaxTeamSpawns = 16;

/// Reads a description; errors name the file and, inside a level, the level number and group.
/// `levelCount` is how many levels the description must list (an environment's 20, a training's one).
EnvDescription parseEnvDescription(const std::string& file, const std::string& text, int levelCount = kLevelsPerEnv);
/// Reads a spawner group line (used by parseEnvDescription; `where` prefixes its errors).
SpawnGroup parseSpawnGroup(const std::string& text, const std::string& where);
Ending parseEnding(const std::string& text, const std::string& where);

/// Parses JSON as the game's strict reader does (comments, nesting, number range, duplicate keys);
/// a fault names the file and line.
Json parseJsonFile(const std::string& file, const std::string& text);

}  // namespace fps::levelgen
