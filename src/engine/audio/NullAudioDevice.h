#pragma once
// The silent device: no samples, but every voice keeps a playhead on the clock it is given, so a
// non-looping clip stops sounding after its length exactly as it would on a real device.
#include <unordered_map>

#include "engine/audio/AudioDevice.h"

namespace fps {

class NullAudioDevice final : public AudioDevice {
public:
    const char* kind() const override { return "null"; }
    bool rendersSamples() const override { return false; }

    VoiceId start(const ClipRef& clip, const VoiceParams& params) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    VoiceState state(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    int voiceCount() const override { return int(voices_.size()); }

    void setMasterGain(float gain) override { masterGain_ = gain; }
    float masterGain() const { return masterGain_; }
    void advanceTo(double realSeconds) override;

private:
    struct Voice {
        double length = 0.0;    ///< clip seconds
        double position = 0.0;  ///< clip seconds played
        VoiceParams params;
        bool paused = false;
    };

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    double now_ = 0.0;
    float masterGain_ = 1.0f;
};

}  // namespace fps
