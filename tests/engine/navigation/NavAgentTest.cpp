/*
 * Tests agents walking on a navigation mesh, and the mesh building and queries beneath them, in a
 * small world of box colliders. Most tests first build the mesh from the colliders then present,
 * next place an agent and give it a destination, and then step the world, which finds the path and
 * moves the object. The agent's position, remaining distance and velocity are read between steps.
 * Other tests call the navigation service directly, with triangles, points or rays, and check its
 * answer or the messages it logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "platform/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveMesh.h"
#include "engine/physics/WorldBounds.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// A 24 × 24 floor (top at y = 0) with a 10 m wall across the middle (x from -5 to 5 at z = 0).
class Navigation : public WorldFixture {
protected:
    Navigation() {
        NavAgent::staticClass();
        BoxCollider::staticClass();
        world.addService(std::make_unique<PhysicsWorld>(world));
        nav = &world.addService(std::make_unique<NavigationService>(world));
        block("Floor", Vec3(0, -0.5f, 0), Vec3(24, 1, 24));
        block("Wall", Vec3(0, 1, 0), Vec3(10, 2, 1));
    }
    // Size is the full extent around the centre, so the wall at y = 1 with height 2 stands from 0
    // to 2. A block counts in the mesh only if it is made before the build.
    void block(const std::string& name, const Vec3& at, const Vec3& size) {
        SceneObject* o = world.createObject(name);
        o->setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
    }
    // The default radius is the one agent() gives its agents, so the mesh keeps clear of walls by
    // as much as they need. ASSERT_TRUE returns only from this method; the calling test goes on.
    void build(float radius = 0.4f) {
        NavMeshSettings s;
        s.agentRadius = radius;
        ASSERT_TRUE(nav->buildFromScene(s));
    }
    NavAgent* agent(const std::string& name, const Vec3& at) {
        SceneObject* o = world.createObject(name);
        o->setPosition(at);
        auto* a = o->addComponent<NavAgent>();
        a->radius = 0.4f;
        return a;
    }
    /// Steps until the agent is within 0.5 of its destination (or the time runs out).
    bool walkUntilArrived(NavAgent& a, double seconds) {
        // The limit is in world time, which step() advances, so a slow machine doesn't shorten the
        // walk.
        double end = world.time().time + seconds;
        while (world.time().time < end) {
            step();
            if (!a.pathPending() && a.remainingDistance() < 0.5f) return true;
        }
        return false;
    }
    // Tests the wall's bare footprint against a single point. An agent's centre should stay a
    // further radius away, so a hit here means a real crossing.
    static bool insideWall(const Vec3& p) { return std::abs(p.z) < 0.5f && std::abs(p.x) < 5.0f; }

    NavigationService* nav = nullptr;
};

TEST_F(Navigation, AnAgentWalksAroundAnObstacleToItsDestination) {
    build();
    NavAgent* a = agent("Walker", Vec3(0, 0, -5));
    a->setDestination(Vec3(0, 0, 5));
    EXPECT_TRUE(a->pathPending());
    // The destination is only a request until the next step finds the path. Infinity in the
    // meantime keeps a test such as "less than 0.5 left" from reporting an arrival before the walk
    // began.
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    step();
    EXPECT_FALSE(a->pathPending());
    // By the wall's bare corners at (5, -0.5) and (5, 0.5) the way is about 6.7 + 1 + 6.7 = 14.4,
    // and the agent's radius adds a little more.
    EXPECT_GT(a->remainingDistance(), 13.0f) << "straight through would be 10: the path goes round the wall's end, not through it";
    bool crossedWall = false;
    double end = world.time().time + 20;
    // The loop is written out instead of using walkUntilArrived because the position must be
    // checked after every step.
    while (world.time().time < end && a->remainingDistance() >= 0.5f) {
        step();
        crossedWall = crossedWall || insideWall(a->gameObject().position());
    }
    EXPECT_LT(a->remainingDistance(), 0.5f);
    EXPECT_FALSE(crossedWall);
    Vec3 p = a->gameObject().position();
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    EXPECT_NEAR(p.z, 5.0f, 0.5f);
    EXPECT_NEAR(p.y, 0.0f, 0.15f) << "the feet stay on the floor";
}

TEST_F(Navigation, TheAgentFacesWhereItWalks) {
    build();
    NavAgent* a = agent("Walker", Vec3(-8, 0, -8));
    a->setDestination(Vec3(-8, 0, -2));
    step(60);
    Vec3 f = a->gameObject().forward();
    // The walk goes from z = -8 to -2, so facing along it means a forward vector close to +z.
    EXPECT_GT(f.z, 0.9f);
    EXPECT_NEAR(a->gameObject().up().y, 1.0f, 1e-3f);
}

TEST_F(Navigation, AStoppedAgentHoldsItsPathAndWalksOnWhenResumed) {
    build();
    NavAgent* a = agent("Walker", Vec3(-8, 0, -8));
    a->setDestination(Vec3(8, 0, -8));
    step(30);
    a->setStopped(true);
    step(60);  // decelerate
    // Taken only after the slowing down, so that the next 60 steps compare an agent already at
    // rest.
    Vec3 held = a->gameObject().position();
    step(60);
    EXPECT_LT(glm::length(a->gameObject().position() - held), 0.01f);
    // Much of the 16 m is still ahead, so the agent stands still because it was stopped and not
    // because it arrived, and its path is kept.
    EXPECT_GT(a->remainingDistance(), 5.0f);
    a->setStopped(false);
    EXPECT_TRUE(walkUntilArrived(*a, 10));
}

TEST_F(Navigation, ADestinationOffTheMeshTakesTheNearestReachablePoint) {
    build();
    NavAgent* a = agent("Walker", Vec3(0, 0, -5));
    a->setDestination(Vec3(0, 0, 30));  // beyond the floor's far edge at z = 12
    ASSERT_TRUE(walkUntilArrived(*a, 25));
    Vec3 p = a->gameObject().position();
    // The floor ends at z = 12 and the mesh about one radius before that, near 11.6. The range
    // allows for the agent counting as arrived 0.5 short.
    EXPECT_GT(p.z, 10.5f) << "as far as the floor goes";
    EXPECT_LT(p.z, 12.0f);
}

TEST_F(Navigation, WithoutAutoBrakingTheAgentKeepsItsPaceToTheEnd) {
    build();
    NavAgent* a = agent("Walker", Vec3(-8, 0, -8));
    a->autoBraking = false;
    a->setDestination(Vec3(0, 0, -8));
    float slowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 600 && !(a->remainingDistance() < 0.5f); ++i) {
        step();
        // The first second and a half is left out, or the start from rest would count as the
        // slowest pace.
        if (world.time().time > 1.5) slowest = std::min(slowest, glm::length(a->velocity()));
    }
    EXPECT_LT(a->remainingDistance(), 0.5f);
    EXPECT_GT(slowest, 0.8f * a->speed) << "no slowing down on the last stretch";
}

TEST_F(Navigation, TwoAgentsPassEachOther) {
    build();
    NavAgent* a = agent("A", Vec3(-7, 0, -4));
    NavAgent* b = agent("B", Vec3(7, 0, -4));
    a->setDestination(Vec3(7, 0, -4));
    b->setDestination(Vec3(-7, 0, -4));
    float closest = std::numeric_limits<float>::infinity();
    bool arrivedA = false, arrivedB = false;
    for (int i = 0; i < 60 * 20 && !(arrivedA && arrivedB); ++i) {
        step();
        // Measured between centres after each step. Two radii of 0.4 touch at 0.8, so the limit of
        // 0.7 below allows a slight overlap but no passing through.
        closest = std::min(closest, glm::length(a->gameObject().position() - b->gameObject().position()));
        // Once set, the flag stays set, so an agent pushed off its goal by the other still counts
        // as arrived.
        arrivedA = arrivedA || (!a->pathPending() && a->remainingDistance() < 0.5f);
        arrivedB = arrivedB || (!b->pathPending() && b->remainingDistance() < 0.5f);
    }
    EXPECT_TRUE(arrivedA);
    EXPECT_TRUE(arrivedB);
    EXPECT_GT(closest, 0.7f) << "head on, they step aside rather than through each other (radii 0.4 each)";
}

TEST_F(Navigation, MovingTheObjectByCodeTeleportsTheAgent) {
    build();
    NavAgent* a = agent("Walker", Vec3(-8, 0, -8));
    // The agent takes one step at its old place first, so the move below happens to one already
    // under way.
    step();
    a->gameObject().setPosition(Vec3(8, 0, 8));
    step(2);
    // The agent must take over the new position; had it kept its own, the object would be back
    // near (-8, 0, -8), over 20 m away.
    EXPECT_LT(glm::length(a->gameObject().position() - Vec3(8, 0, 8)), 0.2f);
}

TEST_F(Navigation, TheMeshIsBuiltFromTheSceneWhenItLoads) {
    // There is no build() here: loading alone must read the settings, gather the ground and make
    // the mesh, before the agent's destination from the scene can be used.
    ASSERT_TRUE(loadScene(R"({
        "settings": {"navAgentRadius": 0.3, "navAgentClimb": 0.2},
        "objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"class": "BoxCollider", "size": [10, 1, 10]}]},
            {"name": "Walker", "position": [-3, 0, 0], "components": [{"class": "NavAgent", "destination": [3, 0, 0]}]}
        ]})"));
    EXPECT_TRUE(nav->hasNavMesh());
    EXPECT_FLOAT_EQ(nav->settings().agentRadius, 0.3f);
    NavAgent* a = world.findObject("/Walker")->getComponent<NavAgent>();
    EXPECT_TRUE(walkUntilArrived(*a, 10));
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(Navigation, BadNavigationSettingsAreErrorsNamingTheSceneAndKey) {
    // One value has the wrong type and the other is a number out of range, so both kinds of
    // message are checked. The result of the load isn't asserted.
    loadScene(R"({"settings": {"navAgentRadius": "wide", "navAgentSlope": 120},
                 "objects": [{"name": "Ground", "components": [{"class": "BoxCollider", "size": [10, 1, 10]}]}]})",
              "Courtyard");
    EXPECT_TRUE(loggedContaining("scene Courtyard: settings.navAgentRadius: must be a number"));
    EXPECT_TRUE(loggedContaining("scene Courtyard: settings.navAgentSlope: must be a number in [0, 89]"));
    EXPECT_TRUE(nav->hasNavMesh()) << "the defaults stand in";
}

TEST_F(Navigation, WalkableTrianglesWindCounterClockwiseSeenFromAbove) {
    TriangleSoup up, down;
    appendPlane(up, Mat4(1.0f));
    down.vertices = up.vertices;
    // Swapping the last two indices of each triangle, (0, 1, 2) into (0, 2, 1), turns it over
    // while the vertices stay the same.
    for (size_t i = 0; i + 2 < up.indices.size(); i += 3)
        down.indices.insert(down.indices.end(), {up.indices[i], up.indices[i + 2], up.indices[i + 1]});
    NavMeshSettings s;
    EXPECT_TRUE(nav->buildFromTriangles(up, s));
    EXPECT_FALSE(nav->buildFromTriangles(down, s)) << "a floor facing down is not walkable";
}

// A wall at 1e30 used to crash the voxeliser. Geometry outside the world's bounds is reported and
// left out; the level's own mesh is built as if it were not there.
TEST_F(Navigation, GeometryOutsideTheWorldIsReportedAndLeftOut) {
    // Places beyond the bounds in different ways. "ReachingOut" has its centre 1 m inside the
    // limit, but half its 4 m width carries it 1 m past, so testing centres is not enough. A NaN
    // makes every ordered comparison false, so a plain "greater than the limit" test would let it
    // through.
    const struct {
        const char* name;
        Vec3 at;
        Vec3 size;
    } cases[] = {
        {"At1e30", Vec3(1e30f, 1, 0), Vec3(1, 2, 1)},
        {"JustBeyond", Vec3(0, 1, -kWorldLimit - 10), Vec3(1)},
        {"ReachingOut", Vec3(kWorldLimit - 1, 1, 0), Vec3(4, 1, 1)},
        {"NotANumber", Vec3(std::numeric_limits<float>::quiet_NaN(), 1, 0), Vec3(1)},
        {"Infinite", Vec3(0, -std::numeric_limits<float>::infinity(), 0), Vec3(1)},
    };
    for (const auto& c : cases) block(c.name, c.at, c.size);
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int reports = 0;
        // The text must begin with the object's path and a colon, and exactly one such error is
        // wanted for each block.
        for (auto& l : world.log().captured())
            reports += l.level == LogLevel::Error && l.text.find("navigation: /" + std::string(c.name) + ":") == 0 &&
                       l.text.find("left out of the navigation mesh") != std::string::npos;
        EXPECT_EQ(reports, 1);
    }
    NavAgent* a = agent("Walker", Vec3(0, 0, -5));
    a->setDestination(Vec3(0, 0, 5));
    step();
    EXPECT_GT(a->remainingDistance(), 13.0f) << "the path still goes round the wall";
    EXPECT_TRUE(walkUntilArrived(*a, 20));
}

TEST_F(Navigation, FarTrianglesGivenDirectlyAreLeftOut) {
    TriangleSoup soup;
    appendPlane(soup, Mat4(1.0f));
    // Index of the first vertex added after the plane's own, so base + 3 is the one with the NaN.
    const int base = int(soup.vertices.size());
    soup.vertices.insert(soup.vertices.end(), {Vec3(1e30f, 0, 0), Vec3(1e30f, 0, 1), Vec3(0, 0, 1e30f),
                                               Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0)});
    // The first triangle lies wholly far away. The second shares vertices 0 and 1 with the plane
    // and has only its third corner bad, yet it is left out too: hence the count of 2.
    soup.indices.insert(soup.indices.end(), {base, base + 2, base + 1, 0, base + 3, 1});
    EXPECT_TRUE(nav->buildFromTriangles(soup, NavMeshSettings{}));
    EXPECT_TRUE(loggedContaining("navigation: 2 triangles outside the world (±100 km) are left out"));

    // When nothing is left after the sorting out, the build fails and says so instead of giving an
    // empty mesh.
    TriangleSoup onlyFar;
    onlyFar.vertices = {Vec3(1e30f, 0, 0), Vec3(1e30f, 0, 1), Vec3(1e30f, 1, 0)};
    onlyFar.indices = {0, 2, 1};
    EXPECT_FALSE(nav->buildFromTriangles(onlyFar, NavMeshSettings{}));
    EXPECT_TRUE(loggedContaining("every triangle lies outside the world"));
}

// A level 200 km long and 1 m wide gets cells several metres across: its voxel grid had no row at all,
// and Recast wrote outside it.
TEST_F(Navigation, ALevelThinnerThanACellIsToldApartNotOverrun) {
    TriangleSoup soup;
    // With the limit at 100 km the scale along x is 2 × 100000 / 10 = 20000, which stretches the
    // 10 m plane to 200 km; 0.1 along z makes it 1 m wide.
    appendPlane(soup, glm::scale(Mat4(1.0f), Vec3(2.0f * kWorldLimit / 10.0f, 1, 0.1f)));  // the plane is 10 m
    EXPECT_FALSE(nav->buildFromTriangles(soup, NavMeshSettings{}));
    EXPECT_TRUE(loggedContaining("navigation: no mesh: nothing walkable"));
}

// ---------------------------------------------------------------- queries soldiers use

struct RandomPointCase {
    float radius;
};

// Adds a radius to the Navigation fixture, so the same checks run once for each value given below.
class RandomPoints : public Navigation, public ::testing::WithParamInterface<RandomPointCase> {};

TEST_P(RandomPoints, AreOnTheMeshWithinTheRadiusAndReachable) {
    build();
    // A fixed seed gives the same points on every run, so a failure can be repeated.
    Random r(9);
    const Vec3 centre(0, 0, -5);
    const float radius = GetParam().radius;
    int distinct = 0;
    // Far from any point on the floor, so the first one counts as distinct.
    Vec3 previous(1e9f);
    for (int i = 0; i < 40; ++i) {
        Vec3 p;
        ASSERT_TRUE(nav->randomPointAround(centre, radius, r, p));
        // Measured flat, without y, because the mesh may lie a little above or below the centre's
        // height.
        EXPECT_LE(glm::length(Vec3(p.x - centre.x, 0, p.z - centre.z)), radius + 0.05f) << i;
        Vec3 on;
        EXPECT_TRUE(nav->samplePosition(p, 0.1f, on)) << "on the mesh";
        EXPECT_FALSE(insideWall(p));
        std::vector<Vec3> corners;
        ASSERT_TRUE(nav->findPath(centre, p, corners));
        // A path can end at the nearest point it could reach, so finding one isn't enough; its
        // last corner must be the point itself.
        EXPECT_LT(glm::length(corners.back() - p), 0.1f) << "reachable";
        distinct += glm::length(p - previous) > 1e-3f;
        previous = p;
    }
    // Of 40 points more than 30 must differ from the one before, which a function that keeps
    // returning the centre would not manage.
    EXPECT_GT(distinct, 30);
}

// Around z = -5, a radius of 1.5 stays on open floor, while 6 reaches to z = 1, across the wall,
// where a careless choice could fall inside it.
INSTANTIATE_TEST_SUITE_P(Radii, RandomPoints, ::testing::Values(RandomPointCase{1.5f}, RandomPointCase{6.0f}));

TEST_F(Navigation, NoRandomPointAroundAPlaceOffTheMesh) {
    build();
    Random r(9);
    Vec3 p;
    // The floor ends at z = 12, so a radius of 5 around z = 80 comes nowhere near it, and the call
    // must report failure.
    EXPECT_FALSE(nav->randomPointAround(Vec3(0, 0, 80), 5.0f, r, p));
}

TEST_F(Navigation, AMeshRayStopsAtTheWallAndPassesBesideIt) {
    build();
    Vec3 stop;
    EXPECT_TRUE(nav->meshRaycast(Vec3(0, 0, -3), Vec3(0, 0, 3), stop));
    // True means the ray was stopped. The wall's face is at z = -0.5 and the mesh ends about a
    // radius before it, near -0.9.
    EXPECT_LT(stop.z, -0.4f) << "stopped on this side";
    EXPECT_GT(stop.z, -3.0f);
    EXPECT_FALSE(nav->meshRaycast(Vec3(-8, 0, -3), Vec3(-8, 0, 3), stop));
    // At x = -8 the ray passes beyond the wall's end at x = -5. Nothing stops it, and the point
    // returned is the ray's own end.
    EXPECT_NEAR(stop.z, 3.0f, 1e-3f);
}

TEST_F(Navigation, TheBakeLeavesOutWhatWalkersCarry) {
    // A soldier's limb under its agent and a box a character carries stand on open floor.
    SceneObject* soldier = world.createObject("Soldier");
    soldier->setPosition(Vec3(8, 0, -8));
    soldier->addComponent<NavAgent>()->radius = 0.4f;
    SceneObject* limb = world.createObject("Limb", soldier);
    limb->setLocalPosition(Vec3(0, 0.5f, 0));
    // The box covers the floor from x = 6.5 to 9.5 and rises to y = 1. Baked in, it would block
    // the very place where its own agent stands.
    limb->addComponent<BoxCollider>()->setSize(Vec3(3, 1, 3));
    SceneObject* walker = world.createObject("Walker");
    walker->setPosition(Vec3(-8, 0, 8));
    // This walker has no NavAgent, so what a CharacterMover carries must be left out on its own
    // account.
    walker->addComponent<CharacterMover>();
    SceneObject* crate = world.createObject("Carried", walker);
    crate->setLocalPosition(Vec3(0, 0.5f, 0));
    crate->addComponent<BoxCollider>()->setSize(Vec3(3, 1, 3));
    build();
    Vec3 on;
    // The reach of 0.2 finds the floor at y = 0 but not the top of a box at y = 1, so a mesh laid
    // over the box would fail here.
    EXPECT_TRUE(nav->samplePosition(Vec3(8, 0, -8), 0.2f, on)) << "the floor under the limb is walkable";
    EXPECT_TRUE(nav->samplePosition(Vec3(-8, 0, 8), 0.2f, on)) << "the floor under the carried box is walkable";
}

}  // namespace
}  // namespace fps::test
