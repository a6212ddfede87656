/*
 * Checks how a world's objects become a WorldDrawList: which shapes are taken, which batch they
 * land in, how transparent ones are ordered, and what sky, ambient and lights come with them. A
 * test writes a scene as JSON text, loads it into the fixture's world, calls gather() and reads
 * the resulting lists, so no pixel is drawn. Loading has to come first, because the list is filled
 * from the world as it stands at that call.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/render/WorldDrawList.h"
#include "engine/view/Shape.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// A camera at the origin looking down +Z, and whatever objects a test adds.
class DrawListFixture : public WorldFixture {
protected:
    // settings is a whole JSON object with its braces, while objects is a run of objects already
    // joined by commas. Without a camera a plain object takes its place, so the array keeps a
    // first element and the comma put before the added objects stays valid.
    bool load(const std::string& objects, const std::string& settings = "{}", bool camera = true) {
        std::string cam = camera ? R"({"name": "Cam", "tag": "MainCamera", "components": [{"class": "Camera", "background": "#102030"}]})"
                                 : R"({"name": "Nothing"})";
        return loadScene(fmt::format(R"({{"settings": {}, "objects": [{}{}{}]}})", settings, cam,
                                     objects.empty() ? "" : ", ", objects));
    }
    // extra goes in right after the shape's kind, inside the component, so it must be empty or
    // begin with a comma.
    static std::string shape(const std::string& name, const char* kind, Vec3 pos, const char* extra = "") {
        return fmt::format(R"({{"name": "{}", "position": [{}, {}, {}], "components": [{{"class": "Shape", "shape": "{}"{}}}]}})",
                           name, pos.x, pos.y, pos.z, kind, extra);
    }
    size_t total(const std::array<std::vector<ShapeInstance>, WorldDrawList::kBatches>& batches) const {
        size_t n = 0;
        for (auto& b : batches) n += b.size();
        return n;
    }
    // aspect is width over height; a test that works out the side edges by hand passes 1, which
    // makes both view angles equal.
    WorldDrawList gather(float aspect = 16.0f / 9.0f) {
        WorldDrawList list;
        list.gather(world, aspect);
        return list;
    }
};

struct SkyCase {
    const char* name;
    const char* settings;
    bool camera;
    Color expected;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const SkyCase& c, std::ostream* os) { *os << c.name; }

class DrawListSky : public DrawListFixture, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(DrawListSky, ComesFromTheSceneThenTheCamera) {
    const SkyCase& c = GetParam();
    ASSERT_TRUE(load("", c.settings, c.camera));
    WorldDrawList list = gather();
    EXPECT_EQ(list.hasCamera, c.camera);
    // Neighbouring byte values are 1/255 ≈ 0.0039 apart, so 1e-3 forgives rounding yet still tells
    // them apart.
    EXPECT_NEAR(list.sky.r, c.expected.r, 1e-3f);
    EXPECT_NEAR(list.sky.g, c.expected.g, 1e-3f);
    EXPECT_NEAR(list.sky.b, c.expected.b, 1e-3f);
}

// The cases fix the precedence: a usable scene setting, then the camera's background, then black.
// A sky of 3 is not a colour, so it falls through to the camera as if absent, giving #102030 = 16,
// 32, 48.
INSTANTIATE_TEST_SUITE_P(Sources, DrawListSky,
                         ::testing::Values(SkyCase{"SceneSetting", R"({"sky": "#ff0000"})", true, {1, 0, 0, 1}},
                                           SkyCase{"SettingWithoutCamera", R"({"sky": "#00ff00"})", false, {0, 1, 0, 1}},
                                           SkyCase{"CameraBackground", "{}", true, {16 / 255.f, 32 / 255.f, 48 / 255.f, 1}},
                                           SkyCase{"NotAColour", R"({"sky": 3})", true, {16 / 255.f, 32 / 255.f, 48 / 255.f, 1}},
                                           SkyCase{"NoCameraNoSetting", "{}", false, {0, 0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Five shapes stand at the same spot, and four have a single reason to be left out: an inactive
// object, zero alpha, zero width, a disabled component. A count of 1 therefore covers the four
// rules at once.
TEST_F(DrawListFixture, TakesOnlyActiveEnabledVisibleShapes) {
    ASSERT_TRUE(load(shape("Shown", "box", {0, 0, 5}) + "," +
                     R"({"name": "Off", "active": false, "position": [0, 0, 5], "components": [{"class": "Shape"}]},)" +
                     shape("Clear", "box", {0, 0, 5}, R"(, "color": [1, 1, 1, 0])") + "," +
                     shape("Flat", "box", {0, 0, 5}, R"(, "size": [0, 1, 1])") + "," + shape("Disabled", "box", {0, 0, 5})));
    world.findObject("/Disabled")->getComponent<Shape>()->setEnabled(false);
    WorldDrawList list = gather();
    EXPECT_EQ(list.instanceCount(), 1u);
    ASSERT_EQ(list.opaque[size_t(WorldDrawList::batchIndex(Shape::Kind::Box, 0))].size(), 1u);
    // Reading opaque[0] relies on a box at detail level 0 being batch 0. Column 3 of a glm matrix
    // holds the translation, so its z is the object's own 5.
    EXPECT_FLOAT_EQ(list.opaque[0][0].model[3].z, 5.0f);
}

TEST_F(DrawListFixture, NothingIsGatheredWithoutACamera) {
    ASSERT_TRUE(load(shape("A", "box", {0, 0, 5}), "{}", false));
    EXPECT_EQ(gather().instanceCount(), 0u);
}

TEST_F(DrawListFixture, LeavesOutShapesOutsideTheView) {
    // Behind, far off to the side, beyond the far plane; one straddling the edge of the view stays.
    ASSERT_TRUE(load(shape("Ahead", "sphere", {0, 0, 10}) + "," + shape("Behind", "sphere", {0, 0, -10}) + "," +
                     shape("Aside", "sphere", {100, 0, 10}) + "," + shape("Beyond", "sphere", {0, 0, 2000}) + "," +
                     shape("Edge", "box", {6.2f, 0, 10})));
    WorldDrawList list = gather(1.0f);  // 60° both ways: the edge of the view at z = 10 is x ≈ 5.77
    // The three are Behind, Aside and Beyond. Edge has its centre outside at 6.2, but its near
    // side at 6.2 - 0.5 = 5.7 is within 5.77, so the shape's extent has to decide, not its centre.
    EXPECT_EQ(list.culled, 3u);
    EXPECT_EQ(list.instanceCount(), 2u);
}

TEST_F(DrawListFixture, BigPlanesAreNotCulledByTheirCentre) {
    // The plane's centre is behind the camera but its 100 m reach runs through the view.
    ASSERT_TRUE(load(R"({"name": "Ground", "position": [0, -1, -20], "scale": [10, 1, 10], "components": [{"class": "Shape", "shape": "plane"}]})"));
    // The floor lies 1 m below the eye and so enters a 60° view about 1 / tan 30° ≈ 1.7 m ahead,
    // which the plane reaches from a centre at z = -20.
    EXPECT_EQ(gather().instanceCount(), 1u);
}

TEST_F(DrawListFixture, RoundShapesSmallOnScreenUseCoarserMeshes) {
    ASSERT_TRUE(load(shape("Near", "sphere", {0, 0, 1.5f}) + "," + shape("Mid", "capsule", {0, 0, 12}) + "," +
                     shape("Far", "sphere", {0, 0, 60}) + "," + shape("FarBox", "box", {0, 0, 60})));
    // The second argument of batchIndex is the detail level, 0 being the finest: 1.5 m gives 0, 12
    // m gives 1 and 60 m gives 2. The box at 60 m stays at 0, as flat faces gain nothing from more
    // triangles.
    WorldDrawList list = gather();
    EXPECT_EQ(list.opaque[size_t(WorldDrawList::batchIndex(Shape::Kind::Sphere, 0))].size(), 1u);
    EXPECT_EQ(list.opaque[size_t(WorldDrawList::batchIndex(Shape::Kind::Capsule, 1))].size(), 1u);
    EXPECT_EQ(list.opaque[size_t(WorldDrawList::batchIndex(Shape::Kind::Sphere, 2))].size(), 1u);
    EXPECT_EQ(list.opaque[size_t(WorldDrawList::batchIndex(Shape::Kind::Box, 0))].size(), 1u);
}

TEST_F(DrawListFixture, TransparentShapesAreSortedFarToNear) {
    // The scene lists depths 10, 4, 20, which is neither ascending nor descending, so a list left
    // in scene order fails. Blending needs the farthest drawn first.
    ASSERT_TRUE(load(shape("Mid", "box", {0, 0, 10}, R"(, "color": [1, 0, 0, 0.5])") + "," +
                     shape("Near", "box", {0, 0, 4}, R"(, "color": [0, 1, 0, 0.5])") + "," +
                     shape("Far", "box", {0, 0, 20}, R"(, "color": [0, 0, 1, 0.5])") + "," + shape("Solid", "box", {0, 0, 6})));
    WorldDrawList list = gather();
    const auto& t = list.transparent[size_t(WorldDrawList::batchIndex(Shape::Kind::Box, 0))];
    ASSERT_EQ(t.size(), 3u);
    EXPECT_FLOAT_EQ(t[0].model[3].z, 20.0f);
    EXPECT_FLOAT_EQ(t[1].model[3].z, 10.0f);
    EXPECT_FLOAT_EQ(t[2].model[3].z, 4.0f);
    EXPECT_EQ(total(list.opaque), 1u);
}

TEST_F(DrawListFixture, NormalMatrixUndoesNonUniformScale) {
    ASSERT_TRUE(load(R"({"name": "Slab", "position": [0, 0, 5], "rotation": [0, 45, 0], "scale": [4, 1, 0.5], "components": [{"class": "Shape"}]})"));
    WorldDrawList list = gather();
    ASSERT_EQ(list.instanceCount(), 1u);
    const ShapeInstance& inst = list.opaque[0][0];
    // A normal must stay perpendicular to the surface it belongs to after the transform.
    Vec3 tangent = glm::mat3(inst.model) * Vec3(0, 0, 1);
    // Local +Z lies in the box's +X face, so the two must still meet at a right angle. Both are
    // normalised below because scaling changes their lengths, and the tolerance is meant for the
    // angle alone.
    Vec3 normal = inst.normalMatrix * Vec3(1, 0, 0);
    EXPECT_NEAR(glm::dot(glm::normalize(tangent), glm::normalize(normal)), 0.0f, 1e-5f);
}

TEST_F(DrawListFixture, LightsBringColourTimesIntensity) {
    ASSERT_TRUE(load(R"({"name": "Sun", "rotation": [90, 0, 0], "components": [{"class": "Light", "intensity": 2, "color": [1, 0.5, 0, 1]}]},
                        {"name": "Lamp", "position": [1, 2, 3], "components": [{"class": "Light", "type": "point", "intensity": 0.5, "range": 7}]},
                        {"name": "Dark", "components": [{"class": "Light", "intensity": 0}]})"));
    // Sun gives (1, 0.5, 0) × 2 = (2, 1, 0), and having no type it counts as directional. Lamp has
    // no colour and comes out as plain 0.5. Dark adds no entry, so one directional light remains.
    WorldDrawList list = gather();
    ASSERT_EQ(list.directional.size(), 1u);
    EXPECT_NEAR(list.directional[0].radiance.r, 2.0f, 1e-5f);
    EXPECT_NEAR(list.directional[0].radiance.g, 1.0f, 1e-5f);
    EXPECT_NEAR(list.directional[0].radiance.b, 0.0f, 1e-5f);
    EXPECT_NEAR(list.directional[0].direction.y, -1.0f, 1e-4f);  // pitched 90°: shining straight down
    ASSERT_EQ(list.points.size(), 1u);
    EXPECT_EQ(list.points[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(list.points[0].range, 7.0f);
    EXPECT_NEAR(list.points[0].radiance.g, 0.5f, 1e-5f);
}

TEST_F(DrawListFixture, ASceneWithoutLightsGetsADefaultSunAndLightsAreCapped) {
    ASSERT_TRUE(load(""));
    WorldDrawList unlit = gather();
    ASSERT_EQ(unlit.directional.size(), 1u);
    EXPECT_NEAR(unlit.directional[0].radiance.r, WorldDrawList::kDefaultSunIntensity, 1e-5f);

    std::string suns;
    // Six lights are meant to exceed the limit; if kMaxDirectional is raised to six or more, this
    // count must grow with it.
    for (int i = 0; i < 6; ++i) suns += (i ? "," : "") + fmt::format(R"({{"name": "Sun{}", "components": [{{"class": "Light"}}]}})", i);
    ASSERT_TRUE(load(suns, R"({"ambient": "#808080"})"));
    WorldDrawList lit = gather();
    EXPECT_EQ(lit.directional.size(), WorldDrawList::kMaxDirectional);
    EXPECT_NEAR(lit.ambient.r, 128 / 255.0f, 1e-3f);
}

}  // namespace
}  // namespace fps::test
