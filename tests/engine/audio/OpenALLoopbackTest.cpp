// Real mixing through OpenAL Soft's loopback device: no driver, rendered on demand, so the samples
// a channel produces can be measured.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestWorld.h"
#include "engine/audio/OpenALAudioDevice.h"

namespace fps::test {
namespace {

// Serves both to open the device and to turn seconds into frames, so the two cannot disagree.
constexpr int kRate = 44100;

// Joins a world, its audio service and one channel to a loopback device. Time in the mixer passes
// when a test renders, while world.step runs the service; a test needs one or both depending on
// what it checks.
class LoopbackTest : public ::testing::Test {
protected:
    // The device is opened here and not in a constructor because GTEST_SKIP returns from the
    // function it is in, and skipping in SetUp also skips the test body.
    void SetUp() override {
        world.log().enableCapture(true);
        auto device = OpenALAudioDevice::openLoopback(kRate, world.log());
        if (!device) GTEST_SKIP() << "OpenAL Soft's loopback extension is not available";
        // The plain pointer must be taken before the move below empties device; from then on the
        // service owns it.
        loopback = device.get();
        audio = &world.addService(std::make_unique<AudioService>(world, std::move(device)));
        channel = world.createObject("Speaker")->addComponent<SoundChannel>();
    }

    /// RMS of the next `seconds` of output (both speakers).
    double renderRms(double seconds) {
        // Two floats per frame, left and right: 0.1 s is 4410 frames, or 8820 floats. Rendering
        // moves the mix forward, so successive calls measure successive stretches.
        std::vector<float> out(size_t(seconds * kRate) * 2);
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(loopback->renderStereo(out));
        double sum = 0.0;
        for (float s : out) sum += double(s) * s;
        return std::sqrt(sum / double(out.size()));
    }

    World world;
    AudioService* audio = nullptr;
    OpenALAudioDevice* loopback = nullptr;
    SoundChannel* channel = nullptr;
};

TEST_F(LoopbackTest, ToneComesOutAndFollowsTheVolume) {
    EXPECT_LT(renderRms(0.05), 1e-6) << "silent before anything plays";
    channel->clip = makeTone("tone", 1.0);
    channel->loop = true;
    channel->play();
    const double full = renderRms(0.1);
    EXPECT_GT(full, 0.1);

    channel->volume = 0.25f;
    world.step(1.0 / 60.0);  // the service hands the new volume to the voice
    renderRms(0.02);         // let OpenAL's gain ramp settle
    // Comparing with the full-volume level makes the check independent of the mixer's overall
    // gain.
    EXPECT_NEAR(renderRms(0.1) / full, 0.25, 0.03);
}

TEST_F(LoopbackTest, OneShotsAddUp) {
    ClipRef tone = makeTone("tone", 1.0);
    channel->playOneShot(tone, 0.5f);
    const double one = renderRms(0.05);
    channel->playOneShot(tone, 0.5f);  // a different phase: measure the sum's energy, not its shape
    const double two = renderRms(0.05);
    EXPECT_GT(one, 0.05);
    EXPECT_GT(two, one * 1.05) << "the second one-shot sounds with the first, not instead of it";
    // Just 0.1 s of the 1 s tones has been rendered, so both voices are still in use.
    EXPECT_EQ(loopback->voiceCount(), 2);
}

TEST_F(LoopbackTest, ListenerOffSilencesAndOnBringsItBack) {
    channel->clip = makeTone("tone", 1.0);
    channel->loop = true;
    channel->play();
    audio->setListenerEnabled(false);
    // No world step is needed for the listener switch; this short render lets the gain settle
    // before measuring.
    renderRms(0.02);
    EXPECT_LT(renderRms(0.1), 1e-4);
    EXPECT_TRUE(channel->isPlaying()) << "muting does not stop the channel";
    audio->setListenerEnabled(true);
    renderRms(0.02);
    EXPECT_GT(renderRms(0.1), 0.1);
}

TEST_F(LoopbackTest, StopAndTheClipsEndSilenceTheOutput) {
    channel->clip = makeTone("tone", 0.2);
    channel->play();
    // At 5 s this one-shot outlasts the renders below, so the silence after stop() cannot come
    // from its running out.
    channel->playOneShot(makeTone("long", 5.0), 1.0f);
    EXPECT_GT(renderRms(0.1), 0.1);
    channel->stop();
    EXPECT_LT(renderRms(0.1), 1e-4);
    EXPECT_EQ(loopback->voiceCount(), 0);

    channel->play();
    renderRms(0.25);
    // The world has not stepped since play(), so the channel learns of the end from the mixer's
    // progress.
    EXPECT_FALSE(channel->isPlaying()) << "a 0.2 s clip has ended after 0.25 s of mixing";
    world.step(1.0 / 60.0);
    EXPECT_EQ(loopback->voiceCount(), 0) << "finished voices go back to the pool";
}

}  // namespace
}  // namespace fps::test
