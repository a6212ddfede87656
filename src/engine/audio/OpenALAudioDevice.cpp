/*
 * Plays clips through OpenAL sources drawn from a bounded pool. start() turns the clip into a
 * cached buffer, takes a source, sets it going and files it under a new voice id; the other voice
 * calls find the source by that id and treat an unknown one as stopped. A source returns to the
 * pool through stop() or, once it has ended, through advanceTo(), so without regular advanceTo()
 * calls ended sounds keep their sources and the pool runs dry. A loopback device shares all of
 * this but mixes only inside renderStereo().
 */
#include "engine/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

namespace fps {

// Holds everything that needs OpenAL's types. Between calls a source that was made is either in
// voices or in freeSources, which is how the destructor finds them all.
struct OpenALAudioDevice::State {
    struct CachedBuffer {
        ClipRef clip;  ///< held so a cached clip's address is never reused by another clip
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 0;
    Log* log = nullptr;
    // Stays null unless openLoopback() made the device.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::unordered_map<const AudioClip*, CachedBuffer> buffers;
    std::unordered_map<VoiceId, ALuint> voices;
    std::vector<ALuint> freeSources;
    // Counts sources created, not sources sounding. It does not fall, because sources are reused
    // until the destructor deletes them.
    int sourcesMade = 0;
    VoiceId nextId = 1;
    bool warnedFull = false;

    // Several devices may live at once (a test's loopback beside the game's): each call makes its
    // own context current first.
    void makeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // 0 stands for an unknown or already released voice, and callers test for it before they touch
    // OpenAL.
    ALuint sourceOf(VoiceId voice) const {
        auto it = voices.find(voice);
        return it == voices.end() ? 0 : it->second;
    }

    // OpenAL refuses to change the buffer of a playing or paused source, so the stop comes first.
    // The voices entry is left to the caller: stop() and advanceTo() erase it at once, or the old
    // id would go on steering a source that another voice may hold by then.
    void release(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        freeSources.push_back(source);
    }

    // Converts a clip on its first start and finds it by address afterwards, so later changes to
    // its samples are not heard. A refused upload returns 0 and is not cached; the next start of
    // that clip tries again.
    ALuint bufferFor(const ClipRef& clip) {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) return it->second.buffer;
        std::vector<ALshort> pcm(clip->samples.size());
        // Clamping first keeps the cast in range: 1.5 becomes 32767, -1 becomes -32767, and 0.5
        // becomes 16383 because the fraction is cut off.
        std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(),
                       [](float s) { return ALshort(std::clamp(s, -1.0f, 1.0f) * 32767.0f); });
        // Clears an error left by an earlier call, so the check below speaks only of this upload.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(ALshort)),
                     clip->sampleRate);
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            log->error(fmt::format("audio: OpenAL refused the samples of clip '{}' (error 0x{:x})",
                                   clip->name, unsigned(err)));
            if (buffer) alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.get(), CachedBuffer{clip, buffer});
        return buffer;
    }

    // Prefers a returned source and makes a new one only while the limit allows. It gives 0 at the
    // limit or when OpenAL cannot make another; start() drops the sound in both cases.
    ALuint takeSource() {
        if (!freeSources.empty()) {
            ALuint s = freeSources.back();
            freeSources.pop_back();
            return s;
        }
        if (sourcesMade >= kMaxVoices) return 0;
        alGetError();
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourcesMade;
        // Set once for the life of the source: release() does not reset these properties, so a
        // reused source still has them.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
        return s;
    }

    // Sets all three values each time, because a reused source still carries those of its last
    // voice. OpenAL rejects a negative gain and keeps the old one, so values are clamped before
    // they are passed.
    static void apply(ALuint source, const VoiceParams& p) {
        alSourcef(source, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
        alSourcef(source, AL_PITCH, std::clamp(p.pitch, kMinPitch, kMaxPitch));
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    }
};

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<State> state) : s_(std::move(state)) {}

OpenALAudioDevice::~OpenALAudioDevice() {
    s_->makeCurrent();
    // Sources first: a buffer still attached to a source cannot be deleted.
    for (auto& [id, source] : s_->voices) s_->release(source);
    // The loop above has just moved the sounding sources into this list, so it now covers every
    // source made.
    for (ALuint source : s_->freeSources) alDeleteSources(1, &source);
    for (auto& [clip, cached] : s_->buffers) alDeleteBuffers(1, &cached.buffer);
    // A context must not be current when it is destroyed, and it must be gone before its device is
    // closed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s_->context);
    alcCloseDevice(s_->device);
}

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::openDefault(Log& log) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->device = device;
    s->context = context;
    s->log = &log;
    // The context was created without asking for a rate, so the one in use is read back from the
    // device.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    s->sampleRate = rate;
    s->makeCurrent();
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    log.info(fmt::format("audio: OpenAL output '{}' at {} Hz", name ? name : "?", rate));
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(s)));
}

// Looks the extension's functions up at run time and gives null if one is missing. Each later
// failure closes the device before returning, since no State owns it yet.
std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::openLoopback(int sampleRate, Log& log) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openFn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supportedFn = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderFn = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openFn || !supportedFn || !renderFn) return nullptr;
    ALCdevice* device = openFn(nullptr);
    if (!device) return nullptr;
    if (!supportedFn(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return nullptr;
    }
    // Key and value pairs ended by 0. They repeat the format tested above, and renderStereo()
    // depends on it when it counts two floats to a frame.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        return nullptr;
    }
    auto s = std::make_unique<State>();
    s->device = device;
    s->context = context;
    s->loopback = true;
    s->sampleRate = sampleRate;
    s->log = &log;
    s->render = renderFn;
    s->makeCurrent();
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(s)));
}

const char* OpenALAudioDevice::kind() const { return s_->loopback ? "openal-loopback" : "openal"; }
int OpenALAudioDevice::sampleRate() const { return s_->sampleRate; }
int OpenALAudioDevice::voiceCount() const { return int(s_->voices.size()); }

VoiceId OpenALAudioDevice::start(const ClipRef& clip, const VoiceParams& params) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
    s_->makeCurrent();
    // The buffer comes before the source: a refused upload then returns without having taken a
    // source that no voice would ever give back.
    ALuint buffer = s_->bufferFor(clip);
    if (!buffer) return 0;
    ALuint source = s_->takeSource();
    if (!source) {
        if (!s_->warnedFull) {
            s_->log->warning(fmt::format("audio: all {} voices are sounding; '{}' and later sounds are dropped "
                                         "until one ends",
                                         kMaxVoices, clip->name));
            s_->warnedFull = true;
        }
        return 0;
    }
    alSourcei(source, AL_BUFFER, ALint(buffer));
    // Done before playing, so that nothing is mixed with the settings of the source's previous
    // voice.
    State::apply(source, params);
    alSourcePlay(source);
    VoiceId id = s_->nextId++;
    if (s_->nextId == 0) s_->nextId = 1;
    s_->voices.emplace(id, source);
    return id;
}

void OpenALAudioDevice::update(VoiceId voice, const VoiceParams& params) {
    if (ALuint source = s_->sourceOf(voice)) {
        s_->makeCurrent();
        State::apply(source, params);
    }
}

void OpenALAudioDevice::pause(VoiceId voice) {
    if (ALuint source = s_->sourceOf(voice)) {
        s_->makeCurrent();
        alSourcePause(source);
    }
}

void OpenALAudioDevice::resume(VoiceId voice) {
    if (ALuint source = s_->sourceOf(voice)) {
        s_->makeCurrent();
        ALint st = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &st);
        // Playing a source that already plays would restart it from the beginning, so only a
        // paused one is touched.
        if (st == AL_PAUSED) alSourcePlay(source);
    }
}

void OpenALAudioDevice::stop(VoiceId voice) {
    auto it = s_->voices.find(voice);
    if (it == s_->voices.end()) return;
    s_->makeCurrent();
    s_->release(it->second);
    s_->voices.erase(it);
}

// A voice that has ended but was not yet collected by advanceTo() falls through to Stopped, the
// same answer as for an unknown id, although voiceCount() still includes it.
VoiceState OpenALAudioDevice::state(VoiceId voice) const {
    ALuint source = s_->sourceOf(voice);
    if (!source) return VoiceState::Stopped;
    s_->makeCurrent();
    ALint st = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return VoiceState::Playing;
    if (st == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

double OpenALAudioDevice::position(VoiceId voice) const {
    ALuint source = s_->sourceOf(voice);
    if (!source) return 0.0;
    s_->makeCurrent();
    ALfloat seconds = 0.0f;
    // The offset is in clip time, not elapsed time: one second at an applied pitch of 2 moves it
    // by two seconds.
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALAudioDevice::setMasterGain(float gain) {
    s_->makeCurrent();
    // The listener belongs to the context, so this scales every voice of this device and of no
    // other.
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

void OpenALAudioDevice::advanceTo(double /*realSeconds*/) {
    // The mixer keeps its own clock; hand finished sources back to the pool.
    s_->makeCurrent();
    for (auto it = s_->voices.begin(); it != s_->voices.end();) {
        ALint st = 0;
        alGetSourcei(it->second, AL_SOURCE_STATE, &st);
        // A paused source is in neither state, so it keeps its voice and its place.
        if (st == AL_STOPPED || st == AL_INITIAL) {
            s_->release(it->second);
            it = s_->voices.erase(it);
        } else {
            ++it;
        }
    }
}

bool OpenALAudioDevice::renderStereo(std::span<float> out) {
    if (!s_->loopback || !s_->render) return false;
    s_->makeCurrent();
    // 1024 floats make 512 frames; with an odd size the last float is not written. Rendering is
    // also what moves the playheads of a loopback device, so its sounds end only as frames are
    // drawn.
    s_->render(s_->device, out.data(), ALCsizei(out.size() / 2));
    return true;
}

}  // namespace fps
