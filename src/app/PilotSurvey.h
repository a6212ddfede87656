#pragma once
// Where the autoplay pilot has looked, and where to walk next to see more. Ground is kept in 3 m
// cells: a cell is seen once rays from the eye and from chest height have crossed it with nothing in
// the way, and counts as seen for kFreshSeconds (soldiers come later too). Exploring walks the level's
// walkable ground (its navigation mesh, the layout a player sees) to the nearest cell not seen
// lately; when all in reach are, it starts looking afresh. A level without a navigation mesh is explored by feel: the open direction that leads
// where the pilot has been least.
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace fps {

class World;
class SceneObject;

class PilotSurvey {
public:
    static constexpr float kCell = 3.0f;
    static constexpr double kFreshSeconds = 25.0;

    explicit PilotSurvey(World& world) : world_(world) {}

    /// A new level: nothing seen.
    void forget();
    /// Marks the ground seen along a share of the view's fan this frame, the next share at the next
    /// call (the player's own body never blocks it).
    void look(const Vec3& eye, const Vec3& feet, const Vec3& forward, const SceneObject* body, double now);
    /// The point to walk toward now, on the way to unseen ground; plans anew when the way is done,
    /// more than `maxSeconds` old, or blocked.
    Vec3 waypoint(const Vec3& feet, const Vec3& heading, const SceneObject* body, double now);
    /// The way ahead is blocked: its goal is given up and another way planned next time.
    void blocked();
    /// Seen in the last kFreshSeconds.
    bool seen(const Vec3& p, double now) const { return seenLately(cellOf(p), now); }

private:
    using Cell = std::pair<int, int>;
    static Cell cellOf(const Vec3& p);
    static Vec3 centreOf(const Cell& c, float y);
    bool seenLately(const Cell& c, double now) const;
    enum class Plan { Planned, NotYet, AllSeen, NoMesh };
    /// A way to the nearest unseen cell; NotYet when this round's tries found none (they are given
    /// up, so the next round looks further).
    Plan planOnMesh(const Vec3& feet, double now);
    void planByFeel(const Vec3& feet, const Vec3& heading, const SceneObject* body, double now);

    World& world_;
    std::map<Cell, double> seenAt_;
    std::set<Cell> givenUp_;
    std::set<Cell> stood_;
    std::vector<Vec3> way_;
    size_t next_ = 0;
    Cell goal_{0, 0};
    bool planned_ = false;
    bool onMesh_ = false;
    double plannedAt_ = 0.0;
    int nextRay_ = 0;  ///< the fan's direction the next look starts with
};

}  // namespace fps
