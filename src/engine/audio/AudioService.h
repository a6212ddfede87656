#pragma once
// The audio engine service: owns the output device, the listener's on/off switch and the audio
// journal, and keeps the voices of every SoundChannel (its clip and its one-shots) in step with the
// channel's volume, pitch and loop flag once per frame.
#include <cstddef>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioJournal.h"
#include "platform/EngineService.h"
#include "platform/Handle.h"

namespace fps {

class World;
class SoundChannel;

class AudioService final : public EngineService {
public:
    /// Takes the output device; without one the service plays on the silent device.
    explicit AudioService(World& world, std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioService() override;

    AudioDevice& device() { return *device_; }
    const AudioDevice& device() const { return *device_; }

    /// The listener. Off silences all output; voices keep running (and keep `isPlaying`), so
    /// switching it back on resumes whatever is still sounding.
    bool listenerEnabled() const { return listenerEnabled_; }
    void setListenerEnabled(bool enabled);

    // ---- the journal ----
    const AudioJournal& journal() const { return journal_; }
    /// Index of the next journal entry: keep it, then read what happened since.
    std::size_t journalMark() const { return journal_.mark(); }
    std::vector<AudioJournalEntry> entriesSince(std::size_t mark) const { return journal_.entriesSince(mark); }
    /// Plays and one-shots of the named clip since the index (every clip for an empty name).
    int count(std::string_view clipName, std::size_t sinceIndex = 0) const {
        return journal_.count(clipName, sinceIndex);
    }

    // ---- used by SoundChannel (which has already checked that it may sound) ----
    /// Starts the channel's clip from the beginning, or resumes it when it is paused on that clip.
    void playClip(SoundChannel& channel);
    void pauseClip(SoundChannel& channel);
    /// Stops the channel's clip and every one-shot still sounding on it.
    void stopChannel(const SoundChannel& channel);
    void playOneShot(SoundChannel& channel, const ClipRef& clip, float volumeScale);
    bool clipPlaying(const SoundChannel& channel) const;
    bool clipPaused(const SoundChannel& channel) const;
    int oneShotsSounding(const SoundChannel& channel) const;

    /// Step 4½: volume, pitch and loop changes reach the voices; a changed clip silences the old one;
    /// finished voices are forgotten.
    void onFrame(World& world, float dt) override;
    /// Every scene load switches the listener on again: a mute in one mission must not silence the
    /// menu and the rest of the run.
    void onSceneLoaded(World& world, const SceneSettings& settings) override;

private:
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1.0f;
    };
    struct Voices {
        Ref<SoundChannel> owner;
        VoiceId clipVoice = 0;
        ClipRef clipSounding;  ///< the clip clipVoice plays
        std::vector<OneShot> oneShots;
        float appliedVolume = -1.0f;
        float appliedPitch = -1.0f;
        bool appliedLoop = false;
    };

    void syncClock() const;
    Voices& voicesOf(SoundChannel& channel);
    const Voices* findVoices(const SoundChannel& channel) const;
    void stopAll(Voices& v);
    void apply(const SoundChannel& channel, Voices& v);
    void record(const SoundChannel& channel, const ClipRef& clip, PlayKind kind, float volume);
    static VoiceParams paramsFor(const SoundChannel& channel, float scale, bool loop);

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    bool listenerEnabled_ = true;
    AudioJournal journal_;
    std::unordered_map<const SoundChannel*, Voices> channels_;
};

}  // namespace fps
