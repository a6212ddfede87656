/*
 * Forwards a channel's requests and questions to the world's AudioService, passing the channel
 * itself; no playback state is kept here. Requests to play or pause, and all questions, first pass
 * canSound(), and a missing service makes requests do nothing and questions answer false or 0.
 * Activation may start the clip, while deactivation and destruction silence the channel.
 */
#include "engine/audio/SoundChannel.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(SoundChannel)

// Data keys (defaults): clip (none), loop (false), volume (1), pitch (1), playOnAwake (false);
// isPlaying is read-only. Operations: Play, Stop, Pause.
void SoundChannel::reflect(ClassBuilder<SoundChannel>& c) {
    c.field("clip", &SoundChannel::clip)
        .field("loop", &SoundChannel::loop)
        .field("volume", &SoundChannel::volume)
        .field("pitch", &SoundChannel::pitch)
        .field("playOnAwake", &SoundChannel::playOnAwake)
        .readOnly<bool>("isPlaying", &SoundChannel::isPlaying)
        .op("Play", &SoundChannel::play)
        .op("Stop", &SoundChannel::stop)
        .op("Pause", &SoundChannel::pause);
}

AudioService* SoundChannel::service() const { return world().service<AudioService>(); }

bool SoundChannel::canSound() const { return isActiveAndEnabled(); }

float SoundChannel::effectiveVolume() const { return std::clamp(volume, 0.0f, 1.0f); }

void SoundChannel::play() {
    if (!canSound()) return;
    // Whether this restarts or resumes the clip is left to the service, which is handed the whole
    // channel.
    if (AudioService* s = service()) s->playClip(*this);
}

void SoundChannel::stop() {
    // Looser than canSound(): a live channel that is disabled can still be told to stop.
    if (!alive() && !isActiveAndEnabled()) return;  // never attached: nothing sounds
    if (AudioService* s = service()) s->stopChannel(*this);
}

void SoundChannel::pause() {
    if (!canSound()) return;
    if (AudioService* s = service()) s->pauseClip(*this);
}

void SoundChannel::playOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!canSound()) return;
    if (AudioService* s = service()) s->playOneShot(*this, oneShot, volumeScale);
}

bool SoundChannel::isPlaying() const {
    if (!canSound()) return false;
    AudioService* s = service();
    return s && s->clipPlaying(*this);
}

bool SoundChannel::isPaused() const {
    if (!canSound()) return false;
    AudioService* s = service();
    return s && s->clipPaused(*this);
}

int SoundChannel::oneShotsSounding() const {
    if (!canSound()) return 0;
    AudioService* s = service();
    return s ? s->oneShotsSounding(*this) : 0;
}

void SoundChannel::onActivated() {
    // Runs on each activation, so a channel that is switched off and on again asks for its clip
    // anew.
    if (playOnAwake) play();
}

void SoundChannel::onDeactivated() {
    // Goes straight to the service, as onDestroyed() does, so the guard in stop() cannot skip the
    // silencing.
    if (AudioService* s = service()) s->stopChannel(*this);
}

void SoundChannel::onDestroyed() {
    if (AudioService* s = service()) s->stopChannel(*this);
}

}  // namespace fps
