#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ObjectTemplate.h"
#include "platform/SceneFile.h"
#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// A small limit for one test, so a runaway build is met in microseconds.
class ObjectLimit {
public:
    explicit ObjectLimit(size_t limit) : old_(sceneObjectLimit()) { setSceneObjectLimit(limit); }
    ~ObjectLimit() { setSceneObjectLimit(old_); }
    ObjectLimit(const ObjectLimit&) = delete;
    ObjectLimit& operator=(const ObjectLimit&) = delete;

private:
    size_t old_;
};

size_t objectsUnder(const SceneObject& o) {
    size_t n = 1;
    for (const SceneObject* c : o.children()) n += objectsUnder(*c);
    return n;
}

/// Eight small files, each placing the next ten times: 11 111 111 objects if nothing stops them.
class RunawayBuilds : public WorldFixture {
protected:
    RunawayBuilds() {
        HookProbe::staticClass();
        HookProbe::journal().clear();
        for (int i = 0; i < 8; ++i) {
            std::string children;
            for (int k = 0; i < 7 && k < 10; ++k)
                children += std::string(k ? ", " : "") + "{\"template\": \"M" + std::to_string(i + 1) + "\"}";
            world.scenes().addTemplateFromText("M" + std::to_string(i), "{\"object\": {\"name\": \"M" + std::to_string(i) +
                                                                            "\",\n\"children\": [" + children + "]}}");
        }
    }
    int limitErrors() const {
        const auto& lines = world.log().captured();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [](const LogLine& l) { return l.text.find("objects in one build") != std::string::npos; }));
    }
    ObjectLimit limit{1000};
};

// Depth first, the thousandth object is the sixth of the last M7 leaves under the tenth M6 of the
// ninth M5: the entry refused next sits on line 2 of M6.json.
constexpr const char* kStopped =
    "M6.json:2: /M0/M1/M2/M3/M4/M5/M6: more than 1000 objects in one build, templates included: stopped in "
    "template 'M6'; the objects past the limit are not built";

TEST_F(RunawayBuilds, ASceneLoadStopsAtTheLimitSaysWhereOnceAndStillOpens) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "First", "components": [{"class": "HookProbe", "label": "first"}]},
        {"name": "Bomb", "template": "M0"},
        {"name": "Late"}]})"));
    EXPECT_TRUE(logged(kStopped));
    EXPECT_EQ(limitErrors(), 1);
    ASSERT_NE(world.findObject("/Bomb"), nullptr);
    EXPECT_EQ(1 + objectsUnder(*world.findObject("/Bomb")), 1000u);
    EXPECT_EQ(world.findObject("/Late"), nullptr);  // past the limit as well
    // The load carried on: what was built came to life.
    EXPECT_TRUE(world.findObject("/Bomb")->activeInHierarchy());
    EXPECT_EQ(HookProbe::journal(), (std::vector<std::string>{"first:created", "first:activated"}));
}

TEST_F(RunawayBuilds, EachInstantiateCountsAfreshAcrossItsNestedTemplates) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Ground"}]})"));
    // 1111 objects, more than the limit, though no file holds more than eleven.
    SceneObject* big = world.instantiate(world.scenes().templateByName("M4"));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(objectsUnder(*big), 1000u);
    EXPECT_EQ(limitErrors(), 1);
    EXPECT_TRUE(loggedContaining("M4.json:2: /M4: more than 1000 objects in one build, templates included: stopped in template 'M4'"));  // nine M5 of 111 and M4's root
    // A fresh call has a fresh count.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(objectsUnder(*world.instantiate(world.scenes().templateByName("M5"))), 111u);
    EXPECT_EQ(limitErrors(), 1);
}

TEST_F(RunawayBuilds, TheShippedLimitStopsTheWholeChain) {
    ObjectLimit shipped(kDefaultSceneObjectLimit);
    SceneObject* bomb = world.instantiate(world.scenes().templateByName("M0"));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(objectsUnder(*bomb), kDefaultSceneObjectLimit);
    EXPECT_EQ(limitErrors(), 1);
}

TEST_F(RunawayBuilds, ABuildAtExactlyTheLimitIsWhole) {
    ObjectLimit exact(1111);
    EXPECT_EQ(objectsUnder(*world.instantiate(world.scenes().templateByName("M4"))), 1111u);
    EXPECT_EQ(limitErrors(), 0);
}

TEST_F(RunawayBuilds, AScenesOwnObjectsCountWithoutAnyTemplate) {
    ObjectLimit three(3);
    ASSERT_TRUE(loadScene("{\"objects\": [{\"name\": \"A\", \"children\": [{\"name\": \"B\"}]},\n{\"name\": \"C\"},\n{\"name\": \"D\"}]}",
                          "Crowded"));
    EXPECT_TRUE(logged("Crowded.json:3: /: more than 3 objects in one build, templates included: stopped in the "
                       "scene; the objects past the limit are not built"));
    EXPECT_NE(world.findObject("/C"), nullptr);
    EXPECT_EQ(world.findObject("/D"), nullptr);
}

}  // namespace
}  // namespace fps::test
