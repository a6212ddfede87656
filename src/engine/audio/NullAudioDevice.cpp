/*
 * Keeps a table of voices that make no sound but age on the clock they are given. start() enters a
 * voice with its clip's length in seconds, update(), pause() and resume() change what is stored,
 * and advanceTo() moves each unpaused playhead and erases one-shot voices that reach their end. A
 * voice absent from the table reads as stopped at position 0, and calls that would change it do
 * nothing.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace fps {

VoiceId NullAudioDevice::start(const ClipRef& clip, const VoiceParams& params) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    Voice v;
    v.length = double(clip->samples.size()) / double(clip->sampleRate);
    v.params = params;
    VoiceId id = nextId_++;
    // 0 is the answer for a clip that cannot start, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    voices_.emplace(id, v);
    return id;
}

void NullAudioDevice::update(VoiceId voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.params = params;
}

void NullAudioDevice::pause(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = true;
}

void NullAudioDevice::resume(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.paused = false;
}

void NullAudioDevice::stop(VoiceId voice) { voices_.erase(voice); }

VoiceState NullAudioDevice::state(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

double NullAudioDevice::position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0 : it->second.position;
}

void NullAudioDevice::advanceTo(double realSeconds) {
    double dt = realSeconds - now_;
    // The clock never runs backwards: after 5.0, a call with 4.0 leaves it at 5.0 and moves no
    // playhead.
    now_ = std::max(now_, realSeconds);
    if (dt <= 0.0) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            double pitch = std::clamp(double(v.params.pitch), double(kMinPitch), double(kMaxPitch));
            v.position += dt * pitch;
            if (v.params.loop) {
                // A long step can pass several loops at once, so the remainder is taken: 2.5 s
                // into a 1 s clip becomes 0.5.
                if (v.position >= v.length) v.position = std::fmod(v.position, v.length);
            } else if (v.position >= v.length - Time::kEpsilon) {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace fps
