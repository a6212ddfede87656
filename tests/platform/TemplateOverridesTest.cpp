/*
 * Checks field values that a scene sets on a template, and how copies made from it take them. The
 * fixture loads a scene and adds a Soldier template whose inactive Brain child stores mode 1; the
 * tests set overrides through sceneOverrides(), instantiate, and read the copy's Tunable. Loading
 * another scene drops the overrides, while the template reference stays usable.
 */
#include <gtest/gtest.h>

#include "platform/ObjectTemplate.h"
#include "platform/Reflection.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// Records the value its field held when it came to life.
class Tunable : public Component {
    FPS_COMPONENT(Tunable)
public:
    int mode = 1;
    // Starts at -1, so a hook that never ran differs from both the stored 1 and an overridden 2.
    int modeAtCreation = -1;
    void onCreated() override { modeAtCreation = mode; }
};
FPS_DEFINE_COMPONENT(Tunable)
void Tunable::reflect(ClassBuilder<Tunable>& c) { c.field("mode", &Tunable::mode); }

class TemplateOverrides : public WorldFixture {
protected:
    TemplateOverrides() {
        Tunable::staticClass();
        loadScene(R"({"objects": [{"name": "Ground"}]})", "First");
        tmpl = world.scenes().addTemplateFromText("Soldier", R"({"object": {"name": "Soldier",
            "children": [{"name": "Brain", "active": false, "components": [{"class": "Tunable", "mode": 1}]}]}})");
    }
    // Makes a fresh copy on every call and leaves Brain inactive, so the override must already be
    // in the field without any activation.
    int modeOfCopy() {
        SceneObject* copy = world.instantiate(tmpl, nullptr);
        return copy->find("Brain")->getComponent<Tunable>()->mode;
    }
    TemplateRef tmpl;
};

TEST_F(TemplateOverrides, CopiesTakeTheValueBeforeTheirHooksRunAndTheFileKeepsItsOwn) {
    tmpl->sceneOverrides().set(world, "Tunable", "mode", Value(2));
    SceneObject* copy = world.instantiate(tmpl, nullptr);
    SceneObject* brain = copy->find("Brain");
    brain->setActive(true);
    EXPECT_EQ(brain->getComponent<Tunable>()->modeAtCreation, 2);
    ASSERT_NE(tmpl->sceneOverrides().find(world, "Tunable", "mode"), nullptr);
    // The next scene reads the template as stored.
    loadScene(R"({"objects": [{"name": "Ground"}]})", "Second");
    EXPECT_EQ(tmpl->sceneOverrides().find(world, "Tunable", "mode"), nullptr);
    EXPECT_EQ(modeOfCopy(), 1);
}

TEST_F(TemplateOverrides, ALaterValueReplacesAnEarlierOne) {
    tmpl->sceneOverrides().set(world, "Tunable", "mode", Value(2));
    tmpl->sceneOverrides().set(world, "Tunable", "mode", Value(3));
    EXPECT_EQ(modeOfCopy(), 3);
}

TEST_F(TemplateOverrides, AValueThatDoesNotFitIsLoggedAndTheCopyKeepsItsOwn) {
    tmpl->sceneOverrides().set(world, "Tunable", "mode", Value("fast"));
    // Neither entry can be applied, one for its type and one for its field name, which gives the
    // two errors counted below.
    tmpl->sceneOverrides().set(world, "Tunable", "nosuchfield", Value(1));
    EXPECT_EQ(modeOfCopy(), 1);
    EXPECT_EQ(errorCount(), 2);
    EXPECT_TRUE(loggedContaining("template 'Soldier': override Tunable.mode"));
}

// Soldier has no Label, and unlike an unknown field on a class it does carry, this logs nothing.
TEST_F(TemplateOverrides, AClassTheCopyDoesNotCarryIsIgnored) {
    tmpl->sceneOverrides().set(world, "Label", "text", Value("x"));
    EXPECT_EQ(modeOfCopy(), 1);
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace
}  // namespace fps::test
