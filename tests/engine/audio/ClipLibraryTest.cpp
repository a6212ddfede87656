/*
 * Feeds sound descriptions to a ClipLibrary, as text or as a folder, and measures the clips it
 * hands back. Descriptions are loaded first, then clip(name) yields the samples, whose length,
 * peak, frequency and energy are compared with what the description asks for. Faults are observed
 * through a captured log, which the fixture shares with its library.
 */
#include "engine/audio/ClipLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "engine/audio/ClipDescription.h"
#include "platform/Log.h"

namespace fps {
namespace {

// The environment variable wins over the folder compiled in, so a built test can run against other
// content.
std::filesystem::path contentDir() {
    if (const char* env = std::getenv("FPS_CONTENT_DIR")) return env;
    return FPS_CONTENT_DIR;
}

// Largest absolute sample, 0 for an empty clip. A NaN sample goes unnoticed because std::max keeps
// p when the comparison with NaN is false, so tests check finiteness separately.
float peakOf(const AudioClip& c) {
    float p = 0.0f;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

/// Upward zero crossings per second: the frequency of a clean tone.
double crossingsPerSecond(const AudioClip& c, size_t from, size_t to) {
    // The range is half open and to must not exceed the sample count. The loop starts one past
    // from since each check looks back one sample.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (c.samples[i - 1] < 0.0f && c.samples[i] >= 0.0f) ++n;
    // Dividing by the window's duration turns the count into a rate: 110 crossings in 11025
    // samples at 22050 Hz are 110 in half a second, so 220 per second.
    return n * double(c.sampleRate) / double(to - from);
}

class ClipLibraryTest : public ::testing::Test {
protected:
    ClipLibraryTest() { log.enableCapture(true); }
    int errors() const {
        int n = 0;
        for (const LogLine& l : log.captured()) n += l.level == LogLevel::Error;
        return n;
    }
    // Must stay above library: members are constructed in declaration order, and library is built
    // from this log.
    Log log;
    ClipLibrary library{log};
};

TEST_F(ClipLibraryTest, EveryClipOfTheGameIsGeneratedAtItsLength) {
    const auto file = contentDir() / "sounds" / "clips.json";
    ASSERT_TRUE(library.loadFolder(contentDir() / "sounds"));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parses the file a second time, independently of the library, to get the expected names and
    // lengths. The last two arguments allow exceptions and skip comments in the JSON.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, true, true);
    // Guards against the loop below passing because it had little or nothing to visit.
    ASSERT_GT(doc["clips"].size(), 40u);

    for (auto& [name, j] : doc["clips"].items()) {
        SCOPED_TRACE(name);
        ClipRef clip = library.clip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        ASSERT_TRUE(j.contains("length")) << "every game clip states its length";
        // A clip holds a whole number of samples, so its length may differ from the stated one by
        // up to one sample.
        EXPECT_NEAR(clip->length(), j["length"].get<double>(), 1.0 / clip->sampleRate);
        const float peak = peakOf(*clip);
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 1.0f);
        // Needed beside the peak check, which a NaN would slip through.
        for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
    }
    EXPECT_EQ(errors(), 0) << (log.captured().empty() ? "" : log.captured().front().text);
}

TEST_F(ClipLibraryTest, UnknownNameLogsOnceAndGivesNull) {
    ASSERT_TRUE(library.addDescriptions(R"({"clips": {"beep": {"length": 0.1}}})", "test.json"));
    EXPECT_EQ(library.clip("boop"), nullptr);
    // The repeated request must fail again but add no second message, hence one error for two
    // calls.
    EXPECT_EQ(library.clip("boop"), nullptr);
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.hasContaining("unknown sound clip 'boop'"));
    EXPECT_NE(library.clip("beep"), nullptr);
}

TEST_F(ClipLibraryTest, ClipsAreCachedAndDeterministic) {
    // The two clips differ in nothing but their names, so any difference in samples comes from the
    // name.
    const char* text = R"({"clips": {"hiss": {"length": 0.2, "wave": "noise"}, "hush": {"length": 0.2, "wave": "noise"}}})";
    ASSERT_TRUE(library.addDescriptions(text, "a.json"));
    ClipRef first = library.clip("hiss");
    // Compares the pointers, so it is the same clip object and not merely an equal one.
    EXPECT_EQ(library.clip("hiss"), first) << "cached, not generated twice";

    Log otherLog;
    ClipLibrary other(otherLog);
    // A fresh library and another origin name show that neither affects the noise.
    ASSERT_TRUE(other.addDescriptions(text, "b.json"));
    EXPECT_EQ(other.clip("hiss")->samples, first->samples) << "same description, same samples";
    EXPECT_NE(library.clip("hush")->samples, first->samples) << "noise is seeded by the clip's name";
}

// One faulty clip: name becomes the test's suffix, clip is its JSON and message a fragment the
// logged line must contain.
struct BadDescription {
    const char* name;
    const char* clip;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// otherwise failures show the struct's raw bytes.
void PrintTo(const BadDescription& c, std::ostream* os) { *os << c.name; }

class ClipLibraryRejects : public ClipLibraryTest, public ::testing::WithParamInterface<BadDescription> {};

TEST_P(ClipLibraryRejects, NamesFileClipAndFieldAndKeepsTheRest) {
    const std::string text = std::string(R"({"clips": {"good": {"length": 0.1}, "bad": )") + GetParam().clip + "}}";
    // Loading succeeds although one clip is rejected: a fault inside a clip costs that clip alone.
    ASSERT_TRUE(library.addDescriptions(text, "sounds/clips.json"));
    ASSERT_FALSE(log.captured().empty());
    const std::string& line = log.captured().front().text;
    EXPECT_NE(line.find("sounds/clips.json:1: clip 'bad': "), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().message), std::string::npos) << line;
    EXPECT_NE(library.clip("good"), nullptr);
    EXPECT_FALSE(library.has("bad"));
}

// Nested faults are reported with their path, such as layers[0].volume. BadNote and BadBeats state
// no length because notes can supply it, so the complaint is about the notes. "wave" is a known
// key on a plain clip, as UnknownWave shows, but becomes unknown once "layers" is present.
INSTANTIATE_TEST_SUITE_P(
    Faults, ClipLibraryRejects,
    ::testing::Values(
        BadDescription{"UnknownWave", R"({"length": 1, "wave": "sqare"})", "wave: unknown waveform \"sqare\""},
        BadDescription{"MisspeltKey", R"({"length": 1, "frequncy": 300})", "frequncy: unknown key"},
        BadDescription{"NoLength", R"({"wave": "sine"})", "length: required"},
        BadDescription{"NegativeVolume", R"({"length": 1, "layers": [{"volume": -1}]})", "layers[0].volume: -1 is outside"},
        BadDescription{"EnvelopeNotObject", R"({"length": 1, "envelope": 3})", "envelope: expected an object"},
        BadDescription{"SustainTooHigh", R"({"length": 1, "envelope": {"sustain": 2}})", "envelope.sustain"},
        BadDescription{"BadNote", R"({"layers": [{"notes": "C4 H4"}]})", "layers[0].notes: note 'H4'"},
        BadDescription{"BadBeats", R"({"layers": [{"notes": "C4:0"}]})", "the length after ':'"},
        BadDescription{"LayerKeyBesideLayers", R"({"length": 1, "wave": "saw", "layers": [{}]})", "wave: unknown key"},
        BadDescription{"RepeatWithoutNotes", R"({"length": 1, "repeat": 2})", "need notes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipLibraryTest, BrokenJsonIsReportedWithItsOrigin) {
    // The trailing comma makes the whole text unreadable, so the call returns false, unlike a
    // fault within one clip.
    EXPECT_FALSE(library.addDescriptions(R"({"clips": {"a": {"length": 1,}})", "content/sounds/clips.json"));
    EXPECT_TRUE(log.hasContaining("content/sounds/clips.json:1: invalid JSON"));
    // Well-formed JSON is refused too when it has no "clips" object.
    EXPECT_FALSE(library.addDescriptions(R"({"sounds": {}})", "x.json"));
    EXPECT_TRUE(log.hasContaining("x.json:1: expected an object with a \"clips\" object"));
}

// A clip's JSON and the length in seconds it should come out at.
struct LengthCase {
    const char* name;
    const char* clip;
    double seconds;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class SequenceLength : public ClipLibraryTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SequenceLength, FollowsTheBeats) {
    ASSERT_TRUE(library.addDescriptions(std::string(R"({"sampleRate": 8000, "clips": {"seq": )") + GetParam().clip + "}}", "t"));
    ClipRef clip = library.clip("seq");
    ASSERT_TRUE(clip);
    // One sample of tolerance at the 8000 Hz set in the wrapper above.
    EXPECT_NEAR(clip->length(), GetParam().seconds, 1.0 / 8000);
}

// "C4 D4:2 r" is 1 + 2 + 1 = 4 beats, 2.0 s at 120 bpm; the one-shot adds its 0.25 s release, the
// seamless loop does not. At 60 bpm a start of 1 beat plus 3 times 2 beats gives 7 s. At 240 bpm a
// beat is 0.25 s, so the 8-beat layer lasts 2.0 s and outlasts the other. A stated length of 0.5 s
// cuts off notes that would run longer.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequenceLength,
    ::testing::Values(
        // 120 bpm: half a second a beat; a one-shot jingle keeps room for the release.
        LengthCase{"JingleWithRelease", R"({"tempo": 120, "layers": [{"notes": "C4 D4:2 r", "envelope": {"release": 0.25}}]})", 2.25},
        LengthCase{"SeamlessLoopIsExactlyItsBeats", R"({"tempo": 120, "seamless": true, "layers": [{"notes": "C4 D4:2 r", "envelope": {"release": 0.25}}]})", 2.0},
        LengthCase{"RepeatAndStart", R"({"tempo": 60, "seamless": true, "layers": [{"notes": "C4 E4", "repeat": 3, "start": 1}]})", 7.0},
        LengthCase{"LongestLayerWins", R"({"tempo": 240, "seamless": true, "layers": [{"notes": "C4"}, {"notes": "C3:8", "beat": 1}]})", 2.0},
        LengthCase{"StatedLengthWins", R"({"length": 0.5, "layers": [{"notes": "C4 C4 C4 C4"}]})", 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipLibraryTest, TonesHaveTheirFrequency) {
    ASSERT_TRUE(library.addDescriptions(R"({"sampleRate": 22050, "clips": {
        "steady": {"length": 1, "wave": "sine", "frequency": 441},
        "square": {"length": 1, "wave": "square", "frequency": 220},
        "rise": {"length": 1, "wave": "triangle", "frequency": 200, "sweepTo": 800},
        "a4": {"length": 1, "layers": [{"notes": "A4:4", "gate": 1}], "tempo": 240}}})", "t"));
    ClipRef steady = library.clip("steady");
    EXPECT_NEAR(crossingsPerSecond(*steady, 0, steady->samples.size()), 441, 3);
    // 22050 samples are the full second at this rate. In "a4" four beats at 240 bpm also make one
    // second, and a gate of 1 holds the note throughout, so no silence lowers the count.
    EXPECT_NEAR(crossingsPerSecond(*library.clip("square"), 0, 22050), 220, 3);
    EXPECT_NEAR(crossingsPerSecond(*library.clip("a4"), 0, 22050), 440, 3);
    ClipRef rise = library.clip("rise");
    // The first and last quarter of the sweep. A rise by equal ratios from 200 to 800 Hz averages
    // about 239 Hz in the first quarter and 676 Hz in the last; a linear rise would average 275 Hz
    // in the first, outside the tolerance.
    const double low = crossingsPerSecond(*rise, 0, 5512), high = crossingsPerSecond(*rise, 16538, 22050);
    EXPECT_NEAR(low, 240, 30);
    EXPECT_NEAR(high, 700, 60);
    EXPECT_NEAR(peakOf(*steady), 0.8f, 0.01f) << "normalised to the default peak";
}

TEST_F(ClipLibraryTest, ExtremeButValidValuesStayInRange) {
    // Every number at the edge of what the format accepts: no NaN, nothing past full scale.
    ASSERT_TRUE(library.addDescriptions(R"({"sampleRate": 8000, "clips": {
        "edge": {"length": 0.5, "peak": 1, "layers": [
            {"wave": "sine", "frequency": 20000, "vibratoRate": 100, "vibratoDepth": 24, "drive": 100},
            {"wave": "square", "frequency": 1, "sweepTo": 20000, "duty": 0.99, "lowpass": 20000, "lowpassTo": 1},
            {"wave": "noise", "frequency": 20000, "volume": 16, "envelope": {"attack": 0, "decay": 0, "sustain": 0, "release": 0}},
            {"wave": "saw", "notes": "C0:64 B8:0.0001", "gate": 0.01, "envelope": {"attack": 60, "release": 60}}]}}})", "t"));
    ClipRef clip = library.clip("edge");
    ASSERT_TRUE(clip);
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f);
    // Silence would satisfy the range check as well, so the clip must also be loud.
    EXPECT_GT(peakOf(*clip), 0.5f);
}

TEST_F(ClipLibraryTest, SeamlessLoopWrapsItsTailToTheStart) {
    // Three beats of rest at 60 bpm put the note in the fourth second, and its 0.5 s release runs
    // past the clip's 4 s end. The loop must carry that tail round to its start, while the plain
    // clip drops it.
    ASSERT_TRUE(library.addDescriptions(R"({"sampleRate": 8000, "clips": {
        "loop": {"tempo": 60, "seamless": true, "layers": [{"notes": "r:3 C4:1", "gate": 1, "envelope": {"release": 0.5}}]},
        "cut":  {"length": 4, "layers": [{"notes": "r:3 C4:1", "gate": 1, "envelope": {"release": 0.5}}]}}})", "t"));
    // Sum of squared samples over a half-open range; 2000 samples are the first 0.25 s at 8000 Hz.
    auto energy = [](const AudioClip& c, size_t from, size_t to) {
        double e = 0;
        for (size_t i = from; i < to; ++i) e += c.samples[i] * c.samples[i];
        return e;
    };
    EXPECT_GT(energy(*library.clip("loop"), 0, 2000), 10.0) << "the release sounds at the loop's start";
    // Exactly zero is expected, because the clip begins with a rest.
    EXPECT_EQ(energy(*library.clip("cut"), 0, 2000), 0.0);
}

TEST_F(ClipLibraryTest, WavFileWinsOverItsDescriptionAndFallsBackWhenBroken) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before loadFolder reads it. The same goes for the files below.
    std::ofstream(dir / "clips.json") << R"({"clips": {"beep": {"length": 0.1}, "buzz": {"length": 0.3}}})";
    // A 4-sample 16-bit mono file.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0, 'd', 'a', 't', 'a', 8,
                                 0, 0, 0, 0, 0x40, 0, 0x40, 0, 0x40, 0, 0x40};
    std::ofstream(dir / "beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    std::ofstream(dir / "buzz.wav", std::ios::binary) << "not a wav at all";
    std::ofstream(dir / "solo.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);

    ASSERT_TRUE(library.loadFolder(dir));
    ClipRef beep = library.clip("beep");
    ASSERT_TRUE(beep);
    EXPECT_EQ(beep->sampleRate, 8000);
    // Four samples could not come from the description, which asks for 0.1 s, or 800 samples at
    // 8000 Hz; so the file was used.
    EXPECT_EQ(beep->samples.size(), 4u);
    // "solo" has no description at all: a WAV file alone is enough to define a clip.
    EXPECT_TRUE(library.clip("solo"));

    ClipRef buzz = library.clip("buzz");
    ASSERT_TRUE(buzz) << "the description stands in for a broken file";
    EXPECT_NEAR(buzz->length(), 0.3, 1e-3);
    EXPECT_TRUE(log.hasContaining("buzz.wav: not a RIFF/WAVE file; using its description instead"));
    std::filesystem::remove_all(dir);
}

TEST(NoteFrequency, NamesAndNonNames) {
    // Names that are not notes give 0: a letter beyond G, a missing octave, an octave of two
    // digits, or one above the accepted range. The others follow equal temperament from A4 = 440;
    // C4 is nine semitones lower, 440 / 2^(9/12) = 261.626.
    const std::pair<const char*, float> cases[] = {{"A4", 440.0f}, {"C4", 261.626f}, {"C#4", 277.183f}, {"Bb3", 233.082f},
                                                   {"A0", 27.5f},  {"H4", 0.0f},     {"C9", 0.0f},      {"C", 0.0f},
                                                   {"C44", 0.0f}};
    for (auto& [name, f] : cases) EXPECT_NEAR(noteFrequency(name), f, 0.01f) << name;
}

}  // namespace
}  // namespace fps
