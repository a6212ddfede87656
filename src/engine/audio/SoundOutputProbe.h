#pragma once
// Whether this machine has anything to play sound on, and the OpenAL Soft environment that follows
// from it. OpenAL Soft reads its environment once, at its first call: a machine without a sound card
// would otherwise have it walk through ALSA, which prints a screenful of errors before failing.
#include <string>

namespace fps {

struct SoundOutputProbe {
    /// Where the probe looks; the real machine's places by default, a fixture's in tests.
    std::string soundCardList = "/proc/asound/cards";
    std::string runtimeDir;      ///< XDG_RUNTIME_DIR (the sound servers' sockets live there)
    std::string pulseServer;     ///< PULSE_SERVER, an explicit server address
    std::string userDrivers;     ///< ALSOFT_DRIVERS as the user set it

    /// The probe of this process: the places above read from the environment.
    static SoundOutputProbe ofThisProcess();

    /// A sound card listed, a sound server's socket, a server named, or drivers the user chose.
    bool outputPresent() const;

    /// Sets the OpenAL Soft environment before its first call: its own log quiet (its failures are
    /// reported by the game in one warning), and its null driver when nothing can sound. Variables
    /// the user set are kept.
    static void prepareOpenAL(bool outputPresent);
};

}  // namespace fps
