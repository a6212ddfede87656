/*
 * Follows objects through scene changes, above all those created by the last hooks of a scene that
 * is being unloaded. Farewell and EndlessFarewell create objects as they go down, and Looker
 * records what its creation step can find. Farewell and Looker keep their findings in statics,
 * because the components may be gone by the time a test looks; SceneLoads empties these before
 * each test. Loading a plain scene over the current one is what sets off the unload.
 */
#include <gtest/gtest.h>

#include "support/HookProbe.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

/// Leaves something behind from its last hooks, as debris or a farewell sound does.
class Farewell : public Component {
    FPS_COMPONENT(Farewell)
public:
    std::string hook = "destroyed";  ///< or "deactivated"
    std::string where = "root";      ///< or "child" (under its own object)
    bool keep = false;               ///< marks what it leaves as a survivor
    // Holds Refs and not pointers, so a test can ask after the unload whether an object is still
    // live.
    static std::vector<Ref<SceneObject>>& left() {
        static std::vector<Ref<SceneObject>> l;
        return l;
    }
    void onDeactivated() override {
        if (hook == "deactivated") leave();
    }
    void onDestroyed() override {
        if (hook == "destroyed") leave();
    }

private:
    void leave() {
        // "child" hangs the debris under the very object that is going down, so it has to go with
        // that parent; a null parent makes a new root.
        SceneObject* o = world().createObject("Debris", where == "child" ? &gameObject() : nullptr);
        o->setActive(false);  // so the label is set before the first hook
        o->addComponent<HookProbe>()->label = "debris";
        o->setActive(true);
        // Without the mark the debris belongs to the scene being unloaded and goes with it.
        if (keep) world().markSurvive(o);
        left().emplace_back(o);
    }
};
FPS_DEFINE_COMPONENT(Farewell)
void Farewell::reflect(ClassBuilder<Farewell>& c) {
    c.field("hook", &Farewell::hook).field("where", &Farewell::where).field("keep", &Farewell::keep);
}

/// Each object created while its scene unloads makes another: the chain must still end.
class EndlessFarewell : public Component {
    FPS_COMPONENT(EndlessFarewell)
public:
    // The new object carries the same component, so destroying it makes the next one; nothing here
    // ends the chain, the world has to.
    void onDestroyed() override { world().createObject("Again")->addComponent<EndlessFarewell>(); }
};
FPS_DEFINE_COMPONENT(EndlessFarewell)
void EndlessFarewell::reflect(ClassBuilder<EndlessFarewell>&) {}

/// What a creation step sees of the rest of its scene.
class Looker : public Component {
    FPS_COMPONENT(Looker)
public:
    static std::vector<std::string>& seen() {
        static std::vector<std::string> s;
        return s;
    }
    void onCreated() override {
        SceneObject* player = world().findWithTag("Player");
        // Gives lines such as "tag:Hero live:yes", or "tag:- live:no" when neither search finds
        // anything.
        seen().push_back(fmt::format("tag:{} live:{}", player ? player->name() : "-",
                                     world().findLive<HookProbe>() ? "yes" : "no"));
    }
};
FPS_DEFINE_COMPONENT(Looker)
void Looker::reflect(ClassBuilder<Looker>&) {}

class SceneLoads : public WorldFixture {
protected:
    // Statics carry over between tests of one process, so they are emptied here. The staticClass
    // calls come before any load because the scene texts know these classes only by name.
    SceneLoads() {
        HookProbe::journal().clear();
        Farewell::left().clear();
        Looker::seen().clear();
        HookProbe::staticClass();
        Farewell::staticClass();
        EndlessFarewell::staticClass();
        Looker::staticClass();
    }
    /// Loads a plain scene n times (each replaces the last).
    void loadPlainScenes(int n) {
        // A failed ASSERT returns from this helper alone; the calling test carries on and relies
        // on its own checks. The scenes are named Plain0, Plain1 and so on.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Plain"}]})", fmt::format("Plain{}", i)));
    }
    std::vector<std::string> rootNames() const {
        std::vector<std::string> out;
        for (SceneObject* r : world.roots()) out.push_back(r->name());
        return out;
    }
};

struct LeftBehindCase {
    const char* name;
    const char* farewell;  ///< the component's JSON
    bool survives;
    friend void PrintTo(const LeftBehindCase& c, std::ostream* os) { *os << c.name; }
};

class MadeDuringUnload : public SceneLoads, public ::testing::WithParamInterface<LeftBehindCase> {};

TEST_P(MadeDuringUnload, GoesWithItsSceneUnlessMarked) {
    // Doubled braces are fmt's way of writing literal ones; the single pair takes the component's
    // JSON.
    ASSERT_TRUE(loadScene(fmt::format(R"({{"objects": [{{"name": "Crate", "components": [{}]}}]}})",
                                      GetParam().farewell), "Level"));
    // The first load unloads Level and runs the farewell hooks. The other three show that marked
    // debris outlasts further changes as well.
    loadPlainScenes(4);
    ASSERT_EQ(Farewell::left().size(), 1u);
    Ref<SceneObject> debris = Farewell::left()[0];
    if (GetParam().survives) {
        EXPECT_TRUE(debris);
        // The survivor is older than the current Plain, so it stands first among the roots.
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Debris", "Plain"}));
        return;
    }
    EXPECT_FALSE(debris);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Plain"}));
    // Picks its cases by name: only the two beginning with "Root" get the journal check, so
    // renaming a case can change what is tested.
    if (std::string(GetParam().name).find("Root") != std::string::npos) {
        // A root made during the unload lives a whole, if short, life.
        EXPECT_EQ(HookProbe::journal(), (std::vector<std::string>{"debris:created", "debris:activated",
                                                                  "debris:deactivated", "debris:destroyed"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Leavers, MadeDuringUnload,
    ::testing::Values(LeftBehindCase{"RootFromOnDestroyed", R"({"class": "Farewell"})", false},
                      LeftBehindCase{"RootFromOnDeactivated", R"({"class": "Farewell", "hook": "deactivated"})", false},
                      LeftBehindCase{"ChildOfTheDyingObject", R"({"class": "Farewell", "where": "child"})", false},
                      LeftBehindCase{"MarkedSurvivor", R"({"class": "Farewell", "keep": true})", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoads, AnEndlessChainOfObjectsMadeDuringAnUnloadEndsWithAWarning) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"name": "Again", "components": [{"class": "EndlessFarewell"}]}]})", "Level"));
    loadPlainScenes(1);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Plain"}));
    EXPECT_TRUE(loggedContaining("/Again")) << "the warning names the refused object";
}

TEST_F(SceneLoads, ObjectsMadeWhileTheWorldShutsDownGoThroughTheirLastHooks) {
    {
        // A world apart from the fixture's, because the test is about its destructor. That runs at
        // the closing brace, where the crate's last hook creates debris in a world already going
        // down.
        World w;
        w.createObject("Crate")->addComponent<Farewell>();
        w.step(1.0 / 60);
    }
    // The count shows that the hook ran; the journal below shows that the debris then went through
    // its whole life, down to destroyed.
    ASSERT_EQ(Farewell::left().size(), 1u);
    EXPECT_EQ(HookProbe::journal(), (std::vector<std::string>{"debris:created", "debris:activated",
                                                              "debris:deactivated", "debris:destroyed"}));
}

TEST_F(SceneLoads, CreationStepsFindEveryActiveObjectOfTheirFile) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Manager", "components": [{"class": "Looker"}]},
        {"name": "Hidden", "tag": "Player", "active": false},
        {"name": "Holder", "children": [
            {"name": "Hero", "tag": "Player", "components": [{"class": "HookProbe", "label": "hero"}]}]}]})"));
    // Manager stands first in the file, yet its creation hook finds Hero at the very end, so the
    // whole file is built and active before the first hook runs. Hidden bears the same tag and
    // comes earlier, but the search passes over it as inactive.
    EXPECT_EQ(Looker::seen(), (std::vector<std::string>{"tag:Hero live:yes"}));
    EXPECT_EQ(HookProbe::journal(), (std::vector<std::string>{"hero:created", "hero:activated"}));
}

TEST_F(SceneLoads, ObjectsTheFileMarksInactiveStayHidden) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"name": "Manager", "components": [{"class": "Looker"}]},
        {"name": "Off", "active": false, "children": [
            {"name": "Hero", "tag": "Player", "components": [{"class": "HookProbe", "label": "hero"}]}]}]})"));
    // Hero is not marked inactive itself. Its parent is, and that hides it from both searches and
    // keeps its hooks from running.
    EXPECT_EQ(Looker::seen(), (std::vector<std::string>{"tag:- live:no"}));
    EXPECT_TRUE(HookProbe::journal().empty());
}

}  // namespace
}  // namespace fps::test
