/*
 * Loads the PhysicsDemo scene from the content directory into a world with physics and navigation
 * services, then runs it for 15 simulated seconds. The services are added before the scene text is
 * loaded, and a counter is attached to the zone before the first step so that it hears each entry.
 * Only the end state is checked: walkers near their goals, the zone entered, crates at rest.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// Counts what walks into the demo's zone.
class ZoneCounter : public Component {
    FPS_COMPONENT(ZoneCounter)
public:
    int entered = 0;
    void onZoneEnter(SceneObject&) override { ++entered; }
};
FPS_DEFINE_COMPONENT(ZoneCounter)
void ZoneCounter::reflect(ClassBuilder<ZoneCounter>&) {}

TEST(PhysicsDemo, CratesSettleAndTheWalkersCrossThroughTheZone) {
    for (const ClassInfo* c : {&BoxCollider::staticClass(), &SphereCollider::staticClass(), &CapsuleCollider::staticClass(),
                               &RigidBody::staticClass(), &NavAgent::staticClass()})
        (void)c;
    World world;
    world.log().enableCapture(true);
    world.addService(std::make_unique<PhysicsWorld>(world));
    auto& nav = world.addService(std::make_unique<NavigationService>(world));
    std::ifstream in(std::string(FPS_CONTENT_DIR) + "/scenes/PhysicsDemo.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(world.scenes().loadSceneFromText("PhysicsDemo", text.str()));
    // Each captured line becomes a failure of its own whatever its level, and the test goes on
    // because ADD_FAILURE is not fatal.
    for (auto& l : world.log().captured()) ADD_FAILURE() << l.text;
    EXPECT_TRUE(nav.hasNavMesh());
    auto* zone = world.findObject("/Zone")->addComponent<ZoneCounter>();

    // 60 × 15 = 900 frames of 1/60 s.
    for (int i = 0; i < 60 * 15; ++i) world.step(1.0 / 60);
    for (const char* w : {"/Walker A", "/Walker B"}) {
        NavAgent* a = world.findObject(w)->getComponent<NavAgent>();
        EXPECT_LT(a->remainingDistance(), 0.5f) << w;
    }
    EXPECT_GE(zone->entered, 1);
    SceneObject* crate = world.findObject("/Crate 3");
    // The position is the crate's centre, so resting on a floor at y = 0 puts it at half of 1.5 m.
    EXPECT_NEAR(crate->position().y, 0.75f, 0.05f) << "a 1.5 m crate resting on the floor";
    EXPECT_TRUE(world.findObject("/Crate 1")->getComponent<RigidBody>()->isSleeping());
}

}  // namespace
}  // namespace fps::test
