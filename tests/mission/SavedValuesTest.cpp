// Saved values a mission reads: the career counts it raises and the volumes and sensitivity it shows.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/ui/Slider.h"
#include "kits/ai/AiHealth.h"
#include "kits/fpweapons/ShotCaster.h"
#include "mission/HeadshotAccounting.h"
#include "mission/HudFixture.h"
#include "mission/MissionFixture.h"

namespace fps::test {
namespace {

// Counts the captured lines that match both the level and the text; each comparison adds 1 or 0.
long linesContaining(const Log& log, LogLevel level, const std::string& text) {
    long n = 0;
    for (const LogLine& l : log.captured()) n += l.level == level && l.text.find(text) != std::string::npos;
    return n;
}

// ---------------------------------------------------------------- career counts

struct CountCase {
    const char* name;
    const char* key;  ///< "PlayerKills" or "PlayerHeadshots"
    int saved;
    int after;        ///< after three kills or headshots
    long errors;      ///< lines "... is at its limit"
    long warnings;    ///< lines "... a count below 0"
};

class CareerCount : public MissionFixture, public ::testing::WithParamInterface<CountCase> {
protected:
    // The soldier templates must exist before the scene loads, because its director gets a list of
    // them as Enemies, and count takes its victims from that list.
    void start() {
        addSoldierTemplates(100.0f);
        select(0, 0, 0);
        nlohmann::json scene = missionScene(1, {5});
        director(scene)["Enemies"] = enemiesList();
        ASSERT_TRUE(load(scene));
        step(1);
        caster = world.createObject("Gun")->addComponent<ShotCaster>();
    }
    /// One kill, or one headshot on nothing in particular, as the kits report them.
    void count(const std::string& key) {
        if (key == "PlayerKills") {
            // Each kill uses a new soldier, so no soldier is counted twice.
            SceneObject* s = world.instantiate(gm().GetEnemyWithID(0), Vec3(2, 0, 7), Quat(1, 0, 0, 0), nullptr);
            // The damage is sent to the body part and travels up through its parents to reach the
            // soldier's health, as a shot would.
            world.sendMessageUpwards(*s->find("Body"), "Damage", Value(500.0f));
        } else {
            ShotHit hit;
            HeadshotAccounting::onHeadshot(*caster, hit);
        }
    }
    ShotCaster* caster = nullptr;
};

// From INT_MAX - 1 the first count reaches the maximum, the second is refused with an error and
// the third is refused silently. From -2 the counts run -1, 0, 1 with a single warning. The least
// int counts up to INT_MIN + 3, also with one warning.
TEST_P(CareerCount, StopsAtTheIntMaximumAndCountsOnFromANegativeValueSayingSoOnce) {
    const CountCase& c = GetParam();
    start();
    // Stored after the mission has started, so the test passes just when the count is read from
    // the store at the kill or headshot.
    world.store().setInt(c.key, c.saved);
    for (int i = 0; i < 3; ++i) count(c.key);
    EXPECT_EQ(world.store().getInt(c.key), c.after);
    const std::string key = std::string("saved '") + c.key + "'";
    EXPECT_EQ(linesContaining(world.log(), LogLevel::Error, key + " is at its limit 2147483647"), c.errors);
    EXPECT_EQ(linesContaining(world.log(), LogLevel::Warning, key + " holds a count below 0"), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Table, CareerCount, ::testing::Values(
    CountCase{"KillsAtTheMaximum", "PlayerKills", INT_MAX, INT_MAX, 1, 0},
    CountCase{"KillsReachingTheMaximum", "PlayerKills", INT_MAX - 1, INT_MAX, 1, 0},
    CountCase{"KillsBelowZero", "PlayerKills", -2, 1, 0, 1},
    CountCase{"KillsAtTheLeastInt", "PlayerKills", INT_MIN, INT_MIN + 3, 0, 1},
    CountCase{"Kills", "PlayerKills", 10, 13, 0, 0},
    CountCase{"HeadshotsAtTheMaximum", "PlayerHeadshots", INT_MAX, INT_MAX, 1, 0},
    CountCase{"HeadshotsBelowZero", "PlayerHeadshots", -1, 2, 0, 1},
    CountCase{"Headshots", "PlayerHeadshots", 0, 3, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- volumes

struct VolumeCase {
    const char* name;
    // A function and not a value, because the cases store different types or delete the key.
    std::function<void(ProgressStore&)> save;  ///< what "music" holds
    float played;                              ///< the channel's volume and the slider's value
    bool warned;
};

class SavedVolume : public MissionFixture, public ::testing::WithParamInterface<VolumeCase> {};

// The volume is corrected for the channel and the slider but the store keeps what it held, so a
// bad value is met again at the next mission.
TEST_P(SavedVolume, IsClampedForPlayLoggedOnceAndNeverWrittenBack) {
    const VolumeCase& c = GetParam();
    c.save(world.store());
    const std::vector<StoredEntry> before = world.store().entries();
    select(0, 0, 0);
    // Each load brings a new director that warns once, hence two lines after two visits, however
    // often the value is used within one.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(load(missionScene(1, {2})));
        step(2);
        EXPECT_FLOAT_EQ(gm().bgSource->volume, c.played);
        EXPECT_FLOAT_EQ(obj("/HUD/Pause/Music")->getComponent<Slider>()->value(), c.played);
    }
    const std::vector<StoredEntry> after = world.store().entries();
    // An equal size shows that reading a key that was never saved does not create it. The loop
    // compares by position, so the order must be unchanged too.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].type, before[i].type) << after[i].key;
        EXPECT_EQ(after[i].intValue, before[i].intValue) << after[i].key;
        EXPECT_EQ(after[i].stringValue, before[i].stringValue) << after[i].key;
        // NaN never equals itself, so comparing it would fail even when the entry was left alone;
        // the type check above still covers that case.
        if (!std::isnan(before[i].floatValue)) {
            EXPECT_EQ(after[i].floatValue, before[i].floatValue) << after[i].key;
        }
    }
    const long lines = linesContaining(world.log(), LogLevel::Warning, "saved 'music' holds");
    EXPECT_EQ(lines, c.warned ? 2 : 0) << "once for each mission's director";
    EXPECT_FLOAT_EQ(gm().sfxSource->volume, 0.5f) << "the other volume is read as saved";
}

// Finite floats go to the nearer end, so 5 plays as 1, while infinity, NaN and text play as 0. The
// int 1 plays at its own value but still warns, because its type is wrong. A missing key plays as
// 0 without a warning.
INSTANTIATE_TEST_SUITE_P(Table, SavedVolume, ::testing::Values(
    VolumeCase{"InRange", [](ProgressStore& s) { s.setFloat("music", 0.25f); }, 0.25f, false},
    VolumeCase{"AboveTheSlider", [](ProgressStore& s) { s.setFloat("music", 5.0f); }, 1.0f, true},
    VolumeCase{"BelowTheSlider", [](ProgressStore& s) { s.setFloat("music", -0.5f); }, 0.0f, true},
    VolumeCase{"Infinite", [](ProgressStore& s) { s.setFloat("music", std::numeric_limits<float>::infinity()); }, 0.0f, true},
    VolumeCase{"NotANumber", [](ProgressStore& s) { s.setFloat("music", std::nanf("")); }, 0.0f, true},
    VolumeCase{"AnInt", [](ProgressStore& s) { s.setInt("music", 1); }, 1.0f, true},
    VolumeCase{"Text", [](ProgressStore& s) { s.setString("music", "loud"); }, 0.0f, true},
    VolumeCase{"NeverSaved", [](ProgressStore& s) { s.deleteKey("music"); }, 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The line must name the director, the key, the saved value and the value used in its place.
TEST_F(MissionFixture, AnUnusableSavedVolumeNamesTheDirectorTheKeyAndTheValue) {
    world.store().setFloat("sound", 5.0f);
    select(0, 0, 0);
    ASSERT_TRUE(load(missionScene(1, {2})));
    EXPECT_TRUE(loggedContaining(": saved 'sound' holds 5, not a float from 0 to 1; 1 is used and the saved value is kept"));
    EXPECT_TRUE(loggedContaining("GameManagerScript"));
    // The player's own move is what saves.
    std::string why;
    obj("/HUD/Pause")->setActive(true);
    // Moving the slider is what replaces the unusable 5 in the store, with 0.75.
    ASSERT_TRUE(obj("/HUD/Pause/Effects")->getComponent<Slider>()->scriptSlide(0.75f, why)) << why;
    EXPECT_FLOAT_EQ(world.store().getFloat("sound"), 0.75f);
}

// ---------------------------------------------------------------- sensitivity

struct SensitivityCase {
    const char* name;
    std::function<void(ProgressStore&)> save;
    float shown;
    bool warned;
};

class SavedSensitivity : public HudFixture, public ::testing::WithParamInterface<SensitivityCase> {};

// Works like the volume test, but for the HUD's slider, whose range is 0.5 to 10.
TEST_P(SavedSensitivity, IsShownInsideTheSliderAndLeftAsSaved) {
    const SensitivityCase& c = GetParam();
    // The value is saved before the HUD is built, because the slider takes it up when the HUD is
    // shown.
    c.save(world.store());
    const std::vector<StoredEntry> before = world.store().entries();
    makeHud();
    // Switching the HUD off and on shows it a second time, which must not log the warning again.
    hudRoot->setActive(false);
    hudRoot->setActive(true);
    EXPECT_FLOAT_EQ(slider->value(), c.shown);
    const std::vector<StoredEntry> after = world.store().entries();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].type, before[i].type) << after[i].key;
        EXPECT_EQ(after[i].intValue, before[i].intValue) << after[i].key;
        // No case here stores NaN, so the floats can be compared directly.
        EXPECT_EQ(after[i].floatValue, before[i].floatValue) << after[i].key;
        EXPECT_EQ(after[i].stringValue, before[i].stringValue) << after[i].key;
    }
    EXPECT_EQ(linesContaining(world.log(), LogLevel::Warning, "saved 'sensitivity' holds"), c.warned ? 1 : 0)
        << "once, though the HUD showed twice";
}

// 50 is shown as 10 and 0 as 0.5. The int 4 is shown as 4 but warns about its type, and text falls
// back to the low end, 0.5.
INSTANTIATE_TEST_SUITE_P(Table, SavedSensitivity, ::testing::Values(
    SensitivityCase{"InRange", [](ProgressStore& s) { s.setFloat("sensitivity", 7.5f); }, 7.5f, false},
    SensitivityCase{"AboveTheSlider", [](ProgressStore& s) { s.setFloat("sensitivity", 50.0f); }, 10.0f, true},
    SensitivityCase{"BelowTheSlider", [](ProgressStore& s) { s.setFloat("sensitivity", 0.0f); }, 0.5f, true},
    SensitivityCase{"AnInt", [](ProgressStore& s) { s.setInt("sensitivity", 4); }, 4.0f, true},
    SensitivityCase{"Text", [](ProgressStore& s) { s.setString("sensitivity", "fast"); }, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
