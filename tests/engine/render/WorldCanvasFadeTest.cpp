// A soldier's floating health bar by distance: perspective size near, a small readable size far
// off, fading out towards its range, and never so big that it hides a soldier standing nearer.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/render/WorldCanvasPlacer.h"
#include "engine/render/WorldDrawList.h"
#include "engine/ui/Canvas.h"
#include "platform/World.h"

namespace fps::test {
namespace {

constexpr float kFadeW = 1280, kFadeH = 720, kFovDegrees = 60, kSoldierHeight = 1.8f;

std::string barContentDir() {
    const char* env = std::getenv("FPS_CONTENT_DIR");
    return env ? env : "content";
}

// The Canvas of the rifleman's health bar, as the content gives it.
nlohmann::json soldierBarCanvas() {
    std::ifstream in(barContentDir() + "/templates/mission/Soldier_Rifle.json");
    nlohmann::json t = nlohmann::json::parse(in, nullptr, true, true);
    std::vector<const nlohmann::json*> stack{&t};
    while (!stack.empty()) {
        const nlohmann::json* j = stack.back();
        stack.pop_back();
        if (j->is_object() && j->value("name", "") == "HealthBar")
            for (const auto& c : (*j)["components"])
                if (c.value("class", "") == "Canvas") return c;
        if (j->is_structured())
            for (const auto& child : *j) stack.push_back(&child);
    }
    return {};
}

class WorldCanvasFade : public ::testing::Test {
protected:
    void SetUp() override {
        nlohmann::json c = soldierBarCanvas();
        ASSERT_FALSE(c.is_null()) << "no HealthBar canvas in Soldier_Rifle.json";
        canvas = world.createObject("Bar")->addComponent<Canvas>();
        canvas->worldSpace = true;
        canvas->referenceWidth = c.value("referenceWidth", 1280.0f);
        canvas->referenceHeight = c.value("referenceHeight", 720.0f);
        canvas->worldWidth = c.value("worldWidth", 1.0f);
        canvas->minScale = c.value("minScale", canvas->minScale);
        canvas->maxScale = c.value("maxScale", canvas->maxScale);
        canvas->maxDistance = c.value("maxDistance", canvas->maxDistance);
        canvas->fadeFrom = c.value("fadeFrom", canvas->fadeFrom);
        view.hasCamera = true;
        view.eye = Vec3(0, 0, 0);
        view.view = glm::lookAt(view.eye, Vec3(0, 0, -1), Vec3(0, 1, 0));
        view.projection = glm::perspective(glm::radians(kFovDegrees), kFadeW / kFadeH, 0.1f, 500.0f);
    }

    Canvas::WorldPlacement at(float distance) {
        canvas->gameObject().setPosition(Vec3(0, 0, -distance));
        return WorldCanvasPlacer::place(*canvas, view, kFadeW, kFadeH);
    }
    // How tall a soldier standing this far off shows, in pixels.
    float soldierPixels(float distance) const { return kSoldierHeight * view.projection[1][1] * 0.5f * kFadeH / distance; }

    World world;
    Canvas* canvas = nullptr;
    WorldDrawList view;
};

TEST_F(WorldCanvasFade, SizeAndOpacityByDistance) {
    struct Case {
        float distance;
        bool visible;
        bool perspective;  ///< as wide as its metres there (else held at the smallest size)
        float alpha;       ///< negative: between 0 and 1 exclusive
    };
    const float fadeFrom = canvas->fadeFrom, range = canvas->maxDistance;
    ASSERT_GT(fadeFrom, 0) << "the bar fades";
    ASSERT_LT(fadeFrom, range);
    const Case cases[] = {
        {3, true, true, 1},
        {fadeFrom, true, false, 1},
        {(fadeFrom + range) * 0.5f, true, false, 0.5f},
        {range - 0.5f, true, false, -1},
        {range + 1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.distance) + " m");
        Canvas::WorldPlacement p = at(c.distance);
        ASSERT_EQ(p.visible, c.visible);
        if (!c.visible) continue;
        float metresWide = p.scale * canvas->referenceWidth / (soldierPixels(c.distance) / kSoldierHeight);
        if (c.perspective) EXPECT_NEAR(metresWide, canvas->worldWidth, 0.01f);
        else EXPECT_NEAR(p.scale, canvas->minScale, 1e-4f);
        if (c.alpha >= 0) EXPECT_NEAR(p.alpha, c.alpha, 0.01f);
        else EXPECT_TRUE(p.alpha > 0 && p.alpha < 1) << p.alpha;
    }
    canvas->gameObject().setPosition(Vec3(0, 0, 5));
    EXPECT_FALSE(WorldCanvasPlacer::place(*canvas, view, kFadeW, kFadeH).visible) << "behind the camera";
}

TEST_F(WorldCanvasFade, NeverHidesANearerSoldier) {
    // A bar at most half as tall as a soldier at its own distance shows him around it whatever the
    // line of soldiers in front of it; it is at its largest relative to them where it is held at its
    // smallest size and not yet faded.
    for (float d = 1.0f; d <= canvas->maxDistance; d += 0.5f) {
        Canvas::WorldPlacement p = at(d);
        ASSERT_TRUE(p.visible) << d;
        float barPixels = p.scale * canvas->referenceHeight;
        EXPECT_LE(barPixels * std::max(p.alpha, 0.5f), 0.5f * soldierPixels(d)) << "at " << d << " m";
    }
}

TEST(WorldCanvasFadeRule, WithoutFadeFromItNeverFades) {
    World world;
    Canvas* c = world.createObject("Plain")->addComponent<Canvas>();
    c->maxDistance = 40;
    const std::pair<float, float> cases[] = {{0, 1}, {39.9f, 1}};
    for (auto [d, alpha] : cases) EXPECT_FLOAT_EQ(WorldCanvasPlacer::fade(*c, d), alpha);
    c->fadeFrom = 40;
    EXPECT_FLOAT_EQ(WorldCanvasPlacer::fade(*c, 41), 0) << "fading from its range: gone past it";
}

}  // namespace
}  // namespace fps::test
