/*
 * Maps each sound channel to the device voices it has sounding: one for its clip and a list for
 * its one-shots. Plays and one-shots start voices and go into the journal; onFrame then pushes
 * changed channel settings to the device, drops ended voices and erases channels with nothing
 * left. Entries are keyed by channel address, so a weak owner reference confirms that the entry
 * still belongs to that channel.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundChannel.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

AudioService::AudioService(World& world, std::unique_ptr<AudioDevice> device)
    : world_(world), device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {
    device_->setMasterGain(1.0f);
}

AudioService::~AudioService() {
    // The device is a member and still exists here, so the voices can be stopped before it goes.
    for (auto& [channel, v] : channels_) stopAll(v);
}

void AudioService::setListenerEnabled(bool enabled) {
    listenerEnabled_ = enabled;
    // Only the master gain changes, so voices keep running while the listener is off and are heard
    // mid-clip when it returns.
    device_->setMasterGain(enabled ? 1.0f : 0.0f);
}

// The silent device moves its playheads only by this call, so it comes before voices are started
// or their state is read; otherwise an ended clip could still read as playing.
void AudioService::syncClock() const { device_->advanceTo(world_.time().realtimeSinceStartup); }

AudioService::Voices& AudioService::voicesOf(SoundChannel& channel) {
    Voices& v = channels_[&channel];
    if (v.owner.get() != &channel) {
        // A fresh entry, or a dead channel's entry whose address was reused.
        stopAll(v);
        v = Voices{};
        v.owner.reset(&channel);
    }
    return v;
}

const AudioService::Voices* AudioService::findVoices(const SoundChannel& channel) const {
    auto it = channels_.find(&channel);
    if (it == channels_.end() || it->second.owner.get() != &channel) return nullptr;
    return &it->second;
}

void AudioService::stopAll(Voices& v) {
    if (v.clipVoice) device_->stop(v.clipVoice);
    for (const OneShot& s : v.oneShots) device_->stop(s.voice);
    v.clipVoice = 0;
    v.clipSounding.reset();
    v.oneShots.clear();
}

VoiceParams AudioService::paramsFor(const SoundChannel& channel, float scale, bool loop) {
    VoiceParams p;
    // An effective volume of 0.5 with a scale of 0.5 gives a gain of 0.25.
    p.gain = channel.effectiveVolume() * std::clamp(scale, 0.0f, 1.0f);
    p.pitch = channel.pitch;
    p.loop = loop;
    return p;
}

void AudioService::record(const SoundChannel& channel, const ClipRef& clip, PlayKind kind, float volume) {
    AudioJournalEntry e;
    e.frame = world_.time().frameCount;
    e.clip = clip->name;
    e.channel = channel.gameObject().path();
    e.kind = kind;
    e.volume = volume;
    e.pitch = channel.pitch;
    e.loop = kind == PlayKind::Play && channel.loop;
    e.audible = listenerEnabled_;
    journal_.record(std::move(e));
}

void AudioService::playClip(SoundChannel& channel) {
    if (!channel.clip) return;
    syncClock();
    Voices& v = voicesOf(channel);
    const VoiceParams params = paramsFor(channel, 1.0f, channel.loop);
    // Only a paused voice of the same clip is resumed; in any other case the clip starts again
    // from its beginning.
    if (v.clipVoice && v.clipSounding == channel.clip && device_->state(v.clipVoice) == VoiceState::Paused) {
        device_->update(v.clipVoice, params);
        device_->resume(v.clipVoice);
    } else {
        if (v.clipVoice) device_->stop(v.clipVoice);
        v.clipVoice = device_->start(channel.clip, params);
        v.clipSounding = channel.clip;
    }
    // Journaled even when start returned 0, so the journal does not depend on a free voice or a
    // real device.
    record(channel, channel.clip, PlayKind::Play, params.gain);
}

void AudioService::pauseClip(SoundChannel& channel) {
    syncClock();
    auto it = channels_.find(&channel);
    if (it == channels_.end() || it->second.owner.get() != &channel) return;
    Voices& v = it->second;
    // One-shots are left alone and sound on while the clip is paused.
    if (v.clipVoice && device_->state(v.clipVoice) == VoiceState::Playing) device_->pause(v.clipVoice);
}

void AudioService::stopChannel(const SoundChannel& channel) {
    auto it = channels_.find(&channel);
    // The owner is not compared here: whatever is stored under this address is stopped and
    // removed.
    if (it == channels_.end()) return;
    stopAll(it->second);
    channels_.erase(it);
}

void AudioService::playOneShot(SoundChannel& channel, const ClipRef& clip, float volumeScale) {
    if (!clip) return;
    syncClock();
    Voices& v = voicesOf(channel);
    // Ended one-shots are cleared first, so many shots between two frames do not pile up in the
    // list.
    std::erase_if(v.oneShots, [&](const OneShot& s) { return device_->state(s.voice) == VoiceState::Stopped; });
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    const VoiceParams params = paramsFor(channel, scale, false);
    // The scale is kept with the voice so that apply can work out its gain again when the
    // channel's volume changes.
    if (VoiceId id = device_->start(clip, params)) v.oneShots.push_back({id, scale});
    record(channel, clip, PlayKind::OneShot, params.gain);
}

bool AudioService::clipPlaying(const SoundChannel& channel) const {
    syncClock();
    const Voices* v = findVoices(channel);
    // Comparing the clips makes a newly assigned clip read as not playing at once, before onFrame
    // has silenced the old voice.
    return v && v->clipVoice && v->clipSounding == channel.clip && device_->state(v->clipVoice) == VoiceState::Playing;
}

bool AudioService::clipPaused(const SoundChannel& channel) const {
    syncClock();
    const Voices* v = findVoices(channel);
    return v && v->clipVoice && v->clipSounding == channel.clip && device_->state(v->clipVoice) == VoiceState::Paused;
}

int AudioService::oneShotsSounding(const SoundChannel& channel) const {
    syncClock();
    const Voices* v = findVoices(channel);
    if (!v) return 0;
    return int(std::count_if(v->oneShots.begin(), v->oneShots.end(),
                             [&](const OneShot& s) { return device_->state(s.voice) != VoiceState::Stopped; }));
}

void AudioService::apply(const SoundChannel& channel, Voices& v) {
    const float volume = channel.effectiveVolume();
    // Skips the device calls while nothing has changed since the last push.
    if (volume == v.appliedVolume && channel.pitch == v.appliedPitch && channel.loop == v.appliedLoop) return;
    v.appliedVolume = volume;
    v.appliedPitch = channel.pitch;
    v.appliedLoop = channel.loop;
    if (v.clipVoice) device_->update(v.clipVoice, paramsFor(channel, 1.0f, channel.loop));
    for (const OneShot& s : v.oneShots) device_->update(s.voice, paramsFor(channel, s.scale, false));
}

void AudioService::onFrame(World& /*world*/, float /*dt*/) {
    syncClock();
    for (auto it = channels_.begin(); it != channels_.end();) {
        Voices& v = it->second;
        SoundChannel* channel = v.owner.get();
        if (!channel) {
            // Freed without its hooks (world teardown, a dropped scene): nothing may keep sounding.
            stopAll(v);
            it = channels_.erase(it);
            continue;
        }
        if (v.clipVoice && (v.clipSounding != channel->clip || device_->state(v.clipVoice) == VoiceState::Stopped)) {
            // Assigning another clip silences the one that was playing.
            device_->stop(v.clipVoice);
            v.clipVoice = 0;
            v.clipSounding.reset();
        }
        std::erase_if(v.oneShots, [&](const OneShot& s) { return device_->state(s.voice) == VoiceState::Stopped; });
        // A paused clip still has its voice, so its entry stays and can be resumed later.
        if (!v.clipVoice && v.oneShots.empty()) {
            it = channels_.erase(it);
            continue;
        }
        apply(*channel, v);
        ++it;
    }
}

// A listener switched off in one scene does not stay off in the next.
void AudioService::onSceneLoaded(World&, const SceneSettings&) { setListenerEnabled(true); }

}  // namespace fps
