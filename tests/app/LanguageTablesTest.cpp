// The string tables against the content: every language has a text for every key, the English
// table says what the labels say as written, every key a label names exists, and every text of
// every language fits its label's box, measured with the window's own fonts at 1280×720.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include "app/GameRuntime.h"
#include "engine/render/TextPainter.h"
#include "engine/render/UiFonts.h"
#include "engine/ui/Label.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UiLayout.h"
#include "menu/LevelSelectionHandler.h"
#include "menu/MMHandler.h"
#include "mission/GameManagerScript.h"
#include "platform/SceneManager.h"

namespace fps::test {
namespace {

// Reads the scene names of the content's build list. A file that is missing, broken or without a
// "scenes" array gives an empty list rather than an exception.
std::vector<std::string> buildListScenes() {
    std::ifstream in(GameRuntime::defaultContentDir() + "/scenes/build.json");
    std::stringstream ss;
    ss << in.rdbuf();
    // The last two arguments turn exceptions off and allow comments in the file. Broken JSON comes
    // back as a discarded value, which is not an object, so the check below skips it.
    nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false, true);
    std::vector<std::string> names;
    if (doc.is_object() && doc["scenes"].is_array())
        for (const auto& n : doc["scenes"]) names.push_back(n.get<std::string>());
    return names;
}

/// A scene reached as in play (after the boot scene), with the game's strings loaded.
struct SceneWithStrings {
    // start() gives back an error on failure and nothing on success, so a true value means stop.
    // `loaded` stays false then, and also when the boot scene does not load; tests assert it
    // before they look at labels.
    explicit SceneWithStrings(const std::string& name) : runtime(RuntimeOptions::headlessThrowaway(7)) {
        if (runtime.start()) return;
        SceneManager& scenes = runtime.world().scenes();
        const std::string& boot = scenes.buildOrder().front();
        // When the boot scene itself is wanted this load is skipped, so it is loaded once, by the
        // line below.
        if (name != boot && !scenes.loadSceneNow(boot)) return;
        loaded = scenes.loadSceneNow(name);
    }
    Strings& strings() { return *runtime.world().service<Strings>(); }
    std::vector<Label*> labels() {
        std::vector<Label*> out;
        // A std::function, since the lambda has to call itself. It does not ask whether an object
        // is active. The pointers it gathers belong to the world, so they are good only while
        // `runtime` lives and the scene stays loaded.
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            for (Label* l : o->getComponents<Label>()) out.push_back(l);
            for (SceneObject* c : o->children()) walk(c);
        };
        for (SceneObject* r : runtime.world().roots()) walk(r);
        return out;
    }
    GameRuntime runtime;
    bool loaded = false;
};

// The parameter is a scene name. The fixture holds no state: each test builds its own
// SceneWithStrings, so no language choice carries over from one scene to the next.
class SceneTexts : public ::testing::TestWithParam<std::string> {};

TEST(StringTables, EveryLanguageHasATextForEveryKeyAndNoOther) {
    SceneWithStrings s(buildListScenes().front());
    Strings& strings = s.strings();
    // With a single language the loop would only compare English with itself and prove nothing.
    ASSERT_GE(strings.languages().size(), 2u);
    std::vector<std::string> english = strings.keys(Strings::kFallback);
    ASSERT_FALSE(english.empty());
    for (const std::string& lang : strings.languages()) {
        std::vector<std::string> keys = strings.keys(lang);
        // Sets of both key lists, so the comparison can go both ways: the first loop below finds
        // keys a language lacks, the second finds keys that only it has.
        std::set<std::string> have(keys.begin(), keys.end()), want(english.begin(), english.end());
        for (const std::string& k : english) EXPECT_TRUE(have.count(k)) << lang << " has no text for '" << k << "'";
        for (const std::string& k : keys) EXPECT_TRUE(want.count(k)) << lang << " has '" << k << "', which English lacks";
        for (const std::string& k : keys) EXPECT_FALSE(strings.find(lang, k)->empty()) << lang << ": '" << k << "' is empty";
    }
}

TEST(StringTables, OneForEveryFlagOfThePicker) {
    SceneWithStrings s("MM");
    ASSERT_TRUE(s.loaded);
    auto* hub = s.runtime.world().findLive<MMHandler>();
    ASSERT_NE(hub, nullptr);
    // The flags and the language tables are separate lists, so a language added to one without the
    // other shows up here as a difference in count.
    EXPECT_EQ(hub->flagsName.size(), s.strings().languages().size());
}

TEST_P(SceneTexts, EnglishIsWhatTheLabelsSayAndEveryKeyExists) {
    SceneWithStrings s(GetParam());
    ASSERT_TRUE(s.loaded);
    for (Label* l : s.labels()) {
        if (l->textKey.empty()) continue;
        const std::string* en = s.strings().find(Strings::kFallback, l->textKey);
        if (!en) {
            // Recorded without ending the test, so one run reports every bad key of the scene; the
            // `continue` keeps the null `en` from being read below.
            ADD_FAILURE() << l->describe() << ": textKey '" << l->textKey << "' is not in content/strings/en.json";
            continue;
        }
        EXPECT_EQ(*en, l->text) << l->describe() << ": the English table and the label disagree";
    }
}

/// The window's fonts in a context of their own: measuring needs the atlas built, not a screen.
class Measure {
public:
    // CreateContext makes the new context current only if there was none before, and GetIO() reads
    // the current one. The fonts must be loaded before Build(), which rasterises what the atlas
    // holds by then.
    Measure() {
        context_ = ImGui::CreateContext();
        fonts_.load(*ImGui::GetIO().Fonts);
        ImGui::GetIO().Fonts->Build();
    }
    ~Measure() { ImGui::DestroyContext(context_); }
    const UiFonts& fonts() const { return fonts_; }

private:
    ImGuiContext* context_;
    UiFonts fonts_;
};

struct Box {
    ScreenRect rect;
    float scale = 1;
};

// Measures the label on a 1280×720 screen. The text scale is the canvas scale times the object's
// own vertical scale, taken without its sign because a mirrored object has a negative one: 0.5 on
// the canvas and -2 on the object give 1.
Box boxOf(const Label& l) {
    const float w = 1280, h = 720;
    const SceneObject& o = l.gameObject();
    return {UiLayout::screenRect(o, w, h), UiLayout::canvasScale(o, w, h) * std::abs(UiLayout::place(o, w, h).scale.y)};
}

/// Empty when the text fits: no word wider than the box, its lines no taller than the box (the
/// gap under the last line may hang out).
std::string misfit(const TextPainter& painter, const Label& style, const std::string& text, const Box& box) {
    // A label of its own carries the text, so the scene's label keeps what it says. It needs the
    // style's richText and fontSize before runs() is called.
    Label probe;
    probe.text = text;
    probe.richText = style.richText;
    probe.fontSize = style.fontSize;
    TextPainter::Layout layout = painter.layout(probe.runs(), box.rect, style.alignX(), style.alignY(), box.scale,
                                                float(style.fontSize));
    float px = float(style.fontSize) * box.scale;
    // Layout height counts the spacing under the last line too, where nothing is drawn. At 20 px
    // with a spacing of 1.2, say, the slack is 4 px, and a box 40 px high takes a layout of up to
    // 44.5 px, the half pixel being for rounding.
    float slack = (TextPainter::kLineSpacing - 1.0f) * px;
    if (layout.width <= box.rect.width + 0.5f && layout.height <= box.rect.height + slack + 0.5f) return "";
    return fmt::format("{:.0f}×{:.0f} px in a {:.0f}×{:.0f} box ({} lines at {:.0f} px)", layout.width, layout.height,
                       box.rect.width, box.rect.height, layout.lines, px);
}

TEST_P(SceneTexts, EveryLanguageFitsItsLabel) {
    Measure measure;
    // Text widths depend on the font, so figures taken with another one would say nothing about
    // the window.
    ASSERT_TRUE(measure.fonts().usingDejaVu()) << UiFonts::kFontPath << " is missing: scripts/deps.sh installs it";
    TextPainter painter(measure.fonts());
    SceneWithStrings s(GetParam());
    ASSERT_TRUE(s.loaded);
    Strings& strings = s.strings();
    auto check = [&](const Label& l, const std::string& lang, const std::string& what, const std::string& text) {
        std::string why = misfit(painter, l, text, boxOf(l));
        EXPECT_TRUE(why.empty()) << l.gameObject().path() << " in '" << lang << "' (" << what << "): \"" << text
                                 << "\" is " << why;
    };
    for (Label* l : s.labels()) {
        if (l->textKey.empty()) continue;
        // A key without a text is passed over here; EveryLanguageHasATextForEveryKeyAndNoOther
        // compares the tables.
        for (const std::string& lang : strings.languages())
            if (const std::string* t = strings.find(lang, l->textKey)) check(*l, lang, l->textKey, *t);
    }
    // Texts the code writes into labels, at their longest.
    World& w = s.runtime.world();
    for (const std::string& lang : strings.languages()) {
        // tr() and trText() take no language argument, so the language is switched before the
        // texts are fetched.
        strings.chooseCode(w, lang);
        for (GameManagerScript* gm : w.findAllLive<GameManagerScript>())
            if (gm->levelsCounters) check(*gm->levelsCounters, lang, "Level_N", tr(w, "Level_N", "Level : {}", 20));
        for (LevelSelectionHandler* ls : w.findAllLive<LevelSelectionHandler>()) {
            // All descriptions share the one label envText, so each is measured against the same
            // box.
            for (const std::string& d : ls->envDescription)
                if (ls->envText) check(*ls->envText, lang, "envDescription", trText(w, d));
            // The two lists are paired by index and may differ in length, so the loop ends with
            // the shorter; empty label slots are skipped.
            for (size_t i = 0; i < ls->envName.size() && i < ls->levelDesText.size(); ++i)
                if (ls->levelDesText[i]) check(*ls->levelDesText[i], lang, "envName", trText(w, ls->envName[i]));
        }
    }
}

TEST(SoldierNameTags, ShowTheChosenLanguageOverEverySoldierKind) {
    // Soldiers come from templates at run time, so no scene walk sees their name tags.
    SceneWithStrings s("GamePlay_Env_1");
    ASSERT_TRUE(s.loaded);
    World& w = s.runtime.world();
    // Chosen before any soldier exists, so the tags have to pick German up by themselves when they
    // appear.
    s.strings().chooseCode(w, "de");
    for (const char* kind : {"Soldier_Pistol", "Soldier_Shotgun", "Soldier_Assault", "Soldier_Boss", "Soldier_Rifle"}) {
        SCOPED_TRACE(kind);
        TemplateRef t = w.assets().objectTemplate(std::string("mission/") + kind);
        ASSERT_TRUE(t);
        SceneObject* soldier = w.instantiate(t);
        ASSERT_TRUE(soldier);
        // The bar over the head is off until the soldier is hit; its tag takes the language then.
        SceneObject* bar = soldier->find("HealthBar");
        ASSERT_TRUE(bar);
        bar->setActive(true);
        int tags = 0;
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            for (Label* l : o->getComponents<Label>())
                if (!l->textKey.empty()) {
                    ++tags;
                    // text() looks in the chosen language, unlike find(), which is told which one
                    // to use.
                    std::optional<std::string> german = s.strings().text(l->textKey);
                    // A failed ASSERT in a lambda leaves only that call, so the walk goes on with
                    // the other objects.
                    ASSERT_TRUE(german) << l->textKey << " has no German text";
                    EXPECT_EQ(l->text, *german) << l->textKey;
                }
            for (SceneObject* c : o->children()) walk(c);
        };
        walk(soldier);
        // The count also keeps the test from passing on a soldier whose walk met no keyed label at
        // all.
        EXPECT_EQ(tags, 1) << "one name tag over the head";
    }
}

// The scene name becomes part of the test name, so names in the build list must be unique and made
// of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Content, SceneTexts, ::testing::ValuesIn(buildListScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace fps::test
