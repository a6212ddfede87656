#pragma once
// OpenAL Soft output: one context per device, one 16-bit buffer per clip (cached), a pool of
// sources as voices. Sources are head-relative at the origin, so every channel sounds as 2D.
// OpenAL's headers stay in the .cpp.
#include <memory>
#include <span>

#include "engine/audio/AudioDevice.h"

namespace fps {

class OpenALAudioDevice final : public AudioDevice {
public:
    /// Voices beyond this are dropped (a warning is logged once).
    static constexpr int kMaxVoices = 64;

    ~OpenALAudioDevice() override;

    /// The system's default output; null when none opens.
    static std::unique_ptr<OpenALAudioDevice> openDefault(Log& log);
    /// A device that mixes only when asked (renderStereo): no driver, no thread, deterministic.
    /// Null when the loopback extension or its float stereo format is missing.
    static std::unique_ptr<OpenALAudioDevice> openLoopback(int sampleRate, Log& log);

    const char* kind() const override;
    bool rendersSamples() const override { return true; }

    VoiceId start(const ClipRef& clip, const VoiceParams& params) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    VoiceState state(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    int voiceCount() const override;

    void setMasterGain(float gain) override;
    void advanceTo(double realSeconds) override;

    /// Loopback only: mixes the next out.size() / 2 frames as interleaved stereo floats.
    /// Returns false on a device that is not a loopback device.
    bool renderStereo(std::span<float> out);
    int sampleRate() const;

private:
    struct State;
    explicit OpenALAudioDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> s_;
};

}  // namespace fps
