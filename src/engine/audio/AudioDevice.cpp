/*
 * Picks the output for a run: the default OpenAL device when sound is wanted and one opens,
 * otherwise the silent device, so callers never get null.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "platform/Log.h"

namespace fps {

std::unique_ptr<AudioDevice> AudioDevice::open(AudioOutput output, Log& log) {
    if (output == AudioOutput::System) {
        if (auto device = OpenALAudioDevice::openDefault(log)) return device;
        log.warning("audio: no sound device could be opened; the game plays silently");
    }
    return std::make_unique<NullAudioDevice>();
}

}  // namespace fps
