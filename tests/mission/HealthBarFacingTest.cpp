/*
 * Checks two components that turn a soldier's overhead bar toward the player, one of which also
 * fills the bar from the soldier's health. Each test builds an inactive soldier, adds the
 * component, wires its references by path, then switches the soldier on and steps frames. The full
 * amount is taken at the first stepped frame, so it matters whether a test changes the health
 * before or after that step.
 */
#include <gtest/gtest.h>

#include "kits/ai/AiHealth.h"
#include "mission/HeathBarControler.h"
#include "mission/LookAtPlayerScript.h"
#include "mission/MissionFixture.h"

namespace fps::test {
namespace {

class BarsFacing : public MissionFixture {
protected:
    BarsFacing() {
        select(0, 0, 0);
        EXPECT_TRUE(load(missionScene(1, {2})));
        step(1);  // the player stands at the level's start, (0, 0, 0)
    }
    /// A soldier at (0, 0, 10) with a bar object above it.
    SceneObject* soldierWith(float health) {
        SceneObject* s = world.createObject("Soldier");
        s->setActive(false);
        s->setPosition(Vec3(0, 0, 10));
        s->addComponent<AiHealth>()->health = health;
        SceneObject* canvas = world.createObject("Canvas", s);
        world.createObject("Bar", canvas)->addComponent<Image>();
        return s;
    }
    // The player stands at the origin. A dot product above 0.999 allows about 2.6 degrees of
    // error.
    static bool facesOrigin(SceneObject* o) {
        Vec3 to = glm::normalize(Vec3(0, 0, 0) - o->position());
        return glm::dot(o->forward(), to) > 0.999f;
    }
};

TEST_F(BarsFacing, TheSimpleBarTakesItsFullHealthAtTheFirstFrameAndFacesThePlayer) {
    SceneObject* s = soldierWith(100.0f);
    auto* bar = s->addComponent<HeathBarControler>();
    bar->healthCanvas = s->find("Canvas");
    bar->healthBar = s->find("Canvas/Bar")->getComponent<Image>();
    s->setActive(true);
    s->getComponent<AiHealth>()->health = 320.0f;  // the spawner's health, before the first frame
    step(1);
    EXPECT_FLOAT_EQ(bar->maxHealth, 320.0f);
    s->getComponent<AiHealth>()->Damage(80.0f);
    step(1);
    // Full is 320, so 80 damage leaves 240 and 240 / 320 = 0.75.
    EXPECT_FLOAT_EQ(bar->healthBar->fillAmount(), 0.75f);
    EXPECT_TRUE(facesOrigin(s->find("Canvas/Bar")));
}

TEST_F(BarsFacing, ASoldierWithoutHealthAtTheFirstFrameShowsAFullBar) {
    SceneObject* s = soldierWith(0.0f);
    auto* bar = s->addComponent<HeathBarControler>();
    bar->healthCanvas = s->find("Canvas");
    bar->healthBar = s->find("Canvas/Bar")->getComponent<Image>();
    s->setActive(true);
    step(1);
    // Full was taken as 0, so 50 / 0 gives no usable ratio and the bar stays at 1.
    s->getComponent<AiHealth>()->health = 50.0f;
    step(1);
    EXPECT_FLOAT_EQ(bar->healthBar->fillAmount(), 1.0f);
}

TEST_F(BarsFacing, LookAtPlayerTurnsTheBarUntilThePlayerIsGone) {
    SceneObject* s = soldierWith(100.0f);
    auto* look = s->addComponent<LookAtPlayerScript>();
    look->HB = s->find("Canvas");
    s->setActive(true);
    EXPECT_EQ(look->target.get(), obj("/Player"));
    step(1);
    EXPECT_TRUE(facesOrigin(s->find("Canvas")));
    Quat before = s->find("Canvas")->rotation();
    world.destroy(obj("/Player"));
    step(1);
    // From here a bar that still followed the player would have to turn.
    s->setPosition(Vec3(5, 0, 5));
    step(2);
    EXPECT_EQ(s->find("Canvas")->rotation(), before);
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace fps::test
