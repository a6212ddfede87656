// Opening the system output on machines with and without sound: the game always gets a device and
// says at most one thing about it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundOutputProbe.h"
#include "platform/Log.h"

namespace fps::test {
namespace {

// One kind of machine and what opening the system output must give there: present is the probe's
// answer, opens is whether the opener hands back a device. warningPart is looked at only when
// warnings is not zero.
struct SoundOpenCase {
    const char* name;
    bool present;
    bool opens;
    size_t warnings;
    const char* warningPart;
};

TEST(SoundOutput, OneWarningAtMostWhateverFails) {
    const SoundOpenCase cases[] = {
        {"device opens", true, true, 0, ""},
        {"device fails to open", true, false, 1, "could not be opened"},
        {"nothing to sound on, null driver opens", false, true, 1, "no sound card"},
        {"nothing to sound on, nothing opens", false, false, 1, "no sound card"},
    };
    for (const SoundOpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        log.enableCapture(true);
        int opened = 0;
        // Starts as the opposite of the expected value, so an opener that is never called can't
        // match by chance.
        bool toldPresent = !c.present;
        AudioDevice::SystemOutput system;
        // Both callables stand in for the real machine. They capture this iteration's locals by
        // reference, so system must not be used after the row ends.
        system.outputPresent = [&] { return c.present; };
        system.openDefault = [&](bool present, Log&) -> std::unique_ptr<AudioDevice> {
            ++opened;
            toldPresent = present;
            if (!c.opens) return nullptr;
            return std::make_unique<NullAudioDevice>();
        };
        auto device = AudioDevice::open(AudioOutput::System, log, system);
        // Holds for the last row too, where the opener returns null: open must then bring a device
        // of its own.
        ASSERT_NE(device, nullptr);
        // The opener is called once even when nothing is present. A second try after a failure
        // would make this 2.
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(toldPresent, c.present);
        auto warnings = log.capturedTexts(LogLevel::Warning);
        // Fatal on a mismatch, because warnings[0] is read below and an empty list has no first
        // element.
        ASSERT_EQ(warnings.size(), c.warnings);
        if (c.warnings) {
            EXPECT_NE(warnings[0].find(c.warningPart), std::string::npos) << warnings[0];
        }
        EXPECT_TRUE(log.capturedTexts(LogLevel::Error).empty());
    }
}

TEST(SoundOutput, SilentOutputNeverTouchesTheSystem) {
    Log log;
    log.enableCapture(true);
    AudioDevice::SystemOutput system;
    // ADD_FAILURE marks the test failed without returning, so it can stand in a lambda that must
    // still return a value.
    system.outputPresent = [] { ADD_FAILURE() << "probed"; return true; };
    system.openDefault = [](bool, Log&) -> std::unique_ptr<AudioDevice> { ADD_FAILURE() << "opened"; return nullptr; };
    auto device = AudioDevice::open(AudioOutput::Silent, log, system);
    EXPECT_STREQ(device->kind(), "null");
    EXPECT_TRUE(log.captured().empty());
}

// Points the probe at a directory of the test's own, so the machine's real cards and sockets play
// no part. The process id in the name keeps test processes running side by side apart.
class SoundProbeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("fps-sound-probe-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "run");
        probe.soundCardList = (dir / "cards").string();
        probe.runtimeDir = (dir / "run").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next probe. Opening truncates, so each call replaces the earlier list.
    void writeCards(const std::string& text) { std::ofstream(dir / "cards") << text; }

    std::filesystem::path dir;
    SoundOutputProbe probe;
};

// Shows one sign of sound at a time and takes it away before the next, so each true answer can
// come from that sign alone.
TEST_F(SoundProbeFixture, FindsCardsServersAndUserChoices) {
    EXPECT_FALSE(probe.outputPresent()) << "no card list, no socket";
    writeCards("--- no soundcards ---\n");
    EXPECT_FALSE(probe.outputPresent());
    writeCards(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n                      HDA Intel PCH at 0xf7f10000\n");
    EXPECT_TRUE(probe.outputPresent());

    writeCards("--- no soundcards ---\n");
    std::filesystem::create_directories(dir / "run" / "pulse");
    // An ordinary empty file is enough to count as the socket here.
    std::ofstream(dir / "run" / "pulse" / "native") << "";
    EXPECT_TRUE(probe.outputPresent()) << "a pulse socket";
    std::filesystem::remove_all(dir / "run" / "pulse");
    std::ofstream(dir / "run" / "pipewire-0") << "";
    EXPECT_TRUE(probe.outputPresent()) << "a pipewire socket";
    std::filesystem::remove(dir / "run" / "pipewire-0");
    EXPECT_FALSE(probe.outputPresent());

    probe.pulseServer = "tcp:localhost";
    EXPECT_TRUE(probe.outputPresent());
    probe.pulseServer.clear();
    probe.userDrivers = "alsa";
    EXPECT_TRUE(probe.outputPresent()) << "the user's drivers are tried as asked";
}

// The process environment is shared: each case restores what it found.
TEST(SoundOutput, OpenALEnvironmentKeepsWhatTheUserSet) {
    // had tells a variable that was unset from one set to an empty value. The value is copied into
    // a string because a later setenv may invalidate the pointer getenv gave.
    struct Saved {
        const char* name;
        std::string value;
        bool had;
    } saved[] = {{"ALSOFT_LOGLEVEL", "", false}, {"ALSOFT_DRIVERS", "", false}};
    for (Saved& s : saved)
        if (const char* v = std::getenv(s.name)) s = {s.name, v, true};

    unsetenv("ALSOFT_LOGLEVEL");
    unsetenv("ALSOFT_DRIVERS");
    SoundOutputProbe::prepareOpenAL(true);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "0");
    EXPECT_EQ(std::getenv("ALSOFT_DRIVERS"), nullptr) << "a machine with sound keeps OpenAL's own choice";

    // The call before set this one to "0". ALSOFT_DRIVERS needs no clearing, since that call is
    // expected to leave it unset.
    unsetenv("ALSOFT_LOGLEVEL");
    SoundOutputProbe::prepareOpenAL(false);
    EXPECT_STREQ(std::getenv("ALSOFT_DRIVERS"), "null");

    setenv("ALSOFT_LOGLEVEL", "3", 1);
    setenv("ALSOFT_DRIVERS", "pulse", 1);
    SoundOutputProbe::prepareOpenAL(false);
    EXPECT_STREQ(std::getenv("ALSOFT_LOGLEVEL"), "3");
    EXPECT_STREQ(std::getenv("ALSOFT_DRIVERS"), "pulse");

    // The checks above are EXPECTs, which go on after a failure, so this loop still runs and later
    // tests see the old environment.
    for (const Saved& s : saved) {
        if (s.had) setenv(s.name, s.value.c_str(), 1);
        else unsetenv(s.name);
    }
}

}  // namespace
}  // namespace fps::test
