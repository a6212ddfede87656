// The strings service: the chosen language's texts with English behind them, labels rewritten when
// the language changes and when they come to life, composed texts through tr().
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Strings.h"
#include "platform/ProgressStore.h"

namespace fps::test {
namespace {

// Fixture with two languages in a fixed order, so choose(world, 0) is English and choose(world, 1)
// is German. The tables differ on purpose: QUIT has no German text, which gives the tests a gap to
// fall through.
class StringsTest : public UiFixture {
protected:
    // Log capture goes on before the service exists, because several tests count or read the lines
    // it logs.
    StringsTest() {
        world.log().enableCapture(true);
        strings = &world.addService(std::make_unique<Strings>(world.log()));
        strings->setLanguages({"en", "de"});
        EXPECT_TRUE(strings->addTable("en", R"({"PLAY": "PLAY", "QUIT": "QUIT", "Level_N": "Level : {}"})", "en.json"));
        EXPECT_TRUE(strings->addTable("de", R"({"PLAY": "SPIELEN", "Level_N": "Level {} von"})", "de.json"));
    }
    // Builds the label on an inactive object so that its text and key are both in place before it
    // comes to life, which is when the service may rewrite it. The returned label can therefore
    // already show a translation: with German chosen, "PLAY" comes back as "SPIELEN".
    Label* keyedLabel(const std::string& name, const std::string& text, const std::string& key) {
        SceneObject* o = world.createObject(name);
        o->setActive(false);
        auto* l = o->addComponent<Label>();
        l->text = text;
        l->textKey = key;
        o->setActive(true);
        return l;
    }
    std::vector<std::string> warnings() { return world.log().capturedTexts(LogLevel::Warning); }
    Strings* strings = nullptr;
};

// Only the label with a key follows the language, even though both start with the same text.
TEST_F(StringsTest, ChosenLanguageRewritesLiveLabelsAndBackToEnglish) {
    Label* play = keyedLabel("Play", "PLAY", "PLAY");
    Label* plain = keyedLabel("Name", "PLAY", "");  // no key: shown as written
    strings->choose(world, 1);
    EXPECT_EQ(play->text, "SPIELEN");
    EXPECT_EQ(plain->text, "PLAY");
    strings->choose(world, 0);
    EXPECT_EQ(play->text, "PLAY");
}

TEST_F(StringsTest, ALabelComingToLifeShowsTheChosenLanguage) {
    strings->choose(world, 1);
    Label* play = keyedLabel("Play", "PLAY", "PLAY");
    EXPECT_EQ(play->text, "SPIELEN");
    // Switched off in German, back on after English was chosen: English again.
    play->gameObject().setActive(false);
    // No live label is there to rewrite at this moment, so the English text checked below has to
    // come from the reactivation.
    strings->choose(world, 0);
    play->gameObject().setActive(true);
    EXPECT_EQ(play->text, "PLAY");
}

// "12 / 20" is not the text that belongs to the key, so a language change must not overwrite it,
// although the label still has its key.
TEST_F(StringsTest, ATextCodeWroteIsKept) {
    Label* play = keyedLabel("Play", "PLAY", "PLAY");
    play->text = "12 / 20";
    strings->choose(world, 1);
    EXPECT_EQ(play->text, "12 / 20");
}

// Two labels and one tr() call ask for the same missing German text, and exactly one warning may
// result.
TEST_F(StringsTest, AMissingTextShowsEnglishAndIsLoggedOncePerKeyAndLanguage) {
    strings->choose(world, 1);
    Label* a = keyedLabel("A", "QUIT", "QUIT");
    Label* b = keyedLabel("B", "QUIT", "QUIT");
    EXPECT_EQ(a->text, "QUIT");
    EXPECT_EQ(b->text, "QUIT");
    EXPECT_EQ(tr(world, "QUIT", "QUIT"), "QUIT");
    auto w = warnings();
    ASSERT_EQ(std::count_if(w.begin(), w.end(), [](const std::string& t) { return t.find("'QUIT'") != std::string::npos; }), 1)
        << ::testing::PrintToString(w);
    // The first warning captured must also name the language that lacks the text.
    EXPECT_NE(w.front().find("'de'"), std::string::npos) << w.front();
    // English itself missing a key is not a translation gap.
    strings->choose(world, 0);
    // The fallback passed by the caller is returned, and the count of warnings stays where it was.
    EXPECT_EQ(tr(world, "NOWHERE", "Fallback"), "Fallback");
    EXPECT_EQ(warnings().size(), w.size());
}

// The argument 3 goes wherever the chosen text has its {}, so a translation may move the number:
// "Level {} von" becomes "Level 3 von".
TEST_F(StringsTest, ComposedTextsFillTheirPlaces) {
    struct Case { int language; const char* key; const char* english; const char* shown; };
    const Case cases[] = {
        {0, "Level_N", "Level : {}", "Level : 3"},
        {1, "Level_N", "Level : {}", "Level 3 von"},
        {1, "Unknown", "Round {}", "Round 3"},  // no table has it: the code's English
    };
    for (const Case& c : cases) {
        strings->choose(world, c.language);
        EXPECT_EQ(tr(world, c.key, c.english, 3), c.shown) << c.key << " in " << c.language;
    }
}

TEST_F(StringsTest, ATranslationWithBrokenPlacesFallsBackToEnglish) {
    // A second table for the same language is accepted and its Level_N takes over. It has three
    // places while the call below passes one argument, so it can't be filled and the English
    // pattern gives "Level : 4".
    ASSERT_TRUE(strings->addTable("de", R"({"Level_N": "Level {:d} {} {}"})", "de.json"));
    strings->choose(world, 1);
    EXPECT_EQ(tr(world, "Level_N", "Level : {}", 4), "Level : 4");
}

// trText() gets the English text itself instead of a key and returns its input when no table knows
// it.
TEST_F(StringsTest, TextsFoundByTheirEnglish) {
    strings->choose(world, 1);
    EXPECT_EQ(trText(world, "PLAY"), "SPIELEN");
    EXPECT_EQ(trText(world, "Docks at dawn"), "Docks at dawn");  // not in the tables: as written
}

TEST_F(StringsTest, ASavedLanguageOutsideTheListShowsEnglishAndSaysSo) {
    Label* play = keyedLabel("Play", "PLAY", "PLAY");
    // German comes first so that the label has something to change back from; index 7 is then past
    // the two languages listed.
    strings->choose(world, 1);
    strings->choose(world, 7);
    EXPECT_EQ(strings->language(), "en");
    EXPECT_EQ(play->text, "PLAY");
    auto e = world.log().capturedTexts(LogLevel::Error);
    ASSERT_FALSE(e.empty());
    EXPECT_NE(e.back().find("language 7"), std::string::npos) << e.back();
}

// The language is only written to the store, never passed to choose(), so the label can turn
// German only if onSceneLoaded() reads it and rewrites labels that are already live.
TEST_F(StringsTest, ASceneLoadReadsTheSavedLanguage) {
    Label* play = keyedLabel("Play", "PLAY", "PLAY");
    world.store().setInt("languageID", 1);
    strings->onSceneLoaded(world, {});
    EXPECT_EQ(play->text, "SPIELEN");
}

TEST_F(StringsTest, BadTablesAreRefusedWithFileAndLine) {
    struct Case { const char* json; const char* where; };
    const Case cases[] = {
        {"{\"PLAY\": \"A\",\n \"QUIT\": 3}", "fr.json:2"},
        {"[\"PLAY\"]", "fr.json:1"},
        {"{\"PLAY\": \"A\",\n\n \"PLAY\": \"B\"}", "fr.json:3"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(strings->addTable("fr", c.json, "fr.json")) << c.json;
        // Captured errors pile up over the cases, so only the last one belongs to the table just
        // refused.
        auto e = world.log().capturedTexts(LogLevel::Error);
        ASSERT_FALSE(e.empty());
        EXPECT_NE(e.back().find(c.where), std::string::npos) << e.back();
    }
}

}  // namespace
}  // namespace fps::test
