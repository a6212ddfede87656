/*
 * Checks which clip, loop flag and volume the sound board gives its two channels for each cue, and
 * when it stays silent. The fixture adds an AudioService to the world and builds a board with a
 * music and an effects channel under it. A test fires cues on the board, steps the world where
 * time matters, and then reads the channel or the service's journal. The journal also holds what
 * the board played at startup, so tests that read it first set a mark and look at later entries
 * only.
 */
#include <gtest/gtest.h>

#include "audio/SoundHandlerScript.h"
#include "engine/audio/AudioService.h"
#include "platform/Application.h"
#include "support/WorldFixture.h"

namespace fps::test {
namespace {

// The sample count sets how long the clip lasts: 2 s at 8000 Hz is 16000 samples. The name is what
// the tests compare, in the channel and in the journal.
ClipRef makeClip(const std::string& name, float seconds = 2.0f) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 8000;
    c->samples.assign(size_t(seconds * 8000), 0.1f);
    return c;
}

class SoundBoard : public WorldFixture {
protected:
    // The service must exist before the board, because the board starts its menu music as soon as
    // it is activated.
    SoundBoard() {
        audio = &world.addService(std::make_unique<AudioService>(world));
        board = makeBoard("Board");
    }

    // Builds a complete board that can be made twice. The die and store sounds are left unset,
    // which the test of missing clips relies on, and the array sizes decide which indexes count as
    // bad.
    SoundHandlerScript* makeBoard(const std::string& name) {
        SceneObject* root = world.createObject(name);
        root->setActive(false);  // fields first, then it comes to life
        auto* music = world.createObject("Music", root)->addComponent<SoundChannel>();
        auto* sfx = world.createObject("Sfx", root)->addComponent<SoundChannel>();
        auto* b = root->addComponent<SoundHandlerScript>();
        b->bgSource = music;
        b->otherSource = sfx;
        b->mmBG = makeClip("menu");
        b->LWSBG = makeClip("select");
        b->gameplayBG = {makeClip("mission")};
        b->missionCompleteFailedClips = {makeClip("win"), makeClip("lose")};
        b->coinSFX = makeClip("coin", 0.2f);
        b->headshotSFX = makeClip("headshot", 0.2f);
        b->playerDeadSound = makeClip("dead", 0.5f);
        b->matchWinVO = {makeClip("cheer")};
        b->buttonClicks = {makeClip("click0"), makeClip("click1"), makeClip("click2")};
        // Activating comes last: startup plays mmBG on bgSource, so both must be in place by then.
        root->setActive(true);
        return b;
    }

    SoundChannel& music() { return *board->bgSource; }
    SoundChannel& sfx() { return *board->otherSource; }
    int played(const std::string& clip) const { return audio->count(clip, mark); }

    AudioService* audio = nullptr;
    SoundHandlerScript* board = nullptr;
    // Journal position to read from; 0 takes in the startup music as well.
    size_t mark = 0;
};

TEST_F(SoundBoard, CreationRegistersSurvivesKeepsScreenAwakeAndStartsMenuMusic) {
    EXPECT_EQ(SoundHandlerScript::Insatnce.get(), board);
    EXPECT_EQ(world.app().sleepTimeout, -1);
    EXPECT_EQ(board->gameObject().sceneId(), World::kSurvivorScene);
    EXPECT_EQ(music().clip->name, "menu");
    EXPECT_TRUE(music().loop);
    EXPECT_FLOAT_EQ(music().volume, 0.2f);
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(SoundBoard, SecondCopyRemovesItselfAndTheMusicGoesOn) {
    step(30);
    mark = audio->journalMark();
    // The Ref becomes false once the script it points to is destroyed, so it can be tested after
    // the step where a plain pointer would dangle.
    Ref<SoundHandlerScript> copy(makeBoard("Copy"));
    step(1);
    EXPECT_FALSE(copy);
    EXPECT_EQ(SoundHandlerScript::Insatnce.get(), board);
    EXPECT_TRUE(music().isPlaying());
    for (const auto& e : audio->entriesSince(mark)) EXPECT_NE(e.channel, "/Board/Music") << "the first board restarted";
}

// One row: cues fired in order, then the state the music channel must be left in. The cue names
// must match those compared in the test's chain, as an unknown one merely lets a step pass.
struct MusicCase {
    const char* name;
    std::vector<std::string> cues;  ///< "mm", "lw", "game", "win", "lose", "dead"
    const char* clip;
    bool loop;
    float volume;
    bool playing;
};

class MusicCues : public SoundBoard, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicCues, EachCueTouchesOnlyWhatItShould) {
    const MusicCase& c = GetParam();
    // Both the stored setting and the channel start at 0.9, yet the table expects 0.2 or 1.0, so a
    // cue that left the volume alone or took it from the store would fail.
    world.store().setFloat("music", 0.9f);
    music().volume = 0.9f;  // as a settings slider would
    for (const std::string& cue : c.cues) {
        if (cue == "mm") board->TriggerMMSelectionBG();
        else if (cue == "lw") board->TriggerLWSelection();
        else if (cue == "game") board->TriggerGameplay(0);
        else if (cue == "win") board->TriggerWinLoss(0);
        else if (cue == "lose") board->TriggerWinLoss(1);
        else if (cue == "dead") board->TriggerPlayerDeadSFX();
        step(1);
    }
    EXPECT_EQ(music().clip ? music().clip->name : "", c.clip);
    EXPECT_EQ(music().loop, c.loop);
    EXPECT_FLOAT_EQ(music().volume, c.volume);
    EXPECT_EQ(music().isPlaying(), c.playing);
}

// The selection cue keeps the loop flag it finds: after a result it is off, after the menu on.
// After a death, later cues still change clip and volume but start nothing, until a result cue
// makes the channel play again.
INSTANTIATE_TEST_SUITE_P(
    Table, MusicCues,
    ::testing::Values(
        MusicCase{"GameplayReplacesMenuAtFixedVolume", {"game"}, "mission", true, 0.2f, true},
        MusicCase{"LoseStopsAndPlaysOnceAtFullVolume", {"lose"}, "lose", false, 1.0f, true},
        MusicCase{"SelectionAfterResultPlaysOnce", {"win", "lw"}, "select", false, 1.0f, true},
        MusicCase{"SelectionAfterMenuLoops", {"mm", "lw"}, "select", true, 1.0f, true},
        MusicCase{"DeadPlayerSilencesLaterMusicCues", {"dead", "game", "mm"}, "menu", true, 0.2f, false},
        MusicCase{"ResultMusicComesBackAfterDeath", {"dead", "win"}, "win", false, 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundBoard, ResultMusicEndsAndTheChannelStaysSilent) {
    board->TriggerWinLoss(1);
    // The clip lasts 2 s, so 2.5 s takes the channel past its end.
    stepSeconds(2.5);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_FALSE(music().loop);
}

TEST_F(SoundBoard, WinLossWithABadIndexStillStopsBothChannels) {
    board->CoinsAdOnSFX();
    board->TriggerPlayerDeadSFX();
    // There are two result clips, so 7 picks none. Enabling the channel, setting full volume and
    // stopping both channels must not depend on the index; the coin and death sounds before it
    // give the effects channel something to stop.
    board->TriggerWinLoss(7);
    EXPECT_TRUE(music().enabled());
    EXPECT_FLOAT_EQ(music().volume, 1.0f);
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(sfx().oneShotsSounding(), 0);
    EXPECT_EQ(music().clip->name, "menu") << "no clip was chosen";
}

TEST_F(SoundBoard, CoinTicksOverlapAtTheirOwnRandomVolumes) {
    mark = audio->journalMark();
    board->CoinsAdOnSFX();
    // No step lies between the calls, so the first 0.2 s coin is still sounding when the second
    // starts.
    board->CoinsAdOnSFX();
    auto entries = audio->entriesSince(mark);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(sfx().oneShotsSounding(), 2);
    for (auto& e : entries) {
        EXPECT_EQ(e.kind, PlayKind::OneShot);
        EXPECT_GE(e.volume, 0.3f);
        EXPECT_LE(e.volume, 1.0f);
    }
    EXPECT_NE(entries[0].volume, entries[1].volume);
    EXPECT_EQ(sfx().clip, nullptr) << "one-shots leave the channel's clip alone";
}

TEST_F(SoundBoard, EffectVolumesMultiplyTheChannelVolume) {
    sfx().volume = 0.5f;  // the saved "sound" setting
    mark = audio->journalMark();
    board->TriggerHeadShotSFX();
    board->TriggerMatchWinVO();
    board->BtnClickSFX(2);
    // The journal holds the product of both volumes: with the channel at 0.5, headshot's 0.4 gives
    // 0.2, the cheer's 0.3 gives 0.15, and a click at 1 gives 0.5.
    auto entries = audio->entriesSince(mark);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].clip, "headshot");
    EXPECT_FLOAT_EQ(entries[0].volume, 0.2f);
    EXPECT_EQ(entries[1].clip, "cheer") << "a one-clip array always plays that clip";
    EXPECT_FLOAT_EQ(entries[1].volume, 0.15f);
    EXPECT_EQ(entries[2].clip, "click2");
    EXPECT_FLOAT_EQ(entries[2].volume, 0.5f);
}

TEST_F(SoundBoard, BadIndexesEmptyArraysAndMissingClipsPlayNothing) {
    mark = audio->journalMark();
    // Three clicks are set, so 3 is the first index past the end.
    board->BtnClickSFX(3);
    board->BtnClickSFX(-1);
    board->TriggerDieSFX();          // empty array
    board->TriggerStoreSFX();        // clip never set
    board->TriggerGameplay(1);       // outside gameplayBG
    EXPECT_TRUE(audio->entriesSince(mark).empty());
    EXPECT_EQ(music().clip->name, "menu");
}

}  // namespace
}  // namespace fps::test
