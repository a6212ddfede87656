#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/audio/SoundOutputProbe.h"
#include "platform/Log.h"

namespace fps {

AudioDevice::SystemOutput AudioDevice::SystemOutput::real() {
    SystemOutput s;
    s.outputPresent = [] { return SoundOutputProbe::ofThisProcess().outputPresent(); };
    s.openDefault = [](bool present, Log& log) -> std::unique_ptr<AudioDevice> {
        SoundOutputProbe::prepareOpenAL(present);
        return OpenALAudioDevice::openDefault(log);
    };
    return s;
}

std::unique_ptr<AudioDevice> AudioDevice::open(AudioOutput output, Log& log) {
    return open(output, log, SystemOutput::real());
}

std::unique_ptr<AudioDevice> AudioDevice::open(AudioOutput output, Log& log, const SystemOutput& system) {
    if (output != AudioOutput::System) return std::make_unique<NullAudioDevice>();
    bool present = system.outputPresent();
    // Without anything to sound on, OpenAL Soft's null driver still mixes (silently, with real
    // timing); the game's own silent device stands in when even that fails.
    if (!present) log.warning("audio: no sound card or sound server found; the game plays silently");
    std::unique_ptr<AudioDevice> device = system.openDefault(present, log);
    if (present && !device) log.warning("audio: the sound device could not be opened; the game plays silently");
    if (device) return device;
    return std::make_unique<NullAudioDevice>();
}

}  // namespace fps
