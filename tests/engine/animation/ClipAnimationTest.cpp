/*
 * Steps a world clock and checks what ClipAnimation plays, where its playhead stands and which
 * clip events reach the probe. A test builds a gun with make(), starts a clip by name, advances
 * with stepSeconds and then reads the component and the probe. The events sit at known times in
 * the clips, so the number received shows how many passes have run.
 */
#include <gtest/gtest.h>

#include "AnimationTestWorld.h"

namespace fps::test {
namespace {

/// A weapon's clips: fire (0.2 s, looping, a shot event), reload (1 s), hide (0.5 s).
class Clips : public AnimationFixture {
protected:
    Clips() {
        animation->library().addFromText("Rifle", R"({"clips": {
            "fire": {"length": 0.2, "loop": true, "events": [{"time": 0.05, "operation": "Shout"}]},
            "reload": {"length": 1, "events": [{"time": 1, "operation": "Say", "argument": "ready"}]},
            "hide": {"length": 0.5}
        }})");
    }
    /// Clips load when the component comes to life: set its lists while the object is inactive.
    ClipAnimation* make(const std::string& defaultClip, bool automatic) {
        SceneObject* o = world.createObject("Gun");
        // The probe sits on the same object as the animation, so it receives the events; a second
        // call would point probe at the newer gun.
        probe = o->addComponent<EventProbe>();
        o->setActive(false);
        auto* a = o->addComponent<ClipAnimation>();
        a->clips = {"Rifle"};
        a->clip = defaultClip;
        a->playAutomatically = automatic;
        o->setActive(true);
        return a;
    }
};

TEST_F(Clips, AClipPlayedOnceStopsAtItsEnd) {
    ClipAnimation* a = make("", false);
    ASSERT_TRUE(a->play("reload"));
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(a->isPlaying("reload"));
    // 0.9 s stays short of the 1 s clip and 1.1 s is past it. The event at time 1 coincides with
    // the end, so stopping must not swallow it.
    stepSeconds(0.9);
    EXPECT_TRUE(a->isPlaying());
    stepSeconds(0.2);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(probe->said, (std::vector<std::string>{"ready"})) << "the event at the end fires";
}

TEST_F(Clips, TheWrapModeOverridesTheClipsOwnLoopFlag) {
    ClipAnimation* a = make("", false);
    a->setWrapMode(ClipAnimation::WrapMode::Loop);
    a->play("reload");
    // 2.5 s passes the ends at 1 s and 2 s, hence two "ready", and leaves the playhead halfway.
    // One more second crosses the end at 3 s, where the new mode stops it.
    stepSeconds(2.5);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(probe->said.size(), 2u);
    a->setWrapMode(ClipAnimation::WrapMode::Once);
    stepSeconds(1.0);
    EXPECT_FALSE(a->isPlaying()) << "the clip playing takes the new mode";
}

TEST_F(Clips, ALoopingFireClipEndsWhenPlayedOnce) {
    ClipAnimation* a = make("", false);
    a->play("fire");
    // Shots fall at 0.05, 0.25, 0.45, 0.65 and 0.85 s.
    stepSeconds(1.0);
    EXPECT_EQ(probe->shouts, 5);
    a->setWrapMode(ClipAnimation::WrapMode::Once);
    a->play("fire");
    stepSeconds(0.5);
    EXPECT_FALSE(a->isPlaying());
    // The first second ends on a pass boundary, so rounding may or may not leave one more shot; a
    // sixth is allowed, a seventh would mean it kept looping.
    EXPECT_LE(probe->shouts, 6);
}

TEST_F(Clips, TheDefaultClipPlaysOnActivation) {
    // No step follows: activation inside make() has already started the clip.
    ClipAnimation* a = make("hide", true);
    EXPECT_TRUE(a->isPlaying("hide"));
    EXPECT_EQ(a->playingClip(), "hide");
}

TEST_F(Clips, PlayingAnotherClipStartsItAndPlayingTheSameOneGoesOn) {
    ClipAnimation* a = make("", false);
    a->play("reload");
    stepSeconds(0.5);
    a->play("reload");
    // A restart would put the playhead back at 0 instead of about 0.5.
    EXPECT_GT(a->clipTime(), 0.4);
    a->play("hide");
    EXPECT_EQ(a->clipTime(), 0.0);
    EXPECT_TRUE(a->isPlaying("hide"));
    EXPECT_FALSE(a->isPlaying("reload"));
}

TEST_F(Clips, AnUnknownClipIsAWarningAndPlaysNothing) {
    ClipAnimation* a = make("", false);
    EXPECT_FALSE(a->play("dance"));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(loggedContaining("no clip 'dance'"));
}

TEST_F(Clips, StopRewinds) {
    ClipAnimation* a = make("", false);
    a->play("reload");
    stepSeconds(0.5);
    a->stop();
    EXPECT_FALSE(a->isPlaying());
    // This reaches 1.5 s in total, past the event at 1 s, so a clip still running would have said
    // "ready".
    stepSeconds(1.0);
    EXPECT_TRUE(probe->said.empty());
}

}  // namespace
}  // namespace fps::test
