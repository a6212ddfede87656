// A part of a scene carrying its own sky: switched on, the renderer draws its colours; switched
// off, the scene's own come back, whatever order several such parts go on and off in.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/WorldDrawList.h"
#include "engine/view/SceneLook.h"
#include "platform/SceneObject.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

const Color kSceneSky{1, 0, 0, 1}, kSceneAmbient{0, 1, 0, 1};
const Color kSkyA{0, 0, 1, 1}, kAmbientA{1, 1, 0, 1};
const Color kSkyB{0, 1, 1, 1}, kAmbientB{1, 0, 1, 1};

/// Two holders, both off, as the team match's arenas start; `settings` the scene's own.
std::string sceneWithHolders(const std::string& settings) {
    return R"({ "settings": )" + settings + R"(, "objects": [
        { "name": "A", "active": false, "components": [{ "class": "SceneLook", "sky": "#0000ff", "ambient": "#ffff00" }] },
        { "name": "B", "active": false, "components": [{ "class": "SceneLook", "sky": "#00ffff", "ambient": "#ff00ff" }] } ] })";
}
const std::string kOwnLook = R"({ "sky": "#ff0000", "ambient": "#00ff00" })";

class SceneLookTest : public WorldFixture {
protected:
    void SetUp() override { SceneLook::staticClass(); }
    void load(const std::string& settings = kOwnLook) {
        ASSERT_TRUE(loadScene(sceneWithHolders(settings)));
        ASSERT_EQ(errorCount(), 0);
        a = world.findObject("/A");
        b = world.findObject("/B");
        ASSERT_TRUE(a && b);
    }
    std::optional<Color> setting(const char* key) {
        auto it = world.scenes().settings().find(key);
        if (it == world.scenes().settings().end() || !it->second.as<Color>()) return std::nullopt;
        return *it->second.as<Color>();
    }
    /// The settings show `sky` and `ambient`, and the renderer gathers that sky.
    void expectLook(const Color& sky, const Color& ambient, const std::string& when) {
        EXPECT_EQ(setting(SceneLook::kSkyKey), sky) << when;
        EXPECT_EQ(setting(SceneLook::kAmbientKey), ambient) << when;
        WorldDrawList list;
        list.gather(world, 16.0f / 9.0f);
        EXPECT_EQ(list.sky, sky) << when;
        EXPECT_FLOAT_EQ(list.ambient.x, ambient.r) << when;
        EXPECT_FLOAT_EQ(list.ambient.y, ambient.g) << when;
    }
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

TEST_F(SceneLookTest, ActivationShowsItsLookAndDeactivationGivesTheScenesBack) {
    load();
    expectLook(kSceneSky, kSceneAmbient, "both off");
    a->setActive(true);
    expectLook(kSkyA, kAmbientA, "A on");
    EXPECT_TRUE(a->getComponent<SceneLook>()->showing());
    a->setActive(false);
    expectLook(kSceneSky, kSceneAmbient, "A off");
    // The component switched off on an active object counts as a deactivation too.
    a->setActive(true);
    a->getComponent<SceneLook>()->setEnabled(false);
    expectLook(kSceneSky, kSceneAmbient, "A's look disabled");
}

TEST_F(SceneLookTest, ASceneWithoutColoursOfItsOwnGetsNoneBack) {
    load("{}");
    b->setActive(true);
    expectLook(kSkyB, kAmbientB, "B on");
    b->setActive(false);
    EXPECT_EQ(world.scenes().settings().count(SceneLook::kSkyKey), 0u);
    EXPECT_EQ(world.scenes().settings().count(SceneLook::kAmbientKey), 0u);
}

// Holders switched in turn, each order of going off and on: the one on shows, and the last one off
// brings back the scene's own, never a look whose holder is off.
TEST_F(SceneLookTest, HoldersSwitchedInTurnShowTheOneThatIsOn) {
    struct Step {
        const char* what;
        bool aOn, bOn;  // after the step
    };
    const std::vector<std::vector<Step>> orders = {
        {{"A on", true, false}, {"A off", false, false}, {"B on", false, true}, {"B off", false, false}},
        {{"A on", true, false}, {"B on", true, true}, {"A off", false, true}, {"B off", false, false}},
        {{"A on", true, false}, {"B on", true, true}, {"B off", true, false}, {"A off", false, false}},
        {{"B on", false, true}, {"A on", true, true}, {"A off", false, true}, {"A on", true, true}, {"B off", true, false},
         {"A off", false, false}},
    };
    for (const std::vector<Step>& order : orders) {
        load();
        std::string when;
        bool aOn = false, bOn = false;
        SceneObject* last = nullptr;  // the holder switched on most recently and still on
        for (const Step& s : order) {
            when += std::string(when.empty() ? "" : ", ") + s.what;
            if (s.aOn != aOn) a->setActive(s.aOn);
            if (s.bOn != bOn) b->setActive(s.bOn);
            if (s.aOn && !aOn) last = a;
            if (s.bOn && !bOn) last = b;
            aOn = s.aOn, bOn = s.bOn;
            if (last == a && !aOn) last = bOn ? b : nullptr;
            if (last == b && !bOn) last = aOn ? a : nullptr;
            if (last == a) expectLook(kSkyA, kAmbientA, when);
            else if (last == b) expectLook(kSkyB, kAmbientB, when);
            else expectLook(kSceneSky, kSceneAmbient, when);
        }
    }
}

// Something else set the sky while the look was on: switching it off leaves that alone.
TEST_F(SceneLookTest, DeactivationLeavesASkySetOverItAlone) {
    load();
    a->setActive(true);
    const Color other{0.5f, 0.5f, 0.5f, 1};
    world.scenes().setSetting(SceneLook::kSkyKey, Value(other));
    a->setActive(false);
    EXPECT_EQ(setting(SceneLook::kSkyKey), other);
}

// A holder kept across a load must not write the old scene's sky into the new one when it goes.
TEST_F(SceneLookTest, ASurvivingLookLeavesTheNextScenesSkyAlone) {
    load();
    a->setActive(true);
    world.markSurvive(a);
    ASSERT_TRUE(loadScene(R"({ "settings": { "sky": "#808080", "ambient": "#202020" }, "objects": [] })", "Next"));
    const Color nextSky = *setting(SceneLook::kSkyKey);
    a->setActive(false);
    EXPECT_EQ(setting(SceneLook::kSkyKey), nextSky);
    EXPECT_NE(nextSky, kSceneSky);
}

}  // namespace
}  // namespace fps::test
