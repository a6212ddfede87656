/*
 * Checks how settings text is loaded and read back. A load that fails leaves the settings
 * unloaded, and reading an absent or unusable value returns the fallback its caller passed. The
 * fixture pairs one Settings with one capturing Log, so a test can check the returned value
 * together with the number and wording of the error lines; the last test reads through Application
 * instead.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace fps::test {
namespace {

class SettingsRead : public ::testing::Test {
protected:
    SettingsRead() { log.enableCapture(true); }
    int errors() const {
        int n = 0;
        for (auto& l : log.captured()) n += l.level == LogLevel::Error;
        return n;
    }
    Log log;
    Settings s;
};

TEST_F(SettingsRead, AMissingFileIsOneErrorAndEveryKeyReadsItsDefault) {
    EXPECT_FALSE(s.load("/nonexistent/settings.json", log));
    EXPECT_FALSE(s.loaded());
    EXPECT_EQ(s.text("ads.secondary.gameId", "d"), "d");
    EXPECT_EQ(s.number("ads.primary.fillRate", 0.5, 0, 1), 0.5);
    // Counted after both reads, so the load accounts for the single error and falling back on
    // absent keys adds none.
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.hasContaining("/nonexistent/settings.json"));
}

TEST_F(SettingsRead, MalformedTextIsOneErrorWithItsLine) {
    // The braces and commas are sound; the repeated key "a" is what makes this text fail to load.
    EXPECT_FALSE(s.loadText("{\n \"a\": 1,\n \"a\": 2\n}", "s.json", log));
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.hasContaining("s.json:"));
}

TEST_F(SettingsRead, BadValuesNameFileLineAndKeyOnceAndKeepTheDefault) {
    ASSERT_TRUE(s.loadText(R"({
  "links": {"privacyPolicy": "file:///etc/passwd", "terms": "https://example.org/t"},
  "ads": {"primary": {"fillRate": 1.5, "latencySeconds": "soon"}, "testAds": "yes", "bannerType": "Huge"}
})", "s.json", log));
    struct Case {
        std::function<bool()> readsDefault;
        const char* key;
        const char* line;
    } cases[] = {
        {[&] { return s.link("links.privacyPolicy", "fb") == "fb"; }, "links.privacyPolicy", "s.json:2"},
        {[&] { return s.number("ads.primary.fillRate", 0.9, 0, 1) == 0.9; }, "ads.primary.fillRate", "s.json:3"},
        {[&] { return s.number("ads.primary.latencySeconds", 1, 0, 600) == 1; }, "ads.primary.latencySeconds", "s.json:3"},
        {[&] { return s.flag("ads.testAds", false) == false; }, "ads.testAds", "s.json:3"},
        {[&] { return s.choice("ads.bannerType", "Banner", {"Banner", "SmartBanner"}) == "Banner"; }, "ads.bannerType", "s.json:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(c.readsDefault());
        EXPECT_TRUE(log.hasContaining(std::string(c.line) + ": key '" + c.key + "'"));
    }
    // The first round has reported the bad keys, so reading the same five again must leave this
    // total unchanged.
    int once = errors();
    for (const Case& c : cases) c.readsDefault();
    EXPECT_EQ(errors(), once);
    EXPECT_EQ(s.link("links.terms", "fb"), "https://example.org/t");
    EXPECT_EQ(s.text("links.absent", "fb"), "fb");
}

TEST_F(SettingsRead, TheApplicationPrefersTheSettingsLinkOverTheComponentsField) {
    Application app(log);
    // With no settings loaded yet, the address passed in comes back.
    EXPECT_EQ(app.linkAddress("privacyPolicy", "https://field.example.org"), "https://field.example.org");
    ASSERT_TRUE(app.settings().loadText(R"({"links": {"privacyPolicy": "https://set.example.org/p"}})", "s.json", log));
    EXPECT_EQ(app.linkAddress("privacyPolicy", "https://field.example.org"), "https://set.example.org/p");
}

}  // namespace
}  // namespace fps::test
