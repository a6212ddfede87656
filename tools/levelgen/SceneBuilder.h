#pragma once
// Turns one environment's description into its mission scene: the shared frame, the sun, the
// static layout, and the solo holder with the 20 level objects (start pose, enemy container with
// its spawners, the level's own cover, an end zone or bomb target). Counts are worked out here from
// the spawners, never taken from the description, and every level is checked before it is written:
// it can end, it releases two soldiers within a minute, its start pose and spawn points are clear.
#include <string>
#include <vector>

#include "Description.h"
#include "LayoutBuilder.h"
#include "MissionFrame.h"
#include "Prop.h"

namespace fps::levelgen {

struct SpawnPoint {
    const SpawnGroup* group = nullptr;
    double x = 0, z = 0, yaw = 0;
};

struct LevelPlan {
    int index = 0;  ///< 0-based
    double x = 0, z = 0, yaw = 0;
    std::vector<SpawnPoint> spawns;
    std::vector<Prop> cover;
    /// Explosive barrels, placed after the cover and kept clear of it.
    std::vector<Prop> barrels;
    /// A bomb target, a hand-out or an objective: floor the level's cover and barrels keep off.
    std::vector<V3> objectives;
    /// The floor of the level's hint and switch zones and their lamps (ZoneBuilder::room).
    std::vector<Box3> zoneRoom;
    /// Room to stand and crouch at the start, the path ahead, the spawn points, the ending point,
    /// then the zones' room.
    std::vector<Box3> keepClear() const;
    /// Points a few metres ahead of the start, the way the player faces.
    std::vector<V3> pathAhead() const;
};

class SceneBuilder {
public:
    static constexpr double kPathAhead = 5.0;      ///< clear floor ahead of a start pose, metres
    static constexpr double kStandRoom = 2.4;      ///< headroom over a start pose
    static constexpr double kReleaseWithin = 60;   ///< seconds in which two soldiers must appear

    SceneBuilder(const EnvDescription& desc, const MissionFrame& frame, std::vector<std::string> enemyTemplates);
    /// The scene file's text.
    std::string build();
    /// The template every level's cover is a copy of, its name and its file's text.
    std::string coverTemplateName() const;
    std::string coverTemplate() const;
    /// Structures the layout left out to keep the levels clear (for the generator's report).
    const std::vector<std::string>& leftOut() const { return leftOut_; }

private:
    LevelPlan plan(int index) const;
    void placeCover(LevelPlan& plan, const std::vector<Box3>& solids) const;
    void check(const LevelPlan& plan, const std::vector<Box3>& solids) const;
    Json levelObject(const LevelPlan& plan) const;
    /// A bomb level's hand-out zone and a hold-to-pick objective, each in its marked ring.
    Json handoutObject(const FloorSpot& at) const;
    Prop bombTarget(const Ending& e) const;
    Json objectiveObject(const FloorSpot& at) const;
    /// The frame's objects with what depends on this environment filled in; `stageSpots` are the
    /// paths of the victory dance's stage spots.
    Json frameObjects(const Json& stageSpots) const;
    /// The victory dance's stage spots: one at each distinct level start, where there is room.
    Json stageObject(const std::vector<LevelPlan>& plans, Json& paths) const;
    std::string where(int level) const;

    const EnvDescription& desc_;
    const MissionFrame& frame_;
    std::vector<std::string> enemies_;
    std::vector<std::string> leftOut_;
};

/// The settings of an environment's mission scene: its sky and ambient, the frame's settings, then
/// its own over them. The team match's arena of that front shows the same sky.
Json environmentSettings(const MissionFrame& frame, const EnvDescription& desc);

/// The spawner flags of a group's kind and idle mode.
Json spawnerComponent(const SpawnGroup& g);

}  // namespace fps::levelgen
