// The hint and switch zones of the generated mission scenes, on the real content: every zone is a
// trigger the player can walk into from the level's start (on the level's navigation mesh, as the
// game builds it), every object it names exists inside its level and starts in the state the zone
// changes, and walking in does what the player should see: the hint pops up and its sign goes,
// the lamp lights and the pad goes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRuntime.h"
#include "engine/navigation/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "foundation/MMStats.h"
#include "mission/DisableObjOnTriggerScript.h"
#include "mission/LevelHandlerScript.h"
#include "mission/LevelPlacemenetManager.h"
#include "mission/ObjectEnableOnTriggerScript.h"
#include "mission/TriggerPopUpOnTriggerScript.h"
#include "mission/UIManagerScript.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

// An object may carry several colliders; one trigger among them is enough.
bool hasTrigger(const SceneObject& o) {
    for (Collider* c : o.getComponents<Collider>())
        if (c->isTrigger()) return true;
    return false;
}

/// Every entry names an object (a reference that did not resolve is empty) inside `level`.
void expectInside(const std::vector<Ref<SceneObject>>& list, const SceneObject& level, const std::string& where) {
    // An empty list counts as a failure, since a zone that names nothing would otherwise pass the
    // loop unchecked.
    EXPECT_FALSE(list.empty()) << where << ": names nothing";
    for (const Ref<SceneObject>& o : list) {
        // Leaves this function at the first empty reference, which keeps the name lookup below
        // from dereferencing it. The calling test carries on, so it checks each reference again
        // before use.
        ASSERT_TRUE(o) << where << ": a reference that does not resolve";
        bool in = false;
        // Climbs from the object through its parents until it meets `level` or runs past the root.
        // The climb starts at the object itself, so the level's own object also counts as inside.
        for (const SceneObject* p = o.get(); p && !in; p = p->parent()) in = p == &level;
        EXPECT_TRUE(in) << where << ": '" << o->name() << "' is not part of the level";
    }
}

class LevelZones : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // start() returns an optional that is filled on failure, so an empty one means the runtime
        // is up.
        ASSERT_FALSE(runtime.start().has_value());
        SceneObject* stats = runtime.world().createObject("RunSelection");
        MMStats* s = stats->addComponent<MMStats>();
        // Scene names count from 1 and the environment id from 0: parameter 3 selects id 2 and
        // loads GamePlay_Env_3. The selection is in place before the scene loads.
        s->selectedEnvID = GetParam() - 1;
        s->selectedLevelID = 0;
        ASSERT_TRUE(runtime.world().scenes().loadSceneNow("GamePlay_Env_" + std::to_string(GetParam())));
        manager = LevelPlacemenetManager::Instance.get();
        ASSERT_NE(manager, nullptr);
    }
    // Names environment, level and zone in failure messages; `i` is the list index, so level 1 in
    // a message is entry 0.
    std::string where(int i, const SceneObject& zone) const {
        return "GamePlay_Env_" + std::to_string(GetParam()) + " level " + std::to_string(i + 1) + " " + zone.name();
    }

    // gtest builds a new fixture for each parameter, so every environment gets its own runtime and
    // no switched-off zone carries over.
    GameRuntime runtime{RuntimeOptions::headlessThrowaway(7)};
    LevelPlacemenetManager* manager = nullptr;
};

TEST_P(LevelZones, EveryZoneIsReachableWiredInsideItsLevelAndDoesWhatItShows) {
    World& w = runtime.world();
    NavigationService* nav = w.service<NavigationService>();
    ASSERT_TRUE(nav && nav->hasNavMesh());
    UIManagerScript* ui = UIManagerScript::Insatnce.get();
    ASSERT_TRUE(ui && ui->popupDialog && ui->popupText);
    SceneObject* player = w.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // From here on the player serves only as the argument handed to the zones' enter callbacks.
    player->setActive(false);
    // All levels go off first, so that the loop can switch on one at a time and build its
    // navigation mesh without the others.
    for (const auto& l : manager->levels) l->setActive(false);
    int walked = 0;
    for (int i = 0; i < int(manager->levels.size()); ++i) {
        SceneObject* level = manager->levels[size_t(i)].get();
        SceneObject* zones = level->find("Zones");
        // A level without zones is allowed and skipped, so this test can pass without walking
        // anything. The shipped-content test below guards the totals.
        if (!zones) continue;
        level->setActive(true);
        // Rebuilt for each level after it is switched on; a mesh left from the previous level
        // would answer for the wrong ground.
        ASSERT_TRUE(nav->buildFromScene(nav->settings()));
        Vec3 start;
        // Moves the start point onto the mesh, at most 1 unit away, because the path search begins
        // from there.
        ASSERT_TRUE(nav->samplePosition(level->getComponent<LevelHandlerScript>()->fpsPlayerPos->position(), 1.0f, start));
        for (SceneObject* zone : zones->children()) {
            ++walked;
            const std::string at = where(i, *zone);
            EXPECT_TRUE(hasTrigger(*zone)) << at << ": no trigger to walk into";
            Vec3 in;
            std::vector<Vec3> corners;
            ASSERT_TRUE(nav->samplePosition(zone->position(), 1.0f, in)) << at << ": off the walkable ground";
            // Finding a path is not enough: its last corner must lie within 1 unit of the zone, so
            // a route that stops short fails.
            EXPECT_TRUE(nav->findPath(start, in, corners) && !corners.empty() && glm::distance(corners.back(), in) < 1.0f)
                << at << ": no way from the start into the zone";

            auto* popup = zone->getComponent<TriggerPopUpOnTriggerScript>();
            auto* onOff = zone->getComponent<ObjectEnableOnTriggerScript>();
            ASSERT_TRUE(popup || onOff) << at << ": a zone that does nothing";
            if (popup) {
                EXPECT_FALSE(popup->message.empty()) << at;
                expectInside(popup->objToDisable, *level, at + " objToDisable");
                for (const auto& o : popup->objToDisable) EXPECT_TRUE(o && o->activeSelf()) << at << ": its sign is hidden already";
                // Closed before each walk, or a popup left open by the previous zone would pass
                // the check below.
                ui->popupDialog->setActive(false);
                popup->onZoneEnter(*player);
                EXPECT_TRUE(ui->popupDialog->activeSelf()) << at;
                EXPECT_EQ(ui->popupText->text, popup->message) << at;
                for (const auto& o : popup->objToDisable) EXPECT_TRUE(o && !o->activeSelf()) << at << ": the sign stays";
            }
            if (onOff) {
                expectInside(onOff->objectToEnable, *level, at + " objectToEnable");
                // An object already in the state `toSet` would make the later check pass even if
                // the zone did nothing.
                for (const auto& o : onOff->objectToEnable)
                    EXPECT_TRUE(o && o->activeSelf() != onOff->toSet) << at << ": walking in would change nothing";
                // The pad beside the switch hides itself as it is stepped on.
                std::vector<DisableObjOnTriggerScript*> pads;
                // Pads are optional children of the zone. Each has a trigger of its own, so it
                // needs its own enter call after the switch's.
                for (SceneObject* c : zone->children())
                    if (auto* pad = c->getComponent<DisableObjOnTriggerScript>()) pads.push_back(pad);
                onOff->onZoneEnter(*player);
                for (DisableObjOnTriggerScript* pad : pads) {
                    EXPECT_TRUE(hasTrigger(pad->gameObject())) << at;
                    pad->onZoneEnter(*player);
                    EXPECT_FALSE(pad->gameObject().activeSelf()) << at;
                }
                for (const auto& o : onOff->objectToEnable) EXPECT_TRUE(o && o->activeSelf() == onOff->toSet) << at;
            }
        }
        // Off again before the next level is switched on, which keeps one level active per mesh.
        level->setActive(false);
    }
    // Puts the number of zones walked into the test report; nothing is asserted about it.
    RecordProperty("zones", walked);
}

// The end of Range is excluded, so this runs environments 1 to 7.
INSTANTIATE_TEST_SUITE_P(Environments, LevelZones, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& p) { return "Env_" + std::to_string(p.param); });

TEST(LevelZonesShipped, TheFrontsHoldHintsAndLampSwitches) {
    GameRuntime runtime{RuntimeOptions::headlessThrowaway(7)};
    ASSERT_FALSE(runtime.start().has_value());
    int hints = 0, switches = 0;
    for (int e = 1; e <= 7; ++e) {
        std::ifstream in(runtime.world().scenes().contentDir() + "/scenes/GamePlay_Env_" + std::to_string(e) + ".json");
        std::stringstream s;
        s << in.rdbuf();
        const std::string text = s.str();
        // Searches the raw scene text for the class name with its quotes, so a longer name that
        // contains it is not counted. The ++at steps past the start of each match, or find would
        // return the same one forever.
        for (size_t at = 0; (at = text.find("\"TriggerPopUpOnTriggerScript\"", at)) != std::string::npos; ++at) ++hints;
        for (size_t at = 0; (at = text.find("\"ObjectEnableOnTriggerScript\"", at)) != std::string::npos; ++at) ++switches;
    }
    // Minimums over all seven scenes together, not for each one. A scene file that cannot be
    // opened gives empty text and adds nothing.
    EXPECT_GE(hints, 2);
    EXPECT_GE(switches, 1);
}

}  // namespace
}  // namespace fps::test
