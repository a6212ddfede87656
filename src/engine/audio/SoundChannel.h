#pragma once
// A playable audio source on an object: its own clip (play, pause, stop, loop) and any number of
// one-shots overlapping it. Sound goes through the world's AudioService; without one a channel is
// silent. A disabled channel, or one on an inactive object, is silent and ignores play requests.
//
// Choices the game relies on:
// - play() restarts the clip from its start, except that it resumes a clip paused by pause();
// - stop() silences the clip and every one-shot still sounding on the channel;
// - pause() holds only the clip; one-shots play to their end;
// - assigning another clip silences the one playing (isPlaying is false at once);
// - volume changes (and pitch) reach the clip and the sounding one-shots by the next frame;
// - disabling the channel or deactivating its object stops everything.
#include "platform/Assets.h"
#include "platform/Component.h"

namespace fps {

class AudioService;

class SoundChannel : public Component {
    FPS_COMPONENT(SoundChannel)

public:
    /// The channel's own clip.
    ClipRef clip;
    bool loop = false;
    /// 0..1 (values outside are clamped when applied).
    float volume = 1.0f;
    /// Playback rate; clamped to AudioDevice::kMinPitch..kMaxPitch when applied.
    float pitch = 1.0f;
    /// Plays the clip every time the channel becomes active.
    bool playOnAwake = false;

    /// Starts the clip (or resumes it after pause()); ignored while the channel may not sound.
    void play();
    /// Silences the clip and the one-shots.
    void stop();
    /// Holds the clip where it is; play() goes on from there.
    void pause();
    /// Plays a clip once over whatever the channel plays, at volume × volumeScale (0..1). It does not
    /// touch the channel's clip, loop flag or volume.
    void playOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);

    /// The channel's clip is sounding (not paused, not ended). One-shots do not count.
    bool isPlaying() const;
    bool isPaused() const;
    /// One-shots of this channel still sounding.
    int oneShotsSounding() const;
    /// Enabled, alive and on an object active in the hierarchy.
    bool canSound() const;
    /// The volume as applied: clamped to 0..1.
    float effectiveVolume() const;

    void onActivated() override;
    void onDeactivated() override;
    void onDestroyed() override;

private:
    AudioService* service() const;
};

}  // namespace fps
