// Colliders of one figure never pair: a soldier's kinematic gun inside his own trigger capsule, the
// player's weapons inside his mover. Others still meet them, and a ray may pass a shooter's parts.
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

namespace fps::test {
namespace {

class FigurePairs : public PhysicsFixture {
protected:
    FigurePairs() {
        figure = box("Figure", Vec3(0, 1, 0), Vec3(1, 2, 1));
        figure->getComponent<BoxCollider>()->setTrigger(true);
        figure->addComponent<ZoneProbe>();
        gun = part("Gun", figure, Vec3(0, 0.2f, 0.3f));
        gun->addComponent<ZoneProbe>();
    }
    /// A kinematic sphere made under `parent` (as a template's tree is built).
    SceneObject* part(const std::string& name, SceneObject* parent, const Vec3& local) {
        SceneObject* o = world.createObject(name, parent);
        o->setLocalPosition(local);
        o->addComponent<SphereCollider>()->setRadius(0.1f);
        o->addComponent<RigidBody>()->setKinematic(true);
        return o;
    }
    SceneObject* figure = nullptr;
    SceneObject* gun = nullptr;
};

TEST_F(FigurePairs, APartInsideItsOwnFigureMakesNoPairButAStrangerDoes) {
    SceneObject* stranger = body("Stranger", Vec3(0.2f, 1, 0), /*kinematic=*/true, 0.2f);
    stranger->addComponent<ZoneProbe>();
    step(3);
    EXPECT_EQ(journalCount("Figure:enter:Gun"), 0);
    EXPECT_EQ(journalCount("Gun:enter:Figure"), 0);
    EXPECT_EQ(journalCount("Figure:enter:Stranger"), 1);
}

TEST_F(FigurePairs, AGrandchildIsPartOfTheFigureToo) {
    SceneObject* hand = world.createObject("Hand", figure);
    hand->setLocalPosition(Vec3(0, 0, 0));
    part("Sight", hand, Vec3(0, 0.1f, 0));
    step(3);
    EXPECT_EQ(journalCount("Figure:enter:Sight"), 0);
}

TEST_F(FigurePairs, ARayPassesTheShootersOwnPartsAndStopsAtTheNext) {
    SceneObject* wall = box("Wall", Vec3(0, 1, 5), Vec3(4, 2, 0.5f));
    SceneObject* own = world.createObject("Part", figure);
    own->setLocalPosition(Vec3(0, 0, 1));
    own->addComponent<BoxCollider>()->setSize(Vec3(0.5f, 0.5f, 0.5f));
    step();
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast(Vec3(0, 1, 0.5f), Vec3(0, 0, 1), hit, 20.0f));
    EXPECT_EQ(hit.object->name(), "Part");
    ASSERT_TRUE(physics->raycastSkipping(Vec3(0, 1, 0.5f), Vec3(0, 0, 1), hit, figure, 20.0f));
    EXPECT_EQ(hit.object, wall);
}

}  // namespace
}  // namespace fps::test
