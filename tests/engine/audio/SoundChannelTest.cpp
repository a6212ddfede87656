/*
 * Exercises SoundChannel on the silent device with fixed 1/60 s frames, so playing times become
 * exact frame counts. A play call goes from the channel through the audio service, which records
 * it in the journal and has the device sound a voice. The tests compare these three views: the
 * channel's own state, the journal's entries and the device's voice count. The channel's state
 * often changes at once, while the voice count is usually read after a frame.
 */
#include "engine/audio/SoundChannel.h"

#include <gtest/gtest.h>

#include "AudioTestWorld.h"
#include "engine/audio/NullAudioDevice.h"
#include "platform/Reflection.h"

namespace fps::test {
namespace {

class SoundChannelTest : public AudioTestWorld {
protected:
    // At 60 frames a second the clips last 120, 15 and 30 frames.
    ClipRef music = makeTone("music", 2.0);
    ClipRef coin = makeTone("coin", 0.25);
    ClipRef shortClip = makeTone("short", 0.5);
};

TEST_F(SoundChannelTest, OneShotsOverlapAndLeaveTheClipAlone) {
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    ch->loop = true;
    ch->volume = 0.5f;
    ch->play();
    ch->playOneShot(coin, 0.3f);
    ch->playOneShot(coin, 1.0f);
    frames(1);

    EXPECT_TRUE(ch->isPlaying());
    EXPECT_EQ(ch->oneShotsSounding(), 2);
    EXPECT_EQ(ch->clip, music);
    EXPECT_TRUE(ch->loop);
    EXPECT_FLOAT_EQ(ch->volume, 0.5f);
    // One voice for the looping clip and one for each of the two one-shots.
    EXPECT_EQ(audio->device().voiceCount(), 3);

    // The one-shots end on their own; the looping clip goes on.
    frames(20);
    // After 21 frames the 15-frame coins are over.
    EXPECT_EQ(ch->oneShotsSounding(), 0);
    EXPECT_TRUE(ch->isPlaying());
}

TEST_F(SoundChannelTest, JournalRecordsEveryPlayWithItsEffectiveVolume) {
    SoundChannel* ch = makeChannel("Board");
    ch->clip = music;
    ch->volume = 0.5f;
    // Moves the frame counter off zero, so the check for frame 3 below cannot pass on a default
    // value.
    frames(3);
    const size_t mark = audio->journalMark();
    ch->play();
    ch->playOneShot(coin, 0.3f);
    ch->playOneShot(coin, 2.0f);  // scales above 1 are clamped
    ch->volume = 7.0f;            // so are volumes
    ch->playOneShot(coin);

    auto entries = audio->entriesSince(mark);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].kind, PlayKind::Play);
    EXPECT_EQ(entries[0].clip, "music");
    EXPECT_EQ(entries[0].channel, "/Board");
    EXPECT_EQ(entries[0].frame, 3);
    EXPECT_FLOAT_EQ(entries[0].volume, 0.5f);
    EXPECT_EQ(entries[1].kind, PlayKind::OneShot);
    // Effective volume is channel volume times scale, each clamped to 1 first: 0.5 x 0.3 = 0.15,
    // then 0.5 x 1 for the scale of 2, then 1 x 1 for the volume of 7.
    EXPECT_FLOAT_EQ(entries[1].volume, 0.15f);
    EXPECT_FLOAT_EQ(entries[2].volume, 0.5f);
    EXPECT_FLOAT_EQ(entries[3].volume, 1.0f);
    EXPECT_TRUE(entries[3].audible);

    EXPECT_EQ(audio->count("coin", mark), 3);
    EXPECT_EQ(audio->count("music", mark), 1);
    // Starting two entries later skips the music and the first coin.
    EXPECT_EQ(audio->count("coin", mark + 2), 2);
    EXPECT_EQ(audio->count("", mark), 4);
}

// A way of silencing a channel. The plain function pointer accepts lambdas as long as they capture
// nothing.
struct SilencedCase {
    const char* name;
    void (*silence)(SoundChannel&);
};
void PrintTo(const SilencedCase& c, std::ostream* os) { *os << c.name; }

// Runs both tests below against each way of silencing: before anything plays, and while a clip and
// a one-shot are sounding.
class SilencedChannel : public SoundChannelTest, public ::testing::WithParamInterface<SilencedCase> {};

TEST_P(SilencedChannel, IgnoresPlayAndOneShot) {
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    GetParam().silence(*ch);
    const size_t mark = audio->journalMark();
    ch->play();
    ch->playOneShot(coin, 1.0f);
    frames(1);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->oneShotsSounding(), 0);
    // A refused play leaves no journal entry either.
    EXPECT_EQ(audio->count("", mark), 0);
    EXPECT_EQ(audio->device().voiceCount(), 0);
}

TEST_P(SilencedChannel, StopsWhatWasSounding) {
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    ch->loop = true;
    ch->play();
    ch->playOneShot(coin, 1.0f);
    frames(1);
    GetParam().silence(*ch);
    // The channel reports silence at once; the device's voices are checked after another frame.
    EXPECT_FALSE(ch->isPlaying());
    frames(1);
    EXPECT_EQ(audio->device().voiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilencedChannel,
    ::testing::Values(SilencedCase{"Disabled", [](SoundChannel& c) { c.setEnabled(false); }},
                      SilencedCase{"ObjectInactive", [](SoundChannel& c) { c.gameObject().setActive(false); }},
                      SilencedCase{"ParentInactive",
                                   [](SoundChannel& c) {
                                       SceneObject& o = c.gameObject();
                                       SceneObject* parent = o.world().createObject("Holder");
                                       // The object's own active flag is left alone: it goes
                                       // inactive through its parent, which is still active when
                                       // the object is attached.
                                       o.setParent(parent);
                                       parent->setActive(false);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundChannelTest, ReenabledChannelPlaysAgainWhenAsked) {
    // The result-music sequence: enable, volume 1, stop, clip, loop off, play.
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    ch->loop = true;
    ch->play();
    ch->setEnabled(false);
    // Ignored while disabled, and not remembered for later either, as the check after enabling
    // shows.
    ch->play();
    EXPECT_FALSE(ch->isPlaying());

    ch->setEnabled(true);
    EXPECT_FALSE(ch->isPlaying()) << "enabling does not resume what disabling stopped";
    ch->volume = 1.0f;
    ch->stop();
    ch->clip = shortClip;
    ch->loop = false;
    ch->play();
    EXPECT_TRUE(ch->isPlaying());
    // Thirty frames are exactly the 0.5 s of the new clip; the old loop would still be sounding.
    frames(30);
    EXPECT_FALSE(ch->isPlaying());
}

// One combination of settings and the frame at which playback should end.
struct PlaybackCase {
    const char* name;
    bool loop;
    float pitch;
    float timeScale;
    int lastPlayingFrame;  ///< playing after this many frames, silent one later (-1: never ends)
};
void PrintTo(const PlaybackCase& c, std::ostream* os) { *os << c.name; }

class PlaybackLength : public SoundChannelTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(PlaybackLength, IsPlayingFollowsTheClipLengthInRealTime) {
    const PlaybackCase& c = GetParam();
    // Slows or stops the world's scaled time, which must not change how long the sound lasts.
    world.time().timeScale = c.timeScale;
    SoundChannel* ch = makeChannel();
    ch->clip = shortClip;  // 0.5 s: 30 frames
    ch->loop = c.loop;
    ch->pitch = c.pitch;
    ch->play();
    if (c.lastPlayingFrame < 0) {
        // 200 frames cover more than six passes of the 30-frame clip.
        frames(200);
        EXPECT_TRUE(ch->isPlaying());
        return;
    }
    frames(c.lastPlayingFrame);
    EXPECT_TRUE(ch->isPlaying()) << "after " << c.lastPlayingFrame << " frames";
    frames(1);
    EXPECT_FALSE(ch->isPlaying()) << "after " << c.lastPlayingFrame + 1 << " frames";
}

// At normal pitch the 0.5 s clip ends on frame 30, so 29 is the last playing frame whatever the
// time scale. Double pitch halves that to 15 frames, leaving 14.
INSTANTIATE_TEST_SUITE_P(Cases, PlaybackLength,
                         ::testing::Values(PlaybackCase{"Once", false, 1.0f, 1.0f, 29},
                                           PlaybackCase{"OnceWhileTimeStopped", false, 1.0f, 0.0f, 29},
                                           PlaybackCase{"OnceInSlowMotion", false, 1.0f, 0.05f, 29},
                                           PlaybackCase{"DoublePitch", false, 2.0f, 1.0f, 14},
                                           PlaybackCase{"Looping", true, 1.0f, 1.0f, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundChannelTest, LoopSwitchedOffMidwayEndsAtTheNextEnd) {
    SoundChannel* ch = makeChannel();
    ch->clip = shortClip;
    ch->loop = true;
    ch->play();
    frames(40);  // 10 frames into the second pass
    ch->loop = false;
    // The second pass has 20 frames left: 19 keep it playing and the next one ends it. Switching
    // the loop off neither cuts the pass short nor adds another.
    frames(19);
    EXPECT_TRUE(ch->isPlaying());
    frames(1);
    EXPECT_FALSE(ch->isPlaying());
}

TEST_F(SoundChannelTest, PauseHoldsThePlayheadAndPlayResumes) {
    SoundChannel* ch = makeChannel();
    ch->clip = shortClip;
    ch->play();
    frames(10);
    ch->pause();
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_TRUE(ch->isPaused());
    // Far longer than the clip's 30 frames, so a playhead still moving would have reached the end.
    frames(100);
    EXPECT_TRUE(ch->isPaused()) << "a paused clip does not run out";
    ch->play();
    frames(19);
    EXPECT_TRUE(ch->isPlaying());
    frames(1);
    EXPECT_FALSE(ch->isPlaying()) << "resumed for the remaining 20 frames, not restarted";
}

TEST_F(SoundChannelTest, PlayWhilePlayingRestartsFromTheStart) {
    SoundChannel* ch = makeChannel();
    ch->clip = shortClip;
    ch->play();
    frames(20);
    ch->play();
    // Without a restart the clip would have ended 10 frames into this stretch; restarted, it has
    // one frame left.
    frames(29);
    EXPECT_TRUE(ch->isPlaying());
    EXPECT_EQ(audio->count("short"), 2);
}

TEST_F(SoundChannelTest, PauseLeavesOneShotsSounding) {
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    ch->play();
    ch->playOneShot(coin, 1.0f);
    ch->pause();
    EXPECT_EQ(ch->oneShotsSounding(), 1);
}

TEST_F(SoundChannelTest, StopSilencesTheClipAndItsOneShots) {
    SoundChannel* ch = makeChannel();
    SoundChannel* other = makeChannel("Other");
    ch->clip = music;
    ch->play();
    ch->playOneShot(coin, 1.0f);
    // Uses the channel's own clip as a one-shot, so stop() has to end both uses of it.
    ch->playOneShot(music, 1.0f);
    other->playOneShot(music, 1.0f);
    ch->stop();
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->oneShotsSounding(), 0);
    EXPECT_EQ(other->oneShotsSounding(), 1) << "another channel's one-shots go on";
    EXPECT_EQ(audio->device().voiceCount(), 1);
}

TEST_F(SoundChannelTest, AssigningAnotherClipSilencesTheOldOne) {
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    ch->loop = true;
    ch->play();
    ch->clip = shortClip;
    // Assigning the clip is enough to stop playback, with no step between; the frame below lets
    // the old voice be released.
    EXPECT_FALSE(ch->isPlaying());
    frames(1);
    EXPECT_EQ(audio->device().voiceCount(), 0);
    ch->play();
    EXPECT_TRUE(ch->isPlaying());
    EXPECT_EQ(audio->device().voiceCount(), 1);
}

TEST_F(SoundChannelTest, PlayOnAwakePlaysAtEveryActivation) {
    SceneObject* obj = world.createObject("Jukebox");
    // Deactivated before the component is added, so clip and playOnAwake are set by the time of
    // the first activation.
    obj->setActive(false);
    auto* ch = obj->addComponent<SoundChannel>();
    ch->clip = music;
    ch->playOnAwake = true;
    EXPECT_EQ(audio->count("music"), 0);
    obj->setActive(true);
    EXPECT_TRUE(ch->isPlaying());
    obj->setActive(false);
    obj->setActive(true);
    // Two activations give two plays; the first was not repeated or resumed.
    EXPECT_EQ(audio->count("music"), 2);
}

TEST_F(SoundChannelTest, DestroyedChannelFallsSilent) {
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    ch->loop = true;
    ch->play();
    ch->playOneShot(music, 1.0f);
    world.destroy(&ch->gameObject());
    // ch must not be used after the destroy above, so the result is read from the device.
    frames(2);
    EXPECT_EQ(audio->device().voiceCount(), 0);
}

TEST_F(SoundChannelTest, EmptyClipPlaysNothing) {
    SoundChannel* ch = makeChannel();
    ch->play();
    ch->playOneShot(nullptr, 1.0f);
    EXPECT_FALSE(ch->isPlaying());
    // Neither a channel without a clip nor a null one-shot reaches the journal.
    EXPECT_EQ(audio->count(""), 0);
}

TEST_F(SoundChannelTest, ListenerOffSilencesButKeepsVoicesAndJournal) {
    // The cast is unchecked and relies on the fixture having been given no device of its own,
    // which leaves the silent one in place.
    auto& device = static_cast<NullAudioDevice&>(audio->device());
    SoundChannel* ch = makeChannel();
    ch->clip = music;
    ch->play();
    audio->setListenerEnabled(false);
    EXPECT_FLOAT_EQ(device.masterGain(), 0.0f);
    ch->playOneShot(coin, 1.0f);
    EXPECT_TRUE(ch->isPlaying());
    auto entries = audio->entriesSince(0);
    ASSERT_EQ(entries.size(), 2u);
    // The flag keeps the listener's state at the moment of the play: the music began before the
    // switch, the coin after it.
    EXPECT_TRUE(entries[0].audible);
    EXPECT_FALSE(entries[1].audible);
    audio->setListenerEnabled(true);
    EXPECT_FLOAT_EQ(device.masterGain(), 1.0f);
}

TEST_F(SoundChannelTest, ReflectedFieldsAndOperations) {
    SoundChannel* ch = makeChannel();
    const ClassInfo& info = SoundChannel::staticClass();
    // ASSERT stops the test here, before the next line would dereference a null field.
    ASSERT_NE(info.field("clip"), nullptr);
    EXPECT_TRUE(info.field("clip")->set(*ch, Value(music)));
    // A double is accepted for the float field.
    EXPECT_TRUE(info.field("volume")->set(*ch, Value(0.25)));
    EXPECT_TRUE(info.field("loop")->set(*ch, Value(true)));
    EXPECT_EQ(ch->clip, music);
    EXPECT_FLOAT_EQ(ch->volume, 0.25f);
    EXPECT_TRUE(ch->loop);
    for (const char* f : {"pitch", "playOnAwake", "isPlaying"}) EXPECT_NE(info.field(f), nullptr) << f;

    EXPECT_TRUE(world.callOperation(*ch, "Play"));
    EXPECT_TRUE(info.field("isPlaying")->get(*ch).equals(Value(true)));
    EXPECT_TRUE(info.field("isPlaying")->readOnly);
    // Writing a read-only field is refused with false, and the playing clip goes on.
    EXPECT_FALSE(info.field("isPlaying")->set(*ch, Value(false)));
    EXPECT_TRUE(ch->isPlaying()) << "isPlaying cannot be written";
    EXPECT_TRUE(world.callOperation(*ch, "Pause"));
    EXPECT_TRUE(ch->isPaused());
    EXPECT_TRUE(world.callOperation(*ch, "Stop"));
    EXPECT_FALSE(ch->isPaused());
}

// This world has no audio service, so the calls find nothing to play through; they must still
// return normally and leave the channel not playing.
TEST(SoundChannelWithoutAudio, IsSilentAndHarmless) {
    World world;
    auto* ch = world.createObject("Speaker")->addComponent<SoundChannel>();
    ch->clip = makeTone("tone", 0.5);
    ch->play();
    ch->playOneShot(ch->clip, 1.0f);
    world.step(1.0 / 60.0);
    EXPECT_FALSE(ch->isPlaying());
    ch->stop();
}

}  // namespace
}  // namespace fps::test
