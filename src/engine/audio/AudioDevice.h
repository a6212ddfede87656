#pragma once
// Where sound samples go: OpenAL Soft when a device opens, a silent clock-driven device otherwise.
// Voices are fire-and-track handles; the SoundChannel bookkeeping lives in AudioService.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Assets.h"

namespace fps {

class Log;

/// A sounding clip on a device; 0 means "none".
using VoiceId = std::uint32_t;

/// What a voice's owner can change while it sounds.
struct VoiceParams {
    float gain = 1.0f;   ///< 0..1, already multiplied by the channel's volume
    float pitch = 1.0f;  ///< playback rate; clamped to kMinPitch..kMaxPitch by the devices
    bool loop = false;
};

enum class VoiceState { Stopped, Playing, Paused };

/// Which output a game run wants.
enum class AudioOutput {
    Silent,  ///< never touch the sound system (headless runs, tests)
    System,  ///< the default sound device, falling back to silence when none opens
};

class AudioDevice {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4.0f;

    virtual ~AudioDevice() = default;

    /// How a System output is reached; tests give their own to force each path.
    struct SystemOutput {
        /// Whether a sound card or server is there at all.
        std::function<bool()> outputPresent;
        /// Opens the default device (told whether anything can sound), null when it fails.
        std::function<std::unique_ptr<AudioDevice>(bool outputPresent, Log&)> openDefault;
        /// The machine's: the sound output probe and OpenAL Soft.
        static SystemOutput real();
    };

    /// Opens the output; System falls back to a silent device when nothing can sound, with exactly
    /// one warning saying so.
    static std::unique_ptr<AudioDevice> open(AudioOutput output, Log& log);
    static std::unique_ptr<AudioDevice> open(AudioOutput output, Log& log, const SystemOutput& system);

    /// "null", "openal" or "openal-loopback".
    virtual const char* kind() const = 0;
    /// Whether samples reach a mixer (false for the silent device).
    virtual bool rendersSamples() const = 0;

    /// Starts the clip from its beginning; 0 when it cannot sound (empty clip, no free voice).
    virtual VoiceId start(const ClipRef& clip, const VoiceParams& params) = 0;
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    /// Stopped once a non-looping voice has reached its end, or for an unknown id.
    virtual VoiceState state(VoiceId voice) const = 0;
    /// The voice's playhead in seconds of clip time (0 for an unknown id).
    virtual double position(VoiceId voice) const = 0;
    virtual int voiceCount() const = 0;

    /// Gain applied to everything (the listener); 0 silences without stopping voices.
    virtual void setMasterGain(float gain) = 0;
    /// Tells the device the real time now (seconds since start). The silent device moves its
    /// playheads by it; a mixing device keeps its own clock and only reaps finished voices.
    virtual void advanceTo(double realSeconds) = 0;
};

}  // namespace fps
