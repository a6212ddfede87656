/*
 * Walks the start of the game from the consent dialog through the privacy policy and splash to the
 * menu, using three tiny scenes written to a temporary folder. Scene scripts hand over to one
 * another through saved values and scene loads, so tests set or read the store, call the button
 * handlers directly and step the world to let the loads happen. A recording service stands in for
 * the ad consent platform and keeps what it was told. Further tests cover the link filter and the
 * object that survives scene loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/ConsentScript.h"
#include "foundation/DontDestroyObjectScript.h"
#include "foundation/PrivacyPolicy.h"
#include "foundation/StartNextScene.h"
#include "platform/AdPrivacyConsent.h"
#include "platform/ProgressStore.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// Keeps each call as "category.key=value" in call order, so one vector comparison checks content,
// order and number of calls.
class RecordingConsent : public AdPrivacyConsent {
public:
    std::vector<std::string> entries;
    void setMetaData(const std::string& c, const std::string& k, const std::string& v) override {
        entries.push_back(c + "." + k + "=" + v);
    }
};

/// A tiny build: Gate (consent) → Privacy (gate + splash) → MM.
class BootFlow : public WorldFixture {
protected:
    BootFlow() {
        dir = std::filesystem::temp_directory_path() / ("fps_boot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        // The order here sets the build index: Gate is 0, Privacy 1 and MM 2. Gate's
        // nextSceneIndex of 1 therefore leads to Privacy.
        write("scenes/build.json", R"({"scenes": ["Gate", "Privacy", "MM"]})");
        // Dialog starts inactive, so finding it active later proves that the script opened it. The
        // terms link uses the file scheme on purpose, for the link test below.
        write("scenes/Gate.json", R"({"objects": [{"name": "Consent", "components": [{"class": "ConsentScript",
            "nextSceneIndex": 1, "PrivacyPolicyLink": "https://example.org/p", "TermConditionsLink": "file:///etc/passwd"}],
            "children": [{"name": "Dialog", "active": false}]}]})");
        write("scenes/Privacy.json", R"({"objects": [
            {"name": "Panel", "components": [{"class": "PrivacyPolicy", "Game": "/Splash"}]},
            {"name": "Splash", "active": false, "components": [{"class": "StartNextScene"}]}]})");
        write("scenes/MM.json", R"({"objects": [{"name": "Menu"}]})");
        world.scenes().setContentDir(dir.string());
        auto c = std::make_unique<RecordingConsent>();
        // Taken before the move, because the world owns the service afterwards; this pointer
        // merely observes it.
        consent = c.get();
        world.addService<AdPrivacyConsent>(std::move(c));
    }
    ~BootFlow() override { std::filesystem::remove_all(dir); }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::string scene() { return world.scenes().activeSceneName(); }

    std::filesystem::path dir;
    RecordingConsent* consent = nullptr;
};

TEST_F(BootFlow, FirstLaunchWaitsForBothAnswersThenSplashesSixScaledSeconds) {
    world.scenes().loadSceneNow("Gate");
    step(2);
    EXPECT_TRUE(world.findObject("/Consent/Dialog")->activeSelf());
    world.findObject("/Consent")->getComponent<ConsentScript>()->Yes();
    // The scene change needs a step after the answer before it can be seen.
    step(1);
    EXPECT_EQ(scene(), "Privacy");
    EXPECT_EQ(world.store().getInt("IsFirstTime"), 1);
    step(10);
    EXPECT_FALSE(world.findObject("/Splash")->activeSelf()) << "the game waits for the policy";
    world.findObject("/Panel")->getComponent<PrivacyPolicy>()->OnClickContinueButton();
    EXPECT_EQ(world.store().getInt("PolicyAgreed"), 1);
    EXPECT_EQ(consent->entries, (std::vector<std::string>{"gdpr.consent=true"}));
    EXPECT_FALSE(world.findObject("/Panel")->activeSelf());
    // At half speed six scaled seconds take twelve real ones: after 11.5 only 5.75 have counted,
    // and 0.6 more bring 6.05.
    world.time().timeScale = 0.5f;  // scaled seconds, not real ones
    stepSeconds(11.5);
    EXPECT_EQ(scene(), "Privacy");
    stepSeconds(0.6);
    EXPECT_EQ(scene(), "MM");
}

// With both answers saved, neither Yes nor the continue button is called; the splash still takes
// its six seconds, hence the step of 6.2.
TEST_F(BootFlow, ReturningPlayerPassesWithoutAClick) {
    world.store().setInt("IsFirstTime", 1);
    world.store().setInt("PolicyAgreed", 1);
    world.scenes().loadSceneNow("Gate");
    step(3);
    EXPECT_EQ(scene(), "Privacy");
    stepSeconds(6.2);
    EXPECT_EQ(scene(), "MM");
}

TEST_F(BootFlow, NoSavesNothingSoTheDialogComesBack) {
    world.scenes().loadSceneNow("Gate");
    step(1);
    world.findObject("/Consent")->getComponent<ConsentScript>()->No();
    step(1);
    EXPECT_EQ(scene(), "Privacy");
    // Declining moves on like accepting but must leave no key behind, since the next visit to Gate
    // decides by it whether to ask again.
    EXPECT_FALSE(world.store().hasKey("IsFirstTime"));
    world.scenes().loadSceneNow("Gate");
    step(2);
    EXPECT_TRUE(world.findObject("/Consent/Dialog")->activeSelf());
}

// A saved PolicyAgreed value and whether the splash should start without a click.
struct PolicyCase {
    int saved;
    bool skips;
};

class PolicyGate : public BootFlow, public ::testing::WithParamInterface<PolicyCase> {};

// Values such as 2 and -1 catch a check that merely asks for non-zero.
TEST_P(PolicyGate, SkipsOnlyWhenAgreedIsExactlyOne) {
    world.store().setInt("PolicyAgreed", GetParam().saved);
    world.scenes().loadSceneNow("Privacy");
    step(2);
    EXPECT_EQ(world.findObject("/Splash")->activeSelf(), GetParam().skips);
}

INSTANTIATE_TEST_SUITE_P(Values, PolicyGate,
                         ::testing::Values(PolicyCase{0, false}, PolicyCase{1, true}, PolicyCase{2, false},
                                           PolicyCase{-1, false}),
                         [](const auto& info) { return "Saved" + std::to_string(info.index); });

TEST_F(BootFlow, LinksOpenOnlyForHttpAndHttps) {
    world.scenes().loadSceneNow("Gate");
    step(1);
    auto* c = world.findObject("/Consent")->getComponent<ConsentScript>();
    c->openPrivacyPolicy();
    EXPECT_TRUE(logged("open URL https://example.org/p"));
    // A refusal is logged, so the log is enough to tell both outcomes apart without opening a
    // browser.
    c->openTermPolicy();
    EXPECT_TRUE(loggedContaining("refused to open 'file:///etc/passwd'"));
}

TEST_F(BootFlow, SurvivorMarkerKeepsOneObjectAcrossLoads) {
    world.scenes().loadSceneNow("MM");
    SceneObject* a = world.createObject("Keep");
    a->addComponent<DontDestroyObjectScript>();
    world.scenes().loadSceneNow("Gate");
    // Held by Ref, which turns false once the object is destroyed; a raw pointer would dangle.
    Ref<SceneObject> second(world.createObject("Copy"));
    second->addComponent<DontDestroyObjectScript>();
    // The second marker finds the first one still alive after the load and removes its own object
    // within this step.
    step(1);
    EXPECT_NE(world.findObject("/Keep"), nullptr);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace fps::test
